// The independent readers and writers of the tests: Python scripts on Debian's python3 with
// its openpyxl and ezdxf.
#pragma once

#include <gtest/gtest.h>

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace zor::test {

// Runs tests/<script> with the arguments: its standard output, or a failure with its
// output and error output.
inline ::testing::AssertionResult runPythonScript(const QString& script, const QStringList& args, QByteArray& out) {
    const QString python = QStringLiteral("/usr/bin/python3");  // Debian's, which has the readers
    QProcess p;
    p.start(python, QStringList{QStringLiteral(ZOR_SOURCE_DIR "/tests/") + script} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return ::testing::AssertionFailure() << script.toStdString() << " " << args.join(' ').toStdString() << ": "
                                             << p.readAllStandardOutput().toStdString()
                                             << p.readAllStandardError().toStdString() << p.errorString().toStdString();
    }
    out = p.readAllStandardOutput();
    return ::testing::AssertionSuccess();
}

}  // namespace zor::test
