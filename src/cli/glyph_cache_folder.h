#pragma once
// The command line keeps the glyphs it draws in the user's cache folder
// ($XDG_CACHE_HOME/plakorin/glyphs, else ~/.cache/plakorin/glyphs), so that
// a later run drawing the same fonts and effects takes them from there (the
// cells of text in any language too, in files of their own): a run that
// finds every glyph it needs starts no fonts at all, which is most of a
// short run's time.
//
// A folder serves one build of the program with one set of libraries and
// font-related environment variables (its name is a digest of them), and
// holds a record of the font configuration its glyphs were drawn under and
// of each font file they were drawn from: when any file of that record has
// changed, the folder is emptied before use, so a glyph is never taken from
// a configuration or a font file that would draw it differently. The cache only saves time: when it
// cannot be read or written, the run draws and ends as it would without it; so also when a folder
// on the way (plakorin, glyphs, the build's own) is a link, belongs to another user or may be
// written by others.
#include "platform/own_folder.h"
#include "render/text_lines.h"

#include <QString>

namespace plk::cli {

class GlyphCacheFolder {
public:
    // At most this many bytes of glyph files stay in a folder.
    static constexpr int32_t kBudget = 16 << 20;
    // The folders of other builds or environments go when a new folder is
    // made after they have not been used for this long.
    static constexpr int kUnusedDays = 30;

    // Points the renderer's disk cache at the folder, emptied first when its
    // record is missing or out of date. Nothing changes without a home or
    // cache folder.
    explicit GlyphCacheFolder(ButtonTextRenderer& text);
    GlyphCacheFolder(const GlyphCacheFolder&) = delete;
    GlyphCacheFolder& operator=(const GlyphCacheFolder&) = delete;

    // After the drawing: saves the new cells of shaped text, adds the font
    // configuration and the font files of the sets held to the record, then
    // saves the sets; with nothing new drawn, writes nothing.
    void Finish();

    // The folder used; empty when none.
    const QString& Folder() const { return folder_; }

private:
    ButtonTextRenderer& text_;
    QString folder_;
    OwnFolder handle_;
};

} // namespace plk::cli
