#pragma once
// A label for a file's path in a fixed width: it holds the whole path as its
// text (what the layout stores), shows it cut in the middle with an ellipsis
// when it does not fit, so the folder's start and the file's name stay in
// sight, and shows the whole path as its tool tip.
#include <QLabel>

namespace plk {

class PathLabel : public QLabel {
    Q_OBJECT
public:
    explicit PathLabel(QWidget* parent = nullptr);
    // What the label shows of its text in its present width.
    QString ShownText() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

} // namespace plk
