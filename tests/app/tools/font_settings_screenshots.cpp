// plakorin_font_settings_screenshots OUTDIR: pictures of the text effect
// dialog, opened from the main window, one per group with a setting of that
// group showing in the preview, for a person to look at. Run under a real
// (virtual) display: scripts/screenshots does.
#include "app/color_box.h"
#include "app/font_settings_form.h"
#include "app/main_form.h"
#include "app/spin_edit.h"
#include "support/scripted_dialogs.h"
#include "tools/screenshot_support.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBox>
#include <cstdio>

namespace {

void Pick(plk::ColorBox* box, plk::TColor color) {
    box->SetSelected(color);
    emit box->ColorChanged();
}

// A colourful texture: diagonal bands of orange, red and yellow.
QString WriteTexture(const QString& fileName) {
    QImage image(24, 24, QImage::Format_RGB32);
    const QColor bands[3] = {QColor(255, 140, 0), QColor(200, 0, 0), QColor(255, 230, 0)};
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x)
            image.setPixelColor(x, y, bands[((x + y) / 4) % 3]);
    image.save(fileName, "BMP");
    return fileName;
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: plakorin_font_settings_screenshots OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    QTemporaryDir temp; // leave no INI file or texture behind
    plk::test::ScriptedDialogs dialogs;
    plk::MainFormOptions options;
    options.Dialogs = &dialogs;
    options.SettingsFile = temp.filePath("plakorin.ini");
    plk::TfrmMain form(options);
    form.show();
    plk::test::SettleForScreenshot();

    bool ok = true;
    const QString texture = WriteTexture(temp.filePath("bands.bmp"));
    dialogs.AnswerFile(texture);
    dialogs.ModalSteps.push_back([&](QDialog& dialog) {
        auto& d = static_cast<plk::TfrmFontSettings&>(dialog);
        const plk::FontSettingsControls& c = d.Controls();
        d.show();
        c.Edit1->setText(QStringLiteral("Plakorin"));
        c.FontSize->setValue(30);
        c.Bold->setChecked(true);

        // Raised letters with a diffuse shadow.
        c.Site->setCurrentIndex(2);
        c.Altitude->setValue(4);
        c.BorderHeight->setValue(2);
        c.ShadowStyle->setCurrentIndex(2);
        c.ShadowDarkness->setValue(160);
        c.GroupBar->setCurrentIndex(plk::fsgGeneral);
        ok &= plk::test::Shoot(d, out.filePath(QStringLiteral("font-settings-general.png")));
        c.GroupBar->setCurrentIndex(plk::fsgShadow);
        ok &= plk::test::Shoot(d, out.filePath(QStringLiteral("font-settings-shadow.png")));

        // A gradient face running across the letters ("Vertical").
        c.UseGradient->setChecked(true);
        Pick(c.GradientColor1, plk::clYellow);
        Pick(c.GradientColor2, plk::clRed);
        c.GradientStyle->setCurrentIndex(1);
        c.GroupBar->setCurrentIndex(plk::fsgGradient);
        ok &= plk::test::Shoot(d, out.filePath(QStringLiteral("font-settings-gradient.png")));

        // A textured face.
        c.Button1->click();
        c.GroupBar->setCurrentIndex(plk::fsgImageBackground);
        ok &= plk::test::Shoot(d, out.filePath(QStringLiteral("font-settings-texture.png")));
    });
    dialogs.ModalResults.push_back(QDialog::Accepted);
    form.Controls().ButtonText1->click();
    ok &= plk::test::Shoot(form, out.filePath(QStringLiteral("font-settings-applied.png")));
    if (!dialogs.Errors.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(dialogs.Errors.join('\n')));
        ok = false;
    }
    return ok ? 0 : 1;
}
