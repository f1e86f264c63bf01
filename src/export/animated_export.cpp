/*
 * Turns the checked buttons of a display image set into one animated GIF or WebP, as bytes or as a
 * file. ExportAnimatedButtons gets its bytes from EncodeAnimatedButtons, which checks the choice
 * and then picks the encoder for the format. Both encoders gather their frames through
 * ForEachFrame, so order, pictures and delays agree between the formats. The file is not touched
 * until the encoding has succeeded.
 */
#include "animated_export.h"

#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_writer.h"

#include <vector>

namespace plk {
namespace {

// Calls add(frame picture, delay in hundredths) for each checked state, in
// frame order: Default, Mouse Over, Mouse Down. The picture is the display
// image, with its transparent corners when `corners` is given.
template <class Add>
void ForEachFrame(const TDisplayImages& images, const AnimationChoice& choice,
                  const TCornerSource* corners, Add add) {
    for (int state : {bstDefault, bstOver, bstDown}) {
        const AnimationFrameChoice& f = choice.ForState(state);
        // Skipped before a picture is asked for, so an unchecked state's image and seconds are not
        // read here.
        if (!f.Checked) continue;
        add(corners ? corners->ButtonOf(images, state) : images.ForState(state).Image(),
            FrameDelayCentiseconds(f.Seconds));
    }
}

Result<QByteArray> EncodeGifFrames(const TDisplayImages& images, const AnimationChoice& choice,
                                   const TCornerSource* corners) {
    std::vector<GifFrame> frames;
    ForEachFrame(images, choice, corners,
                 [&](const QImage& image, int delay) { frames.push_back({image, delay}); });
    // True tells the writer that the frames carry transparent corners; without corners its default
    // applies.
    return corners ? EncodeAnimatedGif(frames, true) : EncodeAnimatedGif(frames);
}

// A frame of 2 seconds arrives from ForEachFrame as 200 hundredths and is stored as 2000
// milliseconds.
Result<QByteArray> EncodeWebpFrames(const TDisplayImages& images, const AnimationChoice& choice,
                                    const TCornerSource* corners, bool lossy) {
    std::vector<WebpFrame> frames;
    // The same time as the GIF's delay, in the milliseconds WebP counts.
    ForEachFrame(images, choice, corners,
                 [&](const QImage& image, int delay) { frames.push_back({image, delay * 10}); });
    return EncodeAnimatedWebp(frames, corners != nullptr, lossy);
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

// The count is tested first, so a single checked frame with a bad delay gets the message about too
// few frames. An unchecked frame may hold any number: Default at 2, Mouse Over unchecked at 0 and
// Mouse Down at 15 pass.
Status CheckAnimationChoice(const AnimationChoice& choice) {
    if (choice.CheckedCount() < kMinAnimationFrames) return Error{TooFewFramesMessage()};
    for (const AnimationFrameChoice& f : choice.Frames)
        if (f.Checked && (f.Seconds < kMinFrameSeconds || f.Seconds > kMaxFrameSeconds))
            return Error{FrameSecondsOutOfRangeMessage()};
    return Status::Ok();
}

Result<QByteArray> EncodeAnimatedButtons(const TDisplayImages& images,
                                         const AnimationChoice& choice, AnimationFormat format,
                                         const TCornerSource* corners, bool webpLossy) {
    // Checked here and not in the export, so callers that want only the bytes meet the same
    // refusals, before any encoding work.
    const Status checked = CheckAnimationChoice(choice);
    if (!checked) return Error{checked.message()};
    return format == AnimationFormat::WebP ? EncodeWebpFrames(images, choice, corners, webpLossy)
                                           : EncodeGifFrames(images, choice, corners);
}

Status ExportAnimatedButtons(const QString& fileName, const TDisplayImages& images,
                             const AnimationChoice& choice, AnimationFormat format,
                             const TCornerSource* corners, bool webpLossy) {
    const auto bytes = EncodeAnimatedButtons(images, choice, format, corners, webpLossy);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

} // namespace plk
