#include "shaped_text.h"

#include <QCryptographicHash>
#include <QGlyphRun>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>
#include <cmath>
#include <hb.h>
#include <map>
#include <memory>

namespace plk {

namespace {

// Scripts whose letters join one another: spacing between them would cut
// the joins.
bool IsCursiveScript(QChar::Script s) {
    switch (s) {
    case QChar::Script_Arabic:
    case QChar::Script_Syriac:
    case QChar::Script_Nko:
    case QChar::Script_Mongolian:
    case QChar::Script_Mandaic:
    case QChar::Script_PhagsPa:
    case QChar::Script_Adlam:
        return true;
    default:
        return false;
    }
}

char32_t CodePointAt(const QString& text, int i, int* length) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    *length = 1;
    return text.at(i).unicode();
}

// Two faces of the same names can come from different files (a font file
// named like an installed family): the header table, with its checksum and
// dates, tells them apart.
QString IdentityOf(const QRawFont& f) {
    const QByteArray head = f.fontTable("head");
    return QStringLiteral("%1|%2|%3|%4|%5")
        .arg(f.familyName(), f.styleName())
        .arg(int(f.weight()))
        .arg(int(f.style()))
        .arg(QString::fromLatin1(QCryptographicHash::hash(head, QCryptographicHash::Sha1).toHex()));
}

// A HarfBuzz face reading the tables of a face the font configuration chose.
// HarfBuzz shapes with its own OpenType functions, as hb-shape does: the
// text layout's own positioning misplaces marks anchored on outline points.
class HbFace {
public:
    explicit HbFace(const QRawFont& font) : font_(font) {
        face_ = hb_face_create_for_tables(&HbFace::Table, this, nullptr);
    }
    ~HbFace() { hb_face_destroy(face_); }
    HbFace(const HbFace&) = delete;
    HbFace& operator=(const HbFace&) = delete;
    hb_face_t* Face() const { return face_; }

private:
    static hb_blob_t* Table(hb_face_t*, hb_tag_t tag, void* self) {
        const char name[5] = {char(tag >> 24), char(tag >> 16), char(tag >> 8), char(tag), 0};
        auto* table = new QByteArray(static_cast<HbFace*>(self)->font_.fontTable(name));
        if (table->isEmpty()) {
            delete table;
            return nullptr;
        }
        return hb_blob_create(table->constData(), static_cast<unsigned>(table->size()),
                              HB_MEMORY_MODE_READONLY, table,
                              [](void* t) { delete static_cast<QByteArray*>(t); });
    }
    QRawFont font_;
    hb_face_t* face_ = nullptr;
};

// Faces by identity, per thread (a face belongs to its thread's fonts).
HbFace& HbFaceOf(const QString& identity, const QRawFont& font) {
    thread_local std::map<QString, std::unique_ptr<HbFace>> faces;
    auto it = faces.find(identity);
    if (it != faces.end()) return *it->second;
    if (faces.size() >= 64) faces.clear();
    return *faces.emplace(identity, std::make_unique<HbFace>(font)).first->second;
}

// A grapheme cluster as the text layout laid it out: its face (from the
// fallback when the line font lacks it), direction and extent.
struct Cluster {
    int From = 0;
    int To = 0;
    bool Laid = false; // has glyphs
    QRawFont Face;
    QString Identity;
    bool RightToLeft = false;
    double Left = 0;
    double Right = 0;
};

// Logical runs of clusters of one face and direction that lie side by side.
struct Segment {
    int From = 0;
    int To = 0;
    QRawFont Face;
    QString Identity;
    bool RightToLeft = false;
    double Left = 0;
    // Laid in a face of another style than the layout chose.
    bool OtherStyle = false;
};

// Whether `face` has a glyph for every visible character of text[from, to).
bool HasAllCharacters(const QRawFont& face, const QString& text, int from, int to) {
    for (int k = from, n = 1; k < to; k += n) {
        const char32_t c = CodePointAt(text, k, &n);
        if (!IsInvisibleCharacter(c) && !face.supportsCharacter(uint(c))) return false;
    }
    return true;
}

// The same line laid out in the font with its italic and bold let go in
// turn: a fallback family's bold or italic face can lack a script its
// upright face has (DejaVu Sans Bold Oblique has no Arabic), and a
// character drawn upright beats an empty box.
class OtherStyleLayouts {
public:
    OtherStyleLayouts(const QString& text, const QFont& font, const QTextOption& option)
        : text_(text), font_(font), option_(option) {}

    // A face of another style that has every character of [from, to), or
    // an invalid one.
    QRawFont FaceFor(int from, int to) {
        for (int v = 0; v < kVariants; ++v) {
            QTextLayout* layout = Variant(v);
            if (!layout) continue;
            for (const QGlyphRun& run : layout->lineAt(0).glyphRuns(from, to - from)) {
                const QRawFont face = run.rawFont();
                if (face.isValid() && HasAllCharacters(face, text_, from, to)) return face;
            }
        }
        return QRawFont();
    }

private:
    static constexpr int kVariants = 3; // upright, not bold, neither

    QTextLayout* Variant(int v) {
        QFont f = font_;
        if (v != 1) f.setItalic(false);
        if (v != 0) f.setBold(false);
        if (f == font_) return nullptr;
        if (!layouts_[v]) {
            layouts_[v] = std::make_unique<QTextLayout>(text_, f);
            layouts_[v]->setTextOption(option_);
            layouts_[v]->beginLayout();
            QTextLine line = layouts_[v]->createLine();
            if (line.isValid()) line.setLineWidth(1e7);
            layouts_[v]->endLayout();
        }
        return layouts_[v]->lineCount() > 0 ? layouts_[v].get() : nullptr;
    }

    const QString& text_;
    const QFont& font_;
    const QTextOption& option_;
    std::unique_ptr<QTextLayout> layouts_[kVariants];
};

} // namespace

bool IsInvisibleCharacter(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return QChar::isSpace(c) || (c >= 0xFE00 && c <= 0xFE0F); // variation selectors
    }
}

TShapedText ShapeText(const TFont& font, const QString& text, const QByteArray& fontFile) {
    TShapedText out;
    out.Text = text;
    if (text.isEmpty()) return out;
    // The text layout orders the line by the bidirectional algorithm and
    // picks each character's face as the font configuration falls back.
    const QFont qfont = font.ToQFont();
    QTextLayout layout(text, qfont);
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto); // from the first strong character
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return out;
    }
    line.setLineWidth(1e7);
    layout.endLayout();

    // The file's own face stands in for the family it registered.
    const QRawFont fileFace = fontFile.isEmpty()
                                  ? QRawFont()
                                  : QRawFont(fontFile, qfont.pixelSize(), QFont::PreferNoHinting);
    const QString fileIdentity =
        fileFace.isValid() ? QStringLiteral("file|") + IdentityOf(fileFace) : QString();

    std::vector<Cluster> clusters;
    std::vector<bool> otherStyle; // by cluster
    OtherStyleLayouts otherStyles(text, qfont, option);
    std::map<QString, QString> identities; // by names: the hash worked out once
    QTextBoundaryFinder bounds(QTextBoundaryFinder::Grapheme, text);
    for (int from = 0; from < text.size();) {
        int to = int(bounds.toNextBoundary());
        if (to <= from) to = int(text.size());
        Cluster c;
        c.From = from;
        c.To = to;
        for (const QGlyphRun& run : line.glyphRuns(from, to - from)) {
            const QList<QPointF> at = run.positions();
            const QList<QPointF> advances =
                run.rawFont().advancesForGlyphIndexes(run.glyphIndexes());
            for (qsizetype i = 0; i < at.size(); ++i) {
                const double left = at[i].x(), right = left + advances.value(i).x();
                if (!c.Laid) {
                    c.Laid = true;
                    c.Face = run.rawFont();
                    c.RightToLeft = run.isRightToLeft();
                    c.Left = left;
                    c.Right = right;
                }
                c.Left = std::min(c.Left, left);
                c.Right = std::max(c.Right, right);
            }
        }
        bool other = false;
        if (c.Laid && fileFace.isValid() &&
            c.Face.familyName().compare(fileFace.familyName(), Qt::CaseInsensitive) == 0) {
            c.Face = fileFace;
            c.Identity = fileIdentity;
        } else if (c.Laid) {
            if (!HasAllCharacters(c.Face, text, c.From, c.To)) {
                if (const QRawFont face = otherStyles.FaceFor(c.From, c.To); face.isValid()) {
                    c.Face = face;
                    other = true;
                }
            }
            const QString names = c.Face.familyName() + QLatin1Char('|') + c.Face.styleName() +
                                  QLatin1Char('|') + QString::number(c.Face.weight()) +
                                  QLatin1Char('|') + QString::number(int(c.Face.style()));
            auto id = identities.find(names);
            if (id == identities.end()) id = identities.emplace(names, IdentityOf(c.Face)).first;
            c.Identity = id->second;
        }
        clusters.push_back(std::move(c));
        otherStyle.push_back(other);
        from = to;
    }

    // Side by side: the next cluster starts where this one ends, in the
    // run's direction, or within it (a ligature of both); a jump means the
    // bidirectional order put something between them.
    const double near = std::max(2.0, font.PixelSize() * 0.25);
    std::vector<Segment> segments;
    double lastLeft = 0, lastRight = 0;
    for (size_t k = 0; k < clusters.size(); ++k) {
        const Cluster& c = clusters[k];
        if (!c.Laid) {
            // Joiners, marks of direction: shaped with what comes before.
            if (!segments.empty()) segments.back().To = c.To;
            continue;
        }
        const bool joins = !segments.empty() && segments.back().Identity == c.Identity &&
                           segments.back().RightToLeft == c.RightToLeft &&
                           (c.RightToLeft ? c.Right > lastLeft - near && c.Right < lastRight + near
                                          : c.Left > lastLeft - near && c.Left < lastRight + near);
        if (joins) {
            Segment& s = segments.back();
            s.To = c.To;
            s.Left = std::min(s.Left, c.Left);
            s.OtherStyle = s.OtherStyle || otherStyle[k];
        } else {
            // Characters without glyphs before the first laid cluster join it.
            const int from = segments.empty() ? 0 : c.From;
            if (!segments.empty()) segments.back().To = c.From;
            segments.push_back(
                {from, c.To, c.Face, c.Identity, c.RightToLeft, c.Left, otherStyle[k]});
        }
        lastLeft = c.Left;
        lastRight = c.Right;
    }

    // Segments from left to right; HarfBuzz gives each one's glyphs in that
    // order too, a mark after the letter it sits on.
    std::stable_sort(segments.begin(), segments.end(),
                     [](const Segment& a, const Segment& b) { return a.Left < b.Left; });
    // A face of another style has widths of its own, and the layout's places
    // for what it stands in for are those of empty boxes: such a line is
    // laid segment after segment, each where the one before ends.
    const bool restyled = std::any_of(segments.begin(), segments.end(),
                                      [](const Segment& s) { return s.OtherStyle; });
    double lineEnd = segments.empty() ? 0 : segments.front().Left;
    for (const Segment& s : segments) {
        hb_font_t* hbFont = hb_font_create(HbFaceOf(s.Identity, s.Face).Face());
        const int scale = int(std::lround(s.Face.pixelSize() * 64));
        hb_font_set_scale(hbFont, scale, scale);
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf16(buffer, reinterpret_cast<const uint16_t*>(text.utf16()),
                            int(text.size()), unsigned(s.From), s.To - s.From);
        hb_buffer_set_direction(buffer, s.RightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(hbFont, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
        double pen = restyled ? lineEnd : s.Left;
        for (unsigned i = 0; i < count; ++i) {
            TShapedGlyph g;
            g.Font = s.Face;
            g.Index = info[i].codepoint;
            g.FontIdentity = s.Identity;
            g.X = pen + pos[i].x_offset / 64.0;
            g.Y = -pos[i].y_offset / 64.0;
            g.Advance = pos[i].x_advance / 64.0;
            int n = 1;
            const int at = int(info[i].cluster);
            const char32_t c = at < text.size() ? CodePointAt(text, at, &n) : 0;
            g.Cursive = IsCursiveScript(QChar::script(c));
            pen += pos[i].x_advance / 64.0;
            if (g.Index == 0) {
                // The cluster's characters the face has no glyph for.
                const auto cl = std::find_if(clusters.begin(), clusters.end(),
                                             [&](const Cluster& k) { return k.To > at; });
                const int end = cl == clusters.end() ? int(text.size()) : cl->To;
                for (int k = at; k < end; k += n) {
                    const char32_t m = CodePointAt(text, k, &n);
                    const QString ch = text.mid(k, n);
                    if (!IsInvisibleCharacter(m) && !s.Face.supportsCharacter(uint(m)) &&
                        !out.MissingCharacters.contains(ch))
                        out.MissingCharacters += ch;
                }
            }
            out.Glyphs.push_back(std::move(g));
        }
        hb_buffer_destroy(buffer);
        hb_font_destroy(hbFont);
        lineEnd = pen;
    }
    // Missing glyphs in text order.
    if (!out.MissingCharacters.isEmpty()) {
        QString ordered;
        for (int k = 0, n = 1; k < text.size(); k += n) {
            CodePointAt(text, k, &n);
            const QString ch = text.mid(k, n);
            if (out.MissingCharacters.contains(ch) && !ordered.contains(ch)) ordered += ch;
        }
        out.MissingCharacters = ordered;
    }
    return out;
}

} // namespace plk
