/*
 * Stores libpng's error text for the caller, then jumps to its setjmp.
 */
#include "png_error_trap.h"

#include <cstdio>

namespace plk {

void PngTrapError(png_structp png, png_const_charp message) {
    if (auto* text = static_cast<PngErrorText*>(png_get_error_ptr(png)))
        std::snprintf(text->message, sizeof text->message, "%s", message ? message : "");
    // libpng requires that an error handler not return.
    png_longjmp(png, 1);
}

void PngIgnoreWarning(png_structp, png_const_charp) {}

} // namespace plk
