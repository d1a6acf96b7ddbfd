// The desktop's own file dialogs in window tests, shown for real (offscreen) in place of
// the recording hook, and answered one after the other as they come up.
#pragma once

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <vector>

#include "support/gui_fixture.h"

namespace zor::test {

// The desktop's own file dialogs, answered one after the other as they come up: each
// action gets the dialog and accepts or rejects it.
class RealFileDialogs : public GuiTest {
protected:
    void SetUp() override {
        GuiTest::SetUp();
        zor::ui::dialogHooks().saveFile = nullptr;
        zor::ui::dialogHooks().openFile = nullptr;
    }

    using Action = std::function<void(QFileDialog& dialog)>;
    void answer(std::vector<Action> actions) {
        pending_ = std::move(actions);
        next_ = 0;
        handled_.clear();
        poll_.setInterval(5);
        poll_.callOnTimeout([this] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "a box of the dialog's own: " << box->text().toStdString();
                box->reject();
                if (auto* under = qobject_cast<QFileDialog*>(box->parentWidget())) QTimer::singleShot(0, under, &QFileDialog::reject);
                return;
            }
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!dialog || !dialog->isVisible() || dialog == handled_.data()) return;
            handled_ = dialog;
            if (next_ >= pending_.size()) {
                ADD_FAILURE() << "one file dialog too many";
                dialog->reject();
                return;
            }
            // Run from a timer of its own, so that this one still sees a box the dialog shows.
            QTimer::singleShot(0, dialog, [dialog, action = pending_[next_++]] { action(*dialog); });
        });
        poll_.start();
    }
    void TearDown() override {
        poll_.stop();
        EXPECT_EQ(next_, pending_.size()) << "file dialogs not shown";
        GuiTest::TearDown();
    }

    static QLineEdit& nameField(QFileDialog& dialog) {
        return *dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    }
    // Types a name over the one offered and presses Enter, as the user does.
    static Action type(const QString& name) {
        return [name](QFileDialog& dialog) {
            QLineEdit& field = nameField(dialog);
            dialog.activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(&dialog));
            field.setFocus();
            field.selectAll();
            QTest::keyClicks(&field, name);
            if (QCompleter* completer = field.completer()) completer->popup()->hide();  // the names it found
            QTest::keyClick(&field, Qt::Key_Return);
        };
    }

    QByteArray bytes(const QString& name) const {
        QFile f(dir.filePath(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(none)");
    }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    QTemporaryDir dir;

private:
    QTimer poll_;
    std::vector<Action> pending_;
    std::size_t next_ = 0;
    QPointer<QFileDialog> handled_;
};

}  // namespace zor::test
