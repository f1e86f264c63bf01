#pragma once
// Temporary files that must not outlive the process: a file being written
// under a hidden temporary name is listed here while it exists, and a
// SIGTERM, SIGINT or SIGHUP that ends the process removes every listed file
// first (then ends the process as the signal would have). A signal the
// process ignores (nohup) or handles itself is left alone.
#include <QByteArray>

namespace plk {

// Lists `path` (the system's bytes) for as long as the object lives. List it
// before the file is created and keep it until the file has been renamed or
// removed, so that no moment is left in which the file exists unlisted.
class ListedTemporaryFile {
public:
    explicit ListedTemporaryFile(const QByteArray& path);
    ~ListedTemporaryFile();
    ListedTemporaryFile(const ListedTemporaryFile&) = delete;
    ListedTemporaryFile& operator=(const ListedTemporaryFile&) = delete;

private:
    int slot_ = -1; // -1: the list was full or the path too long
};

} // namespace plk
