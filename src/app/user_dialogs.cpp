/*
 * Picks the extension passed to WithDefaultExtension: the chosen filter entry's first one if the
 * request follows the filter and the entry has one, else DefaultExtension.
 */
#include "user_dialogs.h"

#include "file_filter.h"

namespace plk {

QString CompletedFileName(const FileDialogRequest& request, const FileDialogAnswer& answer) {
    QString extension = request.DefaultExtension;
    if (request.ExtensionFollowsFilter) {
        const QString entryExtension =
            FileFilter(request.Filter).Entry(answer.FilterIndex).FirstExtension();
        if (!entryExtension.isEmpty()) extension = entryExtension;
    }
    return WithDefaultExtension(answer.FileName, extension);
}

} // namespace plk
