/*
 * Shows the program's icon, name, version and two link labels in a dialog of fixed size. A click
 * on a link does not open anything by itself: the label emits linkActivated, one of two small
 * slots builds the URL, and both end in OpenAddress. That method shows the reminder, asks the
 * desktop to open the URL and reports a refusal. All messages go through the UserDialogs
 * reference, which must outlive the box.
 */
#include "about_box.h"

#include "app_constants.h"
#include "app_icons.h"
#include "user_dialogs.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace plk {

namespace {
const QString kOnlineReminder =
    QStringLiteral("Make sure you are connected to the internet then press ok.");
} // namespace

AboutBox::AboutBox(UserDialogs& dialogs, QWidget* parent) : QDialog(parent), dialogs_(dialogs) {
    setObjectName(QStringLiteral("AboutBox"));
    setWindowTitle(QStringLiteral("About"));

    auto* icon = new QLabel(this);
    icon->setObjectName(QStringLiteral("ProgramIcon"));
    icon->setPixmap(MakeProgramIcon().pixmap(48, 48));

    auto* product = new QLabel(QStringLiteral("Plakorin"), this);
    product->setObjectName(QStringLiteral("ProductName"));
    // The font is copied, changed and set back, so the label keeps its family and only size and
    // weight differ.
    QFont big = product->font();
    big.setPixelSize(16);
    big.setBold(true);
    product->setFont(big);

    auto* version = new QLabel(QStringLiteral("Version 4.0"), this);
    version->setObjectName(QStringLiteral("Version"));
    QFont bold = version->font();
    bold.setBold(true);
    version->setFont(bold);

    QLabel* web = MakeLink(QStringLiteral("WebLink"), kMakerWebAddress);
    QLabel* mail = MakeLink(QStringLiteral("EmailLink"), kMakerEmailAddress);
    connect(web, &QLabel::linkActivated, this, &AboutBox::OpenWebAddress);
    connect(mail, &QLabel::linkActivated, this, &AboutBox::OpenEmailAddress);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* text = new QVBoxLayout;
    text->addWidget(product);
    text->addWidget(version);
    text->addSpacing(8);
    text->addWidget(web);
    text->addWidget(mail);
    auto* top = new QHBoxLayout;
    top->addWidget(icon, 0, Qt::AlignTop);
    top->addSpacing(12);
    top->addLayout(text, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addSpacing(12);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // The size hint covers only what is already in the layout, so this stays last; a row added
    // after it would be squeezed into the old size.
    setFixedSize(sizeHint());
}

// The href is a bare "#", so the signal carries no address and each slot supplies its own.
// Escaping the text keeps a "&" or "<" in an address from being read as markup.
QLabel* AboutBox::MakeLink(const QString& objectName, const QString& text) {
    auto* label = new QLabel(this);
    label->setObjectName(objectName);
    // The click is ours to handle (the reminder comes first), not the label's.
    label->setTextFormat(Qt::RichText);
    label->setText(QStringLiteral("<a href=\"#\" style=\"color: blue; font-weight: bold; "
                                  "text-decoration: underline;\">%1</a>")
                       .arg(text.toHtmlEscaped()));
    label->setOpenExternalLinks(false);
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

void AboutBox::OpenWebAddress() {
    OpenAddress(QUrl(kMakerWebAddress), kMakerWebAddress);
}

void AboutBox::OpenEmailAddress() {
    OpenAddress(QUrl(QStringLiteral("mailto:") + kMakerEmailAddress), kMakerEmailAddress);
}

// `url` is what the desktop opens and `shown` is the plain text for the user, without "mailto:".
// The scheme picks the wording of the error. Both values go into one arg() call, which fills %1
// and %2 in a single pass, so a "%1" inside an address would stay as it is.
void AboutBox::OpenAddress(const QUrl& url, const QString& shown) {
    dialogs_.ShowMessage(kOnlineReminder);
    // A desktop without a browser or mail program takes the address silently;
    // say so, and give the address for copying by hand.
    if (!dialogs_.OpenUrl(url))
        dialogs_.ShowError(
            QStringLiteral("No program on this computer opens %1. You can reach us at %2.")
                .arg(url.scheme() == QLatin1String("mailto") ? QStringLiteral("e-mail addresses")
                                                             : QStringLiteral("web pages"),
                     shown));
}

} // namespace plk
