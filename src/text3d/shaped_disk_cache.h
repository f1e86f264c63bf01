#pragma once
// Shaped cells on disk: the kept cells of one line key (typeface and effect
// values) in one face, as a pair of files in the glyph cache folder beside
// the character sets, named "S-" and 32 hex digits of a digest of the key
// and the face's identity: a glyph id means something only in its face.
//
// The header (.Hdr) holds "PLKS", a CRC-32 of the pair, the whole key (so a
// file of another key under the same name is a miss, never taken) and per
// cell its glyph id, offset from the baseline and size; the data file (.Dat)
// the cells' pixels. They are written and read as the character sets' pairs
// are (disk_cache.h): through the folder's descriptor, under the pair's
// lock, each file replaced atomically. A damaged, short or mismatching pair
// is an error, for the drawing only a miss.
#include "glyph_effects.h"
#include "platform/result.h"

#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace plk {

struct TShapedCellRecord {
    uint32_t Index = 0; // glyph id in the face
    int32_t YOffset = 0;
    GlyphCell Cell; // Width, Height, Overlap and Data
};

QString ShapedCellFileStem(const std::string& lineKey, const QString& faceIdentity);
// Whether `fileName` is a data file ShapedCellFileStem names.
bool IsShapedCellDataFileName(const QString& fileName);

Status SaveShapedCellFiles(const QString& directory, const std::string& lineKey,
                           const QString& faceIdentity,
                           const std::vector<const TShapedCellRecord*>& cells);
Result<std::vector<TShapedCellRecord>> LoadShapedCellFiles(const QString& directory,
                                                           const std::string& lineKey,
                                                           const QString& faceIdentity);

} // namespace plk
