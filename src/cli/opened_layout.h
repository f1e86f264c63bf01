#pragma once
// A layout file as the editor holds it right after Open: the Default record
// passed through the controls, each state's picture loaded from its stored
// file name. Shared by the commands that draw buttons.
#include "cli.h"
#include "model/button_layout.h"
#include "platform/result.h"
#include "render/composer.h"

#include <array>
#include <optional>

namespace plk::cli {

struct OpenedLayout {
    TLayoutSet Layouts;
    std::array<std::optional<TBitmap>, 3> Loaded; // Image10, Image11, Image12
    TButtonPictures Pictures() const;
};

// Reads the file; a picture that cannot be read is reported on standard
// error and its button is drawn without it; a text texture that cannot be
// read is reported there too (a warning) and its line drawn without it.
Result<OpenedLayout> OpenLayoutAsEditor(const QString& fileName, Io& io);

// Once a command has drawn its buttons: the pictures it loaded, the
// pictures kept for later drawings and the memory kept for later images go
// back to the system, so that writing the buttons has it.
void ReleaseDrawingMemory(OpenedLayout& opened);

// The state a command-line name stands for: default, over or down.
std::optional<int> StateNamed(const QString& name);

} // namespace plk::cli
