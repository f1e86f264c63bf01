#pragma once
// What a multiple export writes: the image type, the states, the page, and
// where the files go; how the dialog's controls choose it; the files' names.
#include "html_page.h"
#include "platform/imaging/image_format.h"
#include "platform/imaging/image_writer.h"
#include "platform/result.h"

#include <QString>
#include <array>
#include <optional>

namespace plk {

// The entries of the image type list, in order.
struct TExportImageType {
    const char* Text;
    const char* Extension; // with its dot
    ImageFormat Format;
};
inline constexpr std::array<TExportImageType, 8> kExportImageTypes{{
    {"JPEG (JPG;JPEG;JPE)", ".jpg", ImageFormat::Jpeg},
    {"PaintBrush (PCX)", ".pcx", ImageFormat::Pcx},
    {"Windows Bitmap (BMP;DIB;RLE)", ".bmp", ImageFormat::Bmp},
    {"Portable Network Graphics (PNG)", ".png", ImageFormat::Png},
    {"Targa Bitmap (TGA;TARGA;VDA;ICB;VST;PIX)", ".tga", ImageFormat::Targa},
    {"CompuServe Bitmap (GIF)", ".gif", ImageFormat::Gif},
    {"TIFF Bitmap (TIF)", ".tif", ImageFormat::Tiff},
    {"WebP (WEBP)", ".webp", ImageFormat::Webp},
}};

// The entry of the image type list that writes `format` (0 for none).
int ExportImageTypeOf(ImageFormat format);

// The entries of the export type list: buttons only, or with a page whose
// table has one row, or one row per button.
inline constexpr std::array<const char*, 3> kExportTypeTexts{
    "Buttons Only", "Buttons in HTML Table horizontal", "Buttons in HTML Table Vertical"};

// Which states are written for every caption (Default always).
enum class TStateImages { Default, Over, OverDown };
enum class TExportTable { None, Horizontal, Vertical };
// The page's kind: the table with its optional rollover script, or the CSS
// page (css_page.h), whose images change through style rules alone.
enum class TPageStyle { Table, Css };
// How the image files are named: PLdefault0.png, or from the caption,
// home-default.png (button_file_name.h).
enum class TFileNames { Number, Caption };

struct TMultiExportSettings {
    QString Folder;
    QString Prefix = QStringLiteral("PL");
    int ImageType = 0; // index into kExportImageTypes
    TStateImages Images = TStateImages::Default;
    TExportTable Table = TExportTable::None;
    TScriptMode Script = TScriptMode::None;
    TPageStyle Page = TPageStyle::Table;
    // 2 or 3: every image is also written at that scale, named with "@2x"
    // or "@3x" before its extension, and the page offers it to
    // high-density screens.
    int Scale = 1;
    // The background around each button's shape written transparent
    // (transparent_corners.h); only for types that can hold it.
    bool TransparentCorners = false;
    // WebP images near-lossless where that is smaller (EncodeWebp).
    bool WebpLossy = false;
    // The page's current button, from 1 (0: none): aria-current and shown
    // with its Mouse Down image, which is written for it whatever Images
    // asks.
    int Current = 0;
    TFileNames Names = TFileNames::Number;
    // The CSS page's language tag (page_language.h), declared with its
    // reading direction; empty: the page declares no language.
    QString Language;
    // CSS page only: each button one image of its three states stacked
    // (sprite_sheet.h), written instead of the three state images.
    bool Sprite = false;
    // CSS page only: a style sheet and an HTML snippet to paste into a site
    // (css_fragment.h) instead of the whole page.
    bool Fragment = false;
    // GIF with transparent corners: what partly transparent pixels are
    // blended over (ImageWriteOptions::Matte); unset, each state's
    // transparent colour, which gives the buttons as the editor shows them.
    std::optional<QRgb> Matte;

    bool WritesOver() const { return Images != TStateImages::Default; }
    bool WritesDown() const { return Images == TStateImages::OverDown; }
    // Whether caption k's Mouse Down image is written: for every caption
    // with Images, and for the current button.
    bool WritesDownFor(int k) const { return WritesDown() || (Current > 0 && k == Current - 1); }
    const TExportImageType& Type() const { return kExportImageTypes[size_t(ImageType)]; }
    ImageWriteOptions WriteOptions() const {
        return {TransparentCorners, WebpLossy, Matte.value_or(ImageWriteOptions().Matte)};
    }
};

// The dialog's choice: the image and export type items and the checked
// states of "Export With Javascript" and its two radio buttons, read whether
// they are enabled or not. Over images follow "Export Mouse Over", or "Export
// Mouse Over and Down" with the script box; Down images only the latter. The
// script is none without the script box, mouse-over only with "Export Mouse
// Over", otherwise mouse-over and mouse-down.
TMultiExportSettings SettingsFromDialog(const QString& folder, const QString& prefix, int imageType,
                                        int exportType, bool withScript, bool overOnly,
                                        bool overAndDown);

// Why the settings cannot be used, before anything is written: a prefix that
// would put the files elsewhere (a "/" or "\"), an image type outside the
// list, transparent corners for a type without transparency
// (NoTransparencyMessage), a script without a page or needing images the run
// does not write, and, when a page is written, a prefix the page cannot refer
// to; a scale other than 1, 2 or 3; a CSS page without a layout (horizontal
// or vertical), with a script, or without the Mouse Over and Mouse Down
// images; a current button below 0 or without a page; sprites or a fragment
// without the CSS page.
std::optional<QString> SettingsProblem(const TMultiExportSettings& settings);

// What the settings allow but a page's readers will regret: the page of an
// image type no browser shows (PCX, Targa, TIFF) shows no buttons. The
// export still writes what is asked; the message says which types to use.
std::optional<QString> SettingsWarning(const TMultiExportSettings& settings);

// The dialog's CSS page choice: the CSS page, which shows all three states
// and has no script.
void ChooseCssPage(TMultiExportSettings& settings);

// "default", "over" or "down": the state's word in file names.
QString StateWord(int state);

// prefix + state word + index + "@2x" (at scale 2; none at scale 1) +
// extension; the state word is "default", "over" or "down".
QString ExportImageName(const QString& prefix, int state, int index, const QString& extension,
                        int scale = 1);
// folder + "/" (unless it ends with one) + ExportImageName.
QString ExportImageFileName(const TMultiExportSettings& settings, int state, int index,
                            int scale = 1);
// folder + "/" + the image's name as `name` gives it.
QString ExportImageFileName(const TMultiExportSettings& settings, const TButtonFileName& name,
                            int state, int scale = 1);
// Button `index`'s names as the settings number them.
TButtonFileName NumberedFileName(const TMultiExportSettings& settings, int index);
// folder + "/" + prefix + ".html"
QString ExportHtmlFileName(const TMultiExportSettings& settings);
// folder + "/" (unless it ends with one) + name.
QString ExportFolderFile(const TMultiExportSettings& settings, const QString& name);

} // namespace plk
