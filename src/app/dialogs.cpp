#include "app/dialogs.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QScreen>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <exception>
#include <new>
#include <optional>
#include <stdexcept>

#include "app/startup.h"
#include "model/engine_message.h"
#include "model/platform_error.h"
#include "model/text_file.h"
#include "model/work_progress.h"

namespace zor::ui {

DialogHooks& dialogHooks() {
    static DialogHooks hooks;
    return hooks;
}

namespace {

// A box's text as rich text with the text's own lines, which wrap at their blanks. A line
// without a blank, such as a file's path on a line of its own, is kept whole when it fits
// the widest box (the box widens for it); only a longer one is broken.
QString boxText(const QString& text, const QFontMetrics& metrics, int widest) {
    QString html;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const bool whole = !line.isEmpty() && !line.contains(QLatin1Char(' ')) && metrics.horizontalAdvance(line) <= widest;
        html += whole ? QStringLiteral("<p style=\"margin:0; white-space:pre\">")
                      : QStringLiteral("<p style=\"margin:0; white-space:pre-wrap\">");
        html += line.toHtmlEscaped() + QStringLiteral("</p>");
    }
    return html;
}

int showBox(QMessageBox::Icon icon, const QString& text, QMessageBox::StandardButtons buttons) {
    QMessageBox box(icon, APP_TITLE, QString(), buttons, QApplication::activeWindow());
    box.setTextFormat(Qt::RichText);
    // A message box grows no wider than the screen less 480 pixels, and 1000 at most; its
    // icon and margins take some of that.
    const int screenWidth = box.screen() ? box.screen()->availableGeometry().width() : 1024;
    box.setText(boxText(text, QFontMetrics(box.font()), std::min(screenWidth - 480, 1000) - 120));
    return box.exec();
}

}  // namespace

void showMessage(const QString& text) {
    if (dialogHooks().message) {
        dialogHooks().message(text);
        return;
    }
    showBox(QMessageBox::NoIcon, text, QMessageBox::Ok);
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
    showBox(QMessageBox::Critical, text, QMessageBox::Ok);
}

bool confirmYesNo(const QString& text) {
    if (dialogHooks().confirmYesNo) return dialogHooks().confirmYesNo(text);
    return showBox(QMessageBox::Question, text, QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
}

void showEngineMessages() {
    zor::engineMessageSink() = [](const std::string& text) { showMessage(QString::fromStdString(text)); };
}

void openDocument(const QString& path, const QString& what, const QString& saveFilter) {
    // Only a copy in a place of the user's choosing is of use then; the path stands on a
    // line of its own, whole.
    const auto notOpened = [path, what, saveFilter] {
        guard([&] {
            if (!confirmYesNo(QStringLiteral("No application opened the %1, which is saved as\n%2\n"
                                             "Save it under a name of your choice?")
                                  .arg(what, path)))
                return;
            FileDialog dialog;
            dialog.Filter = saveFilter;
            dialog.save = true;
            if (!dialog.Execute()) return;
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly))
                throw PlatformError(QStringLiteral("Cannot open file \"%1\". %2").arg(path, file.errorString()).toStdString());
            const QByteArray bytes = file.readAll();
            zor::writeFileBytes(localFileName(dialog.FileName), std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
        });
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

// Whether a name ends in the extension of one of the files the program reads or writes.
bool hasProgramExtension(const QString& name) {
    static const QStringList extensions{QStringLiteral("sec"), QStringLiteral("csv"), QStringLiteral("dxf"),
                                        QStringLiteral("pdf"), QStringLiteral("xlsx")};
    return extensions.contains(QFileInfo(name).suffix(), Qt::CaseInsensitive);
}

bool hasExtension(const QString& name, const QString& extension) {
    return QFileInfo(name).suffix().compare(extension, Qt::CaseInsensitive) == 0;
}

// Why a file cannot be saved under this name: the name is longer than its folder allows a
// file name to be. Empty when it can.
QString nameTooLong(const QString& path) {
    const QFileInfo target(path);
    const std::size_t limit = longestFileName(localFileName(target.absolutePath()));
    const auto bytes = static_cast<std::size_t>(QFile::encodeName(target.fileName()).size());
    if (bytes <= limit) return {};
    return QStringLiteral("This file name is too long: it has %1 bytes, and a file name in this folder has at most %2.")
        .arg(bytes)
        .arg(limit);
}

// Qt's own dialog greys its Save button for a name longer than the folder allows, without
// a word: a line under the name says why while it is so.
void explainLongNames(QFileDialog& dialog, const QString& filter) {
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* grid = qobject_cast<QGridLayout*>(dialog.layout());
    if (!field || !grid) return;  // the desktop's own dialog
    auto* note = new QLabel(&dialog);
    note->setObjectName(QStringLiteral("nameTooLong"));
    note->setWordWrap(true);
    grid->addWidget(note, grid->rowCount(), 0, 1, grid->columnCount());
    auto update = [&dialog, field, note, filter] {
        const QString typed = field->text();
        const QString why = typed.isEmpty() ? QString() : nameTooLong(dialog.directory().filePath(savedFileName(typed, filter)));
        note->setText(why);
        note->setVisible(!why.isEmpty());
    };
    QObject::connect(field, &QLineEdit::textChanged, note, update);
    QObject::connect(&dialog, &QFileDialog::directoryEntered, note, update);
    update();
}

}  // namespace

QString savedFileName(const QString& chosen, const QString& filter) {
    const QString extension = filterExtension(filter);
    if (extension.isEmpty() || chosen.isEmpty() || hasExtension(chosen, extension)) return chosen;
    if (!QFileInfo(chosen).suffix().isEmpty() && !hasProgramExtension(chosen)) return chosen;
    return chosen + QLatin1Char('.') + extension;
}

QString proposedFileName(const QString& last, const QString& filter) {
    const QString extension = filterExtension(filter);
    if (extension.isEmpty() || last.isEmpty() || hasExtension(last, extension)) return last;
    if (hasProgramExtension(last)) return last.left(last.size() - QFileInfo(last).suffix().size()) + extension;
    return last + QLatin1Char('.') + extension;
}

bool FileDialog::Execute() {
    QString chosen;
    const auto& hook = save ? dialogHooks().saveFile : dialogHooks().openFile;
    if (hook) {
        chosen = save ? savedFileName(hook(Filter), Filter) : hook(Filter);
    } else {
        // A save dialog offers the last name with its own extension; an open dialog offers
        // the last name only when it is a file of its own kind, or else its folder alone.
        const QString extension = filterExtension(Filter);
        QString offered = save ? proposedFileName(FileName, Filter) : FileName;
        if (!save && !extension.isEmpty() && !hasExtension(offered, extension)) offered.clear();
        const QString folder = FileName.isEmpty() ? QString() : QFileInfo(FileName).absolutePath();
        for (;;) {
            QFileDialog dialog(QApplication::activeWindow(), QString(), folder, toQtFilter(Filter));
            dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
            dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
            // The question before replacing a file is asked below, about the file that will
            // be written, which may have gained an extension.
            dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
            if (!offered.isEmpty()) dialog.selectFile(offered);
            if (save) explainLongNames(dialog, Filter);
            if (dialog.exec() != QDialog::Accepted) return false;
            chosen = dialog.selectedFiles().value(0);
            if (!save || chosen.isEmpty()) break;
            chosen = savedFileName(chosen, Filter);
            // A name that gained its extension may no longer fit: back to the dialog.
            if (const QString why = nameTooLong(chosen); !why.isEmpty()) {
                showMessage(why);
                offered = chosen;
                continue;
            }
            const QFileInfo target(chosen);
            if (!target.exists() && !target.isSymLink()) break;
            if (confirmYesNo(QStringLiteral("%1 already exists.\nDo you want to replace it?").arg(target.fileName()))) break;
            offered = chosen;  // back to the dialog, with the name the user gave
        }
    }
    if (chosen.isEmpty()) return false;
    FileName = chosen;
    return true;
}

}  // namespace zor::ui
