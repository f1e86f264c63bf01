#pragma once
// The values of a new document.
#include "button_layout.h"

namespace plk {

// Writes the default values into all three records. Only the listed fields
// are set: bytes after the end of a counted string keep what they held.
void ResetLayouts(TButtonLayout& defaultLayout, TButtonLayout& overLayout,
                  TButtonLayout& downLayout);
// The same for a layout set, which also loses what it kept beside its records
// (texts in any language, font files, Smooth Edges): a new layout has none.
void ResetLayouts(TLayoutSet& layouts);

// A fresh document, all leftover bytes zero.
TLayoutSet DefaultLayoutSet();

} // namespace plk
