#pragma once
// A program that loads its platform plugin itself, to start faster, may
// keep Qt's plugin folders out of sight until a plugin of another kind is
// needed; the picture readers show them again before they ask Qt for an
// image format plugin.
namespace plk {

// Keeps Qt's plugin folders out of sight (call before the application is
// made) until RestoreQtPluginFolders.
void HideQtPluginFolders();

// Shows Qt its plugin folders again after HideQtPluginFolders hid them
// (image format plugins live there); nothing otherwise. Call before asking
// Qt for a plugin of any other kind.
void RestoreQtPluginFolders();

} // namespace plk
