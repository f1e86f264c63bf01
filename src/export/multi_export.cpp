#include "multi_export.h"

#include "caption_lines.h"
#include "css_page.h"
#include "model/control_binding.h"
#include "platform/imaging/image_writer.h"
#include "platform/safe_file.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <array>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace plk {

QList<TExportFile> CaptionExportFiles(const TMultiExportSettings& s, int k) {
    QList<TExportFile> files;
    const QList<int> scales = s.Scale > 1 ? QList<int>{1, s.Scale} : QList<int>{1};
    for (int scale : scales) {
        files.append({k, bstDefault, ExportImageFileName(s, bstDefault, k, scale), scale});
        if (s.WritesOver()) files.append({k, bstOver, ExportImageFileName(s, bstOver, k, scale), scale});
        if (s.WritesDown()) files.append({k, bstDown, ExportImageFileName(s, bstDown, k, scale), scale});
    }
    return files;
}

QList<TExportFile> PlanExportFiles(const TMultiExportSettings& s, int captionCount) {
    QList<TExportFile> files;
    for (int k = 0; k < captionCount; ++k) files.append(CaptionExportFiles(s, k));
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

// The encoded files of one caption, by state at 1x and then at the
// settings' scale; or why they could not be made.
struct CaptionImages {
    Status Result;
    QString Caption; // the line they were drawn from
    std::array<QByteArray, 6> Bytes;
    static size_t Slot(int state, int scale) { return size_t(state - 1 + (scale > 1 ? 3 : 0)); }
};

// Draws and encodes captions on worker threads, ahead of the writer by at
// most a window of captions, and hands them over in caption order. The
// captions come in one by one (Queue), so that no more of the list is held
// than the window.
class CaptionRenderer {
public:
    CaptionRenderer(const TLayoutSet& layouts, const TButtonPictures& pictures,
                    const TMultiExportSettings& settings, int threads)
        : layouts_(layouts), pictures_(pictures), settings_(settings),
          scaledPictures_(settings.Scale > 1 ? ScalePictures(pictures, settings.Scale) : TScaledPictures{}),
          window_(std::max(2, 4 * threads)), slots_(size_t(window_)) {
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

    // Waits for caption k (taken in order 0, 1, 2, ...).
    CaptionImages Take(int k) {
        std::unique_lock lock(mutex_);
        Slot& slot = slots_[size_t(k % window_)];
        wake_.wait(lock, [&] { return slot.Images.has_value(); });
        CaptionImages images = std::move(*slot.Images);
        slot.Images.reset();
        slot.Caption = QString();
        lock.unlock();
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
                wake_.wait(lock, [&] { return stop_ || next_ < queued_; });
                if (stop_) return;
                k = next_++;
                caption = slots_[size_t(k % window_)].Caption;
            }
            CaptionImages images = Render(composer, caption);
            {
                std::lock_guard lock(mutex_);
                slots_[size_t(k % window_)].Images = std::move(images);
            }
            wake_.notify_all();
        }
    }

    CaptionImages Render(ButtonComposer& composer, const QString& caption) const {
        CaptionImages out;
        out.Caption = caption;
        TLayoutSet layouts = layouts_;
        TDisplayImages images;
        TDisplayImages scaledImages;
        for (int state : {bstDefault, bstOver, bstDown}) {
            if ((state == bstOver && !settings_.WritesOver()) || (state == bstDown && !settings_.WritesDown()))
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

    // Draws and encodes one button into its slot of `out`.
    Status Draw(ButtonComposer& composer, int state, const TLayoutSet& layouts, const TButtonPictures& pictures,
                int scale, TDisplayImages& images, CaptionImages& out) const {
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
    const TMultiExportSettings& settings_;
    const TScaledPictures scaledPictures_;
    const int window_;

    std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Slot> slots_;
    qsizetype queued_ = 0; // captions handed to the workers
    qsizetype next_ = 0;   // the next caption a worker takes
    bool stop_ = false;
    std::vector<std::thread> workers_;
};

int ThreadCount(int asked, qsizetype captions) {
    const int cores = int(std::max(1u, std::thread::hardware_concurrency()));
    return int(std::clamp<qsizetype>(asked > 0 ? asked : cores, 1, std::max<qsizetype>(1, captions)));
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
// image, as before any page.
class StreamedPage {
public:
    StreamedPage(const TMultiExportSettings& settings, int width, int height)
        : settings_(settings), width_(width), height_(height) {}

    Status AddButton(int k, const QString& caption) {
        if (!file_) {
            if (Status s = Open(); !s) return s;
        }
        if (css_)
            css_->AddButton(k, caption);
        else
            html_->AddButton(k);
        return Status::Ok();
    }

    Status Finish(int count) {
        if (css_)
            css_->Finish();
        else
            html_->Finish(count);
        return AsCreateFailure(file_->Commit(), file_->FileName());
    }

    QString FileName() const { return ExportHtmlFileName(settings_); }

private:
    Status Open() {
        const QString name = FileName();
        auto file = StreamedFile::Create(name);
        if (!file) return AsCreateFailure(Error{file.message()}, name);
        file_ = std::move(*file);
        StreamedFile* out = file_.get();
        const THtmlOrientation orientation = settings_.Table == TExportTable::Horizontal
                                                 ? THtmlOrientation::Horizontal
                                                 : THtmlOrientation::Vertical;
        const QString extension = QLatin1String(settings_.Type().Extension);
        if (settings_.Page == TPageStyle::Css)
            css_.emplace(settings_.Prefix, extension, width_, height_, orientation, settings_.Scale,
                         [out](const QString& line) { out->Write(CssPageLine(line)); });
        else
            html_.emplace(settings_.Prefix, extension, width_, height_, orientation, settings_.Script,
                          settings_.Scale, [out](const QString& line) { out->Write(ExportHtmlLine(line)); });
        return Status::Ok();
    }

    const TMultiExportSettings& settings_;
    const int width_;
    const int height_;
    std::unique_ptr<StreamedFile> file_;
    std::optional<ExportHtmlWriter> html_;
    std::optional<CssPageWriter> css_;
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
    if (settings.Table != TExportTable::None) page.emplace(settings, layouts.Default.Width, layouts.Default.Height);

    CaptionRenderer renderer(layouts, pictures, settings, ThreadCount(threads, total));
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
        std::optional<CaptionImages> images;
        for (const TExportFile& file : CaptionExportFiles(settings, k)) {
            if (progress && !progress(std::min(k + 1, n), n)) {
                outcome.Cancelled = true;
                return outcome;
            }
            if (!images) images = renderer.Take(k);
            if (!images->Result) return fail(images->Result, {});
            const Status s =
                WriteImageFile(file.FileName, images->Bytes[CaptionImages::Slot(file.State, file.Scale)]);
            if (!s) return fail(s, file.FileName);
            wrote(file.FileName);
        }
        if (page) {
            if (const Status s = page->AddButton(k, images->Caption); !s) return fail(s, page->FileName());
        }
    }
    if (const Status s = captions.Failure(); !s) return fail(s, {});
    if (page && k > 0) {
        if (progress && !progress(n, n)) {
            outcome.Cancelled = true;
            return outcome;
        }
        if (const Status s = page->Finish(k); !s) return fail(s, page->FileName());
        wrote(page->FileName());
    }
    return outcome;
}

TMultiExportOutcome ExportMultiple(const TLayoutSet& layouts, const TButtonPictures& pictures,
                                   const QStringList& captions, const TMultiExportSettings& settings,
                                   const TExportProgress& progress, int threads) {
    TCaptionList list(captions);
    QStringList files;
    TMultiExportOutcome outcome = ExportMultiple(layouts, pictures, list, settings, progress, threads,
                                                 [&files](const QString& name) { files << name; });
    outcome.Written = files;
    return outcome;
}

} // namespace plk
