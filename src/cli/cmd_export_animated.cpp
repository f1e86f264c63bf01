// plakorin-cli export-animated LAYOUT -o OUT [--frames ...] [--format ...]:
// the editor's Export Animated, with the same bytes for the same layout.
#include "cli.h"
#include "export/animated_export.h"
#include "glyph_cache_folder.h"
#include "image_options.h"
#include "opened_layout.h"
#include "render/scaled_layout.h"
#include "scale_option.h"
#include "smooth_option.h"

#include <optional>

namespace plk::cli {
namespace {

// Declared ahead because the command below stores Run, while Run needs the command for its usage
// errors.
int Run(const QCommandLineParser& parsed, Io& io);

const Command kExportAnimated{
    QStringLiteral("export-animated"),
    QStringLiteral("write two or three buttons as one looping animation"),
    {QStringLiteral("LAYOUT")},
    {QCommandLineOption(QStringLiteral("o"),
                        QStringLiteral("the animation file to write (required)"),
                        QStringLiteral("OUT")),
     QCommandLineOption(QStringLiteral("frames"),
                        QStringLiteral("the states shown and their seconds, 1 to 15\n"
                                       "(default: default=2,over=2,down=2); a state\n"
                                       "without =SECONDS is shown 2 seconds"),
                        QStringLiteral("LIST"), QStringLiteral("default=2,over=2,down=2")),
     QCommandLineOption(QStringLiteral("format"),
                        QStringLiteral("gif (the default) or webp (lossless)"),
                        QStringLiteral("FORMAT"), QStringLiteral("gif")),
     ScaleOption(), SmoothOption(), TransparentOption(), MatteOption(), WebpLossyOption()},
    QStringLiteral("Draws the three buttons as `render` draws them (LAYOUT as the editor\n"
                   "shows it right after opening it) and writes the states listed in --frames\n"
                   "as one animation that repeats for ever: always in the order Default,\n"
                   "Mouse Over, Mouse Down, whatever the order of the list, each shown for its\n"
                   "seconds. At least two states are needed. A GIF reduces each button to at\n"
                   "most 256 colours; a WebP keeps every colour, and shows a state identical to\n"
                   "the one before as one frame for their time together. OUT is written in the\n"
                   "chosen format whatever its extension, and replaced if it exists; a failed\n"
                   "write leaves an older OUT as it was. The bytes are those of the editor's\n"
                   "File > Export Animated with the same choices. Pictures and text textures\n"
                   "that cannot be read are reported and left out, font files and characters\n"
                   "no installed font has are warned about, as `render` does. --scale\n"
                   "draws the frames at 2 or 3 times the size, as `render --scale` does.\n"
                   "--smooth draws the rounded and elliptic edges smooth, as `render\n"
                   "--smooth` does (LAYOUT is not changed).\n"
                   "--transparent makes the background around each button's shape\n"
                   "transparent, as `render --transparent` does: a WebP keeps each pixel's\n"
                   "alpha; a GIF marks the pixels less than half opaque with a transparent\n"
                   "colour, blends the others over --matte COLOR (default: each state's\n"
                   "transparent colour) and clears each frame before the next.\n"
                   "--webp-lossy writes a WebP's frames near-lossless (colours within 24\n"
                   "levels) when that makes the file\n"
                   "smaller, else lossless (a GIF is not affected). The glyphs drawn are\n"
                   "kept in the glyph cache folder as `render` keeps them.\n"),
    Run,
    FontStart::OnFirstFont};

const bool registered = RegisterCommand(kExportAnimated);

// "default=2,down=15": the frame table with the listed states checked; the
// reason it is refused otherwise.
Result<AnimationChoice> ParseFrames(const QString& list) {
    // All states start unchecked, so that only those named in the list take part; Checked then
    // also tells a repeated name from a new one, and "over=2,over=5" is refused.
    AnimationChoice choice;
    for (AnimationFrameChoice& f : choice.Frames)
        f.Checked = false;
    for (const QString& item : list.split(QLatin1Char(','))) {
        const QString name = item.section(QLatin1Char('='), 0, 0).trimmed();
        const auto state = StateNamed(name);
        if (!state)
            return Error{QStringLiteral("unknown state \"%1\" in --frames (default, over or down)")
                             .arg(name)};
        AnimationFrameChoice& f = choice.ForState(*state);
        if (f.Checked)
            return Error{QStringLiteral("state \"%1\" listed twice in --frames").arg(name)};
        f.Checked = true;
        // A bare name keeps the Seconds that AnimationChoice starts with; "over=" does not, since
        // its empty number is refused below.
        if (!item.contains(QLatin1Char('='))) continue;
        bool number = false;
        // Takes everything after the first "=", so "over=2=3" yields "2=3", which is no whole
        // number and is refused rather than cut to 2.
        const QString seconds = item.section(QLatin1Char('='), 1).trimmed();
        f.Seconds = seconds.toInt(&number);
        if (!number || f.Seconds < kMinFrameSeconds || f.Seconds > kMaxFrameSeconds)
            return Error{
                QStringLiteral("seconds of \"%1\" must be a whole number from %2 to %3, not \"%4\"")
                    .arg(name)
                    .arg(kMinFrameSeconds)
                    .arg(kMaxFrameSeconds)
                    .arg(seconds)};
    }
    // Can only be judged after the last item: "default=2" alone is a valid item, but one state is
    // too few for an animation.
    if (choice.CheckedCount() < kMinAnimationFrames) return Error{TooFewFramesMessage()};
    return choice;
}

// The match is exact and in lower case, so "GIF" is refused. The file's extension plays no part:
// -o a.webp without --format writes a GIF.
std::optional<AnimationFormat> FormatNamed(const QString& name) {
    if (name == QLatin1String("gif")) return AnimationFormat::Gif;
    if (name == QLatin1String("webp")) return AnimationFormat::WebP;
    return std::nullopt;
}

// Checks the options, opens the layout, draws the buttons, frees what drawing needed and only then
// encodes the animation. Wrong options end in status 2 through UsageError; a layout that cannot be
// opened, a wanted button that cannot be drawn and a file that cannot be written end in status 1.
int Run(const QCommandLineParser& parsed, Io& io) {
    const QString file = parsed.positionalArguments().first();
    const QString out = parsed.value(QStringLiteral("o"));
    // The option has no default, so a missing -o and an empty value look the same here and are
    // both refused.
    if (out.isEmpty()) return UsageError(io, kExportAnimated, QStringLiteral("expected -o OUT"));
    const auto choice = ParseFrames(parsed.value(QStringLiteral("frames")));
    if (!choice) return UsageError(io, kExportAnimated, choice.message());
    const QString formatName = parsed.value(QStringLiteral("format"));
    const auto format = FormatNamed(formatName);
    if (!format)
        return UsageError(io, kExportAnimated,
                          QStringLiteral("unknown format \"%1\" (gif or webp)").arg(formatName));
    const auto scale = ParsedScale(parsed);
    if (!scale) return UsageError(io, kExportAnimated, scale.message());

    auto opened = OpenLayoutAsEditor(file, io);
    if (!opened) return Failure(io, file, opened.message());
    const ImageWriteOptions options = WriteOptionsFrom(parsed);
    const auto matte = ParsedMatte(parsed);
    if (!matte) return UsageError(io, kExportAnimated, matte.message());
    // By here the option has been read without error; what is asked now is whether it holds a
    // colour, which has no use without transparency.
    if (*matte && !options.Transparency)
        return UsageError(io, kExportAnimated, QStringLiteral("--matte needs --transparent"));
    // Changes the opened layouts in memory, before the shape is taken from the Default layout and
    // before anything is drawn, so that both steps see it.
    ApplySmoothOption(parsed, opened->Layouts);
    TDisplayImages images;
    Status drawn;
    std::optional<TCornerSource> corners;
    bool missing = false;
    {
        // The glyph cache works on the composer's text part, so it is declared second and thereby
        // destroyed first. Both are gone at the end of this block, before the file is encoded.
        ButtonComposer composer;
        GlyphCacheFolder glyphCache(composer.Text());
        const TSharedShape shape = SharedShapeOf(opened->Layouts.Default);
        // A failure here is not final: some buttons may have been drawn, and whether the lost one
        // matters is decided from the images below.
        drawn =
            RenderAllScaled(composer, opened->Layouts, shape, opened->Pictures(), *scale, images);
        // A state left out of the animation needs no button; a state that
        // failed to draw has none.
        for (int s : {bstDefault, bstOver, bstDown}) {
            // With --frames default,over a Down button that failed to draw is simply emptied and
            // missing stays false, so the run goes on; an empty Over button sets missing.
            if (!choice->ForState(s).Checked)
                images.ForState(s) = TBitmap();
            else if (images.ForState(s).Empty())
                missing = true;
        }
        // At three times the largest size a drawing is 29 MB: each frame is
        // finished, and its drawings let go, one at a time.
        if (options.Transparency)
            corners = FinishedCornerSource(
                composer, images, opened->Layouts, shape, opened->Pictures(), *scale,
                {choice->ForState(bstDefault).Checked, choice->ForState(bstOver).Checked,
                 choice->ForState(bstDown).Checked});
        // Comes after both steps that are given the composer, the buttons and the transparent
        // corners, so that the glyphs of either can be kept.
        glyphCache.Finish();
    }
    // The layout is not used after this point, so what it holds for drawing is given back before
    // encoding needs memory of its own.
    ReleaseDrawingMemory(*opened);
    if (!drawn) {
        // A state left out of the animation does not matter.
        if (missing) return Failure(io, file, drawn.message());
        // Here each wanted state has its button: the message is shown, but the exit code stays 0
        // if the file is written.
        PrintError(io, drawn.message());
    }
    if (corners) corners->Matte = *matte;
    // The images are moved in, not copied, and must not be used afterwards. A null pointer in
    // place of corners stands for an export without transparency; otherwise corners has to live
    // until the call returns, which it does as a local of Run.
    const Status written = ExportAnimatedButtons(out, std::move(images), *choice, *format,
                                                 corners ? &*corners : nullptr, options.WebpLossy);
    if (!written) return Failure(io, out, written.message());
    return kExitOk;
}

} // namespace
} // namespace plk::cli
