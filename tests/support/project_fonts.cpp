/*
 * Builds a fontconfig configuration as XML text, writes it to disk and directs the process to it
 * through the environment, then can report what that configuration resolves to. The two halves
 * share no variables: they are linked only by FONTCONFIG_FILE, so the report describes the
 * project's fonts only if UseProjectFonts succeeded earlier in the process or in one it was
 * started from.
 */
#include "support/project_fonts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace plk::test {

namespace {

// Metric twins, as the system's 30-metric-aliases.conf has them, and the
// generic names, so that a family the fonts lack falls back the same way on
// every machine.
constexpr const char* kAliases[][2] = {
    {"Arial", "Liberation Sans"},
    {"Helvetica", "Liberation Sans"},
    {"Times New Roman", "Liberation Serif"},
    {"Times", "Liberation Serif"},
    {"Courier New", "Liberation Mono"},
    {"Courier", "Liberation Mono"},
    {"sans-serif", "Liberation Sans"},
    {"serif", "Liberation Serif"},
    {"monospace", "Liberation Mono"},
    // The windows' font, as it was before the script fonts came in (which
    // fontconfig would otherwise pick for this unknown name).
    {"Sans Serif", "DejaVu Sans"},
};

// Paths go into XML element text, where a bare & or < would make the configuration malformed: a
// folder "a&b" is written as "a&amp;b".
QString Escaped(const QString& text) {
    return text.toHtmlEscaped();
}

} // namespace

bool UseProjectFonts(const QString& folder) {
    QString conf = QStringLiteral("<?xml version=\"1.0\"?>\n"
                                  "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
                                  "<fontconfig>\n");
    conf +=
        QStringLiteral("  <dir>%1</dir>\n").arg(Escaped(QStringLiteral(PLAKORIN_TEST_FONTS_DIR)));
    for (const ScriptFont& f : {kChineseJapaneseFont, kDevanagariFont}) {
        const QFileInfo file(QLatin1String(f.File));
        // fontconfig scans folders, so the file's parent is listed; a font that is absent adds no
        // entry and is not a failure.
        if (file.exists())
            conf += QStringLiteral("  <dir>%1</dir>\n").arg(Escaped(file.absolutePath()));
    }
    conf += QStringLiteral("  <cachedir>%1</cachedir>\n")
                .arg(Escaped(QDir(folder).filePath(QStringLiteral("fontconfig-cache"))));
    // "prefer" puts the second family ahead of the requested one, and "same" gives it equal
    // binding strength: Arial is looked up as Liberation Sans, then Arial.
    for (const auto& alias : kAliases)
        conf += QStringLiteral("  <alias binding=\"same\"><family>%1</family>"
                               "<prefer><family>%2</family></prefer></alias>\n")
                    .arg(QLatin1String(alias[0]), QLatin1String(alias[1]));
    conf += QStringLiteral("</fontconfig>\n");

    const QString path = QDir(folder).filePath(QStringLiteral("fonts.conf"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    // QFile buffers writes, so a full disk may show only at the flush.
    if (file.write(conf.toUtf8()) < 0 || !file.flush()) return false;
    file.close();
    // Set last, so a failed write leaves the variable as it was.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(path));
    return true;
}

QString DejaVuSansFile() {
    return QDir(QStringLiteral(PLAKORIN_TEST_FONTS_DIR)).filePath(QStringLiteral("DejaVuSans.ttf"));
}

std::string DrawingFontsNote() {
    std::string note = "drawn with";
    FcConfig* config = FcInitLoadConfigAndFonts();
    for (const char* family : {"Arial", "Times New Roman", "Courier New"}) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(family));
        // Order matters: the configuration's aliases apply first, then defaults fill what is still
        // unset, and only then can the pattern be matched.
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        FcPattern* match = FcFontMatch(config, pattern, &result);
        FcChar8* file = nullptr;
        note += std::string(" ") + family + " = ";
        // The string belongs to the match, so it is copied into the note before the match is
        // destroyed.
        if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch)
            note += reinterpret_cast<const char*>(file);
        else
            note += "(no font)";
        note += ";";
        if (match) FcPatternDestroy(match);
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);

    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) == 0) {
        FT_Int major = 0, minor = 0, patch = 0;
        // Asks the library loaded at run time, which can differ from the headers compiled against;
        // if FreeType fails to start, the note just lacks a version.
        FT_Library_Version(library, &major, &minor, &patch);
        FT_Done_FreeType(library);
        note += " rasterized by FreeType " + std::to_string(major) + '.' + std::to_string(minor) +
                '.' + std::to_string(patch);
    }
    return note;
}

} // namespace plk::test
