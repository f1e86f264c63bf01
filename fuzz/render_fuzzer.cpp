// A layout file read and drawn as the editor shows it right after Open:
// the three states, text lines included. The bytes after the layout are
// the picture of every state that names a picture file (read as that name
// would be), and every letter-texture name stands for one small bitmap, so
// the input never reaches other files on the machine. One composer serves
// every input, as the editor keeps one (and the images it shows) for its
// life, so glyph sets already drawn come from its cache.
#include "fuzz_support.h"
#include "model/control_binding.h"
#include "model/layout_file.h"
#include "platform/imaging/picture_reader.h"
#include "render/composer.h"

#include <array>
#include <optional>

namespace {

// A picture larger than any button is cut at its edges; a lower limit than
// the reader's keeps each run short without changing what lands on it.
constexpr qint64 kMaxFuzzPicturePixels = 2000 * 2000;

std::optional<plk::TBitmap> PictureFor(const plk::TButtonLayout& layout, const QByteArray& bytes) {
    if (layout.ImageFile.Size() <= 1 || bytes.isEmpty()) return std::nullopt;
    auto picture = plk::DecodePicture(bytes, layout.ImageFile.ToQString(), kMaxFuzzPicturePixels);
    if (!picture) return std::nullopt;
    plk::TBitmap bitmap(std::move(*picture));
    // As a freshly loaded picture: transparent in its bottom-left colour.
    bitmap.TransparentColor = bitmap.Pixel(0, bitmap.Height() - 1);
    bitmap.Transparent = true;
    return bitmap;
}

void PointTexturesAtTheFuzzTexture(plk::TButtonLayout& layout) {
    for (auto* name : {&layout.Text1BackgroundFile, &layout.Text2BackgroundFile})
        if (!name->Empty()) *name = plk::fuzz::TextureFile();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    plk::fuzz::StartGuiApplication();
    plk::fuzz::TextureFile();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plk;
    const auto input = fuzz::SplitRenderInput(fuzz::Bytes(data, size));
    const auto read = ParseLayoutFile(input.Layout, QStringLiteral("input.PL4"));
    if (!read) return 0;
    TLayoutSet layouts = OpenedAsEditorShowsIt(*read);
    for (int s : {bstDefault, bstOver, bstDown})
        PointTexturesAtTheFuzzTexture(layouts.ForState(s));

    std::array<std::optional<TBitmap>, 3> loaded;
    for (int s : {bstDefault, bstOver, bstDown})
        loaded[size_t(s - 1)] = PictureFor(layouts.ForState(s), input.Picture);
    auto at = [&](int s) { return loaded[size_t(s - 1)] ? &*loaded[size_t(s - 1)] : nullptr; };

    static ButtonComposer composer;
    static TDisplayImages images;
    const TSharedShape shape = SharedShapeOf(layouts.Default);
    const Status drawn =
        composer.RenderAll(layouts, shape, {at(bstDefault), at(bstOver), at(bstDown)}, images);
    if (!drawn) {
        fuzz::Check(!drawn.message().isEmpty(), "a failed drawing says why");
        return 0;
    }
    for (int s : {bstDefault, bstOver, bstDown})
        fuzz::Check(images.ForState(s).Width() == shape.Width &&
                        images.ForState(s).Height() == shape.Height,
                    "each button has the shared size");
    return 0;
}
