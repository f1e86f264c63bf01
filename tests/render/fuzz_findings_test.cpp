// Layout files on which the render fuzz target (fuzz/render_fuzzer.cpp)
// found drawing stall, kept as found. Each is drawn as the editor shows it
// right after Open, and the work stays within what a button shows.
#include "bounded_work.h"
#include "model/control_binding.h"
#include "model/layout_file.h"

#include <QSet>
#include <gtest/gtest.h>

namespace plk {
namespace {

struct FuzzFinding {
    const char* file;
    const char* what;
};

const FuzzFinding kFindings[] = {
    // Lines of 75 characters, altitude 32768, diffuse shadows and a width
    // far beyond the largest button: 10 s for the three states.
    {"long_line_altitude_32768_diffuse.PL4", "long line, altitude 32768, diffuse shadow"},
    // The same kind of record with a raised line 1 and both margins huge:
    // about a second for the three states once the first was mended.
    {"long_line_altitude_32768_diffuse_2.PL4", "raised long line, altitude 32768, huge margins"},
    // A line of about 60 copies of one small letter, each with a raised wall
    // of 2048 pixels and a diffuse shadow, straight up the button: each copy
    // painted the same wall again, 1.5 s for the Mouse Over state.
    {"repeated_letter_long_raised_walls.PL4", "one letter repeated, long raised walls"},
    // Line 2 of a few letters with walls and altitudes of 2048 pixels
    // straight up a 900 x 900 button: each letter painted anew into fresh
    // memory, a third of a second for each state.
    {"scattered_letters_flying_walls_2048.PL4", "few letters, flying walls of 2048 pixels"},
    // Line 2 of ten letters, raised with diffuse shadows of 72 smears along
    // walls of 1024 pixels: 3900 copies a letter in every ring, half a
    // second for each state.
    {"raised_diffuse_walls_1024_few_letters.PL4", "few letters, raised diffuse walls of 1024"},
};

// Cells too large to keep are painted once per character of a line, not
// once per copy of it.
int DistinctCharacters(const TLayoutSet& layouts) {
    int count = 0;
    for (int s : {bstDefault, bstOver, bstDown}) {
        const TButtonLayout& l = layouts.ForState(s);
        for (const QString& line : {l.Text1.ToQString(), l.Text2.ToQString()}) {
            QSet<QChar> seen(line.begin(), line.end());
            count += int(seen.size());
        }
    }
    return count;
}

TEST(RenderFuzzFindings, EachLayoutDrawsWithinBounds) {
    for (const FuzzFinding& finding : kFindings) {
        const auto read = ReadLayoutFile(QStringLiteral(PLAKORIN_TEST_DATA_DIR "/fuzz/") +
                                         QLatin1String(finding.file));
        ASSERT_TRUE(read) << finding.file << ": " << read.message().toStdString();
        const TLayoutSet layouts = OpenedAsEditorShowsIt(*read);
        ButtonComposer composer;
        TDisplayImages images;
        const TSharedShape shape = SharedShapeOf(layouts.Default);
        const Status drawn = composer.RenderAll(layouts, shape, {}, images);
        ASSERT_TRUE(drawn) << finding.what << ": " << drawn.message().toStdString();
        for (int s : {bstDefault, bstOver, bstDown}) {
            EXPECT_EQ(images.ForState(s).Width(), shape.Width) << finding.what;
            EXPECT_EQ(images.ForState(s).Height(), shape.Height) << finding.what;
        }
        test::ExpectBoundedWork(composer, finding.what);
        EXPECT_LE(composer.Text().Engine().CellPartsPainted(), DistinctCharacters(layouts))
            << finding.what;
    }
}

} // namespace
} // namespace plk
