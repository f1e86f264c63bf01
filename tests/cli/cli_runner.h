#pragma once
// Runs plakorin-cli (in-process, or as the built tool) and captures what it
// prints.
#include "cli/cli.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>

namespace plk::cli::test {

struct CliRun {
    int code;
    QString out;
    QString err;
};

inline CliRun RunTool(const QStringList& args) {
    QString out, err;
    QTextStream o(&out), e(&err);
    Io io{o, e};
    const int code = RunCli(args, io);
    o.flush();
    e.flush();
    return {code, out, err};
}

// The same through the built tool in a process of its own, as scripts run
// it: its start-up (main) included.
inline CliRun
RunToolProcess(const QStringList& args,
               const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.start(QStringLiteral(PLAKORIN_CLI), args);
    if (!tool.waitForFinished(60000)) return {-1, {}, QStringLiteral("did not finish")};
    return {tool.exitStatus() == QProcess::NormalExit ? tool.exitCode() : -1,
            QString::fromUtf8(tool.readAllStandardOutput()),
            QString::fromUtf8(tool.readAllStandardError())};
}

} // namespace plk::cli::test
