#pragma once
// libjpeg reports fatal errors by calling error_exit, which by default ends
// the process. The trap jumps back to the caller's setjmp instead, keeping
// the library's message; warnings are not printed, but a premature end of
// data is remembered so that a truncated file can be refused.
//
// A function that calls setjmp on the trap must hold only plain C data
// between the setjmp and the library calls that may jump.
#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE
#include <jpeglib.h>

namespace plk {

struct JpegErrorTrap {
    jpeg_error_mgr mgr;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
    bool prematureEnd;
    // Once set, the end of the data before the end of the picture (the file
    // cut short, or a marker where more scan data belong) jumps back at once,
    // instead of letting the library fill the rest of the picture with grey.
    bool stopAtPrematureEnd;
};

// Sets up the trap and returns the error manager to put into cinfo.err.
jpeg_error_mgr* InstallJpegErrorTrap(JpegErrorTrap& trap);

} // namespace plk
