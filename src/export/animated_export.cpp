#include "animated_export.h"

#include "platform/imaging/animated_gif_writer.h"
#include "platform/imaging/animated_webp_writer.h"
#include "platform/imaging/image_writer.h"

#include <vector>

namespace plk {
namespace {

// The frames, made one at a time as the encoder asks for them, in frame
// order: Default, Mouse Over, Mouse Down, the checked states only. A frame
// is the display image, with its transparent corners when `corners` is
// given. With `givenUp`, a display image is let go once its frame is made:
// at three times the largest size each is 29 MB.
class Frames {
public:
    Frames(const TDisplayImages& images, const AnimationChoice& choice,
           const TCornerSource* corners, TDisplayImages* givenUp,
           TCornerSource* cornersGivenUp = nullptr)
        : images_(images), choice_(choice), corners_(corners), givenUp_(givenUp),
          cornersGivenUp_(cornersGivenUp) {
        for (int state : {bstDefault, bstOver, bstDown})
            if (choice.ForState(state).Checked) states_.push_back(state);
    }
    size_t Count() const { return states_.size(); }
    // The picture of frame i and its delay in hundredths.
    std::pair<QImage, int> At(size_t i) const {
        const int state = states_[i];
        QImage picture =
            corners_ ? corners_->ButtonOf(images_, state) : images_.ForState(state).Image();
        if (givenUp_) givenUp_->ForState(state) = TBitmap(); // the frame holds what it needs
        if (cornersGivenUp_) {
            cornersGivenUp_->OverContrast.ForState(state) = TBitmap();
            cornersGivenUp_->Finished[size_t(state - bstDefault)] = QImage();
        }
        return {std::move(picture), FrameDelayCentiseconds(choice_.ForState(state).Seconds)};
    }
    // What frame i's partly transparent pixels go over in a GIF.
    QRgb MatteOf(size_t i) const {
        return corners_ ? corners_->MatteOf(states_[i]) : ImageWriteOptions().Matte;
    }

private:
    const TDisplayImages& images_;
    const AnimationChoice& choice_;
    const TCornerSource* corners_;
    TDisplayImages* givenUp_;
    TCornerSource* cornersGivenUp_;
    std::vector<int> states_;
};

// The size of the frames: that of the first checked state's image, or of
// its finished button.
QSize FrameSize(const TDisplayImages& images, const AnimationChoice& choice,
                const TCornerSource* corners) {
    for (int state : {bstDefault, bstOver, bstDown}) {
        if (!choice.ForState(state).Checked) continue;
        if (corners && !corners->Finished[size_t(state - bstDefault)].isNull())
            return corners->Finished[size_t(state - bstDefault)].size();
        return images.ForState(state).Image().size();
    }
    return {};
}

Result<QByteArray> EncodeGifFrames(const Frames& frames, bool transparency) {
    return EncodeAnimatedGif(
        frames.Count(),
        [&](size_t i) {
            auto [picture, delay] = frames.At(i);
            return GifFrame{std::move(picture), delay, GiflibLzwCompress, frames.MatteOf(i)};
        },
        transparency);
}

Result<QByteArray> EncodeWebpFrames(const Frames& frames, bool transparency, bool lossy) {
    return EncodeAnimatedWebp(
        frames.Count(),
        [&](size_t i) {
            auto [picture, delay] = frames.At(i);
            // The same time as the GIF's delay, in the milliseconds WebP counts.
            return WebpFrame{std::move(picture), delay * 10};
        },
        transparency, lossy);
}

Result<QByteArray> Encode(const Frames& frames, const AnimationChoice& choice,
                          AnimationFormat format, bool transparency, bool webpLossy) {
    const Status checked = CheckAnimationChoice(choice);
    if (!checked) return Error{checked.message()};
    return format == AnimationFormat::WebP ? EncodeWebpFrames(frames, transparency, webpLossy)
                                           : EncodeGifFrames(frames, transparency);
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
    return Encode(Frames(images, choice, corners, nullptr), choice, format, corners != nullptr,
                  webpLossy);
}

Status ExportAnimatedButtons(const QString& fileName, const TDisplayImages& images,
                             const AnimationChoice& choice, AnimationFormat format,
                             const TCornerSource* corners, bool webpLossy) {
    const auto bytes = EncodeAnimatedButtons(images, choice, format, corners, webpLossy);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

Status ExportAnimatedButtons(const QString& fileName, TDisplayImages&& images,
                             const AnimationChoice& choice, AnimationFormat format,
                             TCornerSource* corners, bool webpLossy) {
    TDisplayImages held = std::move(images);
    // Lossy WebP of smaller frames asks for each frame again (the rounded
    // encoding and its check): the images stay until the end then.
    const bool askedAgain =
        format == AnimationFormat::WebP &&
        AnimatedWebpAsksFramesAgain(FrameSize(held, choice, corners), webpLossy);
    const auto bytes = Encode(
        Frames(held, choice, corners, askedAgain ? nullptr : &held, askedAgain ? nullptr : corners),
        choice, format, corners != nullptr, webpLossy);
    if (!bytes) return bytes.status();
    return WriteImageFile(fileName, *bytes);
}

} // namespace plk
