#pragma once
// The multiple export: for every caption line, the buttons of a layout with
// that caption's two texts, written as image files into one folder, then
// optionally the HTML page that shows them.
//
// Files are written in this order: for caption 0 its Default, Mouse Over and
// Mouse Down images (the states asked for; with sprites its one sprite),
// then at a scale above 1 the same again at that scale, then caption 1's,
// and so on, and the page last (a fragment's style sheet, then its
// snippet). Buttons are drawn and encoded on several threads, each with
// a composer of its own (the text engine serves one thread), while the
// caller's thread writes the finished files in that order; so the bytes are
// those of a one-thread run, and a batch that stops leaves exactly the files
// before the one that stopped it. Every file goes through a temporary name
// and a rename.
//
// The captions are taken from their list as the buttons are made, a few
// ahead of the files written, and the page is written to its temporary file
// as the buttons are: so the memory a batch needs does not grow with its
// list, and its first file comes at once.
#include "caption_lines.h"
#include "model/button_layout.h"
#include "multi_export_settings.h"
#include "platform/result.h"
#include "render/composer.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace plk {

// TExportFile::State of a sprite, which holds all three states.
inline constexpr int kSpriteFile = 4;

// One file of the batch.
struct TExportFile {
    int Caption = 0;
    int State = bstDefault; // 0 for the page or its fragment's files
    QString FileName;
    int Scale = 1; // the image's scale: 1, or the settings' Scale for its "@2x" copy
    friend bool operator==(const TExportFile&, const TExportFile&) = default;
};

// The image files of caption `k`, in order, numbered as the settings name
// them, or named `name`.
QList<TExportFile> CaptionExportFiles(const TMultiExportSettings& settings, int k);
QList<TExportFile> CaptionExportFiles(const TMultiExportSettings& settings, int k,
                                      const TButtonFileName& name);
// Every file a batch of `captionCount` captions writes, in order.
QList<TExportFile> PlanExportFiles(const TMultiExportSettings& settings, int captionCount);

// The layouts as the editor holds them once the caption of `line` (what
// comes before a tab, SplitCaptionFields) is typed into the text edits
// while `state` is shown: the texts go through the edits' rules (Text1 cut
// to 75 characters, Text2 also trimmed; text in any language kept beside
// the record, see SetLineText); nothing else changes.
void TypeCaption(TLayoutSet& layouts, int state, const QString& line);

// Called on the caller's thread before each file with the position of the
// caption it belongs to (1 .. total); false stops the batch there.
using TExportProgress = std::function<bool(int position, int total)>;
// Called on the caller's thread after each file is in place.
using TExportFileWritten = std::function<void(const QString& fileName)>;

struct [[nodiscard]] TMultiExportOutcome {
    Status Result;      // the failure that stopped the batch, if any
    QString FailedFile; // the file that could not be written; empty otherwise
    bool Cancelled = false;
    qsizetype WrittenCount = 0;
    QStringList Written; // the files written, in order (only from a list held whole)
};

// Runs the batch on copies of `layouts` (as the editor holds them), which
// stay as they are. The settings are checked first (SettingsProblem): a
// problem writes nothing. A file that cannot be created stops the batch with
// "Cannot create file %s"; the files before it stay and no page is written.
// So does, when a page is written, a caption line whose link is refused
// (CaptionLineProblem), before its files; a current button beyond the list
// writes nothing.
// A cancelled batch, or one whose list could not be read to its end, writes
// no page either. `threads` 0: one per core, fewer when large buttons would
// need more memory than a batch may take.
TMultiExportOutcome ExportMultiple(const TLayoutSet& layouts, const TButtonPictures& pictures,
                                   TCaptionSource& captions, const TMultiExportSettings& settings,
                                   const TExportProgress& progress = {}, int threads = 0,
                                   const TExportFileWritten& written = {});

// The same for a list held whole; the outcome lists the files written.
TMultiExportOutcome ExportMultiple(const TLayoutSet& layouts, const TButtonPictures& pictures,
                                   const QStringList& captions,
                                   const TMultiExportSettings& settings,
                                   const TExportProgress& progress = {}, int threads = 0);

} // namespace plk
