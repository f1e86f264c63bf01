#include "animated_export.h"

#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_writer.h"

#include <vector>

namespace plk {
namespace {

constexpr int kFrameOrder[] = {bstDefault, bstOver, bstDown};

Result<QByteArray> EncodeGifFrames(const TDisplayImages& images, const AnimationChoice& choice) {
    std::vector<GifFrame> frames;
    for (int state : kFrameOrder) {
        const AnimationFrameChoice& f = choice.ForState(state);
        if (f.Checked)
            frames.push_back(
                MakeGifFrame(images.ForState(state), FrameDelayCentiseconds(f.Seconds)));
    }
    return EncodeAnimatedGif(frames);
}

Result<QByteArray> EncodeWebpFrames(const TDisplayImages& images, const AnimationChoice& choice) {
    std::vector<WebpFrame> frames;
    for (int state : kFrameOrder) {
        const AnimationFrameChoice& f = choice.ForState(state);
        // The same time as the GIF's delay, in the milliseconds WebP counts.
        if (f.Checked)
            frames.push_back(
                {images.ForState(state).Image(), FrameDelayCentiseconds(f.Seconds) * 10});
    }
    return EncodeAnimatedWebp(frames);
}

} // namespace

int AnimationChoice::CheckedCount() const {
    int n = 0;
    for (const AnimationFrameChoice& f : Frames)
        n += f.Checked ? 1 : 0;
    return n;
}

QString TooFewFramesMessage() {
    return QStringLiteral("You need at least 2 buttons selected to create an animation.");
}

QString FrameSecondsOutOfRangeMessage() {
    return QStringLiteral("The delay of a frame must be %1 to %2 seconds")
        .arg(kMinFrameSeconds)
        .arg(kMaxFrameSeconds);
}

Status CheckAnimationChoice(const AnimationChoice& choice) {
    if (choice.CheckedCount() < kMinAnimationFrames) return Error{TooFewFramesMessage()};
    for (const AnimationFrameChoice& f : choice.Frames)
        if (f.Checked && (f.Seconds < kMinFrameSeconds || f.Seconds > kMaxFrameSeconds))
            return Error{FrameSecondsOutOfRangeMessage()};
    return Status::Ok();
}

Result<QByteArray> EncodeAnimatedButtons(const TDisplayImages& images,
                                         const AnimationChoice& choice, AnimationFormat format) {
    const Status checked = CheckAnimationChoice(choice);
    if (!checked) return Error{checked.message()};
    return format == AnimationFormat::WebP ? EncodeWebpFrames(images, choice)
                                           : EncodeGifFrames(images, choice);
}

Status ExportAnimatedButtons(const QString& fileName, const TDisplayImages& images,
                             const AnimationChoice& choice, AnimationFormat format) {
    const auto bytes = EncodeAnimatedButtons(images, choice, format);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

} // namespace plk
