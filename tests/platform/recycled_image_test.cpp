// Large images in memory given back by earlier ones: reused only once no
// image shares it any more, and never mixed up between live images.
#include "platform/recycled_image.h"

#include <QColor>
#include <gtest/gtest.h>
#include <thread>
#include <vector>

namespace plk {
namespace {

TEST(RecycledImage, LargeImagesReuseTheMemoryOfOnesGone) {
    const uchar* first = nullptr;
    {
        QImage a = NewRecycledImage(900, 900, QImage::Format_RGB32);
        ASSERT_FALSE(a.isNull());
        EXPECT_EQ(a.bytesPerLine(), 3600);
        first = a.constBits();
    }
    QImage b = NewRecycledImage(900, 900, QImage::Format_RGB32);
    EXPECT_EQ(b.constBits(), first);
    // A much smaller image does not take a block four times its size.
    b = QImage();
    const QImage small = NewRecycledImage(300, 300, QImage::Format_RGB32);
    EXPECT_NE(small.constBits(), first);
}

TEST(RecycledImage, MemoryStillSharedIsNeverHandedOut) {
    QImage held;
    {
        QImage a = NewRecycledImage(600, 600, QImage::Format_RGB32);
        a.fill(Qt::red);
        held = a; // shares the memory
    }
    QImage b = NewRecycledImage(600, 600, QImage::Format_RGB32);
    EXPECT_NE(b.constBits(), held.constBits());
    b.fill(Qt::blue);
    EXPECT_EQ(QColor(held.pixel(599, 599)), QColor(Qt::red));
    // Writing to one of two sharers copies, as for any image.
    QImage other = held;
    other.setPixel(0, 0, qRgb(0, 0, 0));
    EXPECT_EQ(QColor(held.pixel(0, 0)), QColor(Qt::red));
}

TEST(RecycledImage, CopiesAreDeepAndKeepTheFormat) {
    QImage source = NewRecycledImage(700, 500, QImage::Format_Grayscale8);
    source.fill(7);
    source.setPixel(3, 4, 200);
    const QImage copy = RecycledCopy(source);
    EXPECT_EQ(copy, source);
    EXPECT_NE(copy.constBits(), source.constBits());
    EXPECT_EQ(copy.format(), QImage::Format_Grayscale8);
    EXPECT_TRUE(RecycledCopy(QImage()).isNull());
    EXPECT_TRUE(NewRecycledImage(0, 5, QImage::Format_RGB32).isNull());
    EXPECT_TRUE(NewRecycledImage(5, -1, QImage::Format_RGB32).isNull());
}

// Export renders on every core: images made and dropped on several threads
// at once each keep pixels of their own.
TEST(RecycledImage, ThreadsEachKeepTheirOwnPixels) {
    std::vector<std::thread> threads;
    std::vector<int> wrong(4, 0);
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t, &wrong] {
            for (int i = 0; i < 200; ++i) {
                QImage a = NewRecycledImage(400 + 10 * t, 300, QImage::Format_RGB32);
                a.fill(qRgb(t, i % 256, 1));
                QImage b = NewRecycledImage(400 + 10 * t, 300, QImage::Format_RGB32);
                b.fill(qRgb(9, 9, 9));
                if (a.pixel(399, 299) != qRgb(t, i % 256, 1)) ++wrong[size_t(t)];
            }
        });
    for (std::thread& th : threads)
        th.join();
    EXPECT_EQ(wrong, std::vector<int>(4, 0));
}

} // namespace
} // namespace plk
