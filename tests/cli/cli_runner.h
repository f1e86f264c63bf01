#pragma once
// Runs plakorin-cli (in-process, or as the built tool) and captures what it
// prints.
#include "cli/cli.h"
#include "support/child_process.h"

#include <QFile>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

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

// The built tool with `args` in a child process under an address-space
// limit of `limit` bytes, for at most `seconds`, with HOME and the XDG
// folders in `home`; what it wrote to its standard error is the report.
inline plk::test::ChildOutcome RunToolWithinAddressSpace(const QString& home, rlim_t limit,
                                                         unsigned seconds,
                                                         const QStringList& args) {
    std::vector<QByteArray> all{PLAKORIN_CLI};
    for (const QString& a : args)
        all.push_back(QFile::encodeName(a));
    std::vector<char*> argv;
    for (QByteArray& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray homeBytes = QFile::encodeName(home);
    return plk::test::RunInChild({RLIM_INFINITY, seconds}, [&](int report) {
        // Each thread's malloc arena reserves address space it never uses;
        // two arenas keep the limit about memory.
        setenv("MALLOC_ARENA_MAX", "2", 1);
        for (const char* name : {"HOME", "XDG_CACHE_HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
            setenv(name, homeBytes.constData(), 1);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_AS, &r);
        dup2(report, STDERR_FILENO);
        execv(argv[0], argv.data());
        return 127;
    });
}

} // namespace plk::cli::test
