#include "shared_pictures.h"

#include "picture_reader.h"

#include <QFile>
#include <list>
#include <mutex>
#include <sys/stat.h>

namespace plk {
namespace {

// What tells one version of a file from another.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    timespec modified{};
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// Only a regular file has a stamp worth keeping: a special file or one that
// cannot be looked at is read (and refused) afresh each time.
bool StampOf(const QString& fileName, FileStamp& stamp) {
    struct stat st {};
    if (stat(QFile::encodeName(fileName).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    stamp = {st.st_dev, st.st_ino, st.st_size, st.st_mtim};
    return true;
}

struct Entry {
    QString fileName;
    FileStamp stamp;
    Result<QImage> picture;
    int64_t Bytes() const { return picture ? int64_t(picture->sizeInBytes()) : 0; }
};

class Store {
public:
    Result<QImage> Load(const QString& fileName) {
        FileStamp stamp;
        const bool regular = StampOf(fileName, stamp);
        const std::lock_guard lock(mutex_);
        if (regular) {
            for (auto it = entries_.begin(); it != entries_.end(); ++it) {
                if (it->fileName != fileName) continue;
                if (it->stamp == stamp) {
                    entries_.splice(entries_.begin(), entries_, it); // most recent first
                    return entries_.front().picture;
                }
                entries_.erase(it); // an older version of the file
                break;
            }
        }
        Result<QImage> picture = LoadPicture(fileName);
        if (!regular) return picture;
        entries_.push_front({fileName, stamp, picture});
        int64_t bytes = 0;
        for (auto it = entries_.begin(); it != entries_.end();) {
            bytes += it->Bytes();
            // The newest entry stays whatever its size.
            it = bytes > kMaxSharedPictureBytes && it != entries_.begin() ? entries_.erase(it)
                                                                          : std::next(it);
        }
        return picture;
    }

    void Release() {
        std::list<Entry> gone;
        const std::lock_guard lock(mutex_);
        gone.swap(entries_);
    }

    void Release(const QString& fileName) {
        std::list<Entry> gone;
        const std::lock_guard lock(mutex_);
        for (auto it = entries_.begin(); it != entries_.end();) {
            auto next = std::next(it);
            if (it->fileName == fileName) gone.splice(gone.end(), entries_, it);
            it = next;
        }
    }

private:
    std::mutex mutex_;
    std::list<Entry> entries_; // most recently used first
};

// Never destroyed: pictures may be loaded until the process ends.
Store& TheStore() {
    static Store* store = new Store;
    return *store;
}

} // namespace

Result<QImage> LoadSharedPicture(const QString& fileName) {
    return TheStore().Load(fileName);
}

void ReleaseSharedPictures() {
    TheStore().Release();
}

void ReleaseSharedPicture(const QString& fileName) {
    TheStore().Release(fileName);
}

Result<TBitmap> LoadSharedPictureBitmap(const QString& fileName) {
    auto picture = LoadSharedPicture(fileName);
    if (!picture) return Error{picture.message()};
    TBitmap bitmap(std::move(*picture)); // Format_RGB32: the pixels stay shared
    bitmap.TransparentColor = bitmap.Pixel(0, bitmap.Height() - 1);
    bitmap.Transparent = true;
    return bitmap;
}

} // namespace plk
