#include "shaped_text.h"

#include <QCryptographicHash>
#include <QGlyphRun>
#include <QHash>
#include <QTextBoundaryFinder>
#include <QTextLayout>
#include <algorithm>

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

// Logical ranges of the text that are cursive or not; marks and joiners
// belong to the letter before them.
struct Range {
    int From = 0;
    int Length = 0;
    bool Cursive = false;
};
std::vector<Range> CursiveRanges(const QString& text) {
    std::vector<Range> ranges;
    for (int i = 0; i < text.size();) {
        const char32_t c = text.at(i).isHighSurrogate() && i + 1 < text.size()
                               ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1))
                               : char32_t(text.at(i).unicode());
        const int n = c > 0xFFFF ? 2 : 1;
        const QChar::Script script = QChar::script(c);
        const bool inherited = script == QChar::Script_Inherited;
        const bool cursive = IsCursiveScript(script);
        if (!ranges.empty() && (inherited || ranges.back().Cursive == cursive))
            ranges.back().Length += n;
        else
            ranges.push_back({i, n, cursive});
        i += n;
    }
    return ranges;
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
        .arg(QString::fromLatin1(
            QCryptographicHash::hash(head, QCryptographicHash::Sha1).toHex()));
}

char32_t CodePointAt(const QString& text, int i, int* length) {
    if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
        *length = 2;
        return QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
    }
    *length = 1;
    return text.at(i).unicode();
}

// The characters of `text` that no face of the line has: those of every
// cluster that was given a missing glyph, unless a face of that cluster
// holds them after all.
QString MissingIn(const QString& text, const QTextLine& line) {
    QString missing;
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, text);
    int from = 0;
    while (from < text.size()) {
        int to = clusters.toNextBoundary();
        if (to <= from) to = int(text.size());
        const QList<QGlyphRun> runs = line.glyphRuns(from, to - from);
        bool notdef = false;
        for (const QGlyphRun& r : runs)
            for (quint32 g : r.glyphIndexes())
                notdef = notdef || g == 0;
        for (int i = from; notdef && i < to;) {
            int n = 1;
            const char32_t c = CodePointAt(text, i, &n);
            const bool held = std::any_of(runs.begin(), runs.end(), [&](const QGlyphRun& r) {
                return r.rawFont().supportsCharacter(uint(c));
            });
            const QString ch = text.mid(i, n);
            if (!held && !IsInvisibleCharacter(c) && !missing.contains(ch)) missing += ch;
            i += n;
        }
        from = to;
    }
    return missing;
}

} // namespace

bool IsInvisibleCharacter(char32_t c) {
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        return QChar::isSpace(c) || c == 0xFE0E || c == 0xFE0F; // variation selectors
    }
}

TShapedText ShapeText(const TFont& font, const QString& text) {
    TShapedText out;
    out.Text = text;
    if (text.isEmpty()) return out;
    QTextLayout layout(text, font.ToQFont());
    QTextOption option;
    option.setTextDirection(Qt::LayoutDirectionAuto); // from the first strong character
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    if (!line.isValid()) {
        layout.endLayout();
        return out;
    }
    line.setLineWidth(1e7);
    layout.endLayout();
    const double baseline = line.ascent();

    QHash<QString, QString> identities; // by family and style: the hash is worked out once
    bool notdef = false;
    for (const Range& range : CursiveRanges(text)) {
        for (const QGlyphRun& run : line.glyphRuns(range.From, range.Length)) {
            const QRawFont face = run.rawFont();
            const QString names = face.familyName() + QLatin1Char('|') + face.styleName();
            auto id = identities.find(names);
            if (id == identities.end()) id = identities.insert(names, IdentityOf(face));
            const QList<quint32> indexes = run.glyphIndexes();
            const QList<QPointF> positions = run.positions();
            const QList<QPointF> advances = face.advancesForGlyphIndexes(indexes);
            for (qsizetype i = 0; i < indexes.size() && i < positions.size(); ++i) {
                TShapedGlyph g;
                g.Font = face;
                g.Index = indexes[i];
                g.FontIdentity = *id;
                g.X = positions[i].x();
                g.Y = positions[i].y() - baseline;
                g.Advance = i < advances.size() ? advances[i].x() : 0.0;
                g.Cursive = range.Cursive;
                notdef = notdef || g.Index == 0;
                out.Glyphs.push_back(std::move(g));
            }
        }
    }
    // Left to right; a mark after the letter it sits on.
    std::stable_sort(out.Glyphs.begin(), out.Glyphs.end(),
                     [](const TShapedGlyph& a, const TShapedGlyph& b) { return a.X < b.X; });
    if (notdef) out.MissingCharacters = MissingIn(text, line);
    return out;
}

} // namespace plk
