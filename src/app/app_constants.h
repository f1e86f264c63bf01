#pragma once
// Texts and addresses the editor shows in more than one place.
#include <QString>

namespace plk {

// Window caption, application title and the caption of notices and error boxes.
inline const QString kAppTitle = QStringLiteral("Plakorin 4.0");

// The maker, as shown in the about box.
inline const QString kMakerWebAddress = QStringLiteral("https://plakorin.example.org/");
inline const QString kMakerEmailAddress = QStringLiteral("plakorin@example.org");

// Help topics (anchors of the help file).
inline const QString kHelpTopicWelcome = QStringLiteral("welcome");
inline const QString kHelpTopicText = QStringLiteral("text");
inline const QString kHelpTopicExport = QStringLiteral("export");
inline const QString kHelpTopicAnimButton = QStringLiteral("animbutton");

} // namespace plk
