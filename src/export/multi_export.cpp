/*
 * Runs a batch in which worker threads draw and encode the buttons while the calling thread writes
 * the files. ExportMultiple checks the settings, takes the file list from PlanExportFiles and
 * walks it, fetching a caption's encoded images from CaptionRenderer when it reaches that
 * caption's first file. The two sides meet in a ring of slots guarded by one mutex, and the count
 * of captions taken limits how far the workers run ahead. The plan must therefore list captions in
 * rising order, each starting with its Default image at scale 1.
 */
#include "multi_export.h"

#include "caption_lines.h"
#include "css_page.h"
#include "model/control_binding.h"
#include "platform/imaging/image_writer.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plk {

// With 2 captions, all three states and Scale 2, each caption gives 6 entries and the page makes
// 13. The page entry has State 0 and Caption equal to captionCount, one past the last caption;
// without captions the list is empty, page included.
QList<TExportFile> PlanExportFiles(const TMultiExportSettings& s, int captionCount) {
    QList<TExportFile> files;
    const QList<int> scales = s.Scale > 1 ? QList<int>{1, s.Scale} : QList<int>{1};
    for (int k = 0; k < captionCount; ++k) {
        for (int scale : scales) {
            files.append({k, bstDefault, ExportImageFileName(s, bstDefault, k, scale), scale});
            if (s.WritesOver()) files.append({k, bstOver, ExportImageFileName(s, bstOver, k, scale), scale});
            if (s.WritesDown()) files.append({k, bstDown, ExportImageFileName(s, bstDown, k, scale), scale});
        }
    }
    if (captionCount > 0 && s.Table != TExportTable::None)
        files.append({captionCount, 0, ExportHtmlFileName(s)});
    return files;
}

// The layout goes through the editor's control values and back, so the texts obey the same rules
// as typed ones. Over and Down are converted against layouts.Default, which Render has already
// typed by then.
void TypeCaption(TLayoutSet& layouts, int state, const QString& line) {
    TButtonLayout& layout = layouts.ForState(state);
    TEditorControls controls = WriteLayoutToControls(layout, layouts.Default);
    controls.Text1 = CaptionText1(line);
    controls.Text2 = CaptionText2(line);
    layout = ReadLayoutFromControls(layout, controls, layouts.Default);
}

namespace {

// The encoded files of one caption, by state at 1x and then at the
// settings' scale; or why they could not be made.
struct CaptionImages {
    Status Result;
    std::array<QByteArray, 6> Bytes;
    // Default at 1x is slot 0 and Down at 2x is 3 - 1 + 3 = 5; 2x and 3x share the upper half
    // because a batch has just one scale above 1.
    static size_t Slot(int state, int scale) { return size_t(state - 1 + (scale > 1 ? 3 : 0)); }
};

// Draws and encodes captions on worker threads, ahead of the writer by at
// most a window of captions, and hands them over in caption order.
class CaptionRenderer {
public:
    // The arguments other than the thread count are kept by reference, so they must outlive the
    // renderer and stay unchanged while it runs. Threads start in the body, once the members they
    // use exist. Three threads give a window of 12 captions.
    CaptionRenderer(const TLayoutSet& layouts, const TButtonPictures& pictures, const QStringList& captions,
                    const TMultiExportSettings& settings, int threads)
        : layouts_(layouts), pictures_(pictures), captions_(captions), settings_(settings),
          scaledPictures_(settings.Scale > 1 ? ScalePictures(pictures, settings.Scale) : TScaledPictures{}),
          window_(std::max(2, 4 * threads)), ready_(size_t(window_)) {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    }

    // Workers finish the caption in hand before they see stop_, so leaving a batch early can wait
    // for a few renders. Joining here keeps them from using members that are about to go.
    ~CaptionRenderer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread& t : workers_) t.join();
    }

    // Waits for caption k (taken in order 0, 1, 2, ...).
    CaptionImages Take(int k) {
        std::unique_lock lock(mutex_);
        // With a window of 12, captions 5 and 17 share slot 5.
        std::optional<CaptionImages>& slot = ready_[size_t(k % window_)];
        wake_.wait(lock, [&] { return slot.has_value(); });
        CaptionImages images = std::move(*slot);
        slot.reset();
        // Raising taken_ under the same lock that empties the slot is what lets a worker start
        // caption k + window_, so no result overwrites one still waiting.
        taken_ = k + 1;
        lock.unlock();
        // One condition variable serves both the writer and the workers, so a single notification
        // could wake the wrong side.
        wake_.notify_all();
        return images;
    }

private:
    void Work() {
        ButtonComposer composer; // one text engine per thread
        for (;;) {
            int k;
            {
                std::unique_lock lock(mutex_);
                // Once all captions are taken, workers sleep here until the destructor sets stop_.
                wake_.wait(lock, [&] { return stop_ || (next_ < captions_.size() && next_ < taken_ + window_); });
                if (stop_) return;
                k = int(next_++);
            }
            CaptionImages images = Render(composer, k);
            {
                std::lock_guard lock(mutex_);
                ready_[size_t(k % window_)] = std::move(images);
            }
            wake_.notify_all();
        }
    }

    CaptionImages Render(ButtonComposer& composer, int k) const {
        CaptionImages out;
        TLayoutSet layouts = layouts_;
        TDisplayImages images;
        TDisplayImages scaledImages;
        for (int state : {bstDefault, bstOver, bstDown}) {
            if ((state == bstOver && !settings_.WritesOver()) || (state == bstDown && !settings_.WritesDown()))
                continue;
            TypeCaption(layouts, state, captions_[k]);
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

    // Draws and encodes one button into its slot of `out`.
    Status Draw(ButtonComposer& composer, int state, const TLayoutSet& layouts, const TButtonPictures& pictures,
                int scale, TDisplayImages& images, CaptionImages& out) const {
        // All states take their shape from the Default layout, which is the scaled one for a
        // scaled drawing.
        const TSharedShape shape = SharedShapeOf(layouts.Default);
        const Status drawn = composer.RenderButton(state, layouts, shape, pictures, images);
        if (!drawn) return drawn;
        const TBitmap& button = images.ForState(state);
        auto bytes = EncodeImage(settings_.Type().Format,
                                 settings_.TransparentCorners
                                     ? WithTransparentCorners(button, layouts.ForState(state), shape)
                                     : button.Image(),
                                 settings_.WriteOptions());
        if (!bytes) return bytes.status();
        out.Bytes[CaptionImages::Slot(state, scale)] = std::move(*bytes);
        return Status::Ok();
    }

    const TLayoutSet& layouts_;
    const TButtonPictures& pictures_;
    const QStringList& captions_;
    const TMultiExportSettings& settings_;
    const TScaledPictures scaledPictures_;
    const int window_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::optional<CaptionImages>> ready_;
    qsizetype next_ = 0;  // the next caption a worker takes
    qsizetype taken_ = 0; // captions handed to the writer
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

// hardware_concurrency may return 0, which counts as one core. Asking for 0 threads on 8 cores
// with 3 captions gives 3, as a thread beyond the caption count would have no work.
int ThreadCount(int asked, qsizetype captions) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(std::clamp<qsizetype>(asked > 0 ? asked : cores, 1, std::max<qsizetype>(1, captions)));
}

} // namespace

TMultiExportOutcome ExportMultiple(const TLayoutSet& layouts, const TButtonPictures& pictures,
                                   const QStringList& captions, const TMultiExportSettings& settings,
                                   const TExportProgress& progress, int threads) {
    TMultiExportOutcome outcome;
    if (const auto problem = SettingsProblem(settings)) {
        outcome.Result = Error{*problem};
        return outcome;
    }
    const int n = int(captions.size());
    const QList<TExportFile> plan = PlanExportFiles(settings, n);
    if (n == 0) return outcome;

    CaptionRenderer renderer(layouts, pictures, captions, settings, ThreadCount(threads, n));
    std::optional<CaptionImages> current;
    for (const TExportFile& file : plan) {
        // Runs once per file, so a caption's position repeats; the page's Caption of n is held to
        // n.
        if (progress && !progress(std::min(file.Caption + 1, n), n)) {
            outcome.Cancelled = true;
            return outcome;
        }
        Status written;
        if (file.State == 0) {
            const TButtonLayout& d = layouts.Default;
            const THtmlOrientation orientation = settings.Table == TExportTable::Horizontal
                                                     ? THtmlOrientation::Horizontal
                                                     : THtmlOrientation::Vertical;
            const QString extension = QLatin1String(settings.Type().Extension);
            written = settings.Page == TPageStyle::Css
                          ? WriteCssPage(file.FileName, captions, settings.Prefix, extension, d.Width, d.Height,
                                         orientation, settings.Scale)
                          : WriteExportHtml(file.FileName, n, settings.Prefix, extension, d.Width, d.Height,
                                            orientation, settings.Script, settings.Scale);
        } else {
            // Taken once per caption and kept for its other files. A failure in any state shows
            // before the caption's first file is written, and FailedFile then stays empty because
            // the drawing or encoding failed, not a write.
            if (file.State == bstDefault && file.Scale == 1) current = renderer.Take(file.Caption);
            if (!current->Result) {
                outcome.Result = current->Result;
                return outcome;
            }
            written = WriteImageFile(file.FileName, current->Bytes[CaptionImages::Slot(file.State, file.Scale)]);
        }
        if (!written) {
            outcome.Result = written;
            outcome.FailedFile = file.FileName;
            return outcome;
        }
        outcome.Written << file.FileName;
    }
    return outcome;
}

} // namespace plk
