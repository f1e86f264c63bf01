#pragma once
// The captions of a multiple export: one caption per line of the caption
// list, each split into the button's two text lines at the first "{}".
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace plk {

// The text before the first "{}", or the whole line when it holds none.
QString CaptionText1(const QString& line);
// The text after the first "{}" (a later "{}" stays in it), or "" when the
// line holds none.
QString CaptionText2(const QString& line);

// The caption lines of a list as typed: line breaks (CR LF, LF or CR)
// separate them; an empty last line does not count, an empty line anywhere
// else does (it gives buttons without text). "" holds no line.
QStringList CaptionLines(const QString& text);

// Caption lines taken one at a time, so that a batch never holds a whole
// list, however long.
class TCaptionSource {
public:
    virtual ~TCaptionSource() = default;
    // How many lines there are, known before the first is taken.
    virtual qsizetype Count() const = 0;
    // The next line; false at the end of the list, or when it could not be
    // read further (Failure).
    virtual bool Next(QString& line) = 0;
    // Why the list ended before its last line; ok when it did not.
    virtual Status Failure() const { return Status::Ok(); }
};

// The lines of a list already held.
class TCaptionList final : public TCaptionSource {
public:
    explicit TCaptionList(const QStringList& lines) : lines_(lines) {}
    qsizetype Count() const override { return lines_.size(); }
    bool Next(QString& line) override;

private:
    const QStringList& lines_;
    qsizetype next_ = 0;
};

// The lines of a typed text, as CaptionLines gives them, cut out one at a
// time.
class TCaptionText final : public TCaptionSource {
public:
    explicit TCaptionText(const QString& text);
    qsizetype Count() const override { return count_; }
    bool Next(QString& line) override;

private:
    QString text_;
    qsizetype at_ = 0;
    qsizetype count_ = 0;
};

} // namespace plk
