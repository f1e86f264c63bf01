/*
 * Gives editor tests a main window they can start and stop, and the text and image helpers their
 * checks rely on. SetUp only fills in the help and styles paths. The window is created by Start,
 * so a test can change those paths or prepare the INI file in between. Form, C and Select use the
 * window and are valid only between Start and Stop.
 */
#include "app_fixture.h"

#include "model/layout_fields.h"

#include <QAction>
#include <QCoreApplication>
#include <QEventLoop>

namespace plk::test {

namespace {

// Visitor handed to VisitLayout. BeginObject puts a name before the fields that follow, so
// Int("Size", 12) after BeginObject("Font") gives "Font.Size=12". The prefix holds one level: a
// second BeginObject replaces it.
struct LineCollector {
    QStringList lines;
    QString prefix;
    void Add(const char* name, const QString& value) {
        lines << prefix + QLatin1String(name) + QLatin1Char('=') + value;
    }
    void Int(const char* name, int32_t v) { Add(name, QString::number(v)); }
    void Color(const char* name, int32_t v) {
        // The unsigned cast keeps negative values at eight digits: -1 gives 0xffffffff, 255 gives
        // 0x000000ff.
        Add(name, QStringLiteral("0x%1").arg(uint32_t(v), 8, 16, QLatin1Char('0')));
    }
    void Bool(const char* name, bool v) {
        Add(name, v ? QStringLiteral("true") : QStringLiteral("false"));
    }
    void Text(const char* name, const QString& v) {
        Add(name, QLatin1Char('"') + v + QLatin1Char('"'));
    }
    void BeginObject(const char* name) { prefix = QLatin1String(name) + QLatin1Char('.'); }
    void EndObject() { prefix.clear(); }
};

} // namespace

QStringList FieldLines(const TButtonLayout& layout) {
    LineCollector c;
    VisitLayout(layout, c);
    return c.lines;
}

::testing::AssertionResult SameImage(const QImage& actual, const QImage& expected) {
    // Must come first: the loops take their bounds from one image and read both.
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << "size " << actual.width() << "x" << actual.height() << " vs " << expected.width()
               << "x" << expected.height();
    const QImage a = actual.convertToFormat(QImage::Format_RGB32);
    const QImage e = expected.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if ((a.pixel(x, y) & 0xFFFFFF) != (e.pixel(x, y) & 0xFFFFFF))
                return ::testing::AssertionFailure()
                       << "pixel (" << x << ", " << y << ") is " << std::hex
                       << (a.pixel(x, y) & 0xFFFFFF) << ", expected " << (e.pixel(x, y) & 0xFFFFFF);
    return ::testing::AssertionSuccess();
}

QString WritePictureFile(const QString& fileName, int width, int height, QColor color,
                         QColor corner) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    image.setPixelColor(0, height - 1, corner);
    // EXPECT, because ASSERT can't be used in a function that returns a value; the name is
    // returned even when saving fails.
    EXPECT_TRUE(image.save(fileName)) << fileName.toStdString();
    return fileName;
}

void EditorTest::SetUp() {
    ASSERT_TRUE(dir_.isValid());
    helpFile_ = QStringLiteral(PLAKORIN_HELP_SOURCE);
    stylesFolder_ = QStringLiteral(PLAKORIN_SOURCE_DIR "/data/styles");
}

void EditorTest::TearDown() {
    Stop();
}

void EditorTest::Start() {
    MainFormOptions options;
    options.Dialogs = &dialogs;
    options.SettingsFile = IniPath();
    options.HelpFile = helpFile_;
    options.StylesFolder = stylesFolder_;
    options.UserStylesFolder = TempPath(QStringLiteral("user-styles"));
    form_ = std::make_unique<TfrmMain>(options);
}

void EditorTest::Stop() {
    // Does nothing when no window exists, so TearDown may follow a test's own Stop.
    form_.reset();
}

void EditorTest::Select(int state) {
    C().StateItemFor(state)->trigger();
}

void EditorTest::Settle() {
    // Handling one event can post others, hence several rounds; timers not yet due are not waited
    // for.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents);
}

} // namespace plk::test
