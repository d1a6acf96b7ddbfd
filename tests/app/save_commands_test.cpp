#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

#include "exchange/ui/tables_window.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "support/default_column.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"

using zor::test::GuiTest;

namespace {

// A command that saves a file of more than a few hundred bytes, as the user starts it.
struct SaveCommand {
    const char* name;
    const char* file;  // a name with the extension of the command's filter
    std::function<void()> run;
};

void PrintTo(const SaveCommand& c, std::ostream* os) { *os << c.name; }

class SaveCommands : public GuiTest, public ::testing::WithParamInterface<SaveCommand> {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        m() = zor::test::meshedDefaultColumn(100);
        m().NFORCE = 3;
        m().FORCE = {zor::TFORCE{}, zor::TFORCE{-1000, 50, -20, "ULS 1", 0}, zor::TFORCE{-2000, 10, 5, "ULS 2", 0},
                     zor::TFORCE{-500, 0, 80, "SLS 1", 0}};
        Form3->Button3->click();  // a P-M curve text to save
        Form14->TreeView1->setCurrentItem(Form14->node(7));  // the steel grades
        Form14->TreeView1Click();
    }

    QByteArray bytes(const QString& path) const {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }

    QTemporaryDir dir;
};

}  // namespace

// The disk fills up while the file is written: the earlier file is kept whole, nothing
// else is left in its folder, and the message names the file and the reason.
TEST_P(SaveCommands, AFullDiskKeepsTheEarlierFile) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
    }
    nextSaveFile = path;
    {
        const zor::test::FileSizeLimit full(64);
        GetParam().run();
    }
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0], QStringLiteral("Cannot save \"%1\": File too large").arg(path));
    EXPECT_EQ(bytes(path), QByteArray("earlier\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(GetParam().file)});

    messages.clear();
    GetParam().run();  // room again: the file is saved whole
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(bytes(path).size(), 64);
    EXPECT_TRUE(bytes(path).endsWith("\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(GetParam().file)});
}

// A name typed without an extension gets the one of the dialog's filter, so that the open
// dialog, which lists only such files, finds it; a name with an extension keeps it.
TEST_P(SaveCommands, ANameWithoutExtensionGetsTheFilters) {
    const QString file = QString::fromLatin1(GetParam().file);
    nextSaveFile = dir.filePath(QFileInfo(file).completeBaseName());
    GetParam().run();
    nextSaveFile = dir.filePath(QStringLiteral("kept.txt"));
    GetParam().run();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    QStringList expected{QStringLiteral("kept.txt"), file};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
}

INSTANTIATE_TEST_SUITE_P(
    EveryTextFile, SaveCommands,
    ::testing::Values(SaveCommand{"ModelFile", "column.sec", [] { Form1->ToolButton3->click(); }},
                      SaveCommand{"DxfExport", "column.dxf", [] { Form1->SpeedButton19->click(); }},
                      SaveCommand{"LoadCsv", "loads.csv", [] { Form9->Button6->click(); }},
                      SaveCommand{"TableCsv", "steel.csv", [] { Form14->Button4->click(); }},
                      SaveCommand{"CurveText", "curve.csv", [] { Form3->Button2->click(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// The desktop's own dialog: a name typed without an extension is saved with the filter's,
// and it is that file the dialog would ask about before replacing it.
TEST_F(GuiTest, TheSaveDialogGivesATypedNameTheFiltersExtension) {
    QTemporaryDir dir;
    zor::ui::dialogHooks().saveFile = nullptr;
    QString shownFilter;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) {
            ADD_FAILURE() << "no file dialog";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
            return;
        }
        shownFilter = dialog->selectedNameFilter();
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(dir.filePath(QStringLiteral("mycol")));
        QMetaObject::invokeMethod(dialog, "accept");
    });
    Form1->ToolButton3->click();
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(shownFilter, QStringLiteral("SectionModel (*.sec)"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("mycol.sec")});
    EXPECT_EQ(Form1->SaveDialog1.FileName, dir.filePath(QStringLiteral("mycol.sec")));
}
