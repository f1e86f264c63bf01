#pragma once
// What buttons are previewed over, so that transparent corners show as a
// page will show them: a checkerboard, a light or a dark page, or a colour
// of the user's. Kept in the INI file as "checkerboard", "light", "dark" or
// "#rrggbb".
#include <QBrush>
#include <QColor>
#include <QString>

namespace plk {

enum class PreviewBackground { Checkerboard, Light, Dark, Colour };

struct TPreviewBackground {
    PreviewBackground Kind = PreviewBackground::Checkerboard;
    QColor Colour; // for PreviewBackground::Colour

    bool operator==(const TPreviewBackground&) const = default;
};

// Where the INI file keeps it: [Styles] PreviewBackground=...
inline const QString kPreviewSection = QStringLiteral("Styles");
inline const QString kPreviewBackgroundKey = QStringLiteral("PreviewBackground");

QString PreviewBackgroundText(const TPreviewBackground& background);
// Anything else reads as the checkerboard.
TPreviewBackground PreviewBackgroundFromText(const QString& text);

QBrush PreviewBackgroundBrush(const TPreviewBackground& background);

} // namespace plk
