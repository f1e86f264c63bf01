#pragma once
// How the image files of one button of a multiple export are named: by
// number, prefix + state word + index ("PLdefault0.png"), or from the
// caption, stem + "-" + state word ("home-default.png"), the stem made of
// the caption's letters and digits and unique within the batch.
#include <QString>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace plk {

struct TButtonFileName {
    QString Prefix;
    int Index = 0;
    QString Stem; // named from the caption when not empty

    // The name for a state word ("default", "over", "down", or the page
    // script's "general"), without density or extension.
    QString For(const QString& word) const;
    // The image's file name: For(word) + "@2x" (at scale 2; none at 1) + extension.
    QString Image(const QString& word, const QString& extension, int scale = 1) const;
};

// The caption's texts as a file name: accents folded (NFKD, marks
// dropped), lower case, ASCII letters and digits kept, every other run of
// characters one hyphen, none at either end, at most kMaxCaptionStem
// characters; "" when nothing is left.
inline constexpr int kMaxCaptionStem = 60;
QString CaptionFileStem(const QString& captionText);

// The stems of a batch's buttons in list order, each unique: the first
// caption that gives a stem keeps it, each later one gets "-2", "-3", ...
// (the first number whose name no button has); a caption that gives no
// stem is "button-N", N its place from 1. The names given are kept as
// 64-bit hashes (16 bytes a button at most), so that a long list needs
// little memory; two names of one hash, which practically never occur, only
// make the later one numbered.
class TCaptionFileNames {
public:
    // The stem of the next button, from its caption line's texts.
    QString Next(const QString& captionText, int index);

private:
    // Adds the name's key; false when it was there already.
    bool Add(uint64_t key);
    void Grow();

    std::vector<uint64_t> keys_; // open addressing; 0: free
    size_t used_ = 0;
    // The next number to try for a stem that was taken, by its key.
    std::unordered_map<uint64_t, uint32_t> numbers_;
};

} // namespace plk
