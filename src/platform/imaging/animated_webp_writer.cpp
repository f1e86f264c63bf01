#include "animated_webp_writer.h"

#include "animated_gif_writer.h" // NoFramesMessage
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

namespace {

// The lossless coder's effort: a middle level, buttons compress well enough
// without the slow exhaustive search of the highest levels.
constexpr int kEffort = 4;

struct DecoderDeleter {
    void operator()(WebPAnimDecoder* d) const { WebPAnimDecoderDelete(d); }
};

// The animation through the encoder with `config` for every frame.
Result<QByteArray> EncodeFrames(const std::vector<QImage>& sources, const std::vector<WebpFrame>& frames,
                                const WebPConfig& config) {
    WebPAnimEncoderOptions options;
    if (!WebPAnimEncoderOptionsInit(&options))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    options.anim_params.loop_count = 0; // for ever
    options.anim_params.bgcolor = 0xFFFFFFFF;
    options.allow_mixed = 0; // every frame coded alike
    EncoderPtr encoder(WebPAnimEncoderNew(sources.front().width(), sources.front().height(), &options));
    if (!encoder) return Error{WebpEncoderFailedMessage(QStringLiteral("out of memory"))};

    int timestamp = 0;
    for (size_t i = 0; i < frames.size(); ++i) {
        WebPPicture picture;
        if (!WebPPictureInit(&picture))
            return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
        std::unique_ptr<WebPPicture, WebpPictureFree> owned(&picture);
        if (!FillWebpPicture(picture, sources[i]))
            return Error{WebpEncoderFailedMessage(QStringLiteral("out of memory"))};
        if (!WebPAnimEncoderAdd(encoder.get(), &picture, timestamp, &config))
            return Error{EncoderError(encoder.get())};
        const int duration = std::clamp(frames[i].durationMilliseconds, 1, kMaxFrameDuration);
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
// is within kLossyWebpLargestError of its picture. The encoder folds equal
// frames together, so each picture is found by the time it starts.
bool CloseEnough(const std::vector<QImage>& sources, const std::vector<WebpFrame>& frames,
                 const QByteArray& webp) {
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options)) return false;
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    WebPData data{reinterpret_cast<const uint8_t*>(webp.constData()), size_t(webp.size())};
    std::unique_ptr<WebPAnimDecoder, DecoderDeleter> decoder(WebPAnimDecoderNew(&data, &options));
    if (!decoder) return false;
    WebPAnimInfo info;
    if (!WebPAnimDecoderGetInfo(decoder.get(), &info) || int(info.canvas_width) != sources.front().width() ||
        int(info.canvas_height) != sources.front().height())
        return false;
    size_t next = 0;   // the first picture not yet compared
    int starts = 0;    // when picture `next` starts
    while (next < frames.size() && WebPAnimDecoderHasMoreFrames(decoder.get())) {
        uint8_t* rgba = nullptr;
        int ends = 0;
        if (!WebPAnimDecoderGetNext(decoder.get(), &rgba, &ends)) return false;
        for (; next < frames.size() && starts < ends; ++next) {
            if (LargestChannelError(sources[next], rgba, sources[next].width() * 4) > kLossyWebpLargestError)
                return false;
            starts += std::clamp(frames[next].durationMilliseconds, 1, kMaxFrameDuration);
        }
    }
    return next == frames.size();
}

} // namespace

Result<QByteArray> EncodeAnimatedWebp(const std::vector<WebpFrame>& frames, bool transparency,
                                      bool lossy) {
    if (frames.empty()) return Error{NoFramesMessage()};
    std::vector<QImage> sources;
    sources.reserve(frames.size());
    for (const WebpFrame& f : frames) {
        auto src = transparency ? ArgbSourceImage(f.image) : RgbSourceImage(f.image);
        if (!src) return Error{src.message()};
        if (src->width() > kMaxWebpSide || src->height() > kMaxWebpSide)
            return Error{ImageTooLargeMessage(QStringLiteral("WebP"))};
        if (src->size() != frames.front().image.size()) return Error{FrameSizesDifferMessage()};
        sources.push_back(std::move(*src));
    }

    WebPConfig config;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kEffort))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    config.exact = 1;
    auto exact = EncodeFrames(sources, frames, config);
    if (!lossy || !exact) return exact;

    // As for a still WebP: the rounded animation only when it is smaller and
    // shows every frame closely enough. (Not exact: libwebp rounds nothing
    // when asked to keep the colours of transparent pixels.)
    if (!LossyWebpConfig(config, kEffort))
        return Error{WebpEncoderFailedMessage(QStringLiteral("version mismatch"))};
    auto rounded = EncodeFrames(sources, frames, config);
    if (!rounded) return rounded;
    if (rounded->size() < exact->size() && CloseEnough(sources, frames, *rounded)) return rounded;
    return exact;
}

Status SaveAnimatedWebp(const QString& fileName, const std::vector<WebpFrame>& frames) {
    const auto bytes = EncodeAnimatedWebp(frames);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

} // namespace plk
