// Records within the settings dialog's ranges and somewhat beyond (font sizes
// up to 200 points, altitudes and wall heights up to 50 either way, every
// site, shadow style and view direction) must keep their pictures exactly:
// the bounds on rendering work only ever cut work nobody can see.
//
// data/reasonable_records.sha1 holds, per row of the table below, the SHA-1
// of the three finished buttons. It was written by this test (run with
// PLAKORIN_WRITE_RECORD_CHECKSUMS=<file>) on the commit before any bound on
// what can be seen was introduced (main at 1c55944), and is kept fixed: a
// change in it means a drawing a user can make in the editor has changed.
// The rows whose walls, shadows or letters reached past their glyph cells
// and were cut there (negative altitudes and wall heights) were written
// again when the cells grew to hold everything drawn. The heaviest records
// (support/absurd_records.h, HeavyRecords) were added with the sums their
// drawings had before their walls and smears were worked out faster.
#include "model/layout_defaults.h"
#include "render/composer.h"
#include "support/absurd_records.h"

#include <QCryptographicHash>
#include <QFile>
#include <QMap>
#include <QTextStream>
#include <functional>
#include <gtest/gtest.h>

#include "support/project_fonts.h"

namespace plk {
namespace {

struct RecordCase {
    const char* name;
    std::function<void(TButtonLayout&)> edit; // applied to all three states
    TSharedShape shape{150, 45, 0, 25};
    // Applied after `edit`, with the state (bstDefault, bstOver, bstDown).
    std::function<void(TButtonLayout&, int)> editState = {};
};

// Makes the same change to both text lines, so a row that also fills Text2 exercises the effect
// twice in one picture.
void Effect(TButtonLayout& l, const std::function<void(TTextEffectSettings&)>& edit) {
    edit(l.Text1Effect);
    edit(l.Text2Effect);
}

std::vector<RecordCase> Cases() {
    std::vector<RecordCase> cases = {
        {"default", [](TButtonLayout&) {}},
        {"second-line",
         [](TButtonLayout& l) {
             l.Text2 = QStringLiteral("Two");
             l.Text2Left = 60;
             l.Text2Top = 20;
         }},
        {"off-the-edges",
         [](TButtonLayout& l) {
             l.Text1Left = -17;
             l.Text1Top = -9;
             l.Text2 = QStringLiteral("Edge");
             l.Text2Left = 120;
             l.Text2Top = 30;
         }},
        {"margin-10", [](TButtonLayout& l) { Effect(l, [](auto& e) { e.CharacterMargin = 10; }); }},
        {"margin-negative",
         [](TButtonLayout& l) { Effect(l, [](auto& e) { e.CharacterMargin = -4; }); }},
        {"italic-bold",
         [](TButtonLayout& l) {
             Effect(l, [](auto& e) {
                 e.Italic = true;
                 e.Bold = true;
             });
         }},
        {"gradient-vertical",
         [](TButtonLayout& l) {
             Effect(l, [](auto& e) {
                 e.UseGradient = true;
                 e.GradientStyle = 0;
             });
         }},
        {"gradient-horizontal",
         [](TButtonLayout& l) {
             Effect(l, [](auto& e) {
                 e.UseGradient = true;
                 e.GradientStyle = 1;
                 e.BorderHeight = 4;
             });
         }},
        {"darkness-255",
         [](TButtonLayout& l) {
             Effect(l, [](auto& e) {
                 e.ShadowDarkness = 255;
                 e.ShadowStyle = 1;
             });
         }},
        {"body-round-gradient", [](TButtonLayout& l) { l.GradientType = 5; },
         TSharedShape{150, 45, 1, 25}},
        {"body-ellipse-shadow",
         [](TButtonLayout& l) {
             l.UseShadow = true;
             l.ShadowOffset = 4;
         },
         TSharedShape{120, 60, 2, 25}},
    };
    for (int size : {6, 8, 12, 24, 48, 72, 120, 200})
        cases.push_back({"",
                         [size](TButtonLayout& l) {
                             Effect(l, [size](auto& e) {
                                 e.FontSize = size;
                                 e.ShadowStyle = 2;
                             });
                             l.Text1 = QStringLiteral("Wag");
                             l.Text1Left = 3;
                             l.Text1Top = 2;
                         },
                         TSharedShape{size > 48 ? 600 : 150, size > 48 ? 320 : 45, 0, 25}});
    for (int altitude : {-50, -12, 0, 1, 7, 25, 50})
        for (int border : {-50, -3, 0, 2, 13, 50})
            cases.push_back({"",
                             [altitude, border](TButtonLayout& l) {
                                 Effect(l, [altitude, border](auto& e) {
                                     e.Altitude = altitude;
                                     e.BorderHeight = border;
                                     e.ShadowStyle = 1;
                                 });
                                 l.Text1Left = 40;
                                 l.Text1Top = 40;
                             },
                             TSharedShape{200, 140, 0, 25}});
    for (int site : {0, 1, 2})
        for (int shadow : {0, 1, 2})
            for (int size : {16, 60})
                cases.push_back({"",
                                 [site, shadow, size](TButtonLayout& l) {
                                     Effect(l, [=](auto& e) {
                                         e.Site = site;
                                         e.ShadowStyle = shadow;
                                         e.FontSize = size;
                                         e.Altitude = 6;
                                         e.BorderHeight = 5;
                                     });
                                     l.Text1 = QStringLiteral("Sk");
                                     l.Text1Left = 8;
                                     l.Text1Top = 4;
                                 },
                                 TSharedShape{160, 110, 0, 25}});
    for (int direction : {0, 30, 45, 89, 90, 135, 180, 225, 270, 300, 315, 359, 400, 65535})
        cases.push_back({"",
                         [direction](TButtonLayout& l) {
                             Effect(l, [direction](auto& e) {
                                 e.ViewDirection = direction;
                                 e.Altitude = 9;
                                 e.BorderHeight = 4;
                                 e.ShadowStyle = 2;
                             });
                             l.Text1Left = 30;
                             l.Text1Top = 30;
                         },
                         TSharedShape{180, 110, 0, 25}});
    // The heaviest reasonable records: large raised and flying text with
    // diffuse shadows, long walls and many characters, on the largest button.
    cases.push_back({"raised-diffuse-200",
                     [](TButtonLayout& l) {
                         Effect(l, [](auto& e) {
                             e.FontSize = 200;
                             e.Site = 2;
                             e.ShadowStyle = 2;
                             e.BorderHeight = 50;
                             e.Altitude = 50;
                         });
                         l.Text1 = QStringLiteral("Ab");
                         l.Text1Left = -30;
                         l.Text1Top = 100;
                     },
                     TSharedShape{900, 900, 0, 25}});
    cases.push_back(
        {"flying-diffuse-long-lines",
         [](TButtonLayout& l) {
             Effect(l, [](auto& e) {
                 e.FontSize = 40;
                 e.ShadowStyle = 2;
                 e.BorderHeight = 30;
                 e.Altitude = -40;
                 e.ViewDirection = 300;
             });
             l.Text1 = QStringLiteral("The quick brown fox jumps over the lazy dog 0123456789");
             l.Text2 = QStringLiteral("THE QUICK BROWN FOX JUMPS OVER THE LAZY DOG !?&%$#@");
             l.Text1Left = -200;
             l.Text1Top = 150;
             l.Text2Left = 10;
             l.Text2Top = 500;
         },
         TSharedShape{900, 900, 0, 25}});
    static const std::vector<test::AbsurdRecord> heavy = test::HeavyRecords();
    for (const test::AbsurdRecord& r : heavy)
        cases.push_back({r.name.c_str(), r.edit, TSharedShape{900, 900, 0, 25}, r.editState});
    for (size_t i = 0; i < cases.size(); ++i)
        if (!*cases[i].name) cases[i].name = nullptr;
    return cases;
}

// Gives the key of a row in the data file. Writing and comparing both go through here, so the two
// runs agree on the name of an unnamed row.
QString CaseName(const RecordCase& c, size_t index) {
    return c.name ? QString::fromLatin1(c.name) : QStringLiteral("row-%1").arg(index);
}

QByteArray ChecksumOf(const TDisplayImages& images) {
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (int s : {bstDefault, bstOver, bstDown}) {
        const QImage image = images.ForState(s).Image().convertToFormat(QImage::Format_RGB32);
        const int size[2] = {image.width(), image.height()};
        hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
        for (int y = 0; y < image.height(); ++y)
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(image.constScanLine(y)),
                                        qsizetype(image.width()) * 4));
    }
    return hash.result().toHex();
}

// Reads lines of the form "name checksum" into a map. A repeated name replaces the earlier one, so
// duplicates show up as a map that is too small.
QMap<QString, QByteArray> ReadChecksums(const QString& path) {
    QMap<QString, QByteArray> sums;
    QFile f(path);
    // A file that cannot be opened gives an empty map. When comparing, the count check then stops
    // the test; when writing, the old contents are not needed.
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return sums;
    while (!f.atEnd()) {
        const QList<QByteArray> parts = f.readLine().trimmed().split(' ');
        // Only lines with exactly one space between two parts count. Two spaces in a row would
        // split into three parts, and the line would be skipped.
        if (parts.size() == 2) sums.insert(QString::fromLatin1(parts[0]), parts[1]);
    }
    return sums;
}

// The checksums hold for the fonts the project ships, whatever the machine
// has installed.
TEST(ReasonableRecords, AreDrawnWithTheProjectsOwnFonts) {
    const std::string note = test::DrawingFontsNote();
    for (const char* file : {"LiberationSans-Regular.ttf", "LiberationSerif-Regular.ttf",
                             "LiberationMono-Regular.ttf"})
        EXPECT_NE(note.find(std::string(PLAKORIN_SOURCE_DIR "/tests/data/fonts/") + file),
                  std::string::npos)
            << note;
}

TEST(ReasonableRecords, DrawExactlyAsTheyAlwaysHave) {
    // A changed checksum after a system upgrade: this says what drew it.
    SCOPED_TRACE(test::DrawingFontsNote());
    const std::vector<RecordCase> cases = Cases();
    const QByteArray writeTo = qgetenv("PLAKORIN_WRITE_RECORD_CHECKSUMS");
    const QMap<QString, QByteArray> expected =
        ReadChecksums(QStringLiteral(PLAKORIN_TEST_DATA_DIR "/reasonable_records.sha1"));
    if (writeTo.isEmpty()) {
        ASSERT_EQ(size_t(expected.size()), cases.size());
    }

    QString written;
    for (size_t i = 0; i < cases.size(); ++i) {
        const RecordCase& c = cases[i];
        TLayoutSet layouts = DefaultLayoutSet();
        for (int s : {bstDefault, bstOver, bstDown}) {
            c.edit(layouts.ForState(s));
            if (c.editState) c.editState(layouts.ForState(s), s);
        }
        ButtonComposer composer;
        TDisplayImages images;
        ASSERT_TRUE(composer.RenderAll(layouts, c.shape, {}, images))
            << CaseName(c, i).toStdString();
        const QByteArray sum = ChecksumOf(images);
        written += CaseName(c, i) + u' ' + QString::fromLatin1(sum) + u'\n';
        if (writeTo.isEmpty()) {
            EXPECT_EQ(sum.toStdString(), expected.value(CaseName(c, i)).toStdString())
                << CaseName(c, i).toStdString();
        }
    }
    if (!writeTo.isEmpty()) {
        QFile out(QString::fromLocal8Bit(writeTo));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(written.toLatin1());
    }
}

} // namespace
} // namespace plk
