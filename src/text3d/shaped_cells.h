#pragma once
// The glyph cells of shaped text, keyed by the glyph itself: the typeface
// and effect values that change the masks (as a character set's key), the
// face that holds the glyph, its glyph id and its offset from the baseline.
// Given a folder, the store also keeps them on disk (shaped_disk_cache.h),
// one pair of files per line key and face: a glyph id means something only
// in the one font file it came from.
#include "font3d.h"
#include "glyph_effects.h"
#include "platform/tfont.h"
#include "shaped_text.h"

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

namespace plk {

struct TShapedCell {
    GlyphPlan Plan; // kept to paint parts of a cell too large to keep
    GlyphCell Cell; // the whole cell once rendered and kept
    bool Kept = false;
    std::string Group; // the line key and face, for the disk; empty for none
    uint32_t Index = 0;
    int32_t YOffset = 0;
};

class ShapedCellStore {
public:
    // Bytes of kept cells; past it the store starts afresh before the next
    // line (never while a line is being drawn with its cells).
    static constexpr int64_t kMaxBytes = int64_t(32) << 20;

    // The key part that the typeface and effect give every glyph of a line.
    static std::string LineKey(const TFont& font, const TFont3D& font3D);

    // The cell of glyph `g` of a line with key `lineKey`, planned (not
    // rendered) when first asked for. The reference stays valid until Clear.
    TShapedCell& Cell(const std::string& lineKey, const TFont& font, const TFont3D& font3D,
                      const TShapedGlyph& g);
    // Renders the cell whole and keeps it.
    void Keep(TShapedCell& cell, const TFont3D& font3D);

    int64_t Bytes() const { return bytes_; }
    size_t Count() const { return cells_.size(); }
    // Cells rendered since the store was made or cleared.
    int64_t Rendered() const { return rendered_; }
    // Cells taken from the disk folder since the store was made or cleared.
    int64_t Loaded() const { return loaded_; }
    void StartLine() {
        if (bytes_ > kMaxBytes) Clear();
    }
    // Saves what is new first (with a disk folder).
    void Clear();

    // Cells are taken from and saved to this folder (none when empty). A
    // face's file is read when its first glyph is asked for; a file that
    // cannot be read is only a miss.
    void SetDiskDirectory(const QString& directory) { directory_ = directory; }
    const QString& DiskDirectory() const { return directory_; }
    // Writes the files of every line key and face with cells rendered since
    // they were read, with the cells read from them that were not used;
    // true when a file was written. Errors leave the cells drawn afresh
    // next time, nothing else.
    bool SaveToDisk();
    // Whether SaveToDisk wrote or would write a file.
    bool DiskChanged() const;

private:
    // The cells of one line key and face on disk.
    struct DiskGroup {
        std::string LineKey;
        QString Identity;
        bool Changed = false;
        std::map<std::pair<uint32_t, int32_t>, GlyphCell> Unused; // read, not yet asked for
    };
    DiskGroup* GroupOf(const std::string& lineKey, const QString& identity);

    std::unordered_map<std::string, TShapedCell> cells_;
    std::unordered_map<std::string, DiskGroup> groups_;
    QString directory_;
    bool wroteToDisk_ = false;
    int64_t loaded_ = 0;
    int64_t bytes_ = 0;
    int64_t rendered_ = 0;
};

// Where each glyph's cell lies on a line: the pen positions of the shaping,
// each glyph moved on by the spacing (2 pixels and the character margin, as
// between characters of any line) after every glyph before it; no spacing
// between two joined letters, none after a mark.
struct TShapedPlacement {
    std::vector<int64_t> Pen; // whole pixels, per glyph
    double Width = 0;         // the line's advance with its spacing
};
TShapedPlacement PlaceShapedGlyphs(const TShapedText& line, int spacing);

} // namespace plk
