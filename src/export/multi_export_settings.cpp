/*
 * Turns a dialog's choices into batch settings, tells whether settings can be run, and builds the
 * paths a batch writes to. ExportMultiple asks SettingsProblem first and draws nothing if it
 * answers; SettingsWarning is advice that ExportMultiple does not consult. The path builders check
 * nothing themselves, so they count on an image type and prefix that have passed.
 */
#include "multi_export_settings.h"

#include "model/button_layout.h"
#include "page_language.h"
#include "platform/ansi_text.h"
#include "platform/escaped_text.h"
#include "render/scaled_layout.h"

namespace plk {

// A format missing from the list gives 0, the same answer as the first entry, so a caller cannot
// tell the two apart.
int ExportImageTypeOf(ImageFormat format) {
    for (size_t i = 0; i < kExportImageTypes.size(); ++i)
        if (kExportImageTypes[i].Format == format) return int(i);
    return 0;
}

TMultiExportSettings SettingsFromDialog(const QString& folder, const QString& prefix, int imageType,
                                        int exportType, bool withScript, bool overOnly,
                                        bool overAndDown) {
    TMultiExportSettings s;
    s.Folder = folder;
    s.Prefix = prefix;
    s.ImageType = imageType;
    // Mouse Down images are asked for only along with the script: overAndDown without withScript
    // falls back to Over if overOnly is set, else to Default.
    const bool down = overAndDown && withScript;
    s.Images = down       ? TStateImages::OverDown
               : overOnly ? TStateImages::Over
                          : TStateImages::Default;
    s.Table = exportType == 1   ? TExportTable::Horizontal
              : exportType == 2 ? TExportTable::Vertical
                                : TExportTable::None;
    // The script is set only when there is a table, as SettingsProblem refuses one without a page;
    // the images chosen above are kept either way.
    if (s.Table != TExportTable::None && withScript)
        s.Script = overOnly ? TScriptMode::Over : TScriptMode::OverDown;
    return s;
}

std::optional<QString> SettingsWarning(const TMultiExportSettings& s) {
    // An index outside the list gets no warning, since SettingsProblem reports it, and must be
    // turned away before Type() is used.
    if (s.Table == TExportTable::None || s.ImageType < 0 ||
        s.ImageType >= int(kExportImageTypes.size()))
        return std::nullopt;
    const ImageFormat format = s.Type().Format;
    if (format != ImageFormat::Pcx && format != ImageFormat::Targa && format != ImageFormat::Tiff)
        return std::nullopt;
    return QStringLiteral("No web browser shows %1 images, so the page will show no buttons; "
                          "browsers show png, jpg, gif and webp.")
        .arg(QString::fromLatin1(s.Type().Extension + 1));
}

// Returns the first problem met, or nothing when the batch may run. The order counts: ImageType's
// range is tested before the calls that use Type().
std::optional<QString> SettingsProblem(const TMultiExportSettings& s) {
    if (s.Prefix.contains(QLatin1Char('/')) || s.Prefix.contains(QLatin1Char('\\')))
        return QStringLiteral(
                   "The file name prefix \"%1\" holds a \"/\" or \"\\\", which a file name "
                   "cannot hold.")
            .arg(s.Prefix);
    if (s.ImageType < 0 || s.ImageType >= int(kExportImageTypes.size()))
        return QStringLiteral("Image type %1 is not in the list.").arg(s.ImageType);
    if (const Status ok = CheckWriteOptions(s.Type().Format, s.WriteOptions()); !ok)
        return ok.message();
    if (s.Script != TScriptMode::None && s.Table == TExportTable::None)
        return QStringLiteral("A rollover script needs an HTML table.");
    if (s.Script == TScriptMode::Over && !s.WritesOver())
        return QStringLiteral("The mouse-over script needs the Mouse Over images.");
    if (s.Script == TScriptMode::OverDown && !s.WritesDown())
        return QStringLiteral(
            "The mouse-over and mouse-down script needs the Mouse Over and Mouse Down "
            "images.");
    if (const Status scale = CheckScale(s.Scale); !scale) return scale.message();
    // Current counts from 1, with 0 for no current button. The upper end depends on the list's
    // length, so ExportMultiple tests that.
    if (s.Current < 0)
        return QStringLiteral("The current button %1 is not in the list.").arg(s.Current);
    if (s.Current > 0 && s.Table == TExportTable::None)
        return QStringLiteral("The current page's button needs an HTML page.");
    if (s.Page == TPageStyle::Css) {
        if (s.Table == TExportTable::None)
            return QStringLiteral("The CSS page needs a horizontal or vertical layout.");
        if (s.Script != TScriptMode::None)
            return QStringLiteral("The CSS page has no rollover script.");
        if (!s.WritesDown())
            return QStringLiteral("The CSS page needs the Mouse Over and Mouse Down images.");
    } else if (s.Sprite || s.Fragment) {
        return QStringLiteral("Sprites and the page fragment are made for the CSS page only.");
    }
    if (!s.Language.isEmpty()) {
        if (s.Page != TPageStyle::Css)
            return QStringLiteral("The page language is for the CSS page.");
        if (!IsLanguageTag(s.Language))
            return QStringLiteral("\"%1\" is not a language tag, such as en, de-CH, ar or "
                                  "zh-Hant.")
                .arg(EscapeControlCharacters(s.Language));
    }
    if (s.Table != TExportTable::None) {
        // The page names the files in Windows-1252 and inside quotes of HTML
        // and of script strings: a character it cannot hold would break the
        // link to the file or the page itself.
        for (const QChar c : s.Prefix) {
            // AnsiByteFor answers '?' for a character without a Windows-1252 byte, so a real
            // question mark has to be let through separately. "b&w" is refused for its "&", a
            // Chinese character for its '?' byte.
            if (QStringLiteral("\"'<>&").contains(c) || c.unicode() < 32 ||
                (AnsiByteFor(c.unicode()) == '?' && c != QLatin1Char('?')))
                return QStringLiteral(
                           "The file name prefix \"%1\" holds \"%2\", which the HTML page "
                           "cannot refer to.")
                    .arg(s.Prefix, QString(c));
        }
    }
    return std::nullopt;
}

namespace {

// "out" and "out/" both give "out/"; only a forward slash counts as an ending separator.
QString FolderWithSeparator(const QString& folder) {
    return folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

} // namespace

// Sets together what SettingsProblem demands of a CSS page, except the table, which the caller
// must still make horizontal or vertical. Earlier choices of Images and Script are overwritten.
void ChooseCssPage(TMultiExportSettings& s) {
    s.Page = TPageStyle::Css;
    s.Images = TStateImages::OverDown;
    s.Script = TScriptMode::None;
}

// Any state other than bstDefault and bstOver yields "down", kSpriteFile included;
// CaptionExportFiles names sprites with kSpriteWord instead.
QString StateWord(int state) {
    return QLatin1String(state == bstDefault ? "default" : state == bstOver ? "over" : "down");
}

QString ExportImageName(const QString& prefix, int state, int index, const QString& extension,
                        int scale) {
    return TButtonFileName{prefix, index, {}}.Image(StateWord(state), extension, scale);
}

QString ExportImageFileName(const TMultiExportSettings& s, int state, int index, int scale) {
    return ExportImageFileName(s, NumberedFileName(s, index), state, scale);
}

QString ExportImageFileName(const TMultiExportSettings& s, const TButtonFileName& name, int state,
                            int scale) {
    return FolderWithSeparator(s.Folder) +
           name.Image(StateWord(state), QLatin1String(s.Type().Extension), scale);
}

// The index is the caption's position from 0. The last member stays empty here; ExportMultiple
// fills it, leaving the prefix empty, when files are named after their captions.
TButtonFileName NumberedFileName(const TMultiExportSettings& s, int index) {
    return TButtonFileName{s.Prefix, index, {}};
}

QString ExportFolderFile(const TMultiExportSettings& s, const QString& name) {
    return FolderWithSeparator(s.Folder) + name;
}

// The page takes the prefix even when images are named after captions: folder "out" and prefix
// "nav" give "out/nav.html".
QString ExportHtmlFileName(const TMultiExportSettings& s) {
    return FolderWithSeparator(s.Folder) + s.Prefix + QStringLiteral(".html");
}

} // namespace plk
