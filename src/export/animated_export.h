#pragma once
// Export Animated: two or three of the finished buttons, in the order
// Default, Mouse Over, Mouse Down, each shown for its own number of seconds,
// as one animation that repeats for ever. The frames are the display images
// as they stand; nothing is redrawn. The editor's dialog and plakorin-cli
// both end here, so the same layout gives the same file.
#include "platform/result.h"
#include "render/composer.h"
#include "render/transparent_corners.h"

#include <QByteArray>
#include <QString>
#include <array>

namespace plk {

enum class AnimationFormat {
    Gif,  // GIF89a: each frame reduced to at most 256 colours
    WebP, // animated WebP: lossless
};

inline constexpr int kMinFrameSeconds = 1;
inline constexpr int kMaxFrameSeconds = 15;
inline constexpr int kDefaultFrameSeconds = 2;
inline constexpr int kMinAnimationFrames = 2;

// One row of the frame table: whether the state takes part and how long it
// is shown.
struct AnimationFrameChoice {
    bool Checked = true;
    int Seconds = kDefaultFrameSeconds;
};

// The frame table, in frame order: Default, Mouse Over, Mouse Down.
struct AnimationChoice {
    std::array<AnimationFrameChoice, 3> Frames{};

    AnimationFrameChoice& ForState(int state) { return Frames[size_t(FrameIndex(state))]; }
    const AnimationFrameChoice& ForState(int state) const {
        return Frames[size_t(FrameIndex(state))];
    }
    int CheckedCount() const;
    // A state other than Default and Mouse Over is Mouse Down.
    static int FrameIndex(int state) { return state == bstDefault ? 0 : state == bstOver ? 1 : 2; }
};

// "You need at least 2 buttons selected to create an animation."
QString TooFewFramesMessage();
// "The delay of a frame must be %1 to %2 seconds".
QString FrameSecondsOutOfRangeMessage();

// Checks the choice: at least two frames, each checked frame's seconds in
// 1..15.
Status CheckAnimationChoice(const AnimationChoice& choice);

// The delay written for a frame shown `seconds` seconds, in hundredths.
inline int FrameDelayCentiseconds(int seconds) {
    return seconds * 100;
}

// The file's bytes. With `corners`, every frame has transparent corners
// (transparent_corners.h): a GIF marks them with a transparent index and
// clears each frame before the next, a WebP keeps them in its alpha channel.
// `webpLossy`: a WebP's frames near-lossless where that is smaller
// (EncodeAnimatedWebp; a GIF ignores it).
Result<QByteArray> EncodeAnimatedButtons(const TDisplayImages& images,
                                         const AnimationChoice& choice, AnimationFormat format,
                                         const TCornerSource* corners = nullptr,
                                         bool webpLossy = false);

// Writes the animation to `fileName` in `format` whatever the name's
// extension, through a temporary file renamed into place: a failed write
// leaves any older file of that name as it was. A file that cannot be
// created gives "Cannot create file %s".
Status ExportAnimatedButtons(const QString& fileName, const TDisplayImages& images,
                             const AnimationChoice& choice, AnimationFormat format,
                             const TCornerSource* corners = nullptr, bool webpLossy = false);
// The same, giving up the display images, and the drawings of `corners`, as
// their frames are encoded, for a caller that has no more use for them: the
// same bytes in less memory.
Status ExportAnimatedButtons(const QString& fileName, TDisplayImages&& images,
                             const AnimationChoice& choice, AnimationFormat format,
                             TCornerSource* corners = nullptr, bool webpLossy = false);

} // namespace plk
