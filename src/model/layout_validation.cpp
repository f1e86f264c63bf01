/*
 * Judges whether raw records can be layouts by the lengths of their counted strings alone; a set
 * passes when its three records do.
 */
#include "layout_validation.h"

namespace plk {

namespace {

// A length equal to the capacity is a full field and still fits.
template <int N> bool Fits(const CountedString<N>& s) {
    return s.Length <= N;
}

} // namespace

// Stops at the first misfit and returns a string literal, which the caller need not free. A file
// name field made smaller stops the build at the assertion and then needs a Fits line here.
const char* FirstOverlongString(const TButtonLayout& l) {
    if (!Fits(l.Text1Effect.FontName)) return "Text1Effect.FontName";
    if (!Fits(l.Text1)) return "Text1";
    if (!Fits(l.Text2)) return "Text2";
    if (!Fits(l.Text2Effect.FontName)) return "Text2Effect.FontName";
    if (!Fits(l.FormatTag)) return "FormatTag";
    if (!Fits(l.StateTag)) return "StateTag";
    // The three file names have a capacity of 255: any length byte fits.
    static_assert(decltype(l.ImageFile)::Capacity == 255 &&
                  decltype(l.Text1BackgroundFile)::Capacity == 255 &&
                  decltype(l.Text2BackgroundFile)::Capacity == 255);
    return nullptr;
}

bool IsPossibleLayout(const TButtonLayout& layout) {
    return FirstOverlongString(layout) == nullptr;
}

bool IsPossibleLayoutSet(const TLayoutSet& layouts) {
    return IsPossibleLayout(layouts.Default) && IsPossibleLayout(layouts.Over) &&
           IsPossibleLayout(layouts.Down);
}

QString NotALayoutMessage(const QString& fileName) {
    return QStringLiteral("%1 is not a Plakorin layout").arg(fileName);
}

} // namespace plk
