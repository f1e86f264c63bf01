#include "opened_layout.h"

#include "model/control_binding.h"
#include "model/layout_document.h"
#include "model/layout_file.h"
#include "platform/imaging/picture_reader.h"
#include "platform/imaging/shared_pictures.h"
#include "platform/recycled_image.h"
#include "render/text_lines.h"

#include <malloc.h>

namespace plk::cli {

TButtonPictures OpenedLayout::Pictures() const {
    auto at = [&](int s) { return Loaded[size_t(s - 1)] ? &*Loaded[size_t(s - 1)] : nullptr; };
    return {at(bstDefault), at(bstOver), at(bstDown)};
}

Result<OpenedLayout> OpenLayoutAsEditor(const QString& fileName, Io& io) {
    const auto read = ReadAnyLayout(fileName);
    if (!read) return Error{read.message()};
    OpenedLayout opened;
    opened.Layouts = OpenedAsEditorShowsIt(*read);
    // As Open loads them: a stored name of more than one character is a
    // picture. States that name the same file share its one decoded copy.
    const auto usedAsTexture = [&](const QString& name) {
        for (int t : {bstDefault, bstOver, bstDown})
            if (opened.Layouts.ForState(t).Text1BackgroundFile.ToQString() == name ||
                opened.Layouts.ForState(t).Text2BackgroundFile.ToQString() == name)
                return true;
        return false;
    };
    for (int s : {bstDefault, bstOver, bstDown}) {
        const auto& name = opened.Layouts.ForState(s).ImageFile;
        if (name.Size() <= 1) continue;
        auto picture = LoadSharedPictureBitmap(name.ToQString());
        if (!picture) {
            PrintError(io, picture.message());
            continue;
        }
        // Only what can land on the button is kept (a picture at the size
        // limit is 64 MB, what a button shows of it at most 3 MB), unless
        // a line's texture keeps the whole file anyway.
        if (usedAsTexture(name.ToQString()))
            opened.Loaded[size_t(s - 1)] = std::move(*picture);
        else
            opened.Loaded[size_t(s - 1)] = PictureAsShown(*picture, opened.Layouts.ForState(s),
                                                          SharedShapeOf(opened.Layouts.Default));
    }
    for (int s : {bstDefault, bstOver, bstDown}) {
        const QString name = opened.Layouts.ForState(s).ImageFile.ToQString();
        if (!usedAsTexture(name)) ReleaseSharedPicture(name); // its parts are kept
    }
    // A text texture that cannot be read leaves its line untextured; said
    // once here, as Open says it, not at every button drawn.
    for (const TUnreadableTexture& t : UnreadableTextures(opened.Layouts))
        PrintError(io, QStringLiteral("warning: %1; its text line is drawn without this texture")
                           .arg(t.Message));
    for (const TUnreadableTexture& f : UnreadableFontFiles(opened.Layouts))
        PrintError(io, QStringLiteral("warning: %1; its text line is drawn in its font family")
                           .arg(f.Message));
    for (const TMissingCharacters& m : MissingCharacters(opened.Layouts))
        PrintError(io, QStringLiteral("warning: ") + m.Message);
    return opened;
}

void ReleaseDrawingMemory(OpenedLayout& opened) {
    opened.Loaded = {};
    ReleaseSharedPictures();
    ReleaseRecycledMemory();
    malloc_trim(0); // the text engine's layers and cells, freed with its composer
}

std::optional<int> StateNamed(const QString& name) {
    if (name == QLatin1String("default")) return bstDefault;
    if (name == QLatin1String("over")) return bstOver;
    if (name == QLatin1String("down")) return bstDown;
    return std::nullopt;
}

} // namespace plk::cli
