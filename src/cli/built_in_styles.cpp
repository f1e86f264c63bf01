/*
 * Reads the style index from the folder belonging to the running program; on failure it reports
 * through Failure and sets `code`, which otherwise stays unchanged.
 */
#include "built_in_styles.h"

#include <QCoreApplication>
#include <QDir>

namespace plk::cli {

std::optional<std::vector<TLayoutStyle>> ToolStyles(Io& io, int& code) {
    const QString folder = BuiltInStylesFolderFor(QCoreApplication::applicationFilePath());
    Result<std::vector<TLayoutStyle>> styles = ReadStyleIndex(folder);
    if (!styles) {
        code = Failure(io, QDir::toNativeSeparators(folder), styles.message());
        return std::nullopt;
    }
    return std::move(styles).value();
}

} // namespace plk::cli
