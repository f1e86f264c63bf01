#pragma once
// The help viewer: one window that shows the help file and scrolls to a topic.
#include <QWidget>

class QTextBrowser;

namespace plk {

class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Loads the file (again when it is another one) and shows the topic.
    void ShowTopic(const QString& helpFile, const QString& topic);
    QTextBrowser* Browser() const { return browser_; }

private:
    QTextBrowser* browser_;
    QString file_;
};

} // namespace plk
