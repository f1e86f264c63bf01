#pragma once
// The captions of a multiple export: one caption per line of the caption
// list, each split into the button's two text lines at the first "{}".
#include "platform/result.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace plk {

// The link of a page's button when its caption line names none.
inline const QString kPlaceholderLink = QStringLiteral("your_link_here.html");

// One caption line's fields, separated by tabs: "Home{}page<TAB>/index.html
// <TAB>Start page". The caption is what is typed into the buttons; the link
// and the title go into the page. A line without a tab is all caption.
struct TCaptionFields {
    QString Caption;
    QString Link;  // blanks and control characters at both ends dropped; "" for none
    QString Title; // everything after the second tab, trimmed; "" for none
};
TCaptionFields SplitCaptionFields(const QString& line);

// The link a page gives the line's button: its link, or kPlaceholderLink
// when the line names none (an empty link field included).
QString PageLink(const TCaptionFields& fields);

// Why `link` may not be a page's link: one that runs a script or carries
// its own content (javascript:, vbscript:, data:, in any case, after the
// blanks and control characters a browser skips); nullopt for any other.
std::optional<QString> RefusedLinkReason(const QString& link);

// The same for caption line `index` (from 0) of a list, as the user reads
// it: "Caption line 3: ...", numbered from 1 as an editor numbers lines.
std::optional<QString> CaptionLineProblem(const QString& line, qsizetype index);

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
