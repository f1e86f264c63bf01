#pragma once
// What glyphs drawn with the system's fonts depend on, written down so that
// glyphs kept on disk can be trusted again in a later run by looking at a
// few files, without reading the font configuration (the very cost such a
// cache saves). The same checks fontconfig itself trusts its own caches by:
// a changed file or folder shows in its time, size or inode.
#include <QByteArray>
#include <QByteArrayList>
#include <QFont>

namespace plk::cli {

// What is known without fonts: this program's file and every loaded
// library's file (a new build or an upgrade of Qt, FreeType or HarfBuzz
// draws differently), and the environment variables fontconfig and Qt
// read. Equal keys draw alike under an unchanged font configuration.
QByteArray FontProgramKey();

// The font configuration in use: every configuration file fontconfig read
// and the folders holding them, its configuration folders, every font
// folder, and the places where a user's own configuration or fonts would
// appear; each with its state on disk. Reads the configuration when
// nothing has yet. Then the state of each of `fontFiles` (a font file
// rewritten in place under its name changes no folder), and every line of
// `earlier`, a record of the same kind, as it stands there: a line no longer
// true makes the whole record untrusted, so a record can only grow more
// cautious by taking in another.
QByteArray FontConfigurationRecord(const QByteArrayList& fontFiles = {},
                                   const QByteArray& earlier = {});

// The font files `font` is drawn from: the files of the family Qt draws it
// with, in all its styles (so that whichever weight or slant Qt picks is
// among them). Needs the font system started, as making the QFont did.
QByteArrayList FontFilesOf(const QFont& font);

// Whether every path of a FontConfigurationRecord is as it was then; false
// for anything that is not such a record.
bool FontConfigurationUnchanged(const QByteArray& record);

} // namespace plk::cli
