#pragma once
// libpng's errors jump back to the caller's setjmp (png_jmpbuf); these
// handlers keep the message instead of printing it and drop warnings.
// A function that calls setjmp must hold only plain C data between the
// setjmp and the library calls that may jump.
#include <png.h>

namespace plk {

struct PngErrorText {
    char message[200];
};

// For png_create_*_struct: error_ptr is a PngErrorText.
void PngTrapError(png_structp png, png_const_charp message);
void PngIgnoreWarning(png_structp png, png_const_charp message);

} // namespace plk
