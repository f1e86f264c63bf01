// The language a page is declared in, and text in any language on the two
// kinds of page.
#include "export/css_page.h"
#include "export/html_page.h"
#include "export/multi_export.h"
#include "export/page_language.h"
#include "model/control_binding.h"
#include "model/layout_defaults.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk {
namespace {

TEST(PageLanguage, TagsOfTheRightShapeAreTakenAndJunkRefused) {
    for (const char* tag :
         {"en", "ar", "de-CH", "zh-Hant-TW", "sr-Latn", "es-419", "he-IL", "ca-ES-valencia",
          "en-US-x-twain", "x-private", "AR-eg", "zh-yue", "de-DE-u-co-phonebk", "haw"})
        EXPECT_TRUE(IsLanguageTag(QString::fromLatin1(tag))) << tag;
    // Among the refused are a piece longer than eight letters, a second script after Hant, an x or
    // another single letter with nothing after it, and a letter beyond ASCII, which is why this
    // list is read as UTF-8.
    for (const char* tag :
         {"", "e", "englishlanguage", "en_US", "en-", "-en", "en--US", "ar\"><script>", "de CH",
          "en-US-x", "zh-Hant-Hans", "1en", "en-a", "\xc3\xa9n"})
        EXPECT_FALSE(IsLanguageTag(QString::fromUtf8(tag))) << tag;
    EXPECT_FALSE(IsLanguageTag("en-" + QString("abcdefgh-").repeated(8) + "x"));
}

TEST(PageLanguage, RightToLeftByLanguageOrScript) {
    // A script named in the tag outweighs the language: ug is right to left, ug-Latn is not, and
    // az-Arab is. What follows x or u does not count, so x-ar and en-u-ar-arab stay left to right.
    // Letter case is ignored.
    const std::pair<const char*, bool> cases[] = {
        {"ar", true},       {"ar-EG", true},   {"he", true},
        {"fa-IR", true},    {"ur", true},      {"yi", true},
        {"ps", true},       {"sd", true},      {"ug", true},
        {"dv", true},       {"ckb", true},     {"HE", true},
        {"az-Arab", true},  {"pa-Arab", true}, {"ug-Latn", false},
        {"sd-Deva", false}, {"en", false},     {"de-CH", false},
        {"zh-Hant", false}, {"x-ar", false},   {"en-u-ar-arab", false},
    };
    for (const auto& [tag, rtl] : cases)
        EXPECT_EQ(IsRightToLeftLanguage(QString::fromLatin1(tag)), rtl) << tag;
}

TEST(PageLanguage, TheCssPageDeclaresTheLanguageAndDirection) {
    // Picks the second line of the page, the one that opens the html element.
    const auto opening = [](const QString& language) {
        return CssPageLines({"a"}, "PL", ".png", 10, 10, THtmlOrientation::Horizontal, 1, language)
            .at(1);
    };
    EXPECT_EQ(opening({}), "<html>"); // a language nobody gave is not declared
    EXPECT_EQ(opening("ar"), "<html lang=\"ar\" dir=\"rtl\">");
    EXPECT_EQ(opening("de-CH"), "<html lang=\"de-CH\" dir=\"ltr\">");
    // Only the opening line changes.
    QStringList plain = CssPageLines({"a"}, "PL", ".png", 10, 10, THtmlOrientation::Vertical, 2);
    QStringList hebrew =
        CssPageLines({"a"}, "PL", ".png", 10, 10, THtmlOrientation::Vertical, 2, "he");
    plain.removeAt(1);
    hebrew.removeAt(1);
    EXPECT_EQ(hebrew, plain);
}

TEST(PageLanguage, AltTextsKeepCaptionsInAnyLanguageWhole) {
    const QString emoji = QString::fromUtf8("\xF0\x9F\x9B\x92");
    // The braces become one space, here and on the page below.
    EXPECT_EQ(CaptionAltText(QString::fromUtf8("اشترِ{}الآن")), QString::fromUtf8("اشترِ الآن"));
    // Cut after 75 characters as the button keeps them, never inside one.
    EXPECT_EQ(CaptionAltText(emoji.repeated(80)), emoji.repeated(75));
    const QString page =
        QString::fromUtf8(CssPageBytes({QString::fromUtf8("立即{}购买"), "A&B"}, "PL", ".png", 10,
                                       10, THtmlOrientation::Horizontal, 1));
    EXPECT_TRUE(page.contains(QString::fromUtf8("alt=\"立即 购买\""))) << page.toStdString();
    EXPECT_TRUE(page.contains("alt=\"A&amp;B\""));
}

TEST(PageLanguage, TheTablePageWritesOtherCharactersAsReferences) {
    // é and € are single bytes in the code page. The expected literal is split after \x80 because
    // C++ would otherwise take the 5 as another hex digit.
    EXPECT_EQ(ExportHtmlLine(QString::fromUtf8("Café €5 ?")), "Caf\xE9 \x80"
                                                              "5 ?\r\n");
    // Characters outside the code page become decimal references. The emoji is two units in a
    // QString but one character, U+1F6D2, so it gives one number, 128722.
    EXPECT_EQ(ExportHtmlLine(QString::fromUtf8("Ку 立 \xF0\x9F\x9B\x92")),
              "&#1050;&#1091; &#31435; &#128722;\r\n");
    EXPECT_EQ(ExportHtmlLine(QString(QChar(0xD800))), "&#65533;\r\n"); // a lone half
}

class PageLanguageExport : public ::testing::Test {
protected:
    // PNG files and a horizontal page, switched to the CSS style by ChooseCssPage. The language is
    // left for the test to set.
    TMultiExportSettings Css() const {
        TMultiExportSettings s;
        s.Folder = dir.path();
        s.ImageType = 3;
        s.Table = TExportTable::Horizontal;
        ChooseCssPage(s);
        return s;
    }
    QTemporaryDir dir;
    const TLayoutSet layouts = OpenedAsEditorShowsIt(DefaultLayoutSet());
};

TEST_F(PageLanguageExport, TheRunWritesTheLanguageOrRefusesABadOne) {
    TMultiExportSettings s = Css();
    s.Language = "fa";
    ASSERT_TRUE(ExportMultiple(layouts, {}, {"a"}, s).Result);
    EXPECT_EQ(test::ReadFileBytes(dir.filePath("PL.html")),
              CssPageBytes({"a"}, "PL", ".png", 150, 45, THtmlOrientation::Horizontal, 1, "fa"));
    EXPECT_TRUE(test::ReadFileBytes(dir.filePath("PL.html")).contains("dir=\"rtl\""));

    // A new folder, since the first run has already put files in dir and the last check wants
    // none.
    QTemporaryDir empty;
    s.Folder = empty.path();
    s.Language = "fa\"><b>";
    EXPECT_EQ(ExportMultiple(layouts, {}, {"a"}, s).Result.message(),
              "\"fa\"><b>\" is not a language tag, such as en, de-CH, ar or zh-Hant.");
    // The tag is valid again, so the refusal below comes from the table page, which takes no
    // language.
    s.Language = "fa";
    s.Page = TPageStyle::Table;
    s.Images = TStateImages::Default;
    EXPECT_EQ(ExportMultiple(layouts, {}, {"a"}, s).Result.message(),
              "The page language is for the CSS page.");
    // Both refusals come before the first file.
    EXPECT_TRUE(QDir(empty.path()).entryList(QDir::Files).isEmpty());
}

} // namespace
} // namespace plk
