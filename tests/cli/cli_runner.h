#pragma once
// Runs plakorin-cli in-process and captures what it prints.
#include "cli/cli.h"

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

} // namespace plk::cli::test
