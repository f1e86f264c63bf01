#include "animated_webp_writer.h"

#include "animated_gif_writer.h" // NoFramesMessage
#include "animated_webp_stills.h"
#include "image_writer.h"
#include "rgb_source.h"

#include <webp/demux.h>
#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace plk {
namespace {

// WebP stores each side in 14 bits and a frame's duration in 24.
constexpr int kMaxWebpSide = WEBP_MAX_DIMENSION;
// 16777215 milliseconds, a little over four and a half hours.
constexpr int kMaxFrameDuration = (1 << 24) - 1;

// The lossless coder's effort: a middle level, buttons compress well enough
// without the slow exhaustive search of the highest levels.
constexpr int kEffort = 4;

struct EncoderDeleter {
    void operator()(WebPAnimEncoder* e) const { WebPAnimEncoderDelete(e); }
};
using EncoderPtr = std::unique_ptr<WebPAnimEncoder, EncoderDeleter>;

struct DecoderDeleter {
    void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};

using FrameSource = std::function<WebpFrame(size_t)>;

// The reason text belongs to the encoder, so this must run while the encoder is alive and before
// its next call; the returned message holds its own copy.
QString EncoderError(WebPAnimEncoder* encoder) {
    const char* reason = WebPAnimEncoderGetError(encoder);
    return WebpEncoderFailedMessage(reason && *reason ? QString::fromUtf8(reason)
                                                      : QStringLiteral("unknown error"));
}

// The animation through the encoder with `config` for every frame, each
// frame made, handed over and let go before the next.
Result<QByteArray> EncodeFrames(WebpFrame first, size_t count, const FrameSource& frameAt,
                                bool transparency, const WebPConfig& config) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    options.anim_params.loop_count = 0; // for ever
    options.anim_params.bgcolor = 0xFFFFFFFF;
    options.allow_mixed = 0; // every frame coded alike
    EncoderPtr encoder;
    QSize size;

    int timestamp = 0;
    for (size_t i = 0; i < count; ++i) {
        WebpFrame frame = i == 0 ? std::move(first) : frameAt(i);
        auto source = AnimatedWebpSource(frame, transparency, size);
        if (!source) return Error{source.message()};
        if (i == 0) {
            size = source->size();
            encoder.reset(WebPAnimEncoderNew(size.width(), size.height(), &options));
            if (!encoder) return Error{WebpEncoderFailedMessage(QStringLiteral("out of memory"))};
        }
        WebPPicture picture;
        if (!WebPPictureInit(&picture))
            return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
        // The encoder copies the frame into a canvas of its own: it is given
        // the source's pixels as they are, with no copy of ours in between
        // (a frame at 3x the largest size is 29 MB).
        std::unique_ptr<WebPPicture, WebpPictureFree> owned(&picture); // what libwebp adds to it
        frame.image = QImage(); // the source is then the pixels' one holder
        ViewWebpPicture(picture, *source);
        const bool added = WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config);
        *source = QImage();
        if (!added) return Error{EncoderError(encoder.get())};
        const int duration = std::clamp(frame.durationMilliseconds, 1, kMaxFrameDuration);
        if (timestamp > INT_MAX - duration)
            return Error{WebpEncoderFailedMessage(QStringLiteral("animation too long"))};
        timestamp += duration;
    }
    // The end time gives the last frame its duration.
    if (!WebPAnimEncoderAdd(encoder.get(), nullptr, timestamp, nullptr))
        return Error{EncoderError(encoder.get())};

    WebPData data;
    WebPDataInit(&data);
    if (!WebPAnimEncoderAssemble(encoder.get(), &data)) return Error{EncoderError(encoder.get())};
    QByteArray out(reinterpret_cast<const char*>(data.bytes), qsizetype(data.size));
    WebPDataClear(&data);
    return out;
}

// Every frame of the animation, decoded by libwebp as a viewer shows it,
// is within kLossyWebpLargestError of its picture (made again, one at a
// time). The encoder folds equal frames together, so each picture is found
// by the time it starts.
bool CloseEnough(size_t count, const FrameSource& frameAt, bool transparency,
                 const QByteArray& webp) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return false;
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPData data{reinterpret_cast<const uint8_t*>(webp.constData()), size_t(webp.size())};
    std::unique_ptr<WebPAnimDecoder, DecoderDeleter> decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder) return false;
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info)) return false;
    const QSize canvas(int(info.canvas_width), int(info.canvas_height));
    size_t next = 0; // the first picture not yet compared
    int starts = 0;  // when picture `next` starts
    while (next < count && WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t* rgba = nullptr;
        int ends = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &ends)) return false;
        for (; next < count && starts < ends; ++next) {
            const WebpFrame frame = frameAt(next);
            const auto source = AnimatedWebpSource(frame, transparency, canvas);
            if (!source ||
                LargestChannelError(*source, rgba, source->width() * 4) > kLossyWebpLargestError)
                return false;
            starts += std::clamp(frame.durationMilliseconds, 1, kMaxFrameDuration);
        }
    }
    return next == count;
}

} // namespace

Result<QImage> AnimatedWebpSource(const WebpFrame& frame, bool transparency, QSize first) {
    auto source = transparency ? ArgbSourceImage(frame.image) : RgbSourceImage(frame.image);
    if (!source) return Error{source.message()};
    if (source->width() > kMaxWebpSide || source->height() > kMaxWebpSide)
        return Error{ImageTooLargeMessage(QStringLiteral("WebP"))};
    if (first.isValid() && source->size() != first) return Error{FrameSizesDifferMessage()};
    return source;
}

QString FrameSizesDifferMessage() {
    return QStringLiteral("The frames of an animation must all have the same size");
}

Result<QByteArray> EncodeAnimatedWebp(const std::vector<WebpFrame>& frames, bool transparency,
                                      bool lossy) {
    if (frames.empty()) return Error{NoFramesMessage()};
    // Every frame is checked before any is encoded.
    for (const WebpFrame& f : frames) {
        if (f.image.isNull()) return Error{RgbSourceImage(f.image).message()};
        if (f.image.width() > kMaxWebpSide || f.image.height() > kMaxWebpSide)
            return Error{ImageTooLargeMessage(QStringLiteral("WebP"))};
        if (f.image.size() != frames.front().image.size()) return Error{FrameSizesDifferMessage()};
    }
    return EncodeAnimatedWebp(
        frames.size(), [&](size_t i) { return frames[i]; }, transparency, lossy);
}

Result<QByteArray> EncodeAnimatedWebp(size_t count, const std::function<WebpFrame(size_t)>& frameAt,
                                      bool transparency, bool lossy) {
    if (count == 0) return Error{NoFramesMessage()};
    WebpFrame first = frameAt(0);
    if (CodedAsStills(first.image.size()))
        return EncodeAnimatedWebpAsStills(std::move(first), count, frameAt, transparency, lossy);
    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kEffort))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    config.exact = 1;
    auto exact = EncodeFrames(std::move(first), count, frameAt, transparency, config);
    if (!lossy || !exact) return exact;

    // As for a still WebP: the rounded animation only when it is smaller and
    // shows every frame closely enough. (Not exact: libwebp rounds nothing
    // when asked to keep the colours of transparent pixels.) The frames are
    // made again for it rather than kept: memory stays that of one frame.
    if (!LossyWebpConfig(config, kEffort))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    auto rounded = EncodeFrames(frameAt(0), count, frameAt, transparency, config);
    if (!rounded) return rounded;
    if (rounded->size() < exact->size() && CloseEnough(count, frameAt, transparency, *rounded))
        return rounded;
    return exact;
}

bool AnimatedWebpAsksFramesAgain(QSize frame, bool lossy) {
    return lossy && !CodedAsStills(frame);
}

Status SaveAnimatedWebp(const QString& fileName, const std::vector<WebpFrame>& frames) {
    // Relies on the default arguments: no transparency, lossless.
    const auto bytes = EncodeAnimatedWebp(frames);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

} // namespace plk
