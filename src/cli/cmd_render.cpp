// plakorin-cli render LAYOUT --state default|over|down -o OUT: one button
// exactly as the editor shows it right after opening the file.
#include "cli.h"
#include "glyph_cache_folder.h"
#include "image_options.h"
#include "opened_layout.h"
#include "platform/imaging/image_writer.h"
#include "render/scaled_layout.h"
#include "render/transparent_corners.h"
#include "scale_option.h"
#include "smooth_option.h"

#include <optional>

namespace plk::cli {
namespace {

// Declared ahead because kRender stores Run, while Run needs kRender for its usage errors.
int Run(const QCommandLineParser& parsed, Io& io);

// A missing --state reads as "default" through the option's default value. -o has none, so leaving
// it out gives an empty string, which Run turns into a usage error.
const Command kRender{
    QStringLiteral("render"),
    QStringLiteral("draw one button of a layout as an image file"),
    {QStringLiteral("LAYOUT")},
    {QCommandLineOption(QStringLiteral("state"),
                        QStringLiteral("default (the default), over or down"),
                        QStringLiteral("STATE"), QStringLiteral("default")),
     QCommandLineOption(QStringLiteral("o"), QStringLiteral("the image file to write (required)"),
                        QStringLiteral("OUT")),
     ScaleOption(), SmoothOption(), TransparentOption(), MatteOption(), WebpLossyOption()},
    QStringLiteral(
        "Draws the button of the chosen state as the editor shows it right after\n"
        "opening LAYOUT (the Default record passed through the editor's controls,\n"
        "each state's picture loaded from its stored file name, the states drawn in\n"
        "order up to the chosen one) and writes it to OUT in the format of its\n"
        "extension, text lines and their effects included. A picture that cannot\n"
        "be read is reported and its button is drawn without it; a text texture\n"
        "that cannot be read is reported as a warning and its line is drawn in\n"
        "its face colour or gradient; a font file that cannot be read, as a\n"
        "warning, its line drawn in its font family. Text in any language is\n"
        "drawn; characters no installed font has are named in a warning and\n"
        "drawn as empty boxes. None of these changes the exit status. With\n"
        "--scale 2 or 3 the button is drawn at that many times its size: every\n"
        "length of the layout (size, rounding, shadow, outline, picture place,\n"
        "text places, font sizes, margins, relief) is multiplied, and the pixels\n"
        "of the picture and of text textures are repeated.\n"
        "With --smooth the shape's rounded and elliptic edges (body, outline,\n"
        "shadow, gradient body) are drawn with each edge pixel blended by the\n"
        "share of it the shape covers, as a layout with Smooth Edges on draws\n"
        "them; LAYOUT is not changed. Rectangles are the same either way.\n"
        "LAYOUT is a .PL4 layout file or a .plk layout document, whose relative picture\n"
        "and texture paths are taken from the document's folder.\n"
        "OUT may also end in .webp (lossless, or near-lossless with --webp-lossy).\n"
        "With --transparent the background around the button's shape is written\n"
        "transparent, and every pixel gets the alpha of what is drawn there: soft\n"
        "shape edges, the shadow, antialiased text and its shadows and the\n"
        "picture blend into any page as they blend into the transparent colour\n"
        "on screen (body, shadow and outline pixels that have that colour stay\n"
        "opaque); JPEG, PCX and BMP cannot hold that and are refused. A GIF keeps\n"
        "one bit of it: pixels less than half opaque are transparent, the others\n"
        "are blended over --matte COLOR (#rrggbb or a colour name such as\n"
        "clBlack; default: the state's transparent colour).\n"
        "The glyphs drawn, of text in any language, are kept in\n"
        "$XDG_CACHE_HOME/plakorin/glyphs (else ~/.cache/plakorin/glyphs): a later\n"
        "run takes them from there instead of drawing them again, and one whose\n"
        "text is all Windows-1252 and finds every glyph there starts without\n"
        "loading fonts. That folder is emptied when the font\n"
        "configuration, a font file, the font-related environment or this\n"
        "program changes; a damaged glyph file is drawn afresh and written\n"
        "again, a folder that is a link, another user's or writable by others\n"
        "is not used, and deleting it is always safe.\n"),
    Run,
    FontStart::OnFirstFont};

// Initializers at namespace scope run in the order of definition within a file, so kRender is
// complete before it is registered.
const bool registered = RegisterCommand(kRender);

// Checks the options first, then opens the layout, draws, and writes the image. Every usage error
// is returned before LAYOUT is opened, so a wrong request costs no drawing and leaves OUT alone.
int Run(const QCommandLineParser& parsed, Io& io) {
    const QString file = parsed.positionalArguments().first();
    const QString out = parsed.value(QStringLiteral("o"));
    // Covers both a missing -o and one given an empty name.
    if (out.isEmpty()) return UsageError(io, kRender, QStringLiteral("expected -o OUT"));
    const auto chosen = StateNamed(parsed.value(QStringLiteral("state")));
    if (!chosen)
        return UsageError(
            io, kRender,
            QStringLiteral("unknown state \"%1\"").arg(parsed.value(QStringLiteral("state"))));
    const int state = *chosen;
    const auto scale = ParsedScale(parsed);
    if (!scale) return UsageError(io, kRender, scale.message());
    ImageWriteOptions options = WriteOptionsFrom(parsed);
    const auto matte = ParsedMatte(parsed);
    if (!matte) return UsageError(io, kRender, matte.message());
    // The matte is used below only through corners, which exists only with Transparency on;
    // without this check the colour would be dropped silently.
    if (*matte && !options.Transparency)
        return UsageError(io, kRender, QStringLiteral("--matte needs --transparent"));
    // Refuses options the format cannot hold before any drawing is done. A name whose format is
    // not recognised passes here and goes on to SaveImage.
    if (const auto format = FormatForFileName(out)) {
        if (const Status s = CheckWriteOptions(*format, options); !s)
            return UsageError(io, kRender, s.message());
    }

    auto opened = OpenLayoutAsEditor(file, io);
    if (!opened) return Failure(io, file, opened.message());
    // Changes the layouts in memory, after opening and before either drawing call, so the button
    // and its corners are drawn from the same shapes.
    ApplySmoothOption(parsed, opened->Layouts);
    // Refers into opened, so it must not outlive it; its last use comes before
    // ReleaseDrawingMemory.
    const TLayoutSet& layouts = opened->Layouts;

    TDisplayImages images;
    Status drawn;
    std::optional<TCornerSource> corners;
    {
        // The block ends the composer and the glyph cache before drawing memory is released and
        // the image is written. What is needed afterwards (images, drawn, corners) is declared
        // outside it.
        ButtonComposer composer;
        // Only the chosen state's button is written.
        composer.KeepsEarlierStates = false;
        // Built on the composer's text part before anything is drawn. Being declared after the
        // composer, it is destroyed first, while that text part still exists.
        GlyphCacheFolder glyphCache(composer.Text());
        // The editor draws the states in order, each over the one before:
        // the states after the chosen one cannot change it and are not drawn.
        drawn = RenderAllScaled(composer, layouts, SharedShapeOf(layouts.Default),
                                opened->Pictures(), *scale, images, state);
        // Needs the composer, so it has to happen inside the block. It takes the same layouts,
        // shape, pictures, scale and state as the drawing above, which keeps the two in step.
        if (options.Transparency)
            corners = ScaledCornerSource(composer, layouts, SharedShapeOf(layouts.Default),
                                         opened->Pictures(), *scale, state);
        // Comes after both drawing calls, so that glyphs drawn by either are covered.
        glyphCache.Finish();
    }
    ReleaseDrawingMemory(*opened);
    // Only a missing image of the chosen state ends the run. With --state down and a failure in
    // over, for example, a down image that was still drawn is written, the message is printed and
    // the exit status stays kExitOk.
    if (!drawn && images.ForState(state).Empty()) return Failure(io, file, drawn.message());
    if (!drawn) PrintError(io, drawn.message()); // an earlier state's failure
    // Set only with --transparent. The --matte choice is stored before MatteOf is asked, and its
    // answer for this state is the colour the writer gets.
    if (corners) {
        corners->Matte = *matte;
        options.Matte = corners->MatteOf(state);
    }
    // With corners the button is taken through ButtonOf, which supplies the transparent version;
    // otherwise the drawn image is written as it is.
    const Status saved = SaveImage(
        out, corners ? corners->ButtonOf(images, state) : images.ForState(state).Image(), options);
    // Names OUT, not LAYOUT, since it is the writing that failed.
    if (!saved) return Failure(io, out, saved.message());
    return kExitOk;
}

} // namespace
} // namespace plk::cli
