// plakorin-cli styles and new --style, run as the built tool: the styles are
// found beside it, as they are beside an installed one.
#include "cli_runner.h"
#include "model/document_extras.h"
#include "model/layout_document.h"
#include "model/layout_styles.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace plk {
namespace {

using cli::test::CliRun;
using cli::test::RunToolProcess;

// The expected styles are read from the source tree, while the tool under test uses the ones it
// finds for itself. The tests therefore also notice when the two differ.
const QString kStylesFolder = QStringLiteral(PLAKORIN_SOURCE_DIR "/data/styles");

// The tool runs as a separate process whose home, cache and data folders point into the temporary
// folder, so nothing in the user's own folders can influence the result.
class CliStyles : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // The rest of the system environment is kept, and only the three variables below are
        // replaced.
        env_ = QProcessEnvironment::systemEnvironment();
        env_.insert(QStringLiteral("HOME"), dir_.path());
        env_.insert(QStringLiteral("XDG_CACHE_HOME"), dir_.filePath(QStringLiteral("cache")));
        env_.insert(QStringLiteral("XDG_DATA_HOME"), dir_.filePath(QStringLiteral("data")));
    }
    CliRun Run(const QStringList& args) { return RunToolProcess(args, env_); }
    std::vector<TLayoutStyle> Expected() {
        const auto styles = ReadStyleIndex(kStylesFolder);
        EXPECT_TRUE(styles) << styles.message().toStdString();
        // An index that cannot be read is recorded as a failure and gives an empty list, so the
        // result is never dereferenced without a value.
        return styles ? *styles : std::vector<TLayoutStyle>{};
    }

    QTemporaryDir dir_;
    QProcessEnvironment env_;
};

TEST_F(CliStyles, ListsTheNamesOneALine) {
    const CliRun run = Run({QStringLiteral("styles")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    QStringList names;
    for (const TLayoutStyle& s : Expected())
        names << s.Name;
    // Names come in the order of the index, and the last one ends with a line end too.
    EXPECT_EQ(run.out, names.join(QLatin1Char('\n')) + QLatin1Char('\n'));
}

TEST_F(CliStyles, JsonGivesEachStylesDescriptionAndAFileThatReads) {
    const CliRun run = Run({QStringLiteral("styles"), QStringLiteral("--json")});
    ASSERT_EQ(run.code, 0) << run.err.toStdString();
    // Output that is not a JSON array gives an empty array here, which the size check below turns
    // into a failure.
    const QJsonArray list = QJsonDocument::fromJson(run.out.toUtf8()).array();
    const std::vector<TLayoutStyle> expected = Expected();
    // The sizes are asserted before the loop because entry i of the output is compared with style
    // i of the index.
    ASSERT_EQ(size_t(list.size()), expected.size());
    for (qsizetype i = 0; i < list.size(); ++i) {
        const QJsonObject o = list[i].toObject();
        EXPECT_EQ(o.value(QStringLiteral("name")).toString(), expected[i].Name);
        EXPECT_EQ(o.value(QStringLiteral("description")).toString(), expected[i].Description);
        const QString file = o.value(QStringLiteral("file")).toString();
        // The path has to be absolute so that it can be used from any working folder. The next
        // check opens it, which shows that it names a readable layout document and not just a
        // plausible place.
        EXPECT_TRUE(QDir::isAbsolutePath(file)) << file.toStdString();
        EXPECT_TRUE(ReadLayoutDocument(file)) << file.toStdString();
    }
}

// Both formats hold the style's three states exactly; the name is matched
// without regard to case.
TEST_F(CliStyles, NewWritesTheStyleInTheFormatOfTheName) {
    const std::vector<TLayoutStyle> styles = Expected();
    // The search below starts at the second style, so there has to be one.
    ASSERT_GE(styles.size(), 2u);
    // A style a .PL4 file can hold whole (square corners, no smooth edges).
    const auto fitsPl4 = [&](const TLayoutStyle& s) {
        // A style that cannot be read counts as unsuitable; the test of the read result has to
        // come first, since the second part uses its value.
        const auto read = ReadStyle(s);
        return read && WhatLayoutFileCannotKeep(*read).isEmpty();
    };
    const auto found = std::find_if(styles.begin() + 1, styles.end(), fitsPl4);
    ASSERT_NE(found, styles.end());
    const TLayoutStyle& style = *found;
    // The style is read directly from the source tree, as the measure for both written files.
    const auto wanted = ReadStyle(style);
    ASSERT_TRUE(wanted);
    for (const QString& name : {QStringLiteral("a.plk"), QStringLiteral("a.PL4")}) {
        const QString out = dir_.filePath(name);
        // The name is passed in capitals to exercise the matching without regard to case.
        const CliRun run =
            Run({QStringLiteral("new"), out, QStringLiteral("--style"), style.Name.toUpper()});
        ASSERT_EQ(run.code, 0) << run.err.toStdString();
        // Both files are read by the same function and compared as document text, so one
        // expectation serves the two formats.
        const auto written = ReadAnyLayout(out);
        ASSERT_TRUE(written) << written.message().toStdString();
        EXPECT_EQ(LayoutDocumentJson(*written), LayoutDocumentJson(*wanted)) << name.toStdString();
    }
    // A style with smooth edges is refused as a .PL4, which would lose them.
    const auto smooth = std::find_if(styles.begin(), styles.end(), [&](const TLayoutStyle& s) {
        const auto read = ReadStyle(s);
        return read && read->Extras.SmoothEdges;
    });
    // The list has to hold a style with smooth edges, or the refusal could not be tested.
    ASSERT_NE(smooth, styles.end());
    const QString lossy = dir_.filePath(QStringLiteral("smooth.PL4"));
    const CliRun refused =
        Run({QStringLiteral("new"), lossy, QStringLiteral("--style"), smooth->Name});
    EXPECT_NE(refused.code, 0);
    EXPECT_TRUE(refused.err.contains(QLatin1String("Smooth Edges"))) << refused.err.toStdString();
    // The refusal has to come before the file is created: a .PL4 without the smooth edges must not
    // be left behind.
    EXPECT_FALSE(QFile::exists(lossy));
    // Without a style: the defaults, as before.
    const CliRun plain = Run({QStringLiteral("new"), dir_.filePath(QStringLiteral("b.plk"))});
    ASSERT_EQ(plain.code, 0);
    // This also shows that the style chosen above differs from the defaults, so the earlier
    // comparisons could not have passed with --style ignored.
    EXPECT_NE(LayoutDocumentJson(*ReadAnyLayout(dir_.filePath(QStringLiteral("b.plk")))),
              LayoutDocumentJson(*wanted));
}

TEST_F(CliStyles, AnUnknownStyleIsAUsageErrorThatListsTheStylesAndWritesNothing) {
    const QString out = dir_.filePath(QStringLiteral("c.plk"));
    const CliRun run =
        Run({QStringLiteral("new"), out, QStringLiteral("--style"), QStringLiteral("Nope")});
    EXPECT_EQ(run.code, 2);
    // Only the start of the message is compared, up to the first name, so the test does not depend
    // on how the rest of the list is laid out.
    EXPECT_TRUE(run.err.startsWith(
        QStringLiteral("plakorin-cli new: Unknown style \"Nope\"; the styles are: ") +
        Expected().front().Name))
        << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(out));
}

// A tool with no styles beside it nor installed says where it looked.
TEST_F(CliStyles, AToolWithoutItsStylesSaysWhereItLooked) {
    // The copy stands alone in its bin folder, with no styles folder next to it. The data folder
    // given by the environment is in the temporary folder as well and holds none either.
    const QString copy = dir_.filePath(QStringLiteral("bin/plakorin-cli"));
    ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("bin")));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PLAKORIN_CLI), copy));
    // The process is started by hand because RunToolProcess takes only arguments and an
    // environment, not the program to run.
    QProcess tool;
    tool.setProcessEnvironment(env_);
    tool.start(copy, {QStringLiteral("styles")});
    // The wait is given in milliseconds, so a tool that hangs fails the test after a minute.
    ASSERT_TRUE(tool.waitForFinished(60000));
    EXPECT_EQ(tool.exitCode(), 1);
    const QString err = QString::fromUtf8(tool.readAllStandardError());
    // The place named is the one beside the copy, which shows that the search starts from the
    // running program and not from the folder it was built in.
    EXPECT_TRUE(err.contains(dir_.filePath(QStringLiteral("bin/styles")))) << err.toStdString();
}

} // namespace
} // namespace plk
