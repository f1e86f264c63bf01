#pragma once
// The help file: an HTML document beside the program, named like it with the
// extension ".hlp", with one anchor (<a name="topic">) per help topic.
#include "platform/result.h"

#include <QString>
#include <QStringList>

namespace plk {

class HelpFile {
public:
    // Reads and checks a help file; a missing or unreadable file is an error
    // whose message names it.
    static Result<HelpFile> Read(const QString& fileName);

    const QString& FileName() const { return fileName_; }
    const QString& Html() const { return html_; }
    bool HasTopic(const QString& topic) const { return topics_.contains(topic); }

private:
    QString fileName_;
    QString html_;
    QStringList topics_;
};

// "plakorin.hlp" beside "plakorin" (or "plakorin.exe"); for an installed
// program with none beside it, "<prefix>/share/plakorin/plakorin.hlp" when
// that one exists.
QString HelpFileNameFor(const QString& programFile);

// "The help file ... has no topic ...".
QString MissingHelpTopicMessage(const QString& fileName, const QString& topic);

} // namespace plk
