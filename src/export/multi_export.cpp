#include "multi_export.h"

#include "caption_lines.h"
#include "model/control_binding.h"
#include "platform/imaging/image_writer.h"
#include "render/transparent_corners.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plk {

QList<TExportFile> PlanExportFiles(const TMultiExportSettings& s, int captionCount) {
    QList<TExportFile> files;
    for (int k = 0; k < captionCount; ++k) {
        files.append({k, bstDefault, ExportImageFileName(s, bstDefault, k)});
        if (s.WritesOver()) files.append({k, bstOver, ExportImageFileName(s, bstOver, k)});
        if (s.WritesDown()) files.append({k, bstDown, ExportImageFileName(s, bstDown, k)});
    }
    if (captionCount > 0 && s.Table != TExportTable::None)
        files.append({captionCount, 0, ExportHtmlFileName(s)});
    return files;
}

void TypeCaption(TLayoutSet& layouts, int state, const QString& line) {
    TButtonLayout& layout = layouts.ForState(state);
    TEditorControls controls = WriteLayoutToControls(layout, layouts.Default);
    controls.Text1 = CaptionText1(line);
    controls.Text2 = CaptionText2(line);
    layout = ReadLayoutFromControls(layout, controls, layouts.Default);
}

namespace {

// The encoded files of one caption, by state; or why they could not be made.
struct CaptionImages {
    Status Result;
    std::array<QByteArray, 3> Bytes;
};

// Draws and encodes captions on worker threads, ahead of the writer by at
// most a window of captions, and hands them over in caption order.
class CaptionRenderer {
public:
    CaptionRenderer(const TLayoutSet& layouts, const TButtonPictures& pictures, const QStringList& captions,
                    const TMultiExportSettings& settings, int threads)
        : layouts_(layouts), pictures_(pictures), captions_(captions), settings_(settings),
          window_(std::max(2, 4 * threads)), ready_(size_t(window_)) {
        for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
    }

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
        std::optional<CaptionImages>& slot = ready_[size_t(k % window_)];
        wake_.wait(lock, [&] { return slot.has_value(); });
        CaptionImages images = std::move(*slot);
        slot.reset();
        taken_ = k + 1;
        lock.unlock();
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
        for (int state : {bstDefault, bstOver, bstDown}) {
            if ((state == bstOver && !settings_.WritesOver()) || (state == bstDown && !settings_.WritesDown()))
                continue;
            TypeCaption(layouts, state, captions_[k]);
            const TSharedShape shape = SharedShapeOf(layouts.Default);
            const Status drawn = composer.RenderButton(state, layouts, shape, pictures_, images);
            if (!drawn) {
                out.Result = drawn;
                return out;
            }
            const TBitmap& button = images.ForState(state);
            auto bytes = EncodeImage(settings_.Type().Format,
                                     settings_.TransparentCorners
                                         ? WithTransparentCorners(button, layouts.ForState(state), shape)
                                         : button.Image(),
                                     settings_.WriteOptions());
            if (!bytes) {
                out.Result = bytes.status();
                return out;
            }
            out.Bytes[size_t(state - 1)] = std::move(*bytes);
        }
        return out;
    }

    const TLayoutSet& layouts_;
    const TButtonPictures& pictures_;
    const QStringList& captions_;
    const TMultiExportSettings& settings_;
    const int window_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<std::optional<CaptionImages>> ready_;
    qsizetype next_ = 0;  // the next caption a worker takes
    qsizetype taken_ = 0; // captions handed to the writer
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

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
            written = WriteExportHtml(file.FileName, n, settings.Prefix, QLatin1String(settings.Type().Extension),
                                      d.Width, d.Height, orientation, settings.Script);
        } else {
            if (file.State == bstDefault) current = renderer.Take(file.Caption);
            if (!current->Result) {
                outcome.Result = current->Result;
                return outcome;
            }
            written = WriteImageFile(file.FileName, current->Bytes[size_t(file.State - 1)]);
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
