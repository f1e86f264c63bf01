#include "animated_export.h"

#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_writer.h"

#include <vector>

namespace plk {
namespace {

// Calls add(display image, delay in hundredths) for each checked state, in
// frame order: Default, Mouse Over, Mouse Down.
template <class Add>
void ForEachFrame(const TDisplayImages& images, const AnimationChoice& choice, Add add) {
    for (int state : {bstDefault, bstOver, bstDown}) {
        const AnimationFrameChoice& f = choice.ForState(state);
        if (f.Checked) add(images.ForState(state), FrameDelayCentiseconds(f.Seconds));
    }
}

Result<QByteArray> EncodeGifFrames(const TDisplayImages& images, const AnimationChoice& choice) {
    std::vector<GifFrame> frames;
    ForEachFrame(images, choice,
                 [&](const TBitmap& b, int delay) { frames.push_back(MakeGifFrame(b, delay)); });
    return EncodeAnimatedGif(frames);
}

Result<QByteArray> EncodeWebpFrames(const TDisplayImages& images, const AnimationChoice& choice) {
    std::vector<WebpFrame> frames;
    // The same time as the GIF's delay, in the milliseconds WebP counts.
    ForEachFrame(images, choice, [&](const TBitmap& b, int delay) {
        frames.push_back({b.Image(), delay * 10});
    });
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
