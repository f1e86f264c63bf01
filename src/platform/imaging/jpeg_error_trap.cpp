/*
 * Replaces two libjpeg error callbacks so that fatal errors, and on request truncated data, return
 * to the caller's setjmp.
 */
#include "jpeg_error_trap.h"

#include <jerror.h>

namespace plk {

namespace {

[[noreturn]] void TrapErrorExit(j_common_ptr cinfo) {
    // The cast relies on mgr being the trap's first member.
    auto* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, trap->message);
    std::longjmp(trap->jump, 1);
}

void TrapMessage(j_common_ptr cinfo, int level) {
    auto* trap = reinterpret_cast<JpegErrorTrap*>(cinfo->err);
    // Warnings have level -1; trace messages start at 0.
    if (level >= 0) return;
    const int code = cinfo->err->msg_code;
    if (code != JWRN_JPEG_EOF && code != JWRN_HIT_MARKER) return;
    trap->prematureEnd = true;
    if (trap->stopAtPrematureEnd) {
        (*cinfo->err->format_message)(cinfo, trap->message);
        std::longjmp(trap->jump, 1);
    }
}

} // namespace

jpeg_error_mgr* InstallJpegErrorTrap(JpegErrorTrap& trap) {
    // Fills in the defaults, so the overrides must follow it.
    jpeg_error_mgr* mgr = jpeg_std_error(&trap.mgr);
    mgr->error_exit = TrapErrorExit;
    mgr->emit_message = TrapMessage;
    trap.message[0] = '\0';
    trap.prematureEnd = false;
    trap.stopAtPrematureEnd = false;
    return mgr;
}

} // namespace plk
