#include "help_window.h"

#include "app_constants.h"
#include "help_file.h"

#include <QTextBrowser>
#include <QVBoxLayout>

namespace plk {

HelpWindow::HelpWindow(QWidget* parent)
    : QWidget(parent, Qt::Window), browser_(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(QStringLiteral("Plakorin Help"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Like a help viewer of its own: an open help window keeps nobody from quitting.
    setAttribute(Qt::WA_QuitOnClose, false);
    browser_->setObjectName(QStringLiteral("HelpBrowser"));
    browser_->setOpenExternalLinks(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(browser_);
    resize(560, 520);
}

void HelpWindow::ShowTopic(const QString& helpFile, const QString& topic) {
    if (helpFile != file_) {
        const Result<HelpFile> help = HelpFile::Read(helpFile);
        browser_->setHtml(help ? help->Html() : help.message().toHtmlEscaped());
        file_ = helpFile;
    }
    show();
    raise();
    activateWindow();
    // After show(), so that the document is laid out and the anchor has a place.
    browser_->scrollToAnchor(topic);
}

} // namespace plk
