/*
 * Turns a layout set into JSON text and back. The table from LayoutFields() drives the writer,
 * which walks it in order, and the reader looks keys up by name and converts by the field's kind,
 * so both must agree on how a kind is spelled. Reading starts from the default layout and stops at
 * the first error. SetLayoutField sends a single value through the same field readers. The file
 * functions add the document's folder, against which paths are shortened and resolved, and choose
 * the format by the file name.
 */
#include "layout_document.h"

#include "document_extras.h"
#include "layout_defaults.h"
#include "layout_fields.h"
#include "layout_file.h"
#include "platform/ansi_text.h"
#include "platform/colors.h"
#include "platform/safe_file.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <vector>

namespace plk {

namespace {

// A document is a few kilobytes; anything far larger is not one.
constexpr qint64 kMaxDocumentBytes = 1 << 20;

// The reader compares keys with these three names, while WriteState and LayoutDocumentJson spell
// the same names as literals; a name has to change in both places or written documents stop
// reading back.
const QString kUnusedBytesKey = QStringLiteral("UnusedBytes");
const QString kFontFileKey = QStringLiteral("FontFile");
const QString kSmoothEdgesKey = QStringLiteral("SmoothEdges");
// Documents holding nothing beyond the records say version 1, as before, so
// that older programs still read them.
constexpr int kRecordsOnlyVersion = 1;
// A font file's path may be long, but not unbounded.
constexpr int kMaxFontFilePath = 4096;
// The position in this list is the state's index throughout: the arrays of records and extras are
// in the same order, and SetLayoutField passes index + 1 to ForState as the state number.
const char* const kStateKeys[] = {"default", "over", "down"};

struct NamedColor {
    const char* Name;
    TColor Value;
};

// Written by name: the values that are no RGB colour.
constexpr NamedColor kSpecialColors[] = {
    {"clNone", clNone},
    {"clDefault", clDefault},
    {"clScrollBar", clScrollBar},
    {"clBackground", clBackground},
    {"clActiveCaption", clActiveCaption},
    {"clInactiveCaption", clInactiveCaption},
    {"clMenu", clMenu},
    {"clWindow", clWindow},
    {"clWindowFrame", clWindowFrame},
    {"clMenuText", clMenuText},
    {"clWindowText", clWindowText},
    {"clCaptionText", clCaptionText},
    {"clActiveBorder", clActiveBorder},
    {"clInactiveBorder", clInactiveBorder},
    {"clAppWorkSpace", clAppWorkSpace},
    {"clHighlight", clHighlight},
    {"clHighlightText", clHighlightText},
    {"clBtnFace", clBtnFace},
    {"clBtnShadow", clBtnShadow},
    {"clGrayText", clGrayText},
    {"clBtnText", clBtnText},
    {"clInactiveCaptionText", clInactiveCaptionText},
    {"clBtnHighlight", clBtnHighlight},
    {"cl3DDkShadow", cl3DDkShadow},
    {"cl3DLight", cl3DLight},
    {"clInfoText", clInfoText},
    {"clInfoBk", clInfoBk},
};

// Read by name as well, though written as "#rrggbb".
constexpr NamedColor kPlainColors[] = {
    {"clBlack", clBlack},   {"clMaroon", clMaroon},   {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy},     {"clPurple", clPurple},   {"clTeal", clTeal},   {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed},         {"clLime", clLime},   {"clYellow", clYellow},
    {"clBlue", clBlue},     {"clFuchsia", clFuchsia}, {"clAqua", clAqua},   {"clWhite", clWhite},
};

QString FolderOf(const QString& fileName) {
    return QFileInfo(fileName).absolutePath();
}

// A root folder such as "/" already ends in a slash; a second one would give "//", which
// PathForDocument would not find at the start of a path.
QString FolderPrefix(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// A path the reader resolves against the document's folder. One character
// stands for no picture and is kept as it is; a Windows path (C:\pics\a.bmp,
// \\server\share), as layouts made there hold, is absolute too.
bool ResolvesAgainstFolder(const QString& path) {
    if (path.size() <= 1 || path.startsWith(QLatin1Char('\\'))) return false;
    // Drive letters are tested by hand because QDir::isRelativePath judges by the running
    // platform: outside Windows it takes C:\pics\a.bmp for a relative path, and the document's
    // folder would be put in front of it.
    if (path.size() >= 2 && path[1] == QLatin1Char(':') && path[0].isLetter()) return false;
    return QDir::isRelativePath(path);
}

// ---------------------------------------------------------------- writing

void AppendJsonString(QString& out, QStringView s) {
    out += QLatin1Char('"');
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        switch (u) {
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case u'\t':
            out += QLatin1String("\\t");
            break;
        default:
            // Control characters (C0, DEL, C1) are escaped so that the text stays plain.
            if (u < 0x20 || (u >= 0x7F && u <= 0x9F))
                out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
            else
                out += c;
        }
    }
    out += QLatin1Char('"');
}

QString ColorJson(TColor c) {
    for (const NamedColor& n : kSpecialColors)
        if (n.Value == c) return QLatin1Char('"') + QLatin1String(n.Name) + QLatin1Char('"');
    // The lowest byte of a TColor is red, so the digits come out in the reverse order of the
    // number's own bytes: 0xFF8000 has red 00, green 80 and blue FF and is written "#0080ff".
    if (c >= 0 && c <= 0xFFFFFF)
        return QStringLiteral("\"#%1%2%3\"")
            .arg(GetRValue(c), 2, 16, QLatin1Char('0'))
            .arg(GetGValue(c), 2, 16, QLatin1Char('0'))
            .arg(GetBValue(c), 2, 16, QLatin1Char('0'));
    return QString::number(c); // no name and no RGB colour: kept as the number
}

QString ChoiceJson(const LayoutField& f, int32_t v) {
    if (v >= 0 && size_t(v) < f.Choices.size())
        return QLatin1Char('"') + QLatin1String(f.Choices[size_t(v)]) + QLatin1Char('"');
    return QString::number(v); // a value the lists do not name, kept as it is
}

// Shortens a path inside the document's folder. The prefix ends in a slash, so with folder /pics
// the path /pics/a.bmp becomes a.bmp and /pics2/a.bmp stays whole. /pics/x stays whole as well,
// for a one-character rest would not be resolved when read.
QString PathForDocument(const QString& path, const QString& folder) {
    if (folder.isEmpty()) return path;
    const QString prefix = FolderPrefix(folder);
    if (!path.startsWith(prefix)) return path;
    const QString rest = path.mid(prefix.size());
    // Only where reading it back gives the same path again.
    return ResolvesAgainstFolder(rest) ? rest : path;
}

QByteArray HexOf(std::string_view bytes) {
    return QByteArray(bytes.data(), qsizetype(bytes.size())).toHex();
}

// 1 or 2 for the record's text lines, 0 for every other field.
int TextLineOf(const LayoutField& f) {
    if (f.Group || f.Kind != FieldKind::Text) return 0;
    if (qstrcmp(f.Name, "Text1") == 0) return 1;
    if (qstrcmp(f.Name, "Text2") == 0) return 2;
    return 0;
}

// 1 or 2 for the groups of the text lines' effects.
int EffectLineOf(const char* group) {
    return qstrcmp(group, "Text2Effect") == 0 ? 2 : 1;
}

// Writes the members of one state, leaving its braces to the caller. A group's object is opened
// and closed when the Group pointer changes from one table entry to the next, so the table must
// keep a group's fields together, give them the same pointer and end with an ungrouped field; no
// brace is closed after the loop.
void WriteState(QString& out, const TButtonLayout& l, const TStateExtras& extras,
                const QString& folder) {
    const char* group = nullptr;
    bool first = true;
    auto key = [&](const QString& indent, const char* name) {
        out += first ? QLatin1String("\n") : QLatin1String(",\n");
        first = false;
        out += indent;
        AppendJsonString(out, QString::fromLatin1(name));
        out += QLatin1String(": ");
    };
    const QString inState = QStringLiteral("    ");
    const QString inGroup = QStringLiteral("      ");
    for (const LayoutField& f : LayoutFields()) {
        if (f.Group != group) {
            if (group) {
                // The font file does not come from the field table, so it is added as the group's
                // last member, just before the closing brace. An empty one is left out, which
                // reads back as the installed family.
                const QString& fontFile = extras.Line(EffectLineOf(group)).FontFile;
                if (!fontFile.isEmpty()) {
                    key(inGroup, "FontFile");
                    AppendJsonString(out, PathForDocument(fontFile, folder));
                }
                out += QLatin1String("\n    }");
            }
            if (f.Group) {
                key(inState, f.Group);
                out += QLatin1Char('{');
                // The new object has no members yet, so its first key goes without a comma. That
                // key sets `first` to false again, so the field after the group gets its comma.
                first = true;
            }
            group = f.Group;
        }
        key(group ? inGroup : inState, f.Name);
        switch (f.Kind) {
        case FieldKind::Int:
            out += QString::number(FieldInt(l, f));
            break;
        case FieldKind::Color:
            out += ColorJson(FieldInt(l, f));
            break;
        case FieldKind::Choice:
            out += ChoiceJson(f, FieldInt(l, f));
            break;
        case FieldKind::Bool:
            out += FieldBool(l, f) ? QLatin1String("true") : QLatin1String("false");
            break;
        case FieldKind::Text: {
            const int line = TextLineOf(f);
            // The text beside the record takes precedence, since the record's copy has '?' in
            // place of some characters. ReadLineText builds that copy again, so it need not be
            // written.
            const QString& whole = line ? extras.Line(line).Text : QString();
            AppendJsonString(out, whole.isEmpty() ? FieldText(l, f) : whole);
            break;
        }
        case FieldKind::Path:
            AppendJsonString(out, PathForDocument(FieldText(l, f), folder));
            break;
        }
    }
    // Bytes after the end of a text mean nothing, but a .PL4 file keeps them:
    // carried along so that converting back gives the same file.
    bool anyUnused = false;
    for (const LayoutField& f : LayoutFields()) {
        if (f.Kind != FieldKind::Text && f.Kind != FieldKind::Path) continue;
        std::string_view rest = FieldLeftover(l, f);
        // Trailing zeros can be dropped because the reader clears these bytes before it fills
        // them: leftovers 41 00 42 00 00 are written as "410042" and come back with both zeros at
        // the end. A zero between other bytes is kept.
        while (!rest.empty() && rest.back() == '\0')
            rest.remove_suffix(1);
        if (rest.empty()) continue;
        if (!anyUnused) {
            key(inState, "UnusedBytes");
            out += QLatin1Char('{');
            first = true;
            anyUnused = true;
        }
        out += first ? QLatin1String("\n") : QLatin1String(",\n");
        first = false;
        out += inGroup;
        AppendJsonString(out, f.Key());
        out += QLatin1String(": \"") + QLatin1String(HexOf(rest)) + QLatin1Char('"');
    }
    if (anyUnused) out += QLatin1String("\n    }");
}

// ---------------------------------------------------------------- reading

QString Shown(const QJsonValue& v) {
    switch (v.type()) {
    case QJsonValue::String: {
        QString s = v.toString();
        if (s.size() > 60) s = s.left(57) + QStringLiteral("...");
        return QLatin1Char('"') + s + QLatin1Char('"');
    }
    case QJsonValue::Double: {
        const double d = v.toDouble();
        // Below 9e15, which is under 2^53, a double holds each integer exactly, so the cast to
        // qint64 loses nothing. Other numbers are shown with 17 significant digits, enough to tell
        // any two doubles apart.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QJsonValue::Bool:
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Array:
        return QStringLiteral("an array");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

Error FieldError(const QString& name, const QJsonValue& v, const QString& what) {
    return Error{name + QStringLiteral(": ") + Shown(v) + QLatin1Char(' ') + what};
}

const QString kInt32Range = QStringLiteral("-2147483648 to 2147483647");

// An integer of the record's range, or nothing for a value of another type.
std::optional<double> WholeNumber(const QJsonValue& v) {
    if (!v.isDouble()) return std::nullopt;
    const double d = v.toDouble();
    if (!std::isfinite(d) || d != std::floor(d)) return std::nullopt;
    return d;
}

// Both limits are exact as doubles, so the comparison is exact too. It has to come before the cast
// in ReadInt: converting a double outside the range of int32_t is undefined behaviour.
bool FitsInt32(double d) {
    return d >= double(std::numeric_limits<int32_t>::min()) &&
           d <= double(std::numeric_limits<int32_t>::max());
}

Result<int32_t> ReadInt(const QString& name, const QJsonValue& v) {
    const auto d = WholeNumber(v);
    if (!d) return FieldError(name, v, QStringLiteral("is not an integer"));
    if (!FitsInt32(*d))
        return FieldError(name, v, QStringLiteral("is out of range (%1)").arg(kInt32Range));
    return int32_t(*d);
}

} // namespace

std::optional<TColor> ColorNamed(const QString& s) {
    if (s.size() == 7 && s.startsWith(QLatin1Char('#'))) {
        bool ok = false;
        const uint rgb = s.mid(1).toUInt(&ok, 16);
        if (!ok) return std::nullopt;
        // In the text red is the highest pair of digits, in a TColor the lowest byte: "#0080ff" is
        // read as 0x0080FF, taken apart into 00, 80 and FF and put together as 0xFF8000, the
        // reverse of ColorJson.
        return RGB(int(rgb >> 16) & 0xFF, int(rgb >> 8) & 0xFF, int(rgb) & 0xFF);
    }
    for (const NamedColor& n : kSpecialColors)
        if (s == QLatin1String(n.Name)) return n.Value;
    for (const NamedColor& n : kPlainColors)
        if (s == QLatin1String(n.Name)) return n.Value;
    return std::nullopt;
}

namespace {

// A string that names no colour and a number with a fraction both drop through to the error at the
// end; a whole number gets ReadInt's own message when it is out of range. Integers outside the RGB
// range are accepted, as ColorJson writes unnamed values that way.
Result<int32_t> ReadColor(const QString& name, const QJsonValue& v) {
    if (v.isString()) {
        if (const auto c = ColorNamed(v.toString())) return *c;
    } else if (WholeNumber(v)) {
        return ReadInt(name, v);
    }
    return FieldError(
        name, v,
        QStringLiteral("is not a colour (\"#rrggbb\", a colour name such as \"clBtnFace\" "
                       "or \"clNone\", or an integer from %1)")
            .arg(kInt32Range));
}

// Turns an item's name into its index, with exact case. A whole number is taken as it stands, even
// one the list has no item for, so that a value ChoiceJson wrote as a number, such as -1, is read
// back unchanged.
Result<int32_t> ReadChoice(const LayoutField& f, const QString& name, const QJsonValue& v) {
    if (v.isString()) {
        for (size_t i = 0; i < f.Choices.size(); ++i)
            if (v.toString() == QLatin1String(f.Choices[i])) return int32_t(i);
    } else if (WholeNumber(v)) {
        return ReadInt(name, v);
    }
    QStringList names;
    for (const char* c : f.Choices)
        names << QLatin1String(c);
    return FieldError(name, v,
                      QStringLiteral("is not one of %1 (or their numbers 0 to %2)")
                          .arg(names.join(QStringLiteral(", ")))
                          .arg(f.Choices.size() - 1));
}

Result<QString> ReadText(const LayoutField& f, const QString& name, const QJsonValue& v,
                         const QString& folder) {
    if (!v.isString()) return FieldError(name, v, QStringLiteral("is not a string"));
    QString text = v.toString();
    // Characters the code page lacks are refused here and not replaced, because the record would
    // keep '?' and the loss would go unnoticed. After this loop one character is one byte, so the
    // length check at the end can compare size() with the capacity.
    for (const QChar c : text)
        if (!AnsiCanHold(QString(c)))
            return FieldError(
                name, v,
                QStringLiteral("holds \"%1\" (U+%2), which a layout cannot store: text is "
                               "limited to the characters of Windows-1252")
                    .arg(c)
                    .arg(QString::number(c.unicode(), 16)
                             .toUpper()
                             .rightJustified(4, QLatin1Char('0'))));
    if (f.Kind == FieldKind::Path && !folder.isEmpty() && ResolvesAgainstFolder(text)) {
        // The record stores the full path, so the folder counts towards the capacity: with folder
        // /home/a, the 5 characters of b.bmp become the 13 of /home/a/b.bmp.
        const QString resolved = FolderPrefix(folder) + text;
        if (!AnsiCanHold(resolved) || resolved.size() > f.Capacity)
            return FieldError(
                name, v,
                QStringLiteral("names \"%1\", which has %2 characters, at most %3 fit")
                    .arg(resolved)
                    .arg(resolved.size())
                    .arg(f.Capacity));
        text = resolved;
    }
    if (text.size() > f.Capacity)
        return FieldError(
            name, v,
            QStringLiteral("has %1 characters, at most %2 fit").arg(text.size()).arg(f.Capacity));
    return text;
}

// One field from its JSON value. `fresh` clears the bytes after a text, as a
// document read from scratch holds none unless it says so.
Status ReadField(TButtonLayout& l, const LayoutField& f, const QString& name, const QJsonValue& v,
                 const QString& folder, bool fresh) {
    switch (f.Kind) {
    case FieldKind::Int:
    case FieldKind::Color:
    case FieldKind::Choice: {
        const Result<int32_t> r = f.Kind == FieldKind::Int     ? ReadInt(name, v)
                                  : f.Kind == FieldKind::Color ? ReadColor(name, v)
                                                               : ReadChoice(f, name, v);
        if (!r) return Error{r.message()};
        SetFieldInt(l, f, *r);
        return {};
    }
    case FieldKind::Bool:
        if (!v.isBool()) return FieldError(name, v, QStringLiteral("is not true or false"));
        SetFieldBool(l, f, v.toBool());
        return {};
    case FieldKind::Text:
    case FieldKind::Path: {
        const Result<QString> r = ReadText(f, name, v, folder);
        if (!r) return Error{r.message()};
        SetFieldText(l, f, *r);
        // This has to follow SetFieldText, because the leftover starts at the end of the new text.
        // Without it, storing "Go" over the default text "Default" would leave "fault" behind, and
        // the next save would write that as unused bytes.
        if (fresh) {
            const size_t n = FieldLeftover(l, f).size();
            std::memset(FieldLeftoverData(l, f), 0, n);
        }
        return {};
    }
    }
    return {};
}

// A text line: any characters, kept in the record when it holds them and
// beside it otherwise.
Status ReadLineText(TButtonLayout& l, TLineExtras& extras, const LayoutField& f,
                    const QString& name, const QJsonValue& v, bool fresh) {
    if (!v.isString()) return FieldError(name, v, QStringLiteral("is not a string"));
    const QString text = v.toString();
    // Clearing the extras is needed when a line is set again, since LineText prefers a text found
    // there. The folder is passed empty, as a text line is no path; ReadText then checks the
    // length against the record.
    if (AnsiCanHold(text)) {
        extras.Text.clear();
        return ReadField(l, f, name, v, QString(), fresh);
    }
    // The limit is in code points, so a surrogate pair counts once: 75 emoji are 150 UTF-16 units
    // and still fit.
    const qsizetype characters = text.toUcs4().size();
    if (characters > kMaxLineTextLength)
        return FieldError(name, v,
                          QStringLiteral("has %1 characters, at most %2 fit")
                              .arg(characters)
                              .arg(kMaxLineTextLength));
    // The record's copy: '?' for what it cannot hold, a pair of them for a
    // character beyond the Basic Multilingual Plane, cut to its capacity.
    const QString copy = AnsiToQString(QStringToAnsi(text).substr(0, size_t(f.Capacity)));
    // Going through ReadField gives the copy the same clearing of leftover bytes as any other
    // text. 40 emoji give 80 '?', of which 75 are kept. The whole text is stored after this
    // succeeds, so a failure leaves the extras as they were.
    if (Status s = ReadField(l, f, name, QJsonValue(copy), QString(), fresh); !s) return s;
    extras.Text = text;
    return {};
}

// Unlike a picture path, a font path is kept beside the record as a QString, so it may hold
// characters outside Windows-1252. The limit is applied to the path as given, before the folder is
// put in front; an empty path stays empty and selects the installed family.
Result<QString> ReadFontFile(const QString& name, const QJsonValue& v, const QString& folder) {
    if (!v.isString()) return FieldError(name, v, QStringLiteral("is not a string"));
    QString path = v.toString();
    if (path.size() > kMaxFontFilePath)
        return FieldError(name, v,
                          QStringLiteral("has %1 characters, at most %2 fit")
                              .arg(path.size())
                              .arg(kMaxFontFilePath));
    if (!path.isEmpty() && !folder.isEmpty() && ResolvesAgainstFolder(path))
        path = FolderPrefix(folder) + path;
    return path;
}

// Puts back the bytes that followed a text in a record. The texts must be stored already, since
// their lengths decide where the leftover starts and how much room it has: a 4-character text in a
// field of 75 leaves 71 bytes.
Status ReadUnusedBytes(TButtonLayout& l, const QString& state, const QJsonValue& v) {
    const QString name = state + QLatin1Char('.') + kUnusedBytesKey;
    if (!v.isObject()) return FieldError(name, v, QStringLiteral("is not an object"));
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString fieldName = name + QLatin1Char('.') + it.key();
        const LayoutField* f = FindLayoutField(it.key());
        if (!f || (f->Kind != FieldKind::Text && f->Kind != FieldKind::Path))
            return Error{QStringLiteral("unknown field \"%1\": only text fields keep unused bytes")
                             .arg(fieldName)};
        const QString hex = it.value().toString();
        const auto isHexDigit = [](QChar c) {
            return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
        };
        // QByteArray::fromHex skips characters that are no hex digits, so a typing error would
        // shift bytes without a word; hence the test beforehand. isString is needed because
        // toString gives an empty text for other types, which would pass the other two tests.
        const bool isHex = it.value().isString() && hex.size() % 2 == 0 &&
                           std::all_of(hex.begin(), hex.end(), isHexDigit);
        if (!isHex)
            return FieldError(fieldName, it.value(),
                              QStringLiteral("is not a string of hexadecimal byte pairs"));
        const QByteArray bytes = QByteArray::fromHex(hex.toLatin1());
        const size_t room = FieldLeftover(l, *f).size();
        if (size_t(bytes.size()) > room)
            return FieldError(fieldName, it.value(),
                              QStringLiteral("holds %1 bytes, at most %2 fit after the text")
                                  .arg(bytes.size())
                                  .arg(room));
        std::memcpy(FieldLeftoverData(l, *f), bytes.constData(), size_t(bytes.size()));
    }
    return {};
}

// Reads one state's object over the defaults already in the record, so a field left out keeps its
// default. A key is a plain field, one of the two effect groups or the unused bytes; anything else
// is an error, so a misspelt name does not pass silently.
Status ReadState(TButtonLayout& l, TStateExtras& extras, const QString& state, const QJsonValue& v,
                 const QString& folder) {
    if (!v.isObject()) return FieldError(state, v, QStringLiteral("is not an object"));
    const QJsonObject o = v.toObject();
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = it.key();
        const QString name = state + QLatin1Char('.') + key;
        if (key == kUnusedBytesKey) continue; // after the texts it follows
        const LayoutField* f = FindLayoutField(key);
        // A grouped field has to sit inside its group's object. If a dotted key such as
        // "Text1Effect.FontSize" stands directly in the state, the test for a null Group keeps it
        // out, and it ends as an unknown field.
        if (f && f->Group == nullptr) {
            const int line = TextLineOf(*f);
            const Status s = line ? ReadLineText(l, extras.Line(line), *f, name, it.value(), true)
                                  : ReadField(l, *f, name, it.value(), folder, true);
            if (!s) return s;
            continue;
        }
        if (key == QLatin1String("Text1Effect") || key == QLatin1String("Text2Effect")) {
            if (!it.value().isObject())
                return FieldError(name, it.value(), QStringLiteral("is not an object"));
            const QJsonObject group = it.value().toObject();
            for (auto g = group.begin(); g != group.end(); ++g) {
                const QString inner = name + QLatin1Char('.') + g.key();
                if (g.key() == kFontFileKey) {
                    const Result<QString> path = ReadFontFile(inner, g.value(), folder);
                    if (!path) return Error{path.message()};
                    extras.Line(key == QLatin1String("Text2Effect") ? 2 : 1).FontFile = *path;
                    continue;
                }
                const LayoutField* ef = FindLayoutField(key + QLatin1Char('.') + g.key());
                if (!ef) return Error{QStringLiteral("unknown field \"%1\"").arg(inner)};
                if (Status s = ReadField(l, *ef, inner, g.value(), folder, true); !s) return s;
            }
            continue;
        }
        return Error{QStringLiteral("unknown field \"%1\"").arg(name)};
    }
    // This waits until the loop is done because storing a text clears the bytes behind it; done
    // earlier, a text read afterwards would wipe what was just put back.
    if (o.contains(kUnusedBytesKey)) return ReadUnusedBytes(l, state, o.value(kUnusedBytesKey));
    return {};
}

struct Position {
    int Line = 1;
    int Column = 1;
};

Position PositionAt(const QByteArray& json, qsizetype offset) {
    Position p;
    for (qsizetype i = 0; i < std::min(offset, json.size()); ++i) {
        const auto b = uchar(json[i]);
        if (b == '\n') {
            ++p.Line;
            p.Column = 1;
        } else if ((b & 0xC0) != 0x80) { // count characters, not UTF-8 continuation bytes
            ++p.Column;
        }
    }
    return p;
}

// A field given twice in one object would leave one of its values unread
// without a word, and the JSON reader keeps only one: the text, already read
// as well-formed JSON, is scanned for them.
std::optional<Error> DuplicateField(const QByteArray& json) {
    // One frame for each open brace or bracket, the innermost last. Keys holds the names seen so
    // far in that object, so the same name in two different objects is no duplicate.
    struct Frame {
        bool IsObject;
        QString Path; // "default.Text1Effect"; empty for the document itself
        bool ExpectingKey;
        QString LastKey;
        QSet<QString> Keys;
    };
    std::vector<Frame> stack;
    for (qsizetype i = 0; i < json.size(); ++i) {
        const char c = json[i];
        if (c == '"') {
            const qsizetype start = i;
            // Moves on to the closing quote. The character after a backslash is stepped over, so
            // an escaped quote does not end the string, and brackets and commas within a string
            // are not taken for structure.
            for (++i; i < json.size() && json[i] != '"'; ++i)
                if (json[i] == '\\') ++i;
            if (stack.empty() || !stack.back().IsObject || !stack.back().ExpectingKey) continue;
            const QByteArray raw = json.mid(start, i - start + 1);
            const QString key =
                raw.contains('\\')
                    ? QJsonDocument::fromJson("[" + raw + "]").array().first().toString()
                    : QString::fromUtf8(raw.mid(1, raw.size() - 2));
            Frame& f = stack.back();
            f.ExpectingKey = false;
            f.LastKey = key;
            if (f.Keys.contains(key)) {
                const Position p = PositionAt(json, start);
                return Error{QStringLiteral("line %1, column %2: the field \"%3\" is given twice")
                                 .arg(p.Line)
                                 .arg(p.Column)
                                 .arg(f.Path.isEmpty() ? key : f.Path + QLatin1Char('.') + key)};
            }
            f.Keys.insert(key);
        } else if (c == '{' || c == '[') {
            // The path is the parent's path and the key last read there: the object under
            // Text1Effect in default gets "default.Text1Effect". An object directly inside an
            // array gets an empty path.
            QString path;
            if (!stack.empty() && stack.back().IsObject) {
                const Frame& parent = stack.back();
                path = parent.Path.isEmpty() ? parent.LastKey
                                             : parent.Path + QLatin1Char('.') + parent.LastKey;
            }
            stack.push_back({c == '{', path, c == '{', {}, {}});
        } else if ((c == '}' || c == ']') && !stack.empty()) {
            stack.pop_back();
        } else if (c == ',' && !stack.empty() && stack.back().IsObject) {
            stack.back().ExpectingKey = true;
        }
    }
    return std::nullopt;
}

} // namespace

QByteArray LayoutDocumentJson(const TLayoutSet& layouts, const QString& folder) {
    QString out;
    out.reserve(8192);
    out += QStringLiteral("{\n  \"format\": \"%1\",\n  \"version\": %2")
               .arg(kLayoutDocumentFormat)
               .arg(layouts.Extras.Empty() ? kRecordsOnlyVersion : kLayoutDocumentVersion);
    if (layouts.Extras.SmoothEdges) out += QStringLiteral(",\n  \"SmoothEdges\": true");
    const TButtonLayout* records[] = {&layouts.Default, &layouts.Over, &layouts.Down};
    const TStateExtras* extras[] = {&layouts.Extras.Default, &layouts.Extras.Over,
                                    &layouts.Extras.Down};
    for (int i = 0; i < 3; ++i) {
        out += QStringLiteral(",\n  \"%1\": {").arg(QLatin1String(kStateKeys[i]));
        WriteState(out, *records[i], *extras[i], folder);
        out += QLatin1String("\n  }");
    }
    out += QLatin1String("\n}\n");
    return out.toUtf8();
}

Result<TLayoutSet> ParseLayoutDocument(const QByteArray& json, const QString& folder) {
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &perr);
    if (perr.error != QJsonParseError::NoError) {
        const Position p = PositionAt(json, perr.offset);
        return Error{QStringLiteral("line %1, column %2: %3")
                         .arg(p.Line)
                         .arg(p.Column)
                         .arg(perr.errorString())};
    }
    if (!doc.isObject())
        return Error{QStringLiteral("not a layout document: the text is no JSON object")};
    // The scan relies on matched brackets and closed strings, so it comes after the parse. It
    // comes before the fields are read, so a repeated field is reported whatever its values are.
    if (auto twice = DuplicateField(json)) return *twice;
    const QJsonObject root = doc.object();

    const QJsonValue format = root.value(QLatin1String("format"));
    if (format.isUndefined())
        return Error{QStringLiteral("not a layout document: \"format\": \"%1\" is missing")
                         .arg(kLayoutDocumentFormat)};
    if (format.toString() != kLayoutDocumentFormat)
        return FieldError(QStringLiteral("format"), format,
                          QStringLiteral("is not \"%1\"").arg(kLayoutDocumentFormat));
    const QJsonValue version = root.value(QLatin1String("version"));
    if (version.isUndefined()) return Error{QStringLiteral("\"version\" is missing")};
    const auto number = WholeNumber(version);
    if (!number)
        return FieldError(QStringLiteral("version"), version, QStringLiteral("is not an integer"));
    // Tested before the fields are read: a newer document may hold fields unknown here, and the
    // message should then be about the version and not about the first such field. Comparing as
    // doubles means that a huge number needs no cast.
    if (*number > kLayoutDocumentVersion)
        return Error{
            QStringLiteral("the document has version %1, newer than this program reads (%2): "
                           "open it with a newer Plakorin")
                .arg(Shown(version))
                .arg(kLayoutDocumentVersion)};
    if (*number < 1)
        return FieldError(QStringLiteral("version"), version,
                          QStringLiteral("is out of range (1 to %1)").arg(kLayoutDocumentVersion));

    // Fields and whole states missing from the document keep these defaults; "format" and
    // "version" alone make a valid document. The set is local, so an error partway returns no
    // partial result.
    TLayoutSet set = DefaultLayoutSet();
    TButtonLayout* records[] = {&set.Default, &set.Over, &set.Down};
    TStateExtras* extras[] = {&set.Extras.Default, &set.Extras.Over, &set.Extras.Down};
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QString key = it.key();
        if (key == QLatin1String("format") || key == QLatin1String("version")) continue;
        if (key == kSmoothEdgesKey) {
            if (!it.value().isBool())
                return FieldError(key, it.value(), QStringLiteral("is not true or false"));
            set.Extras.SmoothEdges = it.value().toBool();
            continue;
        }
        int state = -1;
        for (int i = 0; i < 3; ++i)
            if (key == QLatin1String(kStateKeys[i])) state = i;
        if (state < 0) return Error{QStringLiteral("unknown field \"%1\"").arg(key)};
        if (Status s = ReadState(*records[state], *extras[state], key, it.value(), folder); !s)
            return Error{s.message()};
    }
    return set;
}

// Relative paths are resolved against the folder the document is in now, so a document moved
// together with its pictures still finds them.
Result<TLayoutSet> ReadLayoutDocument(const QString& fileName) {
    auto bytes = ReadWholeFileNoLargerThan(fileName, kMaxDocumentBytes);
    if (!bytes) return Error{bytes.message()};
    return ParseLayoutDocument(*bytes, FolderOf(fileName));
}

// Paths are made relative to the folder of the file being written, not the one the layout was read
// from; pictures elsewhere keep their full path.
Status WriteLayoutDocument(const QString& fileName, const TLayoutSet& layouts) {
    return WriteFileAtomically(fileName, LayoutDocumentJson(layouts, FolderOf(fileName)));
}

bool IsLayoutDocumentName(const QString& fileName) {
    return fileName.endsWith(QLatin1Char('.') + kLayoutDocumentSuffix, Qt::CaseInsensitive);
}

Result<TLayoutSet> ReadAnyLayout(const QString& fileName) {
    return IsLayoutDocumentName(fileName) ? ReadLayoutDocument(fileName) : ReadLayoutFile(fileName);
}

Status WriteAnyLayout(const QString& fileName, const TLayoutSet& layouts) {
    if (IsLayoutDocumentName(fileName)) return WriteLayoutDocument(fileName, layouts);
    // The check comes before WriteLayoutFile, so a refused save leaves an existing file as it was.
    if (Status s = CheckLayoutFileKeepsAll(layouts); !s) return s;
    return WriteLayoutFile(fileName, layouts);
}

Status CheckLayoutFileKeepsAll(const TLayoutSet& layouts) {
    const QStringList lost = WhatLayoutFileCannotKeep(layouts);
    if (lost.isEmpty()) return {};
    return Error{QStringLiteral("A .PL4 layout file cannot keep %1: save the layout as a .plk "
                                "layout document instead")
                     .arg(lost.join(QStringLiteral("; ")))};
}

// Sets one field from text, for example "over.Text1Effect.FontSize" to "20". The value is first
// turned into the JSON value a document would hold and then goes through the document's readers,
// so both apply the same rules and give the same messages.
Status SetLayoutField(TLayoutSet& layouts, const QString& field, const QString& value,
                      const QString& folder) {
    if (field == kSmoothEdgesKey) {
        if (value != QLatin1String("true") && value != QLatin1String("false"))
            return FieldError(field, QJsonValue(value), QStringLiteral("is not true or false"));
        layouts.Extras.SmoothEdges = value == QLatin1String("true");
        return {};
    }
    // The first dot alone separates the state: "over.Text1Effect.FontSize" splits into "over" and
    // "Text1Effect.FontSize", the form FindLayoutField takes. Without a dot the state is empty,
    // matches no key and the field is refused.
    const qsizetype dot = field.indexOf(QLatin1Char('.'));
    const QString state = dot < 0 ? QString() : field.left(dot);
    const QString key = dot < 0 ? field : field.mid(dot + 1);
    const LayoutField* f = FindLayoutField(key);
    const bool isFontFile = key == QLatin1String("Text1Effect.FontFile") ||
                            key == QLatin1String("Text2Effect.FontFile");
    QList<int> states;
    if (state == QLatin1String("*")) states = {0, 1, 2};
    for (int i = 0; i < 3; ++i)
        if (state == QLatin1String(kStateKeys[i])) states = {i};
    if (states.isEmpty() || (!f && !isFontFile))
        return Error{
            QStringLiteral("unknown field \"%1\": a field is STATE.NAME, with STATE default, over, "
                           "down or * (all three) and NAME as in the document, such as "
                           "default.Text1 or over.Text1Effect.FontSize, or SmoothEdges")
                .arg(field)};
    if (isFontFile) {
        const Result<QString> path = ReadFontFile(field, QJsonValue(value), folder);
        if (!path) return Error{path.message()};
        for (int i : states)
            layouts.Extras.ForState(i + 1)
                .Line(key.startsWith(QLatin1String("Text2")) ? 2 : 1)
                .FontFile = *path;
        return {};
    }

    // The value as the document would hold it for this field.
    QJsonValue v(value);
    bool isInteger = false;
    const qlonglong n = value.toLongLong(&isInteger);
    switch (f->Kind) {
    case FieldKind::Int:
    case FieldKind::Color:
    case FieldKind::Choice:
        // Digits become a number, for ReadInt refuses strings. Other text stays a string, so that
        // "clBtnFace", "#0080ff" or an item's name reach the colour and choice readers, and a
        // wrong word reaches their error. Text fields take another branch, so "123" stays text
        // there.
        if (isInteger) v = QJsonValue(double(n));
        break;
    case FieldKind::Bool:
        if (value == QLatin1String("true") || value == QLatin1String("false"))
            v = QJsonValue(value == QLatin1String("true"));
        break;
    case FieldKind::Text:
    case FieldKind::Path:
        break;
    }
    // The work is done on a copy and assigned back at the end: with "*" the three states are
    // changed in turn, and an error in one must leave none of them changed.
    TLayoutSet changed = layouts;
    TButtonLayout* records[] = {&changed.Default, &changed.Over, &changed.Down};
    for (int i : states) {
        const int line = TextLineOf(*f);
        const Status s = line ? ReadLineText(*records[i], changed.Extras.ForState(i + 1).Line(line),
                                             *f, field, v, true)
                              : ReadField(*records[i], *f, field, v, folder, true);
        if (!s) return s;
    }
    layouts = changed;
    return {};
}

} // namespace plk
