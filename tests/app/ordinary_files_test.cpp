// The commands that read a file the user picks read only ordinary files: a named pipe
// would keep the window waiting for a writer, a device such as /dev/zero never ends and a
// folder holds no text. Each is refused before a byte is read, and nothing changes.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <functional>

#include "mesh/sections.h"
#include "reports/ui/load_window.h"
#include "support/gui_fixture.h"
#include "support/section_compare.h"

using zor::test::GuiTest;

TEST_F(GuiTest, OpenAndTheImportsReadOnlyOrdinaryFiles) {
    QTemporaryDir dir;
    const QString pipe = dir.filePath(QStringLiteral("section.sec"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const struct {
        QString path;
        const char* what;
    } files[] = {
        {pipe, "a named pipe"},
        {QStringLiteral("/dev/zero"), "a device"},
        {dir.path(), "a folder"},
    };
    const struct {
        const char* name;
        std::function<void()> run;
    } commands[] = {
        {"open", [] { Form1->ToolButton2->click(); }},
        {"CSV import", [] { Form9->Button1->click(); }},
        {"DXF import", [] { Form1->SpeedButton18->click(); }},
    };

    m() = zor::test::sectionModel({"", zor::test::rectangle(400, 600), {}, {{-100, -200, 25}, {100, 200, 25}}});
    m().NFORCE = 1;
    m().FORCE = {zor::TFORCE{}, zor::TFORCE{-1000, 50, -20, "ULS 1", 0.9}};
    m().SEC_DATA = {"kept"};
    const zor::Model before = m();
    for (const auto& c : commands) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(c.name) + " of " + f.what);
            messages.clear();
            const int repaints = drawStruCalls;
            nextOpenFile = f.path;
            c.run();
            EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot open file \"%1\". It is %2, not a file")
                                                .arg(f.path, QString::fromLatin1(f.what))});
            EXPECT_TRUE(zor::test::sameSection(m(), before));
            ASSERT_EQ(m().NFORCE, 1);
            EXPECT_EQ(m().FORCE[1].COMB_NAME, "ULS 1");
            EXPECT_EQ(drawStruCalls, repaints);
        }
    }
}
