#include "temporary_files.h"

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace plk {

namespace {

// A fixed table, so that the signal handler reads it without locks or
// allocation. A slot goes Free -> Filling (its path being copied) -> Listed,
// and back to Free; the handler takes a Listed slot to Removing and never
// gives it back, so no path can change under it.
enum SlotState : int { Free, Filling, Listed, Removing };

constexpr int kSlots = 64; // files written at once, by all threads
struct Slot {
    std::atomic<int> state{Free};
    char path[PATH_MAX];
};
Slot listedFiles[kSlots];

static_assert(std::atomic<int>::is_always_lock_free);

constexpr int kSignals[] = {SIGTERM, SIGINT, SIGHUP};

extern "C" void RemoveListedFilesAndEnd(int sig) {
    const int saved = errno;
    for (Slot& slot : listedFiles) {
        int listed = Listed;
        if (slot.state.compare_exchange_strong(listed, Removing)) ::unlink(slot.path);
    }
    errno = saved;
    // The handler was installed to reset itself (SA_RESETHAND): the signal,
    // raised again, takes its default course once the handler returns, so
    // the process ends as it would have without us (exit status included).
    ::raise(sig);
}

void InstallHandlers() {
    for (int sig : kSignals) {
        struct sigaction current {};
        if (::sigaction(sig, nullptr, &current) != 0) continue;
        // Ignored (nohup) or handled by the program: not ours to change.
        if ((current.sa_flags & SA_SIGINFO) || current.sa_handler != SIG_DFL) continue;
        struct sigaction action {};
        action.sa_handler = RemoveListedFilesAndEnd;
        sigfillset(&action.sa_mask); // no other of these signals halfway through
        action.sa_flags = SA_RESETHAND;
        ::sigaction(sig, &action, nullptr);
    }
}

} // namespace

ListedTemporaryFile::ListedTemporaryFile(const QByteArray& path) {
    static std::once_flag installed;
    std::call_once(installed, InstallHandlers);
    if (path.isEmpty() || path.size() >= PATH_MAX) return;
    for (int i = 0; i < kSlots; ++i) {
        int free = Free;
        if (!listedFiles[i].state.compare_exchange_strong(free, Filling)) continue;
        std::memcpy(listedFiles[i].path, path.constData(), size_t(path.size()) + 1);
        listedFiles[i].state.store(Listed, std::memory_order_release);
        slot_ = i;
        return;
    }
}

ListedTemporaryFile::~ListedTemporaryFile() {
    if (slot_ < 0) return;
    int listed = Listed;
    // A slot the handler has taken stays taken: the process is ending.
    listedFiles[slot_].state.compare_exchange_strong(listed, Free);
}

} // namespace plk
