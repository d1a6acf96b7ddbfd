#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <vector>

#include "exchange/ui/tables_window.h"
#include "reports/ui/analysis_window.h"
#include "reports/ui/load_window.h"
#include "support/default_column.h"
#include "support/file_size_limit.h"
#include "support/gui_fixture.h"
#include "support/real_file_dialogs.h"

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

// A write-protected file is not replaced, even by root, whom the system would let.
TEST_P(SaveCommands, AReadOnlyFileIsKept) {
    const QString path = dir.filePath(QString::fromLatin1(GetParam().file));
    {
        QFile earlier(path);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier\r\n");
        earlier.setPermissions(QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    nextSaveFile = path;
    GetParam().run();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Cannot save \"%1\": the file is read-only").arg(path)});
    EXPECT_EQ(bytes(path), QByteArray("earlier\r\n"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QString::fromLatin1(GetParam().file)});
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

// The name a save dialog writes and the name it offers next, by its filter: a name of
// another of the program's kinds of file is never taken for one of the dialog's.
TEST(FileDialogNames, TheDialogsOwnExtension) {
    const QString dxf = QStringLiteral("AutoCAD_DXF|*.dxf");
    const QString pdf = QStringLiteral("PDF File|*.pdf");
    const struct {
        const char* chosen;
        const QString& filter;
        const char* saved;     // what a save writes when `chosen` is typed
        const char* proposed;  // what the dialog offers after `chosen` was saved elsewhere
    } cases[] = {
        {"/d/model1.sec", dxf, "/d/model1.sec.dxf", "/d/model1.dxf"},
        {"/d/model1.SEC", dxf, "/d/model1.SEC.dxf", "/d/model1.dxf"},
        {"/d/model1", dxf, "/d/model1.dxf", "/d/model1.dxf"},
        {"/d/model1.dxf", dxf, "/d/model1.dxf", "/d/model1.dxf"},
        {"/d/model1.DXF", dxf, "/d/model1.DXF", "/d/model1.DXF"},
        {"/d/loads.csv", dxf, "/d/loads.csv.dxf", "/d/loads.dxf"},
        {"/d/book.xlsx", pdf, "/d/book.xlsx.pdf", "/d/book.pdf"},
        {"/d/plan.dxf", pdf, "/d/plan.dxf.pdf", "/d/plan.pdf"},
        {"/d/notes.txt", dxf, "/d/notes.txt", "/d/notes.txt.dxf"},
        {"/d/v1.2/col", pdf, "/d/v1.2/col.pdf", "/d/v1.2/col.pdf"},
        {"", dxf, "", ""},
    };
    for (const auto& c : cases) {
        const QString chosen = QString::fromUtf8(c.chosen);
        EXPECT_EQ(zor::ui::savedFileName(chosen, c.filter), QString::fromUtf8(c.saved)) << c.chosen;
        EXPECT_EQ(zor::ui::proposedFileName(chosen, c.filter), QString::fromUtf8(c.proposed)) << c.chosen;
    }
}

using zor::test::RealFileDialogs;

// After the model was saved as model1.sec, the DXF export offers model1.dxf; Enter saves
// the drawing there. A typed "model1.sec" saves model1.sec.dxf, and the question before
// replacing is about that file. The model file is never touched.
TEST_F(RealFileDialogs, TheDxfExportNeverOffersTheModelFile) {
    m() = zor::test::meshedDefaultColumn(100);
    QString offered;
    answer({type(dir.filePath(QStringLiteral("model1"))),
            [&](QFileDialog& d) {
                offered = nameField(d).text();
                QMetaObject::invokeMethod(&d, "accept");
            },
            type(QStringLiteral("model1.sec")), type(QStringLiteral("model1.sec")),
            [&](QFileDialog& d) {  // shown again after "No", with the name that was typed
                offered = nameField(d).text();
                d.reject();
            },
            type(QStringLiteral("model1.sec"))});
    Form1->ToolButton3->click();
    const QByteArray model = bytes(QStringLiteral("model1.sec"));
    ASSERT_TRUE(model.startsWith("POLY START")) << model.toStdString();

    Form1->SpeedButton19->click();
    EXPECT_EQ(offered, QStringLiteral("model1.dxf"));
    EXPECT_EQ(files(), (QStringList{QStringLiteral("model1.dxf"), QStringLiteral("model1.sec")}));
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('\n')).toStdString();

    Form1->SpeedButton19->click();
    EXPECT_TRUE(questions.isEmpty()) << questions.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(files(), (QStringList{QStringLiteral("model1.dxf"), QStringLiteral("model1.sec"),
                                    QStringLiteral("model1.sec.dxf")}));

    QFile::remove(dir.filePath(QStringLiteral("model1.sec.dxf")));
    QFile(dir.filePath(QStringLiteral("model1.sec.dxf"))).open(QIODevice::WriteOnly);  // an empty earlier drawing
    answers = {false};
    Form1->SpeedButton19->click();  // "No", then Cancel
    const QString question = QStringLiteral("model1.sec.dxf already exists.\nDo you want to replace it?");
    EXPECT_EQ(questions, QStringList{question});
    EXPECT_EQ(offered, QStringLiteral("model1.sec.dxf"));
    EXPECT_TRUE(bytes(QStringLiteral("model1.sec.dxf")).isEmpty());

    answers = {true};
    Form1->SpeedButton19->click();  // "Yes"
    EXPECT_EQ(questions, (QStringList{question, question}));
    EXPECT_TRUE(bytes(QStringLiteral("model1.sec.dxf")).endsWith("EOF\r\n"));
    EXPECT_EQ(bytes(QStringLiteral("model1.sec")), model);
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}

// The DXF import, after the model was opened from model1.sec, offers no file but shows
// the model's folder; after a drawing was imported it offers that drawing again.
TEST_F(RealFileDialogs, TheOpenDialogsOfferOnlyFilesOfTheirKind) {
    m() = zor::test::meshedDefaultColumn(100);
    zor::ui::dialogHooks().saveFile = [this](const QString& filter) {
        return dir.filePath(filter.endsWith(QStringLiteral("*.sec")) ? QStringLiteral("model1") : QStringLiteral("plan"));
    };
    Form1->ToolButton3->click();
    Form1->SpeedButton19->click();
    ASSERT_EQ(files(), (QStringList{QStringLiteral("model1.sec"), QStringLiteral("plan.dxf")}));

    QString offered, folder, filter;
    const Action look = [&](QFileDialog& d) {
        offered = nameField(d).text();
        folder = d.directory().absolutePath();
        filter = d.selectedNameFilter();
    };
    answer({[&](QFileDialog& d) {  // Open
                look(d);
                d.reject();
            },
            type(dir.filePath(QStringLiteral("model1.sec"))),
            [&](QFileDialog& d) {  // Import DXF
                look(d);
                d.reject();
            },
            type(dir.filePath(QStringLiteral("plan.dxf"))),
            [&](QFileDialog& d) {
                look(d);
                d.reject();
            }});
    Form1->ToolButton2->click();
    EXPECT_EQ(offered, QString());
    Form1->ToolButton2->click();
    Form1->SpeedButton18->click();
    EXPECT_EQ(offered, QString());
    EXPECT_EQ(folder, QDir(dir.path()).absolutePath());
    EXPECT_EQ(filter, QStringLiteral("AutoCAD_DXF (*.dxf)"));
    Form1->SpeedButton18->click();
    Form1->SpeedButton18->click();
    EXPECT_EQ(offered, QStringLiteral("plan.dxf"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
}
