#pragma once
// The window and view settings kept between runs: section "Main" of the INI
// file "plakorin.ini" in the user's configuration folder.
#include "platform/result.h"

#include <QList>
#include <QRect>
#include <QString>

namespace plk {

struct WindowSettings {
    bool Max = false;        // "Max": the window was maximised
    int Top = 25;            // "Top"
    int Left = 25;           // "Left"
    int Width = 500;         // "Width"
    int Height = 500;        // "Height"
    bool MultiButton = true; // "MultiButton": full button layout
    bool OptionLeft = true;  // "OptionLeft": option bar on the left
};

// Missing file, section or keys give the defaults above.
WindowSettings ReadWindowSettings(const QString& iniFile);

// Writes the keys; with `placementKnown` false (a minimised window) "Max",
// "Top", "Left", "Width" and "Height" keep what the file held.
Status WriteWindowSettings(const QString& iniFile, const WindowSettings& settings,
                           bool placementKnown);

// Where a window asked for at `wanted` goes so that it can be seen and
// reached: on the available screen area it overlaps most (the first one when
// it overlaps none), no larger than that area, and wholly inside it. The INI
// file is ours to trust only that far: a hand-edited or stale placement
// (another monitor, another resolution) must not put the window off screen.
QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& availableAreas);

// The INI file: "<userConfigFolder>/plakorin.ini", each user's own, where
// an installed program can write it. Earlier versions kept it beside the
// program, named like it ("<program folder>/<name>.ini"): while the new file
// does not exist yet, it starts as a copy of that one, so its settings and
// recent files are read from there once and never again.
QString PrepareSettingsFile(const QString& programFile, const QString& userConfigFolder);

} // namespace plk
