#pragma once
// The scale lists of the export dialogs: item i is scale i + 1.
#include <QStringList>

namespace plk {

inline QStringList ScaleItemTexts() {
    return {QStringLiteral("1x"), QStringLiteral("2x (High Density)"),
            QStringLiteral("3x (High Density)")};
}

} // namespace plk
