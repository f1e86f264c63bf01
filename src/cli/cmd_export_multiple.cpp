// plakorin-cli export-multiple LAYOUT --captions FILE --folder DIR ...:
// the editor's multiple export, with the same images and page.
#include "caption_file.h"
#include "cli.h"
#include "export/multi_export.h"
#include "image_options.h"
#include "opened_layout.h"
#include "render/text_lines.h"
#include "scale_option.h"
#include "smooth_option.h"

#include <optional>

namespace plk::cli {
namespace {

int Run(const QCommandLineParser& parsed, Io& io);

// Shortens the table below for options that take a value. Without defaultValue the option has
// none, so value() of an option not given is an empty string and Run has to ask isSet to know. The
// texts are read as Latin-1, so only characters of that set can be used in them.
QCommandLineOption Option(const char* name, const char* description, const char* value,
                          const char* defaultValue = nullptr) {
    QCommandLineOption o{QString::fromLatin1(name), QString::fromLatin1(description),
                         QString::fromLatin1(value)};
    if (defaultValue) o.setDefaultValue(QLatin1String(defaultValue));
    return o;
}

// The defaults here are words that Run looks up like typed ones, so an option left out passes
// through the same checks; a default changed here must stay one of the words Run accepts. Fonts
// are started with AtStart, not at the first font as in export-animated, which allows them to be
// made on other threads than the main one.
const Command kExportMultiple{
    QStringLiteral("export-multiple"),
    QStringLiteral("write a button per caption line, with an optional HTML page"),
    {QStringLiteral("LAYOUT")},
    {Option("captions",
            "the caption list, one caption per line (- reads\nstandard input); Buy{}Now gives the "
            "two texts\nBuy and Now; a tab and a link, then a tab and a\ntitle may follow "
            "(required)",
            "FILE"),
     Option("folder", "the folder the files go into (required)", "DIR"),
     Option("prefix", "the start of every file name (default PL; may be\nempty)", "TEXT", "PL"),
     Option("type", "jpg (the default), pcx, bmp, png, tga, gif, tif or\nwebp", "TYPE", "jpg"),
     Option("images",
            "the states written: default (the default), over\n(Default and Mouse Over) or "
            "over-down (all three)",
            "STATES", "default"),
     Option("table",
            "the HTML page: none (the default), horizontal\n(one row) or vertical (one row per "
            "button)",
            "KIND", "none"),
     Option("script", "the page's rollover script: none (the default),\nover or over-down", "KIND",
            "none"),
     Option("page",
            "the page's kind: table (the default; with --script)\nor css (HTML5, images changed by "
            "style rules\nalone; writes all three states)",
            "KIND", "table"),
     Option("current",
            "the page's current button, N from 1: marked\naria-current=\"page\" and shown "
            "with its Mouse\nDown image (written for it even without --images\nover-down)",
            "N"),
     Option("names",
            "image file names: number (the default;\nPLdefault0.png) or caption "
            "(home-default.png)",
            "KIND", "number"),
     Option("lang",
            "the CSS page's language, a BCP 47 tag such as en,\nde-CH, ar or zh-Hant (default: "
            "none declared);\nright-to-left languages also set dir=\"rtl\"",
            "TAG"),
     QCommandLineOption(QStringLiteral("sprite"),
                        QStringLiteral("with --page css: one image a button holding its\n"
                                       "three states (PREFIX + sprite + line number)")),
     QCommandLineOption(QStringLiteral("fragment"),
                        QStringLiteral("with --page css: PREFIX.css and PREFIX-snippet.html\n"
                                       "to paste into a site, instead of the page")),
     ScaleOption(), SmoothOption(), TransparentOption(), MatteOption(), WebpLossyOption()},
    QStringLiteral(
        "For every caption line, types the caption into the buttons of LAYOUT\n"
        "(opened as the editor opens it) and writes each chosen state as\n"
        "DIR/PREFIX + default|over|down + line number + extension, numbered from 0;\n"
        "an empty line gives buttons without text, an empty last line does not\n"
        "count. With a table, the page DIR/PREFIX.html shows the Default buttons\n"
        "and its script swaps in the Mouse Over (and Mouse Down) images. Files of\n"
        "the same names are replaced. The first file that cannot be created stops\n"
        "the run; the files before it stay and no page is written. A script needs\n"
        "a table and the images it shows. The layout file itself is not changed.\n"
        "Caption files are read as UTF-8, or as Windows-1252 when they are not\n"
        "valid UTF-8; a caption in any language is typed whole, up to 75\n"
        "characters a line, as the editor keeps it. Pictures and text textures\n"
        "that cannot be read are reported and left out as `render` does; each\n"
        "caption with characters no installed font has is named in a warning and\n"
        "drawn with empty boxes. The list is read as the buttons are made,\n"
        "and the page is written beside them under a hidden temporary name that\n"
        "becomes DIR/PREFIX.html at the end; a run stopped by a failure or by\n"
        "SIGTERM, SIGINT or SIGHUP leaves no page and no temporary file.\n"
        "LAYOUT is a .PL4 layout file or a .plk layout document, whose relative picture\n"
        "and texture paths are taken from the document's folder.\n"
        "--page css writes, instead of the table, an HTML5 page whose links swap\n"
        "their Default, Mouse Over and Mouse Down images through :hover,\n"
        ":focus-visible (a button reached with Tab) and :active style rules (no\n"
        "script); a button with no caption is named \"Button N\" for screen\n"
        "readers. It needs --table horizontal or vertical and\n"
        "writes the three states. Its alt texts and labels are the captions in\n"
        "any language; --lang TAG declares the page's language (lang=\"TAG\") and\n"
        "its reading direction (dir=\"rtl\" for Arabic, Hebrew, Persian, Urdu,\n"
        "Yiddish, Pashto, Sindhi, Uyghur, Dhivehi and the like, or a right-to-left\n"
        "script subtag such as -Arab; else dir=\"ltr\"); without it the page\n"
        "declares no language. --scale 2 or 3 also writes every image drawn at\n"
        "that many times its size, named with \"@2x\" or \"@3x\" before the\n"
        "extension (PLdefault0@2x.png), and the page offers them to high-density\n"
        "screens (srcset) at the same width and height. --smooth draws the\n"
        "rounded and elliptic edges smooth, as `render --smooth` does (LAYOUT is\n"
        "not changed).\n"
        "--sprite (with --page css) writes for each caption one image instead of\n"
        "three, DIR/PREFIX + sprite + line number + extension (PLsprite0.png): the\n"
        "Default, Mouse Over and Mouse Down buttons stacked top to bottom, each\n"
        "link showing its part through background-position and naming itself by\n"
        "its caption in visually hidden text; with --scale 2 or 3 also\n"
        "PLsprite0@2x.png, drawn that much larger and sized down to the button\n"
        "(image-set), sharp on high-density screens.\n"
        "--fragment (with --page css) writes, instead of DIR/PREFIX.html, the\n"
        "style sheet DIR/PREFIX.css and the buttons' HTML DIR/PREFIX-snippet.html\n"
        "to paste into a site's page that links the style sheet: no style\n"
        "attribute, style element or script, so the buttons work under a\n"
        "Content-Security-Policy of default-src 'self'. Both are written under\n"
        "temporary names as the page is and appear only at the end of the run.\n"
        "--transparent writes the background around\n"
        "each button's shape transparent with the alpha of what is drawn there, as\n"
        "`render --transparent` does (not for jpg, pcx and bmp; a gif blends soft\n"
        "edges over --matte COLOR, default each state's transparent colour);\n"
        "--webp-lossy writes each webp image near-lossless\n"
        "(colours within 24 levels) when that makes it smaller, else lossless.\n"
        "A page of pcx, tga or tif images, which no web browser shows, is written\n"
        "as asked with a warning on standard error (exit 0); pages want png, jpg,\n"
        "gif or webp.\n"
        "Links: a caption line \"Home{}page<TAB>/index.html<TAB>Start page\" types\n"
        "Home{}page into the buttons and gives the page's link to them the HREF\n"
        "/index.html and the TITLE Start page (both escaped for HTML), on both\n"
        "kinds of page. A line without a tab, or with an empty link field, links\n"
        "to \"your_link_here.html\". A javascript:, vbscript: or data: link (in any\n"
        "case, after leading blanks) is refused before any file is written: the\n"
        "error names the caption line, numbered from 1 (exit 1). On the CSS page a\n"
        "button with no caption is named by its title, else \"Button N\".\n"
        "--current N (from 1, as \"Button N\") makes the N-th button the page's\n"
        "current page: its link has aria-current=\"page\" and no rollover, and\n"
        "it shows its Mouse Down image, which is written for that button even\n"
        "when --images does not ask for Down images. It needs a page; an N\n"
        "beyond the list is an error (exit 2) and writes nothing.\n"
        "--names caption names the images from the captions' texts instead of\n"
        "the prefix and number: \"Home{}Page\" gives home-page-default.png,\n"
        "home-page-over.png, home-page-down.png (and home-page-default@2x.png):\n"
        "accents folded, lower case, letters and digits, every other run of\n"
        "characters one hyphen, at most 60 characters; a caption with none gives\n"
        "button-N (N from 1). A name a button before has taken is numbered:\n"
        "the second \"Home\" gives home-2, the third home-3. The prefix then names\n"
        "the page only (PREFIX.html). With --sprite the sprites are named so too\n"
        "(home-page-sprite.png), and the current button's sprite shows its\n"
        "Mouse Down part.\n"),
    Run,
    FontStart::AtStart};

// Stands below kExportMultiple because objects of one file are initialised in order: the command
// copied into the registry here has to be complete.
const bool registered = RegisterCommand(kExportMultiple);

// The index of `value` in `words`, if it is one of them.
std::optional<int> OneOf(const QString& value, std::initializer_list<const char*> words) {
    // Counts along with the words, since callers use the position itself: for "over" in
    // {"default", "over", "over-down"} the result is 1. The comparison is exact, so "Over" gives
    // no index.
    int i = 0;
    for (const char* w : words) {
        if (value == QLatin1String(w)) return i;
        ++i;
    }
    return std::nullopt;
}

std::optional<int> ImageTypeNamed(const QString& name) {
    // The table's extensions carry their dot, so "png" is compared as ".png"; a typed ".png" would
    // be compared as "..png" and find nothing. The index returned is the position in
    // kExportImageTypes, which is what the settings store.
    for (size_t i = 0; i < kExportImageTypes.size(); ++i)
        if (QLatin1Char('.') + name == QLatin1String(kExportImageTypes[i].Extension)) return int(i);
    return std::nullopt;
}

// The captions as the export takes them, each told on standard error when
// a button of it has characters no installed font has (the export itself
// draws them as empty boxes and goes on).
class CaptionsWithMissingCharacters final : public TCaptionSource {
public:
    // Keeps references, not copies: the list, the layouts and the streams must outlive this
    // object. In Run they do, as the export is over before any of them goes.
    CaptionsWithMissingCharacters(TCaptionSource& captions, const TLayoutSet& layouts, Io& io)
        : captions_(captions), layouts_(layouts), io_(io) {}
    // Count and Failure pass straight through, so the export sees the same number of captions and
    // the same read error as if it had the list itself.
    qsizetype Count() const override { return captions_.Count(); }
    Status Failure() const override { return captions_.Failure(); }
    // Takes one line from the list, tries it on a copy of the layouts and reports the characters
    // that lack a font before the export gets the line. False means the end or a read error, which
    // Failure tells apart, and is passed on without counting.
    bool Next(QString& line) override {
        if (!captions_.Next(line)) return false;
        ++taken_;
        // A fresh copy for each caption, because typing changes the texts and the layouts referred
        // to are the ones the export draws from.
        TLayoutSet typed = layouts_;
        for (int state : {bstDefault, bstOver, bstDown})
            TypeCaption(typed, state, line);
        QString missing;
        // Goes through code points, not UTF-16 units: a character beyond U+FFFF takes two units,
        // and split in halves it could not be named.
        for (const TMissingCharacters& m : MissingCharacters(typed))
            for (const char32_t c : m.Characters.toUcs4()) {
                const QString ch = QString::fromUcs4(&c, 1);
                // A character missing in several states, or several times in one caption, is
                // listed once.
                if (!missing.contains(ch)) missing += ch;
            }
        // The line is handed on all the same: a missing character costs a warning, not the run.
        if (!missing.isEmpty())
            PrintError(io_, QStringLiteral("warning: caption %1 has characters no installed font "
                                           "has: %2, drawn as empty boxes")
                                .arg(taken_)
                                .arg(NamedCharacters(missing)));
        return true;
    }

private:
    TCaptionSource& captions_;
    const TLayoutSet& layouts_;
    Io& io_;
    // Lines handed out so far, raised before the warning is written, so the first caption is
    // number 1. It is never set back, so the object fits one pass through the list; after a rewind
    // the numbers would run on.
    qsizetype taken_ = 0;
};

// Works from cheap to costly: the settings from the options, then their combination, the caption
// list with its links, the layout, and last the call of ExportMultiple. What can be refused early
// is thus refused before any image is made. Usage errors give status 2, trouble with a file or a
// drawing status 1; warnings do not change the status.
int Run(const QCommandLineParser& parsed, Io& io) {
    const QString layoutFile = parsed.positionalArguments().first();
    // QCommandLineParser has no notion of a required option, so presence is checked by hand; when
    // both are missing, --captions is the one named.
    for (const char* required : {"captions", "folder"})
        if (!parsed.isSet(QLatin1String(required)))
            return UsageError(io, kExportMultiple,
                              QStringLiteral("expected --%1").arg(QLatin1String(required)));

    TMultiExportSettings settings;
    settings.Folder = parsed.value(QStringLiteral("folder"));
    settings.Prefix = parsed.value(QStringLiteral("prefix"));
    const QString type = parsed.value(QStringLiteral("type"));
    const auto imageType = ImageTypeNamed(type);
    if (!imageType)
        return UsageError(io, kExportMultiple, QStringLiteral("unknown type \"%1\"").arg(type));
    settings.ImageType = *imageType;

    const QString images = parsed.value(QStringLiteral("images"));
    const QString table = parsed.value(QStringLiteral("table"));
    const QString script = parsed.value(QStringLiteral("script"));
    const auto imagesIndex = OneOf(images, {"default", "over", "over-down"});
    const auto tableIndex = OneOf(table, {"none", "horizontal", "vertical"});
    const auto scriptIndex = OneOf(script, {"none", "over", "over-down"});
    if (!imagesIndex)
        return UsageError(io, kExportMultiple, QStringLiteral("unknown images \"%1\"").arg(images));
    if (!tableIndex)
        return UsageError(io, kExportMultiple, QStringLiteral("unknown table \"%1\"").arg(table));
    if (!scriptIndex)
        return UsageError(io, kExportMultiple, QStringLiteral("unknown script \"%1\"").arg(script));
    // The index becomes the enum value directly, so the words in the lists above have to stand in
    // the order of the enumerators; a word added in the middle would shift the ones after it.
    settings.Images = TStateImages(*imagesIndex);
    settings.Table = TExportTable(*tableIndex);
    settings.Script = TScriptMode(*scriptIndex);
    const ImageWriteOptions options = WriteOptionsFrom(parsed);
    settings.TransparentCorners = options.Transparency;
    settings.WebpLossy = options.WebpLossy;
    const auto matte = ParsedMatte(parsed);
    if (!matte) return UsageError(io, kExportMultiple, matte.message());
    // What is tested is whether the option holds a colour; a colour to blend over has no use while
    // nothing is transparent.
    if (*matte && !options.Transparency)
        return UsageError(io, kExportMultiple, QStringLiteral("--matte needs --transparent"));
    settings.Matte = *matte;
    const QString page = parsed.value(QStringLiteral("page"));
    const auto pageIndex = OneOf(page, {"table", "css"});
    if (!pageIndex)
        return UsageError(io, kExportMultiple, QStringLiteral("unknown page \"%1\"").arg(page));
    // Index 1 is "css" in the list above. A typed --script or --images is compared with what the
    // CSS page needs before ChooseCssPage adapts the settings.
    if (*pageIndex == 1) {
        if (parsed.isSet(QStringLiteral("script")) && settings.Script != TScriptMode::None)
            return UsageError(io, kExportMultiple, QStringLiteral("--page css has no script"));
        // Asking isSet is what lets --page css stand alone: --images then has its default
        // "default", which differs from over-down and would be refused if only the value were
        // compared. A typed --images over-down passes, a typed --images over does not.
        if (parsed.isSet(QStringLiteral("images")) && settings.Images != TStateImages::OverDown)
            return UsageError(io, kExportMultiple,
                              QStringLiteral("--page css writes --images over-down"));
        // Has to follow the assignments of images and script above, which could otherwise
        // overwrite what it chooses, and to precede the check of --sprite and --fragment, which
        // reads settings.Page.
        ChooseCssPage(settings);
    }
    // Left out, the option leaves the page without a declared language; given but empty, it is
    // refused instead of being taken for the same thing.
    if (parsed.isSet(QStringLiteral("lang"))) {
        settings.Language = parsed.value(QStringLiteral("lang"));
        if (settings.Language.isEmpty())
            return UsageError(io, kExportMultiple, QStringLiteral("--lang needs a language tag"));
    }
    settings.Sprite = parsed.isSet(QStringLiteral("sprite"));
    settings.Fragment = parsed.isSet(QStringLiteral("fragment"));
    // Looks at settings.Page, not at the typed word. With both options and no CSS page, the
    // message names --sprite only.
    if ((settings.Sprite || settings.Fragment) && settings.Page != TPageStyle::Css)
        return UsageError(io, kExportMultiple,
                          QStringLiteral("--%1 needs --page css")
                              .arg(QLatin1String(settings.Sprite ? "sprite" : "fragment")));
    const auto scale = ParsedScale(parsed);
    if (!scale) return UsageError(io, kExportMultiple, scale.message());
    settings.Scale = *scale;
    const QString names = parsed.value(QStringLiteral("names"));
    const auto namesIndex = OneOf(names, {"number", "caption"});
    if (!namesIndex)
        return UsageError(io, kExportMultiple, QStringLiteral("unknown names \"%1\"").arg(names));
    settings.Names = TFileNames(*namesIndex);
    // Buttons are numbered from 1 for the user: "0", "-2" and "two" are refused here, the last
    // because toInt clears ok. The upper limit has to wait until the caption list has been opened.
    if (parsed.isSet(QStringLiteral("current"))) {
        const QString current = parsed.value(QStringLiteral("current"));
        bool ok = false;
        settings.Current = current.toInt(&ok);
        if (!ok || settings.Current < 1)
            return UsageError(io, kExportMultiple,
                              QStringLiteral("--current expects a button number from 1, not "
                                             "\"%1\"")
                                  .arg(current));
        if (settings.Table == TExportTable::None)
            return UsageError(io, kExportMultiple,
                              QStringLiteral("--current needs a page (--table horizontal or "
                                             "vertical)"));
    }
    // Called once the settings are filled in, because it judges them together. SettingsWarning
    // comes after it, so a warning is given only for settings that passed, and the run goes on.
    if (const auto problem = SettingsProblem(settings))
        return UsageError(io, kExportMultiple, *problem);
    if (const auto warning = SettingsWarning(settings))
        PrintError(io, QStringLiteral("warning: ") + *warning);

    const QString captionsFile = parsed.value(QStringLiteral("captions"));
    const auto captions = CaptionFile::Open(captionsFile);
    if (!captions) return Failure(io, captionsFile, captions.message());
    // For a list of 3 captions, --current 3 passes and --current 4 is refused. The count is asked
    // before the first line is taken, and nothing has been exported at this point.
    if (settings.Current > (*captions)->Count())
        return UsageError(io, kExportMultiple,
                          QStringLiteral("--current %1 is beyond the list's %2 captions")
                              .arg(settings.Current)
                              .arg((*captions)->Count()));
    if (settings.Table != TExportTable::None) {
        // The links are checked before any file is written; the list is
        // read once more for it, line by line.
        QString line;
        // Reads from the list directly and not through CaptionsWithMissingCharacters, so this pass
        // gives no character warnings and does not advance that class's numbering. The number k
        // starts at 0. An export without a page has no links and skips the pass.
        for (qsizetype k = 0; (*captions)->Next(line); ++k)
            if (const auto problem = CaptionLineProblem(line, k))
                return Failure(io, captionsFile, *problem);
        // Next gives false both at the end and on a read error, so the end of the loop alone does
        // not prove that every link was seen.
        if (const Status s = (*captions)->Failure(); !s)
            return Failure(io, captionsFile, s.message());
        // Without going back to the start, the export would find the list used up and get no
        // caption.
        if (const Status s = (*captions)->Rewind(); !s)
            return Failure(io, captionsFile, s.message());
    }
    auto opened = OpenLayoutAsEditor(layoutFile, io);
    if (!opened) return Failure(io, layoutFile, opened.message());
    // Done before the layouts go to the warning wrapper and the export, as both work from this one
    // object.
    ApplySmoothOption(parsed, opened->Layouts);

    // The last position printed; 0 means that no counter line has been written to the terminal.
    int shown = 0;
    TExportProgress progress;
    if (io.errIsTerminal) {
        progress = [&](int position, int total) {
            if (position != shown) {
                // The carriage return takes the cursor back to the start of the line, so each
                // count is written over the one before: "Caption 9 of 12", then "Caption 10 of
                // 12". The stream is buffered, so the flush is what makes the count appear at
                // once.
                io.err << QStringLiteral("\rCaption %1 of %2").arg(position).arg(total);
                io.err.flush();
                shown = position;
            }
            return true;
        };
    }
    // The export pulls its captions through this wrapper, so each warning comes when its caption
    // is taken and not in a pass of its own.
    CaptionsWithMissingCharacters told(**captions, opened->Layouts, io);
    const TMultiExportOutcome outcome =
        ExportMultiple(opened->Layouts, opened->Pictures(), told, settings, progress);
    // Ends the counter line, which has no newline of its own, so that an error message or the
    // shell's prompt starts on a fresh line.
    if (shown) io.err << "\n";
    if (!outcome.Result) {
        // The file that stopped the run, the caption list that could not be
        // read to its end, or the layout whose button could not be drawn.
        const QString failed = !outcome.FailedFile.isEmpty() ? outcome.FailedFile
                               : !(*captions)->Failure()     ? captionsFile
                                                             : layoutFile;
        return Failure(io, failed, outcome.Result.message());
    }
    return kExitOk;
}

} // namespace
} // namespace plk::cli
