#pragma once
// The state boxes of the button panel and the images inside them: both select
// their state when clicked, and both show a hand cursor to say so.
#include <QGroupBox>
#include <QLabel>

namespace plk {

class StateBox : public QGroupBox {
    Q_OBJECT
public:
    explicit StateBox(const QString& title, QWidget* parent = nullptr);
    // The selected box has a blue bold caption and a flat look; the others a
    // black plain caption and a framed look.
    void SetSelectedLook(bool selected);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

class ClickableImage : public QLabel {
    Q_OBJECT
public:
    explicit ClickableImage(QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

} // namespace plk
