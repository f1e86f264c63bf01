// A layout whose picture and letter textures are at the readers' size limit,
// drawn at 3x: `render` runs in 256 MB of address space and writes the same
// button as without a limit; `export-animated` writes a WebP of its three
// buttons with a peak resident size under 256 MB, every frame as `render`
// draws it.
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "platform/imaging/picture_limits.h"
#include "platform/imaging/webp_picture.h"
#include "support/animation_decoding.h"
#include "support/child_process.h"
#include "support/test_support.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <vector>

namespace plk {
namespace {

using test::RunInChild;

// A run-length bitmap of 4096 x 4096 pixels in a few bytes: the bottom row
// starts blue (the bottom-left pixel, so blue is the transparent colour),
// everything else is palette entry 0, red.
QByteArray PictureAtTheLimit() {
    QByteArray pixels;
    pixels += QByteArray::fromHex("10010000");                    // 16 blue pixels, end of row
    pixels += QByteArray::fromHex("0001");                        // end of bitmap
    QByteArray palette = QByteArray::fromHex("0000ff00ff000000"); // red, blue (B, G, R, 0)
    QByteArray info;
    const auto le = [](QByteArray& b, uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b.append(char(v >> (8 * i)));
    };
    le(info, 40, 4);
    le(info, 4096, 4);
    le(info, 4096, 4);
    le(info, 1, 2);
    le(info, 8, 2);
    le(info, 1, 4); // run-length encoded, 8 bits
    le(info, uint32_t(pixels.size()), 4);
    le(info, 0, 8);
    le(info, 2, 4); // colours used
    le(info, 0, 4);
    QByteArray file = "BM";
    const uint32_t offset = 14 + 40 + uint32_t(palette.size());
    le(file, offset + uint32_t(pixels.size()), 4);
    le(file, 0, 4);
    le(file, offset, 4);
    return file + info + palette + pixels;
}

struct MemoryCase {
    const char* name;
    std::vector<QByteArray> options;
};

const MemoryCase kCases[] = {
    {"render_png", {"render", "--state", "down", "--scale", "3"}},
    {"render_transparent", {"render", "--state", "down", "--scale", "3", "--transparent"}},
    {"render_over_webp", {"render", "--state", "over", "--scale", "3"}},
};

void PrintTo(const MemoryCase& c, std::ostream* os) {
    *os << c.name;
}

class CommandMemory : public ::testing::TestWithParam<MemoryCase> {};

// The sanitizers reserve terabytes of address space for themselves.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kAddressSpaceIsOurs = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kAddressSpaceIsOurs = false;
#else
constexpr bool kAddressSpaceIsOurs = true;
#endif
#else
constexpr bool kAddressSpaceIsOurs = true;
#endif

// The largest button with the picture at the limit on it and as the
// texture of both text lines, written to `dir` as big.PL4.
QString WriteLayoutAtTheLimit(const QTemporaryDir& dir) {
    const QString picture = dir.filePath("big.bmp");
    if (!test::WriteFileBytes(picture, PictureAtTheLimit())) return {};
    TLayoutSet set = DefaultLayoutSet();
    for (int s : {bstDefault, bstOver, bstDown}) {
        TButtonLayout& L = set.ForState(s);
        L.Width = 900;
        L.Height = 900;
        L.ImageFile = picture;
        L.ImageX = -20;
        L.Text1 = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
        L.Text1Effect.FontSize = 46;
        L.Text1BackgroundFile = picture;
        L.Text2 = QStringLiteral("MMMMMMMMMMMMMMMMMMMM");
        L.Text2Top = 300;
        L.Text2Effect.FontSize = 46;
        L.Text2BackgroundFile = picture;
    }
    const QString layout = dir.filePath("big.PL4");
    return WriteLayoutFile(layout, set) ? layout : QString();
}

// plakorin-cli with `options` (the command first) on `layout`, writing
// `out`, with its home folders in `dir` and at most `limit` bytes of address
// space; what it wrote to its standard error is the report.
test::ChildOutcome RunCli(const QTemporaryDir& dir, const std::vector<QByteArray>& options,
                          const QString& layout, const QString& out, rlim_t limit = RLIM_INFINITY) {
    std::vector<QByteArray> all{PLAKORIN_CLI, options[0], QFile::encodeName(layout)};
    for (size_t i = 1; i < options.size(); ++i)
        all.push_back(options[i]);
    all.push_back("-o");
    all.push_back(QFile::encodeName(out));
    std::vector<char*> argv;
    for (QByteArray& a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray home = QFile::encodeName(dir.path());
    return RunInChild({RLIM_INFINITY, 120, true}, [&](int report) {
        dup2(report, STDERR_FILENO);
        setenv("HOME", home.constData(), 1);
        setenv("XDG_CACHE_HOME", (home + "/cache").constData(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/config").constData(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const rlimit r{limit, limit};
        setrlimit(RLIMIT_AS, &r);
        execv(argv[0], argv.data());
        return 127;
    });
}

TEST_P(CommandMemory, PicturesAtTheLimitAtThreeTimesFitIn256MB) {
    if (!kAddressSpaceIsOurs) GTEST_SKIP() << "the sanitizers need the address space";
    QTemporaryDir dir;
    const QString layout = WriteLayoutAtTheLimit(dir);
    ASSERT_FALSE(layout.isEmpty());

    const MemoryCase& c = GetParam();
    const bool webp = QByteArray(c.name).endsWith("webp");
    const auto run = [&](const QString& out, rlim_t limit) {
        return RunCli(dir, c.options, layout, out, limit);
    };
    const QString extension = webp ? QStringLiteral(".webp") : QStringLiteral(".png");
    const QString free = dir.filePath("free" + extension),
                  bounded = dir.filePath("bounded" + extension);
    const auto unlimited = run(free, RLIM_INFINITY);
    ASSERT_TRUE(unlimited.exited && unlimited.code == 0) << unlimited.report.toStdString();
    const auto limited = run(bounded, rlim_t(256) << 20);
    ASSERT_TRUE(limited.exited && limited.code == 0) << limited.report.toStdString();
    EXPECT_EQ(limited.report, unlimited.report);
    const QImage expected(free), got(bounded);
    ASSERT_EQ(expected.size(), QSize(2700, 2700));
    EXPECT_EQ(got, expected);
    // The picture is on the button: red where no text or body covers it.
    EXPECT_EQ(expected.pixelColor(2000, 2650).rgb() & 0xFFFFFF, 0xFF0000u);
}

INSTANTIATE_TEST_SUITE_P(Commands, CommandMemory, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

struct AnimationCase {
    const char* name;
    bool transparent, lossy;
};

const AnimationCase kAnimationCases[] = {
    {"webp", false, false},
    {"webp_transparent", true, false},
    {"webp_lossy", false, true},
    {"webp_transparent_lossy", true, true},
};

void PrintTo(const AnimationCase& c, std::ostream* os) {
    *os << c.name;
}

class AnimationMemory : public ::testing::TestWithParam<AnimationCase> {};

TEST_P(AnimationMemory, WebpOfPicturesAtTheLimitAtThreeTimesPeaksUnder256MB) {
    if (!kAddressSpaceIsOurs) GTEST_SKIP() << "the sanitizers add to the resident size";
    const AnimationCase& c = GetParam();
    QTemporaryDir dir;
    const QString layout = WriteLayoutAtTheLimit(dir);
    ASSERT_FALSE(layout.isEmpty());
    std::vector<QByteArray> options{"export-animated", "--format", "webp", "--scale", "3"};
    if (c.transparent) options.push_back("--transparent");
    if (c.lossy) options.push_back("--webp-lossy");
    const QString animation = dir.filePath("big.webp");
    const auto exported = RunCli(dir, options, layout, animation);
    ASSERT_TRUE(exported.exited && exported.code == 0) << exported.report.toStdString();
    EXPECT_LE(exported.peakResidentKilobytes, 256 * 1024);

    // Each state as `render` draws it, and the animation as libwebp's
    // animation decoder shows it: a frame for each state, or for states
    // that look alike one after the other, for their time together.
    std::vector<std::pair<QImage, int>> expected;
    for (const char* state : {"default", "over", "down"}) {
        std::vector<QByteArray> render{"render", "--state", state, "--scale", "3"};
        if (c.transparent) render.push_back("--transparent");
        const QString png = dir.filePath(QStringLiteral("%1.png").arg(state));
        const auto drawn = RunCli(dir, render, layout, png);
        ASSERT_TRUE(drawn.exited && drawn.code == 0) << drawn.report.toStdString();
        const QImage button = QImage(png).convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(button.size(), QSize(2700, 2700));
        if (!expected.empty() && expected.back().first == button)
            expected.back().second += 2000;
        else
            expected.emplace_back(button, 2000);
    }
    const test::DecodedWebp decoded = test::DecodeWebpAnimation(test::ReadFileBytes(animation));
    ASSERT_TRUE(decoded.ok);
    EXPECT_EQ(decoded.loopCount, 0);
    ASSERT_EQ(decoded.frames.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_LE(test::LargestShownDifference(expected[i].first, decoded.frames[i].argb),
                  c.lossy ? kLossyWebpLargestError : 0)
            << "frame " << i;
        EXPECT_EQ(decoded.frames[i].durationMilliseconds, expected[i].second) << "frame " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Commands, AnimationMemory, ::testing::ValuesIn(kAnimationCases),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
} // namespace plk
