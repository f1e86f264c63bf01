// The check that decides whether a lossy WebP is close enough to be kept.
#include "platform/imaging/webp_picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace plk {
namespace {

TEST(LargestChannelError, CountsEveryShownChannel) {
    QImage argb(2, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 255));
    argb.setPixel(1, 0, qRgba(200, 100, 50, 0)); // never shown
    struct Case {
        const char* name;
        std::vector<uint8_t> rgba; // the decoded pixels, R G B A
        int expected;
    };
    const Case cases[] = {
        {"same", {10, 20, 30, 255, 200, 100, 50, 0}, 0},
        {"red", {35, 20, 30, 255, 200, 100, 50, 0}, 25},
        {"green", {10, 0, 30, 255, 200, 100, 50, 0}, 20},
        {"blue", {10, 20, 60, 255, 200, 100, 50, 0}, 30},
        {"alpha", {10, 20, 30, 200, 200, 100, 50, 0}, 55},
        {"colour under full transparency", {10, 20, 30, 255, 0, 0, 0, 0}, 0},
        {"transparent pixel shown", {10, 20, 30, 255, 200, 100, 50, 9}, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LargestChannelError(argb, c.rgba.data(), 8), c.expected) << c.name;

    // An opaque picture: every pixel counts as alpha 255.
    const QImage rgb = argb.convertToFormat(QImage::Format_RGB32);
    const std::vector<uint8_t> decoded = {10, 20, 30, 255, 200, 100, 50, 0};
    EXPECT_EQ(LargestChannelError(rgb, decoded.data(), 8), 255);
}

TEST(LargestChannelError, FollowsTheStride) {
    QImage img(1, 2, QImage::Format_RGB32);
    img.setPixel(0, 0, qRgb(1, 2, 3));
    img.setPixel(0, 1, qRgb(4, 5, 6));
    const std::vector<uint8_t> rows = {1, 2, 3, 255, 99, 99, 99, 99, 4, 5, 16, 255};
    EXPECT_EQ(LargestChannelError(img, rows.data(), 8), 10);
}

} // namespace
} // namespace plk
