#pragma once
// Animated GIF and WebP files read back by readers that share no code with
// our writers: giflib's DGifSlurp and libwebp's animation decoder.
#include <QByteArray>
#include <QImage>
#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace plk::test {

struct DecodedGifFrame {
    QImage image; // the frame's own pixels, at its own size
    int left = 0, top = 0;
    int delayCentiseconds = -1;    // -1: no graphic control extension
    bool transparentIndex = false; // a transparent colour index is set
    bool interlaced = false;
    int colorCount = 0; // entries of the colour table the frame uses
};

struct DecodedGif {
    bool ok = false;
    QString error;
    QByteArray signature; // "GIF89a"
    int screenWidth = 0, screenHeight = 0;
    std::optional<int> loopCount; // from a NETSCAPE2.0 extension
    std::vector<DecodedGifFrame> frames;
};

DecodedGif DecodeGif(const QByteArray& bytes);

struct DecodedWebpFrame {
    QImage image; // the whole canvas as shown, Format_RGB32 (alpha dropped)
    QImage argb;  // the same with its alpha, Format_ARGB32
    int durationMilliseconds = 0;
    bool opaque = true; // every pixel fully opaque
};

struct DecodedWebp {
    bool ok = false;
    int width = 0, height = 0;
    int loopCount = -1;
    std::vector<DecodedWebpFrame> frames;
};

DecodedWebp DecodeWebpAnimation(const QByteArray& bytes);

// The largest difference of any channel, alpha included, between `expected`
// and `shown` (each Format_ARGB32 or Format_RGB32); the colour of a pixel
// that is fully transparent in `expected` is never shown and does not count.
// 256 when the sizes differ.
int LargestShownDifference(const QImage& expected, const QImage& shown);

// Empty when a GIF frame shows `expected`: exactly when it has at most 256
// colours, otherwise within the small error of the colour reduction; else
// where they differ.
std::string GifFrameDifferences(const QImage& expected, const QImage& frame);

} // namespace plk::test
