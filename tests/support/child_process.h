#pragma once
// Runs a piece of a test in a child process, for what cannot be done to the
// test process itself: a file size limit, a call that might hang.
#include <QByteArray>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace plk::test {

// The sanitizers reserve terabytes of address space: a build with one
// cannot run under an RLIMIT_AS limit.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kAddressSpaceLimitsWork = false;
#else
inline constexpr bool kAddressSpaceLimitsWork = true;
#endif

struct ChildOutcome {
    bool exited = false; // false: killed by a signal (a hang ends with SIGALRM)
    int code = -1;
    QByteArray report; // what the child wrote to its report descriptor
    // The child's largest resident size (ru_maxrss), in kilobytes: at least
    // what a program it ran used, and at least this process's resident size
    // when it forked.
    long peakResidentKilobytes = 0;
};

struct ChildLimits {
    rlim_t fileSize = RLIM_INFINITY;  // RLIMIT_FSIZE
    unsigned seconds = 20;            // the child is killed after this long
    bool ignoreFileSizeSignal = true; // SIGXFSZ ignored, so that writes fail with EFBIG
};

// `body` runs in the child with the limits applied; it gets a descriptor to
// write its report to and returns the exit code (or execs another program).
inline ChildOutcome RunInChild(const ChildLimits& limits, const std::function<int(int)>& body) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    const pid_t pid = fork();
    if (pid < 0) return {};
    if (pid == 0) {
        close(fds[0]);
        signal(SIGXFSZ, limits.ignoreFileSizeSignal ? SIG_IGN : SIG_DFL);
        const rlimit r{limits.fileSize, limits.fileSize};
        setrlimit(RLIMIT_FSIZE, &r);
        alarm(limits.seconds);
        _exit(body(fds[1]));
    }
    close(fds[1]);
    ChildOutcome outcome;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        outcome.report.append(buffer, n);
    }
    close(fds[0]);
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) {
    }
    outcome.peakResidentKilobytes = usage.ru_maxrss;
    outcome.exited = WIFEXITED(status);
    outcome.code = outcome.exited ? WEXITSTATUS(status) : -WTERMSIG(status);
    return outcome;
}

// Writes all of `bytes` to the descriptor (for a child's report).
inline void WriteReport(int fd, const QByteArray& bytes) {
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n = write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n <= 0) return;
        done += n;
    }
}

} // namespace plk::test
