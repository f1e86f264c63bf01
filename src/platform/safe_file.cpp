#include "safe_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace plk {

QString CannotCreateFileMessage(const QString& fileName) {
    return QStringLiteral("Cannot create file %1").arg(fileName);
}

namespace {

QString WriteFailureText(const QString& fileName, int err) {
    if (err == ENOSPC || err == EDQUOT) return kDiskFull;
    if (err == EACCES || err == EPERM || err == EROFS) return kFileAccessDenied;
    return CannotCreateFileMessage(fileName);
}

} // namespace

Status WriteFileAtomically(const QString& fileName,
                           const std::function<bool(QIODevice&)>& writer) {
    if (fileName.isEmpty()) return Error{CannotCreateFileMessage(fileName)};
    const QFileInfo info(fileName);
    if (info.isDir()) return Error{CannotCreateFileMessage(fileName)};

    // Devices and pipes cannot be replaced by a rename; write them in place.
    if (info.exists() && !info.isFile()) {
        QFile f(fileName);
        if (!f.open(QIODevice::WriteOnly)) return Error{WriteFailureText(fileName, errno)};
        errno = 0;
        const bool ok = writer(f) && f.flush();
        const int err = errno;
        f.close();
        if (!ok || f.error() != QFileDevice::NoError) return Error{WriteFailureText(fileName, err)};
        return Status::Ok();
    }

    QSaveFile f(fileName);
    errno = 0;
    if (!f.open(QIODevice::WriteOnly)) {
        const int err = errno;
        if (!info.absoluteDir().exists()) return Error{CannotCreateFileMessage(fileName)};
        return Error{WriteFailureText(fileName, err)};
    }
    errno = 0;
    if (!writer(f)) {
        const int err = errno;
        f.cancelWriting();
        return Error{WriteFailureText(fileName, err)};
    }
    errno = 0;
    if (!f.commit()) return Error{WriteFailureText(fileName, errno)};
    return Status::Ok();
}

Status WriteFileAtomically(const QString& fileName, const QByteArray& bytes) {
    return WriteFileAtomically(fileName, [&bytes](QIODevice& d) {
        return d.write(bytes) == bytes.size();
    });
}

Result<QByteArray> ReadWholeFile(const QString& fileName, qint64 maxBytes) {
    QFile f(fileName);
    const QFileInfo info(fileName);
    if (!info.exists()) return Error{kFileNotFound};
    if (info.isDir()) return Error{kFileAccessDenied};
    if (!f.open(QIODevice::ReadOnly)) {
        return Error{f.error() == QFileDevice::PermissionsError ? kFileAccessDenied : kFileNotFound};
    }
    QByteArray data = f.read(maxBytes);
    if (f.error() != QFileDevice::NoError) return Error{kFileAccessDenied};
    return data;
}

} // namespace plk
