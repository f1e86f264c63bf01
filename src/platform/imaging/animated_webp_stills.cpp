#include "animated_webp_stills.h"

#include <webp/decode.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <QRect>
#include <algorithm>
#include <climits>
#include <malloc.h>
#include <memory>
#include <vector>

namespace plk {
namespace {

constexpr qint64 kLargestEncoderFramePixels = qint64(1800) * 1800;
constexpr int kMaxFrameDuration = (1 << 24) - 1;

// The stills' lossless levels. From quality 25 on (level 2 and up) libwebp's
// lossless coder keeps a cost for every pixel besides its copy of the frame
// and its hash chain: 100 MB for a 2700 x 2700 frame instead of 72 MB, for
// files a few per cent smaller, and a quarter smaller for a noisy gradient.
// The caller's buttons wait to be made into frames, so the first frames of
// a long animation get the leaner level, and the level of the animation
// encoder once at most one button waits.
constexpr int kLeanStillEffort = 1;
constexpr int kStillEffort = 4;

struct StillConfigs {
    WebPConfig exact, rounded;
};

bool MakeStillConfigs(StillConfigs& configs, int effort) {
    if (!WebPConfigInit(&configs.exact) || !WebPConfigLosslessPreset(&configs.exact, effort) ||
        !LossyWebpConfig(configs.rounded, effort))
        return false;
    configs.exact.exact = 1;
    return true;
}

struct CodedFrame {
    QRect rect; // of the canvas
    int durationMilliseconds = 0;
    QByteArray exact, rounded; // still WebP files; `rounded` only when lossy
};

struct MemoryWriterClear {
    void operator()(WebPMemoryWriter* w) const { WebPMemoryWriterClear(w); }
};
struct MuxDelete {
    void operator()(WebPMux* m) const { WebPMuxDelete(m); }
};
struct DecodedFree {
    void operator()(uint8_t* p) const { WebPFree(p); }
};

// Two pixels show alike when they are the same or both fully transparent:
// near-lossless coding clears the colour of the transparent pixels it is
// given, and that colour is never shown.
bool ShownAlike(QRgb a, QRgb b) {
    return a == b || (qAlpha(a) == 0 && qAlpha(b) == 0);
}

// The smallest rectangle outside which `now` shows as `before`, widened to
// the even offsets a WebP frame is placed at; empty when they show alike.
QRect DifferingRect(const QImage& before, const QImage& now) {
    const int width = now.width();
    int left = width, right = -1, top = -1, bottom = -1;
    for (int y = 0; y < now.height(); ++y) {
        const auto* b = reinterpret_cast<const QRgb*>(before.constScanLine(y));
        const auto* n = reinterpret_cast<const QRgb*>(now.constScanLine(y));
        int first = 0;
        while (first < width && ShownAlike(b[first], n[first]))
            ++first;
        if (first == width) continue;
        int last = width - 1;
        while (ShownAlike(b[last], n[last]))
            --last;
        left = std::min(left, first);
        right = std::max(right, last);
        if (top < 0) top = y;
        bottom = y;
    }
    if (top < 0) return {};
    return QRect(QPoint(left & ~1, top & ~1), QPoint(right, bottom));
}

// The `rect` of `source` (detached first, as libwebp may change what it is
// given) as a still WebP file coded with `config`.
Result<QByteArray> EncodeStill(QImage& source, const QRect& rect, const WebPConfig& config) {
    WebPPicture whole, part;
    if (!WebPPictureInit(&whole) || !WebPPictureInit(&part))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    ViewWebpPicture(whole, source);
    if (!WebPPictureView(&whole, rect.x(), rect.y(), rect.width(), rect.height(), &part))
        return Error{WebpEncoderFailedMessage(QStringLiteral("bad frame rectangle"))};
    std::unique_ptr<WebPPicture, WebpPictureFree> owned(&part); // what libwebp adds to it
    WebPMemoryWriter writer;
    WebPMemoryWriterInit(&writer);
    std::unique_ptr<WebPMemoryWriter, MemoryWriterClear> ownedWriter(&writer);
    part.writer = WebPMemoryWrite;
    part.custom_ptr = &writer;
    if (!WebPEncode(&config, &part)) return Error{WebpEncodeErrorMessage(part.error_code)};
    return QByteArray(reinterpret_cast<const char*>(writer.mem), qsizetype(writer.size));
}

// The still, decoded by libwebp, shows the `rect` of `source` within
// kLossyWebpLargestError: as the frame replaces that rectangle of the
// canvas, this is what a viewer shows there.
bool CloseEnough(const QImage& source, const QRect& rect, const QByteArray& still) {
    int width = 0, height = 0;
    std::unique_ptr<uint8_t, DecodedFree> rgba(
        WebPDecodeRGBA(reinterpret_cast<const uint8_t*>(still.constData()), size_t(still.size()),
                       &width, &height));
    if (!rgba || width != rect.width() || height != rect.height()) return false;
    const QImage part(source.constScanLine(rect.y()) + qsizetype(rect.x()) * 4, rect.width(),
                      rect.height(), source.bytesPerLine(), source.format());
    return LargestChannelError(part, rgba.get(), width * 4) <= kLossyWebpLargestError;
}

QString MuxError(WebPMuxError error) {
    return WebpEncoderFailedMessage(error == WEBP_MUX_MEMORY_ERROR
                                        ? QStringLiteral("out of memory")
                                        : QStringLiteral("mux error %1").arg(int(error)));
}

// The animation of the coded frames (their rounded stills when `rounded`):
// each replaces its rectangle of the canvas, and the animation repeats for
// ever over the same background as the animation encoder's files.
Result<QByteArray> Assemble(const std::vector<CodedFrame>& frames, QSize canvas, bool rounded) {
    std::unique_ptr<WebPMux, MuxDelete> mux(WebPMuxNew());
    if (!mux) return Error{MuxError(WEBP_MUX_MEMORY_ERROR)};
    WebPMuxError error = WebPMuxSetCanvasSize(mux.get(), canvas.width(), canvas.height());
    for (size_t i = 0; i < frames.size() && error == WEBP_MUX_OK; ++i) {
        const CodedFrame& f = frames[i];
        const QByteArray& still = rounded ? f.rounded : f.exact;
        WebPMuxFrameInfo info{};
        info.bitstream.bytes = reinterpret_cast<const uint8_t*>(still.constData());
        info.bitstream.size = size_t(still.size());
        info.x_offset = f.rect.x();
        info.y_offset = f.rect.y();
        info.duration = f.durationMilliseconds;
        info.id = WEBP_CHUNK_ANMF;
        info.dispose_method = WEBP_MUX_DISPOSE_NONE;
        info.blend_method = WEBP_MUX_NO_BLEND;
        error = WebPMuxPushFrame(mux.get(), &info, 0); // `frames` outlives the mux
    }
    WebPMuxAnimParams params;
    params.bgcolor = 0xFFFFFFFF;
    params.loop_count = 0; // for ever
    if (error == WEBP_MUX_OK) error = WebPMuxSetAnimationParams(mux.get(), &params);
    WebPData data;
    WebPDataInit(&data);
    if (error == WEBP_MUX_OK) error = WebPMuxAssemble(mux.get(), &data);
    if (error != WEBP_MUX_OK) return Error{MuxError(error)};
    QByteArray out(reinterpret_cast<const char*>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    return out;
}

} // namespace

bool CodedAsStills(QSize frame) {
    return qint64(frame.width()) * frame.height() > kLargestEncoderFramePixels;
}

Result<QByteArray> EncodeAnimatedWebpAsStills(WebpFrame first, size_t count,
                                              const std::function<WebpFrame(size_t)>& frameAt,
                                              bool transparency, bool lossy) {
    StillConfigs lean, full;
    if (!MakeStillConfigs(lean, kLeanStillEffort) || !MakeStillConfigs(full, kStillEffort))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};

    std::vector<CodedFrame> coded;
    QImage before; // the frame before, as given
    QSize canvas;
    bool roundedClose = lossy;
    int timestamp = 0;
    for (size_t i = 0; i < count; ++i) {
        WebpFrame frame = i == 0 ? std::move(first) : frameAt(i);
        auto source = AnimatedWebpSource(frame, transparency, canvas);
        if (!source) return Error{source.message()};
        frame.image = QImage(); // the source is then the pixels' one holder
        const int duration = std::clamp(frame.durationMilliseconds, 1, kMaxFrameDuration);
        if (timestamp > INT_MAX - duration)
            return Error{WebpEncoderFailedMessage(QStringLiteral("animation too long"))};
        timestamp += duration;

        QRect rect;
        if (i == 0) {
            canvas = source->size();
            rect = QRect(QPoint(0, 0), canvas);
        } else {
            rect = DifferingRect(before, *source);
            if (rect.isEmpty() &&
                coded.back().durationMilliseconds <= kMaxFrameDuration - duration) {
                coded.back().durationMilliseconds += duration;
                continue;
            }
            if (rect.isEmpty()) rect = QRect(0, 0, 1, 1); // a frame of its own all the same
        }
        before = QImage();
        // The frames and the coder's buffers before were large blocks within
        // the heap: given back, the next coder's peak is not laid over them.
        malloc_trim(0);
        CodedFrame f{rect, duration, {}, {}};
        const StillConfigs& configs = count - i > 2 ? lean : full;
        auto exact = EncodeStill(*source, rect, configs.exact);
        if (!exact) return Error{exact.message()};
        f.exact = std::move(*exact);
        if (roundedClose) {
            auto rounded = EncodeStill(*source, rect, configs.rounded);
            if (!rounded) return Error{rounded.message()};
            roundedClose = CloseEnough(*source, rect, *rounded);
            if (roundedClose) f.rounded = std::move(*rounded);
        }
        coded.push_back(std::move(f));
        before = std::move(*source);
    }
    before = QImage();

    auto exact = Assemble(coded, canvas, false);
    if (!exact || !roundedClose) return exact;
    auto rounded = Assemble(coded, canvas, true);
    if (!rounded) return rounded;
    return rounded->size() < exact->size() ? rounded : exact;
}

} // namespace plk
