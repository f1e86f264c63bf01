#pragma once
// High-density buttons: a layout with every length multiplied by a whole
// factor, so that drawing it gives the button at that many times its size,
// drawn sharp at the larger size rather than enlarged after drawing.
#include "composer.h"
#include "model/button_layout.h"
#include "transparent_corners.h"

#include <array>
#include <optional>

namespace plk {

inline constexpr int kMinScale = 1;
inline constexpr int kMaxScale = 3;

// "Scale %1 is not 1, 2 or 3." when `scale` is outside 1..3.
Status CheckScale(int scale);

// `layout` with its lengths multiplied by `scale`: Width, Height,
// RoundedValue, ShadowOffset, OutlineWidth, ImageX, ImageY, the text
// positions, and of each text line FontSize (points), CharacterMargin,
// BorderHeight and Altitude. Colours, styles, angles, the shadow darkness,
// texts and file names stay. The fields are 32-bit: a product beyond their
// range stops at the nearest end of it (only absurd records get there; the
// composer then refuses the size as it would at 1x).
TButtonLayout ScaleLayout(const TButtonLayout& layout, int scale);
TLayoutSet ScaleLayoutSet(const TLayoutSet& layouts, int scale);
TSharedShape ScaleSharedShape(const TSharedShape& shape, int scale);

// `picture` with each pixel repeated scale x scale times. Repeating keeps
// every colour as it is, so the picture's transparent colour still marks
// exactly the pixels left out, with no blended fringe around them.
TBitmap ScalePicture(const TBitmap& picture, int scale);

// The pictures of the three states scaled alike.
struct TScaledPictures {
    std::array<std::optional<TBitmap>, 3> Pictures; // Default, Mouse Over, Mouse Down
    TButtonPictures Pointers() const;
};
TScaledPictures ScalePictures(const TButtonPictures& pictures, int scale);

// The largest side a composer must accept to draw buttons at `scale`.
inline int MaxScaledSide(int scale) {
    return ranges::ButtonSize.Max * scale;
}

// While it lives, `composer` draws buttons at `scale`: it accepts their
// larger size and repeats text texture pixels alike. The composer's own
// settings come back afterwards.
class ScaledDrawing {
public:
    ScaledDrawing(ButtonComposer& composer, int scale);
    ~ScaledDrawing();
    ScaledDrawing(const ScaledDrawing&) = delete;
    ScaledDrawing& operator=(const ScaledDrawing&) = delete;

private:
    ButtonComposer& composer_;
    const int maxSide_;
    const int textureScale_;
};

} // namespace plk

namespace plk {

// RenderAll (composer.h) of `layouts` and `shape` scaled by `scale`, with
// the pictures and text textures scaled alike: the three buttons at that
// many times their size. At scale 1 it is RenderAll itself; like it, it
// stops after `lastState`.
Status RenderAllScaled(ButtonComposer& composer, const TLayoutSet& layouts,
                       const TSharedShape& shape, const TButtonPictures& pictures, int scale,
                       TDisplayImages& images, int lastState = bstDown);

// The corners of buttons drawn by RenderAllScaled up to `lastState`: the
// layouts and shape at that scale, and the same buttons drawn again by
// `composer` in the same way over the contrast keys. A state that cannot be
// drawn again keeps the rule of one drawing (transparent_corners.h).
TCornerSource ScaledCornerSource(ButtonComposer& composer, const TLayoutSet& layouts,
                                 const TSharedShape& shape, const TButtonPictures& pictures,
                                 int scale, int lastState = bstDown);

// The same for a caller that needs only the finished buttons of the states
// `wanted` marks (Default first): each is made as soon as its state is drawn
// again, and its display image in `images` let go, so that no more than one
// drawing over the contrast keys is held at a time, at the cost of drawing
// the states before it again for each.
TCornerSource FinishedCornerSource(ButtonComposer& composer, TDisplayImages& images,
                                   const TLayoutSet& layouts, const TSharedShape& shape,
                                   const TButtonPictures& pictures, int scale,
                                   const std::array<bool, 3>& wanted);

} // namespace plk
