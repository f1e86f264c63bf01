#include "animated_webp_writer.h"

#include "animated_gif_writer.h" // NoFramesMessage
#include "image_writer.h"
#include "rgb_source.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace plk {
namespace {

// WebP stores each side in 14 bits and a frame's duration in 24.
constexpr int kMaxWebpSide = WEBP_MAX_DIMENSION;
constexpr int kMaxFrameDuration = (1 << 24) - 1;

struct EncoderDeleter {
    void operator()(WebPAnimEncoder* e) const { WebPAnimEncoderDelete(e); }
};
using EncoderPtr = std::unique_ptr<WebPAnimEncoder, EncoderDeleter>;

QString EncoderError(WebPAnimEncoder* encoder) {
    const char* reason = WebPAnimEncoderGetError(encoder);
    return WebpEncoderFailedMessage(reason && *reason ? QString::fromUtf8(reason)
                                                      : QStringLiteral("unknown error"));
}

} // namespace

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
    int width = 0, height = 0;

    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    options.anim_params.loop_count = 0; // for ever
    options.anim_params.bgcolor = 0xFFFFFFFF;
    options.allow_mixed = 0; // every frame lossless, or every frame lossy
    EncoderPtr encoder;

    WebPConfig config;
    if (!(lossy ? LossyWebpConfig(config) : WebPConfigInit(&config)))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    if (!lossy) {
        // A middle effort level: buttons compress well enough without the
        // slow exhaustive search of the highest levels.
        WebPConfigLosslessPreset(&config, 4);
        config.exact = 1;
    }

    int timestamp = 0;
    for (size_t i = 0; i < count; ++i) {
        WebpFrame frame = frameAt(i);
        auto source = transparency ? ArgbSourceImage(frame.image) : RgbSourceImage(frame.image);
        if (!source) return Error{source.message()};
        if (source->width() > kMaxWebpSide || source->height() > kMaxWebpSide)
            return Error{ImageTooLargeMessage(QStringLiteral("WebP"))};
        if (i == 0) {
            width = source->width();
            height = source->height();
            encoder.reset(WebPAnimEncoderNew(width, height, &options));
            if (!encoder) return Error{WebpEncoderFailedMessage(QStringLiteral("out of memory"))};
        } else if (source->width() != width || source->height() != height) {
            return Error{FrameSizesDifferMessage()};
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

Status SaveAnimatedWebp(const QString& fileName, const std::vector<WebpFrame>& frames) {
    const auto bytes = EncodeAnimatedWebp(frames);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

} // namespace plk
