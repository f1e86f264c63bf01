#pragma once
// The about box: product, version and the maker's web and e-mail addresses.
#include <QDialog>

class QLabel;
class QUrl;

namespace plk {

class UserDialogs;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(UserDialogs& dialogs, QWidget* parent = nullptr);

    // The two link labels' clicks: a reminder to be online, then the address
    // handed to the desktop.
    void OpenWebAddress();
    void OpenEmailAddress();

private:
    void OpenAddress(const QUrl& url, const QString& shown);
    QLabel* MakeLink(const QString& objectName, const QString& text);
    UserDialogs& dialogs_;
};

} // namespace plk
