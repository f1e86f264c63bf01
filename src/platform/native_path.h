#pragma once
// File names as the system gives them: a sequence of bytes that is usually,
// but not always, UTF-8. A name is decoded so that every byte that is not
// part of valid UTF-8 becomes a lone low surrogate (U+DC80 to U+DCFF, which
// UTF-8 can never produce), and encoded back to exactly the bytes it came
// from. Opening such a name through Qt's own conversion would replace those
// bytes and reach a different file.
#include <QByteArray>
#include <QString>

namespace plk {

QString DecodeNativePath(const QByteArray& bytes);
QByteArray EncodeNativePath(const QString& name);

} // namespace plk
