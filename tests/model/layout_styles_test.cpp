// The style index: which entries it accepts, and where the programs look for
// the built-in styles.
#include "model/layout_styles.h"

#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

QByteArray Index(const char* styles) {
    return QByteArray(R"({"format": "plakorin-styles", "version": 1, "styles": )") + styles + "}";
}

TEST(StyleIndex, ListsEachStyleWithItsFileInTheFolder) {
    const auto styles = ParseStyleIndex(
        Index(R"([{"name": "Flat", "file": "flat.plk", "description": "Plain."},
                  {"name": "Pill", "file": "pill.plk"}])"),
        QStringLiteral("/data/styles"));
    ASSERT_TRUE(styles) << styles.message().toStdString();
    ASSERT_EQ(styles->size(), 2u);
    EXPECT_EQ((*styles)[0].Name, QStringLiteral("Flat"));
    EXPECT_EQ((*styles)[0].Description, QStringLiteral("Plain."));
    EXPECT_EQ((*styles)[1].FileName, QStringLiteral("/data/styles/pill.plk"));
    EXPECT_EQ(FindStyle(*styles, QStringLiteral(" pILL ")), &(*styles)[1]);
    EXPECT_EQ(FindStyle(*styles, QStringLiteral("Glossy")), nullptr);
    EXPECT_EQ(UnknownStyleMessage(*styles, QStringLiteral("Glossy")),
              QStringLiteral("Unknown style \"Glossy\"; the styles are: Flat, Pill."));
}

TEST(StyleIndex, RefusesWhatCouldNameTheWrongFile) {
    const struct {
        const char* what;
        QByteArray json;
        const char* message; // a part of the error
    } cases[] = {
        {"not JSON", "{", "not valid JSON"},
        {"another format", R"({"format": "x", "version": 1, "styles": []})", "\"format\""},
        {"a later version", R"({"format": "plakorin-styles", "version": 2, "styles": []})", "\"version\""},
        {"no list", Index(R"({})"), "not a list"},
        {"no name", Index(R"([{"file": "a.plk"}])"), "entry 1 has no name"},
        {"a path upwards", Index(R"([{"name": "A", "file": "../a.plk"}])"), "\"A\" has no file name"},
        {"an absolute path", Index(R"([{"name": "A", "file": "/etc/a.plk"}])"), "\"A\" has no file name"},
        {"no file", Index(R"([{"name": "A"}])"), "\"A\" has no file name"},
        {"a name twice", Index(R"([{"name": "A", "file": "a.plk"}, {"name": "a", "file": "b.plk"}])"),
         "\"a\" is listed twice"},
    };
    for (const auto& c : cases) {
        const auto styles = ParseStyleIndex(c.json, QStringLiteral("/s"));
        ASSERT_FALSE(styles) << c.what;
        EXPECT_TRUE(styles.message().contains(QLatin1String(c.message)))
            << c.what << ": " << styles.message().toStdString();
    }
}

TEST(StyleIndex, AMissingIndexNamesItsFolder) {
    QTemporaryDir dir;
    const auto styles = ReadStyleIndex(dir.path());
    ASSERT_FALSE(styles);
    EXPECT_TRUE(styles.message().contains(QDir::toNativeSeparators(dir.path())));
}

TEST(StyleIndex, ProgramsLookBesideThemThenInTheInstalledShareFolder) {
    QTemporaryDir dir;
    const QDir root(dir.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin")));
    const QString program = root.filePath(QStringLiteral("bin/plakorin"));
    // Neither: the place beside the program, for the message.
    EXPECT_EQ(BuiltInStylesFolderFor(program), root.filePath(QStringLiteral("bin/styles")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("share/plakorin/styles")));
    EXPECT_EQ(BuiltInStylesFolderFor(program), root.filePath(QStringLiteral("share/plakorin/styles")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("bin/styles")));
    EXPECT_EQ(BuiltInStylesFolderFor(program), root.filePath(QStringLiteral("bin/styles")));
}

} // namespace
} // namespace plk
