#include "app/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/startup.h"
#include "model/engine_message.h"
#include "model/platform_error.h"
#include "model/work_progress.h"

namespace zor::ui {

DialogHooks& dialogHooks() {
    static DialogHooks hooks;
    return hooks;
}

namespace {
void showBox(QMessageBox::Icon icon, const QString& text) {
    QMessageBox box(icon, APP_TITLE, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}
}  // namespace

void showMessage(const QString& text) {
    if (dialogHooks().message) {
        dialogHooks().message(text);
        return;
    }
    showBox(QMessageBox::NoIcon, text);
}

void showError(const QString& text) {
    if (dialogHooks().error) {
        dialogHooks().error(text);
        return;
    }
    if (dialogHooks().message) {
        dialogHooks().message(text);
        return;
    }
    showBox(QMessageBox::Critical, text);
}

bool confirmYesNo(const QString& text) {
    if (dialogHooks().confirmYesNo) return dialogHooks().confirmYesNo(text);
    QMessageBox box(QMessageBox::Question, APP_TITLE, text, QMessageBox::Yes | QMessageBox::No,
                    QApplication::activeWindow());
    return box.exec() == QMessageBox::Yes;
}

void showEngineMessages() {
    zor::engineMessageSink() = [](const std::string& text) { showMessage(QString::fromStdString(text)); };
}

void openDocument(const QString& path, const QString& what) {
    const auto notOpened = [path, what] {
        showMessage(QStringLiteral("No application opened the %1 saved as \"%2\".").arg(what, path));
    };
    if (dialogHooks().openDocument) {
        if (!dialogHooks().openDocument(path)) notOpened();
        return;
    }
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
    // Qt's desktop services start xdg-open and report only whether it started; xdg-open's
    // own exit status tells whether an application took the file.
    const QString xdgOpen = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!xdgOpen.isEmpty()) {
        auto* opener = new QProcess(qApp);
        opener->setProcessChannelMode(QProcess::ForwardedChannels);
        QObject::connect(opener, &QProcess::finished, opener, [opener, notOpened](int code, QProcess::ExitStatus status) {
            if (status != QProcess::NormalExit || code != 0) notOpened();
            opener->deleteLater();
        });
        QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, notOpened](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart) return;
            notOpened();
            opener->deleteLater();
        });
        opener->start(xdgOpen, {path});
        return;
    }
#endif
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(path))) notOpened();
}

void guard(const std::function<void()>& command) {
    std::optional<QString> error;
    auto run = [&error](const std::function<void()>& step) {
        try {
            step();
        } catch (const WorkCancelled&) {
            // the user stopped the command: it changed nothing and has nothing to say
        } catch (const PlatformError& e) {
            if (!error) error = QString::fromStdString(e.text());
        } catch (const std::bad_alloc&) {
            if (!error) error = QStringLiteral("Not enough memory for this command: it was stopped");
        } catch (const std::length_error&) {  // a list asked to grow beyond what it can hold
            if (!error) error = QStringLiteral("Not enough memory for this command: it was stopped");
        } catch (const std::exception& e) {
            if (!error) error = QString::fromLocal8Bit(e.what());
        }
    };
    run(command);
    // The windows show the model as the command left it before the box stands over them.
    const bool failed = error.has_value();
    run([failed] { commandEnded(failed); });
    if (error) showError(*error);
}

void paintGuard(const std::function<void()>& paint) {
    try {
        paint();
    } catch (const std::exception&) {
        // the painting ends here; what it painted before stays on the screen
    }
}

BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

QString toQtFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        out << parts[i] + QStringLiteral(" (") + patterns + QStringLiteral(")");
    }
    return out.join(QStringLiteral(";;"));
}

std::string localFileName(const QString& name) { return QFile::encodeName(name).toStdString(); }

namespace {

// The extension of a filter's first pattern: "CSV File|*.csv" gives "csv"; a pattern that
// names no one extension ("*.*", "*") gives none.
QString filterExtension(const QString& filter) {
    const QString pattern = filter.section(QLatin1Char('|'), 1, 1).section(QLatin1Char(';'), 0, 0).trimmed();
    if (!pattern.startsWith(QStringLiteral("*."))) return {};
    const QString extension = pattern.mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?'))) return {};
    return extension;
}

}  // namespace

bool FileDialog::Execute() {
    // A name typed without an extension gets the filter's, so that the open dialog, which
    // shows only files of that kind, finds the file again.
    const QString extension = save ? filterExtension(Filter) : QString();
    QString chosen;
    const auto& hook = save ? dialogHooks().saveFile : dialogHooks().openFile;
    if (hook) {
        chosen = hook(Filter);
    } else {
        QFileDialog dialog(QApplication::activeWindow(), QString(), FileName, toQtFilter(Filter));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        // Given to the dialog too, so that its question before replacing a file is about
        // the file that will be written.
        dialog.setDefaultSuffix(extension);
        if (dialog.exec() == QDialog::Accepted) chosen = dialog.selectedFiles().value(0);
    }
    if (chosen.isEmpty()) return false;
    if (!extension.isEmpty() && QFileInfo(chosen).suffix().isEmpty()) chosen += QLatin1Char('.') + extension;
    FileName = chosen;
    return true;
}

}  // namespace zor::ui
