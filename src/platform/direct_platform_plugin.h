#pragma once
// Starting a GUI application makes Qt read the metadata of every platform
// plugin installed (eight on a desktop system) before it loads the one asked
// for: a few milliseconds of every short command-line run. A tool that knows
// it wants a window-less platform ("minimal" or "offscreen") can load that
// plugin itself and keep Qt's plugin folders out of sight: it needs no
// plugin of another kind.
namespace plk {

// Call before the QGuiApplication is made, with QT_QPA_PLATFORM "minimal" or
// "offscreen" (options after a colon allowed) and no plugin path of the
// user's own in the environment. Does nothing (and Qt finds the plugin the
// usual way) when the plugin cannot be loaded so.
bool LoadPlatformDirectly();

} // namespace plk
