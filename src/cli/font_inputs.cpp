/*
 * Describes what text drawing depends on (program, libraries, environment, font configuration,
 * font files) as text that can be compared between runs. Files are judged by their stat data, not
 * by their content. FontConfigurationRecord asks fontconfig for the paths and stores each with its
 * state; FontConfigurationUnchanged later looks at those paths again without calling fontconfig.
 * FontFilesOf finds a font's files, in the form the record takes them. FontProgramKey covers the
 * rest and needs no fontconfig either.
 */
#include "font_inputs.h"

#include <QByteArrayList>
#include <QDir>
#include <QFile>
#include <QFontInfo>
#include <QStandardPaths>
#include <algorithm>
#include <fontconfig/fontconfig.h>
#include <link.h>
#include <sys/stat.h>

extern char** environ;

namespace plk::cli {

namespace {

// Version 2 names the font files too: a record of version 1 does not cover
// the files its glyphs were drawn from.
constexpr char kRecordHeader[] = "plakorin font configuration 2";

// A file's or folder's state: "-" when it cannot be looked at.
QByteArray StateOf(const QByteArray& path) {
    // stat follows links, so the state is that of the target. Inode and change time also reveal a
    // file replaced or rewritten with its size and modification time kept.
    struct stat st {};
    if (::stat(path.constData(), &st) != 0) return QByteArrayLiteral("-");
    QByteArray s;
    for (const long long v :
         {(long long)st.st_dev, (long long)st.st_ino, (long long)(st.st_mode & S_IFMT),
          (long long)st.st_size, (long long)st.st_mtim.tv_sec, (long long)st.st_mtim.tv_nsec,
          (long long)st.st_ctim.tv_sec, (long long)st.st_ctim.tv_nsec})
        s += QByteArray::number(v) + ':';
    // Drops the colon after the last number.
    s.chop(1);
    return s;
}

// One line per path, the path last and escaped so that any name stays on
// its line.
QByteArray Line(const QByteArray& path) {
    // A state holds no space, so the first space on a line ends it. In the path a space becomes
    // %20 and a newline %0A.
    return StateOf(path) + ' ' + path.toPercentEncoding("/") + '\n';
}

// Sorting and dropping duplicates makes the result independent of the order in which paths were
// found. Nothing is put between lines, so each must bring its own newline.
QByteArray Joined(QByteArrayList lines) {
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines.join();
}

// The strings belong to the list, so they are copied before FcStrListDone frees it.
void AddAll(FcStrList* list, QByteArrayList& paths) {
    if (!list) return;
    while (const FcChar8* s = FcStrListNext(list))
        paths << QByteArray(reinterpret_cast<const char*>(s));
    FcStrListDone(list);
}

// "/etc/fonts.conf" gives "/etc"; "/a", and a name without a slash, give "/".
QByteArray ParentOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QByteArrayLiteral("/") : path.left(slash);
}

} // namespace

QByteArray FontProgramKey() {
    QByteArrayList lines;
    lines << "program " + Line(QByteArrayLiteral("/proc/self/exe"));
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            // Keeps only objects loaded from an absolute path, which leaves out the main program's
            // empty name and the kernel's virtual library. Returning 0 continues the walk.
            if (info->dlpi_name && info->dlpi_name[0] == '/')
                *static_cast<QByteArrayList*>(data) << "library " + Line(info->dlpi_name);
            return 0;
        },
        &lines);
    static const char* const kNames[] = {"HOME",          "XDG_CONFIG_HOME", "XDG_CONFIG_DIRS",
                                         "XDG_DATA_HOME", "XDG_DATA_DIRS",   "LANG",
                                         "LANGUAGE",      "LC_ALL",          "LC_CTYPE"};
    for (char** e = environ; e && *e; ++e) {
        const QByteArray entry(*e);
        const QByteArray name = entry.left(entry.indexOf('='));
        // Prefixes cover whole groups of variables; the names in kNames must match exactly. An
        // unset variable adds no line, so it differs from one set to nothing.
        const bool read = name.startsWith("FC_") || name.startsWith("FONTCONFIG") ||
                          name.startsWith("QT_") ||
                          std::any_of(std::begin(kNames), std::end(kNames),
                                      [&](const char* n) { return name == n; });
        if (read) lines << "environment " + entry.toPercentEncoding("=/:") + '\n';
    }
    return Joined(lines);
}

QByteArray FontConfigurationRecord(const QByteArrayList& fontFiles, const QByteArray& earlier) {
    FcConfig* config = FcConfigGetCurrent();
    QByteArrayList paths;
    AddAll(FcConfigGetConfigFiles(config), paths);
    // n is fixed before the loop because the loop appends to paths; the added parents are not
    // visited in turn.
    for (qsizetype i = 0, n = paths.size(); i < n; ++i)
        paths << ParentOf(paths[i]); // a new file beside them (local.conf)
    AddAll(FcConfigGetConfigDirs(config), paths);
    AddAll(FcConfigGetFontDirs(config), paths);
    // Where a user's configuration and fonts appear once made.
    const auto user = [](QStandardPaths::StandardLocation location, const char* below) {
        return QFile::encodeName(QStandardPaths::writableLocation(location)) + below;
    };
    const QByteArray home = QFile::encodeName(QDir::homePath());
    // These may not exist yet. They are then recorded as "-", so creating one later shows up as a
    // change.
    paths << user(QStandardPaths::GenericConfigLocation, "/fontconfig")
          << user(QStandardPaths::GenericDataLocation, "/fonts") << home + "/.fonts.conf"
          << home + "/.fonts.conf.d" << home + "/.fonts";
    paths << fontFiles;
    QByteArrayList lines;
    for (const QByteArray& p : paths)
        if (!p.isEmpty()) lines << Line(p);
    // Carries over the lines of an earlier record with the same header, so its font files stay
    // covered. Equal lines merge in Joined; if a path has changed since, both lines stay and the
    // older one fails the later check.
    QByteArrayList old = earlier.split('\n');
    if (old.size() >= 2 && old.first() == kRecordHeader && old.last().isEmpty()) {
        for (qsizetype i = 1; i + 1 < old.size(); ++i)
            lines << old[i] + '\n';
    }
    return kRecordHeader + QByteArrayLiteral("\n") + Joined(lines);
}

QByteArrayList FontFilesOf(const QFont& font) {
    // QFontInfo gives the family really in use, which can differ from the one requested.
    const QByteArray family = QFontInfo(font).family().toUtf8();
    QByteArrayList files;
    FcPattern* pattern = FcPatternCreate();
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    if (pattern && objects &&
        FcPatternAddString(pattern, FC_FAMILY,
                           reinterpret_cast<const FcChar8*>(family.constData()))) {
        // Matches on family alone, so the files of all its styles and weights are listed.
        if (FcFontSet* set = FcFontList(FcConfigGetCurrent(), pattern, objects)) {
            for (int i = 0; i < set->nfont; ++i) {
                FcChar8* file = nullptr;
                // The string belongs to the pattern, so it is copied before the set is destroyed.
                if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) == FcResultMatch && file)
                    files << QByteArray(reinterpret_cast<const char*>(file));
            }
            FcFontSetDestroy(set);
        }
    }
    if (objects) FcObjectSetDestroy(objects);
    if (pattern) FcPatternDestroy(pattern);
    return files;
}

// A record with another header, or cut off before its final newline, counts as changed. Splitting
// "H\nA\n" gives H, A and an empty last piece, so the loop stops before that piece.
bool FontConfigurationUnchanged(const QByteArray& record) {
    QByteArrayList lines = record.split('\n');
    if (lines.size() < 2 || lines.first() != kRecordHeader || !lines.last().isEmpty()) return false;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const QByteArray& line = lines[i];
        const qsizetype space = line.indexOf(' ');
        if (space <= 0) return false;
        const QByteArray path = QByteArray::fromPercentEncoding(line.mid(space + 1));
        // A path recorded as "-" passes only while it still cannot be looked at.
        if (path.isEmpty() || StateOf(path) != line.left(space)) return false;
    }
    return true;
}

} // namespace plk::cli
