#pragma once
// Whether bytes read as layout records can be a layout at all. No version
// of this program ever wrote a counted string whose length byte exceeds its
// field's capacity (a store cuts the text to fit), so such a record is some
// other kind of file (a picture, random data) read as a layout. Nothing else
// is judged: every integer, colour and boolean value, the tags and the
// characters of the strings may hold whatever a user's older files hold.
#include "button_layout.h"

#include <QString>

namespace plk {

// The name of the first counted string whose length byte exceeds its
// capacity ("Text1Effect.FontName", "ImageFile", ...), or null when every
// one fits.
const char* FirstOverlongString(const TButtonLayout& layout);

// True when each record's counted strings fit their fields.
bool IsPossibleLayout(const TButtonLayout& layout);
bool IsPossibleLayoutSet(const TLayoutSet& layouts);

// "FILE is not a Plakorin layout", FILE as given.
QString NotALayoutMessage(const QString& fileName);

} // namespace plk
