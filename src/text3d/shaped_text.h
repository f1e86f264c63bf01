#pragma once
// A text line of any Unicode text made ready for the text effects engine:
// shaped (joining forms, clusters, the ligatures a script needs) and laid out
// in visual order by the bidirectional algorithm, each glyph taken from the
// line's font or, for a character that font lacks, from the font the font
// configuration falls back to. The engine draws each glyph into its own cell.
#include "platform/tfont.h"

#include <QByteArray>
#include <QRawFont>
#include <QString>
#include <vector>

namespace plk {

struct TShapedGlyph {
    QRawFont Font;        // the face that holds the glyph, at the line's pixel size
    quint32 Index = 0;    // glyph id in Font
    QString FontIdentity; // tells the faces apart in the glyph cells' keys
    double X = 0;         // pen position plus offset, unhinted pixels from the line's left
    double Y = 0;         // offset from the line's baseline (down is positive)
    double Advance = 0;   // the glyph's own advance
    // A letter of a joined (cursive) script: no spacing is put between two
    // of them, as it would break the joins.
    bool Cursive = false;
};

struct TShapedText {
    QString Text;
    std::vector<TShapedGlyph> Glyphs; // left to right as drawn
    // Characters no installed font has, each once, in text order: drawn as
    // the line font's missing-glyph box.
    QString MissingCharacters;
    bool Empty() const { return Glyphs.empty(); }
};

// Shapes `text` in `font` (its family, pixel size, bold and italic; edges
// as its smoothing says). The direction of the line comes from its first
// strong character. With the bytes of a font file (whose family `font`
// names), every glyph the layout takes from that family comes from the
// file itself.
TShapedText ShapeText(const TFont& font, const QString& text,
                      const QByteArray& fontFile = QByteArray());

// Whether a character needs no glyph of its own (controls, format
// characters such as joiners and direction marks): never "missing".
bool IsInvisibleCharacter(char32_t c);

} // namespace plk
