#include "multi_export.h"

#include "caption_lines.h"
#include "css_fragment.h"
#include "css_page.h"
#include "css_sprite.h"
#include "model/control_binding.h"
#include "platform/canvas_pixels.h"
#include "platform/imaging/image_writer.h"
#include "platform/safe_file.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"
#include "sprite_sheet.h"

#include <algorithm>
#include <array>
#include <climits>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plk {

QList<TExportFile> CaptionExportFiles(const TMultiExportSettings& s, int k) {
    return CaptionExportFiles(s, k, NumberedFileName(s, k));
}

QList<TExportFile> CaptionExportFiles(const TMultiExportSettings& s, int k,
                                      const TButtonFileName& name) {
    QList<TExportFile> files;
    const QList<int> scales = s.Scale > 1 ? QList<int>{1, s.Scale} : QList<int>{1};
    for (int scale : scales) {
        if (s.Sprite) {
            files.append({k, kSpriteFile,
                          ExportFolderFile(s, name.Image(QLatin1String(kSpriteWord),
                                                         QLatin1String(s.Type().Extension), scale)),
                          scale});
            continue;
        }
        files.append({k, bstDefault, ExportImageFileName(s, name, bstDefault, scale), scale});
        if (s.WritesOver())
            files.append({k, bstOver, ExportImageFileName(s, name, bstOver, scale), scale});
        if (s.WritesDownFor(k))
            files.append({k, bstDown, ExportImageFileName(s, name, bstDown, scale), scale});
    }
    return files;
}

QList<TExportFile> PlanExportFiles(const TMultiExportSettings& s, int captionCount) {
    QList<TExportFile> files;
    for (int k = 0; k < captionCount; ++k)
        files.append(CaptionExportFiles(s, k));
    if (captionCount > 0 && s.Table != TExportTable::None) {
        if (s.Fragment) {
            files.append({captionCount, 0, ExportFolderFile(s, ExportStyleSheetName(s.Prefix))});
            files.append({captionCount, 0, ExportFolderFile(s, ExportSnippetName(s.Prefix))});
        } else {
            files.append({captionCount, 0, ExportHtmlFileName(s)});
        }
    }
    return files;
}

void TypeCaption(TLayoutSet& layouts, int state, const QString& line) {
    TEditorControls controls = StateToControls(layouts, state);
    const QString caption = SplitCaptionFields(line).Caption;
    controls.Text1 = CaptionText1(caption);
    controls.Text2 = CaptionText2(caption);
    StoreControls(layouts, state, controls);
}

namespace {

// What the workers and the files waiting for the writer may take together,
// beside the rest of the program: so the batch stays within 256 MB whatever
// the button's size and scale. The waiting files take up to kHeldBytes, or
// one caption's files when those are larger.
constexpr qint64 kBatchBytes = 176ll << 20;
constexpr qint64 kHeldBytes = 32ll << 20;

// The encoded files of one caption, by state at 1x and then at the
// settings' scale, then its sprites at both; or why they could not be made.
struct CaptionImages {
    Status Result;
    QString Caption; // the line they were drawn from
    std::array<QByteArray, 8> Bytes;
    static size_t Slot(int state, int scale) {
        if (state == kSpriteFile) return scale > 1 ? 7 : 6;
        return size_t(state - 1 + (scale > 1 ? 3 : 0));
    }
    qint64 Size() const {
        qint64 size = 0;
        for (const QByteArray& b : Bytes)
            size += b.size();
        return size;
    }
};

// Draws and encodes captions on worker threads, ahead of the writer by at
// most a window of captions, and hands them over in caption order. The
// captions come in one by one (Queue), so that no more of the list is held
// than the window.
class CaptionRenderer {
public:
    CaptionRenderer(const TLayoutSet& layouts, const TButtonPictures& pictures,
                    const TMultiExportSettings& settings, int threads, qint64 captionBytes)
        : layouts_(layouts), pictures_(pictures), settings_(settings),
          scaledPictures_(settings.Scale > 1 ? ScalePictures(pictures, settings.Scale)
                                             : TScaledPictures{}),
          window_(std::max(2, 4 * threads)), slots_(size_t(window_)) {
        expected_ = captionBytes;
        for (int i = 0; i < threads; ++i)
            workers_.emplace_back([this] { Work(); });
    }

    ~CaptionRenderer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_)
            t.join();
    }

    // How many captions may be queued beyond the last one taken.
    int Window() const { return window_; }

    // Queues the next caption (numbered 0, 1, 2, ...), at most Window()
    // beyond those taken.
    void Queue(const QString& caption) {
        {
            std::lock_guard lock(mutex_);
            slots_[size_t(queued_ % window_)].Caption = caption;
            ++queued_;
        }
        wake_.notify_all();
    }

    // The writer is done with `bytes` of the files it took.
    void Release(qint64 bytes) {
        {
            std::lock_guard lock(mutex_);
            held_ -= bytes;
        }
        wake_.notify_all();
    }

    // Waits for caption k (taken in order 0, 1, 2, ...); its files count as
    // held until Release.
    CaptionImages Take(int k) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[size_t(k % window_)];
        wake_.wait(lock, [&] { return slot.Images.has_value(); });
        CaptionImages images = std::move(*slot.Images);
        slot.Images.reset();
        slot.Caption = QString();
        lock.unlock();
        wake_.notify_all();
        return images;
    }

private:
    struct Slot {
        QString Caption;
        std::optional<CaptionImages> Images;
    };

    void Work() {
        ButtonComposer composer; // one text engine per thread
        for (;;) {
            qsizetype k;
            QString caption;
            {
                std::unique_lock lock(mutex_);
                // A caption is drawn while the files not yet written leave
                // room for it, or when nothing at all is held: so the writer
                // always gets its next caption.
                wake_.wait(lock, [&] {
                    return stop_ ||
                           (next_ < queued_ && ((held_ == 0 && drawing_ == 0) ||
                                                held_ + (drawing_ + 1) * expected_ <= kHeldBytes));
                });
                if (stop_) return;
                k = next_++;
                ++drawing_;
                caption = slots_[size_t(k % window_)].Caption;
            }
            CaptionImages images = Render(composer, caption, int(k));
            {
                std::lock_guard lock(mutex_);
                held_ += images.Size();
                --drawing_;
                // Compressed types come out far below the estimate: the
                // largest caption drawn so far tells better what the next
                // will take.
                largest_ = std::max(largest_, images.Size());
                expected_ = largest_;
                slots_[size_t(k % window_)].Images = std::move(images);
            }
            wake_.notify_all();
        }
    }

    CaptionImages Render(ButtonComposer& composer, const QString& caption, int k) const {
        CaptionImages out;
        out.Caption = caption;
        if (settings_.Sprite) {
            out.Result = RenderSprites(composer, caption, out);
            return out;
        }
        TLayoutSet layouts = layouts_;
        TDisplayImages images;
        TDisplayImages scaledImages;
        for (int state : {bstDefault, bstOver, bstDown}) {
            if ((state == bstOver && !settings_.WritesOver()) ||
                (state == bstDown && !settings_.WritesDownFor(k)))
                continue;
            TypeCaption(layouts, state, caption);
            // The scaled button is the typed layout scaled: the controls'
            // ranges are those of the 1x button.
            if (Status s = Draw(composer, state, layouts, pictures_, 1, images, out); !s) {
                out.Result = s;
                return out;
            }
            if (settings_.Scale == 1) continue;
            const ScaledDrawing scaled(composer, settings_.Scale);
            if (Status s = Draw(composer, state, ScaleLayoutSet(layouts, settings_.Scale),
                                scaledPictures_.Pointers(), settings_.Scale, scaledImages, out);
                !s) {
                out.Result = s;
                return out;
            }
        }
        return out;
    }

    // The caption's sprite at 1x and at the settings' scale: the three
    // states of one scale are drawn into the sheet one by one, each let go
    // once placed, and the sheet encoded before the next scale.
    Status RenderSprites(ButtonComposer& composer, const QString& caption,
                         CaptionImages& out) const {
        TLayoutSet layouts = layouts_;
        for (int state : {bstDefault, bstOver, bstDown})
            TypeCaption(layouts, state, caption);
        const QList<int> scales =
            settings_.Scale > 1 ? QList<int>{1, settings_.Scale} : QList<int>{1};
        for (int scale : scales) {
            std::optional<ScaledDrawing> scaled;
            if (scale > 1) scaled.emplace(composer, scale);
            const TLayoutSet drawn = scale > 1 ? ScaleLayoutSet(layouts, scale) : layouts;
            const TButtonPictures& pictures = scale > 1 ? scaledPictures_.Pointers() : pictures_;
            QImage sheet = NewSpriteSheet(QSize(drawn.Default.Width, drawn.Default.Height),
                                          settings_.TransparentCorners);
            if (sheet.isNull()) return Error{QStringLiteral("Not enough memory for the sprite.")};
            TDisplayImages images;
            for (int state : {bstDefault, bstOver, bstDown}) {
                auto image = DrawImage(composer, state, drawn, pictures, images);
                if (!image) return image.status();
                if (!PlaceInSprite(sheet, state - 1, *image))
                    return Error{QStringLiteral("The states of a sprite differ in size.")};
            }
            // One sheet, one matte: the Default state's transparent colour
            // unless one is chosen.
            ImageWriteOptions options = settings_.WriteOptions();
            if (!settings_.Matte) options.Matte = PixelOf(drawn.Default.TransparentColor);
            auto bytes = EncodeImage(settings_.Type().Format, sheet, options);
            if (!bytes) return bytes.status();
            out.Bytes[CaptionImages::Slot(kSpriteFile, scale)] = std::move(*bytes);
        }
        return Status::Ok();
    }

    // One state's button as it is written: drawn, with transparent corners
    // when asked; the display image is let go at once.
    Result<QImage> DrawImage(ButtonComposer& composer, int state, const TLayoutSet& layouts,
                             const TButtonPictures& pictures, TDisplayImages& images) const {
        const TSharedShape shape = SharedShapeOf(layouts.Default);
        const Status drawn = composer.RenderButton(state, layouts, shape, pictures, images);
        if (!drawn) return Error{drawn.message()};
        const TBitmap& button = images.ForState(state);
        QImage image = button.Image();
        if (settings_.TransparentCorners) {
            // Drawn again over the contrast keys, as the first: each pixel
            // takes the alpha of what was drawn there.
            TDisplayImages overContrast;
            (void)composer.RenderButton(state, OverContrastKeys(layouts), shape, pictures,
                                        overContrast);
            image =
                WithTransparentCorners(button, overContrast.ForState(state), layouts, state, shape);
        }
        images.ForState(state) = TBitmap();
        return image;
    }

    // Draws and encodes one button into its slot of `out`.
    Status Draw(ButtonComposer& composer, int state, const TLayoutSet& layouts,
                const TButtonPictures& pictures, int scale, TDisplayImages& images,
                CaptionImages& out) const {
        const Result<QImage> written = DrawImage(composer, state, layouts, pictures, images);
        if (!written) return written.status();
        ImageWriteOptions options = settings_.WriteOptions();
        if (!settings_.Matte) options.Matte = PixelOf(layouts.ForState(state).TransparentColor);
        auto bytes = EncodeImage(settings_.Type().Format, *written, options);
        if (!bytes) return bytes.status();
        out.Bytes[CaptionImages::Slot(state, scale)] = std::move(*bytes);
        return Status::Ok();
    }

    const TLayoutSet& layouts_;
    const TButtonPictures& pictures_;
    const TMultiExportSettings& settings_;
    const TScaledPictures scaledPictures_;
    const int window_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Slot> slots_;
    qsizetype queued_ = 0; // captions handed to the workers
    qsizetype next_ = 0;   // the next caption a worker takes
    qint64 held_ = 0;      // bytes of the files drawn and not yet written
    int drawing_ = 0;      // captions being drawn
    qint64 largest_ = 0;   // the largest caption's files so far
    qint64 expected_ = 0;  // what a caption being drawn may add to held_
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

// A worker's memory at most, measured: the button at its largest scale
// drawn on a working bitmap, the display image it is copied into, the copy
// the encoder makes, and the text engine's masks of glyphs that size:
// about eight bytes a pixel, and a little for the engine itself. With
// transparent corners the button is drawn a second time and finished in a
// copy of its own: eight bytes a pixel more.
qint64 WorkerBytes(const TMultiExportSettings& s, int width, int height) {
    const qint64 pixels = qint64(std::max(1, width)) * std::max(1, height) * s.Scale * s.Scale;
    // A sprite's sheet of three states, four bytes a pixel, beside the
    // state being drawn, and the copy the encoder makes of the sheet.
    const qint64 sprite = s.Sprite ? 4 * pixels * (3 + 3) : 0;
    return (s.TransparentCorners ? 16 : 8) * pixels + sprite + (2ll << 20);
}

// The files of one caption at most: four bytes a pixel (the uncompressed
// types with an alpha channel) for every state and scale written.
qint64 CaptionBytes(const TMultiExportSettings& s, int width, int height) {
    const qint64 pixels = qint64(std::max(1, width)) * std::max(1, height);
    // The current button's Down image counts for every caption: the bound
    // holds for the largest caption.
    const int states = s.WritesDown() || s.Current > 0 ? 3 : s.WritesOver() ? 2 : 1;
    return 4 * pixels * states * (1 + (s.Scale > 1 ? s.Scale * s.Scale : 0));
}

int ThreadCount(int asked, qsizetype captions, qint64 workerBytes, qint64 captionBytes) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    // Large buttons at a high scale would take more memory on every core
    // than a batch may have: fewer threads draw them, one at the least.
    const qint64 forWorkers = kBatchBytes - std::max(kHeldBytes, captionBytes);
    const int affordable = int(std::clamp<qint64>(forWorkers / workerBytes, 1, cores));
    const int wanted = asked > 0 ? asked : std::min(cores, affordable);
    return int(std::clamp<qsizetype>(wanted, 1, std::max<qsizetype>(1, captions)));
}

// A folder without write access is a file that cannot be created, as for
// the images.
Status AsCreateFailure(const Status& s, const QString& fileName) {
    if (!s && s.message() == kFileAccessDenied) return Error{CannotCreateFileMessage(fileName)};
    return s;
}

// The batch's page, written to its temporary file as the buttons are and
// put in place only when the last is in; destroyed before that, it leaves
// no page. It is created with the first button, after that button's
// images, so that a folder that takes no file is reported at the first
// image, as before any page. A fragment is two such files, put in place one
// after the other.
class StreamedPage {
public:
    StreamedPage(const TMultiExportSettings& settings, int width, int height)
        : settings_(settings), width_(width), height_(height) {}

    Status AddButton(int k, const QString& caption, const TPageButton& button) {
        if (files_.empty()) {
            if (Status s = Open(); !s) return s;
        }
        if (sprite_)
            sprite_->AddButton(k, caption, button);
        else if (css_)
            css_->AddButton(k, caption, button);
        else
            html_->AddButton(k, button);
        return Status::Ok();
    }

    // Puts the files in place, telling `written` of each; `failed` names the
    // one that could not be.
    Status Finish(int count, const std::function<void(const QString&)>& written, QString& failed) {
        if (sprite_)
            sprite_->Finish();
        else if (css_)
            css_->Finish();
        else if (Status s = html_->Finish(count); !s) {
            failed = FileName();
            return s;
        }
        for (const auto& file : files_) {
            if (Status s = AsCreateFailure(file->Commit(), file->FileName()); !s) {
                failed = file->FileName();
                return s;
            }
            written(file->FileName());
        }
        return Status::Ok();
    }

    // The file that could not be created, else the first.
    QString FileName() const {
        if (!failedName_.isEmpty()) return failedName_;
        return settings_.Fragment
                   ? ExportFolderFile(settings_, ExportStyleSheetName(settings_.Prefix))
                   : ExportHtmlFileName(settings_);
    }

private:
    Status Open() {
        QStringList names{FileName()};
        if (settings_.Fragment)
            names << ExportFolderFile(settings_, ExportSnippetName(settings_.Prefix));
        for (const QString& name : names) {
            auto file = StreamedFile::Create(name);
            if (!file) {
                failedName_ = name;
                return AsCreateFailure(Error{file.message()}, name);
            }
            files_.push_back(std::move(*file));
        }
        const auto sinkTo = [](StreamedFile* out) {
            return [out](const QString& line) { out->Write(CssPageLine(line)); };
        };
        TLineSink page;
        TLineSink buttonRules;
        if (settings_.Fragment) {
            splitter_.emplace(settings_.Prefix, sinkTo(files_[0].get()), sinkTo(files_[1].get()));
            CssFragmentSplitter* splitter = &*splitter_;
            page = [splitter](const QString& line) { (*splitter)(line); };
            buttonRules = splitter->StyleSheet();
        } else {
            page = sinkTo(files_[0].get());
        }
        const THtmlOrientation orientation = settings_.Table == TExportTable::Horizontal
                                                 ? THtmlOrientation::Horizontal
                                                 : THtmlOrientation::Vertical;
        const QString extension = QLatin1String(settings_.Type().Extension);
        if (settings_.Sprite) {
            sprite_.emplace(settings_.Prefix, extension, width_, height_, orientation,
                            settings_.Scale, page, buttonRules, settings_.Language);
        } else if (settings_.Page == TPageStyle::Css) {
            css_.emplace(settings_.Prefix, extension, width_, height_, orientation, settings_.Scale,
                         page, settings_.Language);
        } else {
            StreamedFile* out = files_[0].get();
            html_.emplace(settings_.Prefix, extension, width_, height_, orientation,
                          settings_.Script, settings_.Scale,
                          [out](const QString& line) { out->Write(ExportHtmlLine(line)); });
        }
        return Status::Ok();
    }

    const TMultiExportSettings& settings_;
    const int width_;
    const int height_;
    std::vector<std::unique_ptr<StreamedFile>> files_;
    QString failedName_;
    std::optional<CssFragmentSplitter> splitter_;
    std::optional<ExportHtmlWriter> html_;
    std::optional<CssPageWriter> css_;
    std::optional<CssSpriteWriter> sprite_;
};

} // namespace

TMultiExportOutcome ExportMultiple(const TLayoutSet& layouts, const TButtonPictures& pictures,
                                   TCaptionSource& captions, const TMultiExportSettings& settings,
                                   const TExportProgress& progress, int threads,
                                   const TExportFileWritten& written) {
    TMultiExportOutcome outcome;
    if (const auto problem = SettingsProblem(settings)) {
        outcome.Result = Error{*problem};
        return outcome;
    }
    const qsizetype total = captions.Count();
    if (total == 0) return outcome;
    if (settings.Current > total) {
        outcome.Result = Error{QStringLiteral("The current button %1 is beyond the list's %2 "
                                              "captions.")
                                   .arg(settings.Current)
                                   .arg(total)};
        return outcome;
    }
    const int n = int(std::min<qsizetype>(total, INT_MAX));
    const auto wrote = [&](const QString& fileName) {
        ++outcome.WrittenCount;
        if (written) written(fileName);
    };
    const auto fail = [&](const Status& s, const QString& fileName) {
        outcome.Result = s;
        outcome.FailedFile = fileName;
        return outcome;
    };

    std::optional<StreamedPage> page;
    if (settings.Table != TExportTable::None)
        page.emplace(settings, layouts.Default.Width, layouts.Default.Height);

    const int width = layouts.Default.Width, height = layouts.Default.Height;
    CaptionRenderer renderer(layouts, pictures, settings,
                             ThreadCount(threads, total, WorkerBytes(settings, width, height),
                                         CaptionBytes(settings, width, height)),
                             CaptionBytes(settings, width, height));
    TCaptionFileNames names;
    int queued = 0;
    bool more = true;
    int k = 0;
    for (;; ++k) {
        // Keep the workers a window ahead; the list is read no further.
        while (more && queued < k + renderer.Window()) {
            QString line;
            more = queued < INT_MAX && captions.Next(line);
            if (!more) break;
            renderer.Queue(line);
            ++queued;
        }
        if (k >= queued) break;
        if (progress && !progress(std::min(k + 1, n), n)) {
            outcome.Cancelled = true;
            return outcome;
        }
        std::optional<CaptionImages> images = renderer.Take(k);
        if (!images->Result) return fail(images->Result, {});
        const TCaptionFields fields = SplitCaptionFields(images->Caption);
        if (page) {
            if (const auto problem = CaptionLineProblem(images->Caption, k))
                return fail(Error{*problem}, {});
        }
        TPageButton button;
        button.Name = settings.Names == TFileNames::Caption
                          ? TButtonFileName{{}, k, names.Next(CaptionAltText(images->Caption), k)}
                          : NumberedFileName(settings, k);
        button.Link = PageLink(fields);
        button.Title = fields.Title;
        button.Current = settings.Current == k + 1;
        const QList<TExportFile> files = CaptionExportFiles(settings, k, button.Name);
        for (qsizetype f = 0; f < files.size(); ++f) {
            const TExportFile& file = files[f];
            if (f > 0 && progress && !progress(std::min(k + 1, n), n)) {
                outcome.Cancelled = true;
                return outcome;
            }
            QByteArray& bytes = images->Bytes[CaptionImages::Slot(file.State, file.Scale)];
            const Status s = WriteImageFile(file.FileName, bytes);
            renderer.Release(bytes.size());
            bytes = QByteArray(); // written: not held while the rest are
            if (!s) return fail(s, file.FileName);
            wrote(file.FileName);
        }
        if (page) {
            if (const Status s = page->AddButton(k, images->Caption, button); !s)
                return fail(s, page->FileName());
        }
    }
    if (const Status s = captions.Failure(); !s) return fail(s, {});
    if (page && k > 0) {
        if (progress && !progress(n, n)) {
            outcome.Cancelled = true;
            return outcome;
        }
        QString failed;
        if (const Status s = page->Finish(k, wrote, failed); !s) return fail(s, failed);
    }
    return outcome;
}

TMultiExportOutcome ExportMultiple(const TLayoutSet& layouts, const TButtonPictures& pictures,
                                   const QStringList& captions,
                                   const TMultiExportSettings& settings,
                                   const TExportProgress& progress, int threads) {
    TCaptionList list(captions);
    QStringList files;
    TMultiExportOutcome outcome =
        ExportMultiple(layouts, pictures, list, settings, progress, threads,
                       [&files](const QString& name) { files << name; });
    outcome.Written = files;
    return outcome;
}

} // namespace plk
