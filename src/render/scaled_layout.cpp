/*
 * Turns a button's layouts, shape and pictures into copies with larger lengths, then has the
 * composer draw from those copies so that edges and text are made at the final size.
 * RenderAllScaled is the main path: it checks the factor, raises the composer's limits for the
 * length of one drawing and puts them back afterwards. The two corner source functions run after a
 * first drawing and repeat it over the contrast keys, either for the states together or one by one
 * to hold less memory. They share the caller's composer, so each setting changed on it is saved
 * first and restored.
 */
#include "scaled_layout.h"

#include "platform/recycled_image.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace plk {

namespace {

// Multiplies in 64 bits so that the product cannot overflow before it is clamped: 1500000000 at
// scale 2 gives 3000000000, which is stored as 2147483647. Negative offsets stop at the lower end
// in the same way.
int32_t Times(int32_t value, int scale) {
    const int64_t product = int64_t(value) * scale;
    return int32_t(std::clamp<int64_t>(product, std::numeric_limits<int32_t>::min(),
                                       std::numeric_limits<int32_t>::max()));
}

// Changes the field in place, so a field passed twice would be multiplied by the factor twice.
void ScaleField(Int32LE& field, int scale) {
    field = Times(field, scale);
}

void ScaleEffect(TTextEffectSettings& e, int scale) {
    ScaleField(e.FontSize, scale);
    ScaleField(e.CharacterMargin, scale);
    ScaleField(e.BorderHeight, scale);
    ScaleField(e.Altitude, scale);
}

} // namespace

Status CheckScale(int scale) {
    if (scale >= kMinScale && scale <= kMaxScale) return Status::Ok();
    return Error{QStringLiteral("Scale %1 is not 1, 2 or 3.").arg(scale)};
}

TButtonLayout ScaleLayout(const TButtonLayout& layout, int scale) {
    TButtonLayout L = layout;
    if (scale == 1) return L;
    ScaleEffect(L.Text1Effect, scale);
    ScaleEffect(L.Text2Effect, scale);
    for (Int32LE* f : {&L.Text1Top, &L.Text1Left, &L.Text2Top, &L.Text2Left, &L.Width, &L.Height,
                       &L.ShadowOffset, &L.RoundedValue, &L.OutlineWidth, &L.ImageX, &L.ImageY})
        ScaleField(*f, scale);
    return L;
}

// Extras is handed on as it is; only the three state layouts hold lengths that are scaled here.
TLayoutSet ScaleLayoutSet(const TLayoutSet& layouts, int scale) {
    return {ScaleLayout(layouts.Default, scale), ScaleLayout(layouts.Over, scale),
            ScaleLayout(layouts.Down, scale), layouts.Extras};
}

// ShapeIndex selects a shape and is no length, so it keeps its value.
TSharedShape ScaleSharedShape(const TSharedShape& shape, int scale) {
    return {Times(shape.Width, scale), Times(shape.Height, scale), shape.ShapeIndex,
            Times(shape.RoundedValue, scale)};
}

TBitmap ScalePicture(const TBitmap& picture, int scale) {
    if (picture.Empty() || scale == 1) return picture;
    const QImage& from = picture.Image(); // 32 bits per pixel (TBitmap)
    const int w = from.width();
    const int h = from.height();
    TBitmap scaled(w * scale, h * scale);
    scaled.TransparentColor = picture.TransparentColor;
    scaled.Transparent = picture.Transparent;
    if (scaled.Empty()) return TBitmap(); // too large to hold
    QImage& to = scaled.Image();
    for (int y = 0; y < h; ++y) {
        const auto* src = reinterpret_cast<const uint32_t*>(from.constScanLine(y));
        // Only the first of the scale rows is built pixel by pixel. At scale 3, source pixel x = 1
        // of row y = 2 fills columns 3 to 5 of row 6, and rows 7 and 8 are then copied from row 6.
        auto* first = reinterpret_cast<uint32_t*>(to.scanLine(y * scale));
        for (int x = 0; x < w; ++x)
            std::fill_n(first + size_t(x) * size_t(scale), scale, src[x]);
        for (int r = 1; r < scale; ++r)
            std::memcpy(to.scanLine(y * scale + r), first,
                        size_t(w) * size_t(scale) * sizeof(uint32_t));
    }
    return scaled;
}

// The pointers lead into this object's own Pictures, so it must outlive their use; a state without
// a picture gives null.
TButtonPictures TScaledPictures::Pointers() const {
    auto at = [&](size_t i) { return Pictures[i] ? &*Pictures[i] : nullptr; };
    return {at(0), at(1), at(2)};
}

TScaledPictures ScalePictures(const TButtonPictures& pictures, int scale) {
    TScaledPictures out;
    for (int s : {bstDefault, bstOver, bstDown})
        if (const TBitmap* p = pictures.ForState(s))
            out.Pictures[size_t(s - 1)] = ScalePicture(*p, scale);
    return out;
}

} // namespace plk

namespace plk {

Status RenderAllScaled(ButtonComposer& composer, const TLayoutSet& layouts,
                       const TSharedShape& shape, const TButtonPictures& pictures, int scale,
                       TDisplayImages& images, int lastState) {
    if (Status s = CheckScale(scale); !s) return s;
    if (scale == 1) return composer.RenderAll(layouts, shape, pictures, images, lastState);
    // Declared here so that it lives until the function returns, keeping the larger size limit in
    // force for the whole of RenderAll.
    const ScaledDrawing scaled(composer, scale);
    // The pictures are repeated as they are drawn: repeated beforehand, one
    // at the size limit would take nine times its memory.
    const int pictureScale = composer.PictureScale;
    composer.PictureScale = scale;
    const Status drawn =
        composer.RenderAll(ScaleLayoutSet(layouts, scale), ScaleSharedShape(shape, scale), pictures,
                           images, lastState);
    composer.PictureScale = pictureScale;
    return drawn;
}

// The initialisers read the old settings before the body overwrites them.
ScaledDrawing::ScaledDrawing(ButtonComposer& composer, int scale)
    : composer_(composer), maxSide_(composer.MaxSide), textureScale_(composer.Text().TextureScale) {
    composer.MaxSide = MaxScaledSide(scale);
    composer.Text().TextureScale = scale;
}

ScaledDrawing::~ScaledDrawing() {
    composer_.MaxSide = maxSide_;
    composer_.Text().TextureScale = textureScale_;
}

// The contrast keys are applied to the layouts at 1x, because RenderAllScaled scales what it is
// given; layouts already scaled by 2 would come out at 4 times their size.
TCornerSource ScaledCornerSource(ButtonComposer& composer, const TLayoutSet& layouts,
                                 const TSharedShape& shape, const TButtonPictures& pictures,
                                 int scale, int lastState) {
    TCornerSource corners{
        ScaleLayoutSet(layouts, scale), ScaleSharedShape(shape, scale), {}, {}, {}};
    // A failure was met, and reported, by the first drawing.
    (void)RenderAllScaled(composer, OverContrastKeys(layouts), shape, pictures, scale,
                          corners.OverContrast, lastState);
    return corners;
}

namespace {

// Whether `state` drawn on a bitmap of its own gives the pixels RenderAll
// gives it over the states before: its first fill covers the whole button,
// and each text line names its font (an empty name keeps the canvas's font,
// which RenderAll carries over from the state before).
bool DrawnAlone(const TLayoutSet& layouts, const TSharedShape& shape, int state) {
    // Compared at 1x: layout and shape grow by the same factor, so the answer holds for the scaled
    // button too.
    const TButtonLayout& L = layouts.ForState(state);
    return L.Width >= shape.Width && L.Height >= shape.Height && !L.Text1Effect.FontName.Empty() &&
           !L.Text2Effect.FontName.Empty();
}

} // namespace

TCornerSource FinishedCornerSource(ButtonComposer& composer, TDisplayImages& images,
                                   const TLayoutSet& layouts, const TSharedShape& shape,
                                   const TButtonPictures& pictures, int scale,
                                   const std::array<bool, 3>& wanted) {
    TCornerSource corners{
        ScaleLayoutSet(layouts, scale), ScaleSharedShape(shape, scale), {}, {}, {}};
    const TLayoutSet contrastKeys = OverContrastKeys(layouts);
    const bool keeps = composer.KeepsEarlierStates;
    // Only the last state of each repeated drawing is read below, so the earlier ones need not be
    // kept.
    composer.KeepsEarlierStates = false;
    for (int state : {bstDefault, bstOver, bstDown}) {
        const size_t i = size_t(state - bstDefault);
        // A state with no display image has nothing to finish, so its entry in Finished stays as
        // it was created.
        if (!wanted[i] || images.ForState(state).Empty()) continue;
        // The memory of the drawings let go goes back to the system before
        // the next is made.
        const auto release = [&] {
            composer.ReleaseWorkMemory();
            ReleaseRecycledMemory();
        };
        release();
        // Captures the loop's locals by reference, so it may be called only within this pass of
        // the loop.
        const auto drawAgain = [&]() {
            TDisplayImages overContrast;
            release();
            // A state that does not depend on those before it is drawn by itself, which saves
            // drawing them again. Otherwise RenderAllScaled runs from the first state up to this
            // one; for Mouse Down that means three buttons drawn to obtain one.
            if (DrawnAlone(layouts, shape, state)) {
                // RenderButton is called directly here, so this branch sets up the scale and
                // scales the layouts itself, as RenderAllScaled does in the other.
                const ScaledDrawing scaled(composer, scale);
                const int pictureScale = composer.PictureScale;
                composer.PictureScale = scale;
                (void)composer.RenderButton(state, ScaleLayoutSet(contrastKeys, scale),
                                            ScaleSharedShape(shape, scale), pictures, overContrast);
                composer.PictureScale = pictureScale;
            } else {
                (void)RenderAllScaled(composer, contrastKeys, shape, pictures, scale, overContrast,
                                      state);
            }
            return std::move(overContrast.ForState(state));
        };
        corners.Finished[i] = FinishedButton(std::move(images.ForState(state)), drawAgain,
                                             corners.Layouts, state, corners.Shape);
        // The image was given up by the move above; assigning an empty bitmap leaves the caller's
        // entry in a definite state.
        images.ForState(state) = TBitmap();
    }
    composer.KeepsEarlierStates = keeps;
    return corners;
}

} // namespace plk
