/*
 * Drives the command line in-process and checks its exit codes, its two output streams and the
 * files it leaves. RunTool hands an argument list to RunCli and returns the code with the captured
 * text, so an expectation can match messages exactly. Tests that need a file work in a temporary
 * folder of their own, and a layout is first written with `new`, or as raw bytes, before `info`
 * reads it. Escaped and FontStartFor are also called directly, without running a command.
 */
#include "cli/cli.h"
#include "cli_runner.h"
#include "model/layout_defaults.h"
#include "model/layout_file.h"
#include "support/test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace plk::cli {
namespace {

using test::CliRun;
using test::RunTool;

TEST(Cli, NewThenInfoPrintsTheDefaultsAsALayoutDocument) {
    QTemporaryDir dir;
    const QString path = dir.filePath("fresh.PL4");
    ASSERT_EQ(RunTool({"new", path}).code, 0);
    // Ties the file to the serialized defaults first, so the values checked in the output of
    // `info` below have a known source.
    EXPECT_EQ(plk::test::ReadFileBytes(path), SerializeLayoutFile(DefaultLayoutSet()));

    const CliRun info = RunTool({"info", path});
    ASSERT_EQ(info.code, 0) << info.err.toStdString();
    QJsonParseError perr;
    const QJsonDocument doc = QJsonDocument::fromJson(info.out.toUtf8(), &perr);
    ASSERT_EQ(perr.error, QJsonParseError::NoError) << info.out.toStdString();
    const QJsonObject root = doc.object();
    EXPECT_EQ(root["format"].toString(), QStringLiteral("plakorin-layout"));
    EXPECT_EQ(root["version"].toInt(), 1);
    // Two header keys (format and version) plus one object per state make five; a new top-level
    // key has to be counted here.
    EXPECT_EQ(root.size(), 5);
    const char* states[] = {"default", "over", "down"};
    const char* texts[] = {"Default", "Over", "Down"};
    const char* backgrounds[] = {"#0000ff", "#ff00ff", "#008000"};
    for (int i = 0; i < 3; ++i) {
        const QJsonObject o = root[QLatin1String(states[i])].toObject();
        EXPECT_EQ(o["Text1"].toString(), QString::fromLatin1(texts[i]));
        EXPECT_EQ(o["BackgroundColor"].toString(), QLatin1String(backgrounds[i]));
        EXPECT_EQ(o["Width"].toInt(), 150);
        EXPECT_EQ(o["Shape"].toString(), QStringLiteral("Rectangle"));
        EXPECT_EQ(o["UseShadow"].toBool(), true);
        // Tags count from 1 while the loop counts from 0: i = 0 expects "01" and i = 2 expects
        // "03".
        EXPECT_EQ(o["StateTag"].toString(), QStringLiteral("0%1").arg(i + 1));
        EXPECT_EQ(o["Text1Effect"].toObject()["FontName"].toString(), QStringLiteral("Arial"));
        EXPECT_EQ(o["Text2Effect"].toObject()["ViewDirection"].toInt(), 130);
        // Bold is off in the Default record only; Over (i = 1) and Down (i = 2) have it on.
        EXPECT_EQ(o["Text1Effect"].toObject()["Bold"].toBool(), i > 0);
        EXPECT_EQ(o.size(), 30); // every field of the record
        EXPECT_EQ(o["Text1Effect"].toObject().size(), 17);
    }
    // Fields appear in record order.
    EXPECT_LT(info.out.indexOf("\"Text1Effect\""), info.out.indexOf("\"Text1\""));
    // The order is looked up in the raw text because QJsonObject sorts its keys by name. The
    // quotes are part of the search, so "Text1" cannot match inside "Text1Effect".
    EXPECT_LT(info.out.indexOf("\"ImageFile\""), info.out.indexOf("\"Text1BackgroundFile\""));
}

TEST(Cli, ExitCodesAndMessages) {
    QTemporaryDir dir;
    // Code 2 means the command line was wrong, 1 that a well-formed command failed on its file.
    // Asking for help is a success, even where the command would otherwise need a LAYOUT.
    EXPECT_EQ(RunTool({}).code, 2);
    EXPECT_EQ(RunTool({"--help"}).code, 0);
    EXPECT_EQ(RunTool({"frobnicate"}).code, 2);
    EXPECT_EQ(RunTool({"info"}).code, 2);
    EXPECT_EQ(RunTool({"info", "--help"}).code, 0);
    EXPECT_EQ(RunTool({"new", "--help"}).code, 0);

    const QString missing = dir.filePath("missing.PL4");
    const CliRun r = RunTool({"info", missing});
    EXPECT_EQ(r.code, 1);
    EXPECT_EQ(r.err, missing + ": File not found\n");

    const QString small = dir.filePath("small.PL4");
    // Ten bytes are far short of a full layout, so the file opens and the failure comes from
    // reading it.
    ASSERT_TRUE(plk::test::WriteFileBytes(small, QByteArray(10, 'x')));
    EXPECT_EQ(RunTool({"info", small}).err, small + ": Read beyond end of file\n");
}

TEST(Cli, InfoOfArbitraryBytesIsValidJson) {
    QTemporaryDir dir;
    const QString path = dir.filePath("noise.PL4");
    // 3780 bytes are three records of 1260, the size of a whole layout, so the read does not fail
    // for lack of data.
    QByteArray noise(3780, '\0');
    // The noise is computed, not random, so a failure repeats with the same bytes. For i = 8 it is
    // 63352 ^ 1 = 63353, whose low byte is 0x79.
    for (int i = 0; i < noise.size(); ++i)
        noise[i] = static_cast<char>((i * 7919) ^ (i >> 3));
    // Every string full, of whatever characters the noise gives it: bytes a
    // layout may hold (a length byte beyond its field marks no layout).
    for (int record = 0; record < 3; ++record)
        for (const auto& [offset, capacity] :
             {std::pair{0, 70}, {126, 75}, {210, 75}, {294, 70}, {428, 4}, {433, 4}})
            noise[record * 1260 + offset] = char(capacity);
    ASSERT_TRUE(plk::test::WriteFileBytes(path, noise));
    const CliRun r = RunTool({"info", path});
    ASSERT_EQ(r.code, 0);
    QJsonParseError perr;
    QJsonDocument::fromJson(r.out.toUtf8(), &perr);
    // Only well-formed JSON is asked for; the values themselves are arbitrary. Characters that
    // JSON does not allow raw in a string must therefore come out escaped.
    EXPECT_EQ(perr.error, QJsonParseError::NoError);
}

TEST(Cli, OptionsAreParsedAlikeByEveryCommand) {
    QTemporaryDir dir;
    const QString layout = dir.filePath("l.PL4");
    ASSERT_EQ(RunTool({"new", layout}).code, 0);
    struct Case {
        QStringList args;
        const char* errorPart; // what the first line of the error names
    };
    const Case cases[] = {
        {{"info", "--bogus", layout}, "Unknown option 'bogus'"},
        {{"new", "-x", layout}, "Unknown option 'x'"},
        {{"convert", "a.png"}, "expected IN OUT"},
        {{"info", layout, layout}, "expected LAYOUT"},
        {{"render", layout, "-o"}, "Missing value after '-o'"},
        {{"render", layout, "--state"}, "Missing value after '--state'"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunTool(c.args);
        EXPECT_EQ(r.code, kExitUsage) << c.args.join(' ').toStdString();
        // Only the first line is compared, which leaves the command free to print more help after
        // the error.
        const QString first = r.err.section('\n', 0, 0);
        EXPECT_TRUE(first.startsWith("plakorin-cli " + c.args.first() + ": "))
            << first.toStdString();
        EXPECT_TRUE(first.contains(QLatin1String(c.errorPart))) << first.toStdString();
        // Standard output stays empty on an error, so a script that pipes it does not take a
        // message for a result.
        EXPECT_TRUE(r.out.isEmpty());
    }
    // "--" ends the options, so a file may be named like one.
    const QString dashed = dir.filePath("-dash.PL4");
    ASSERT_EQ(RunTool({"new", "--", dashed}).code, 0);
    EXPECT_EQ(RunTool({"info", "--", dashed}).code, 0);
}

TEST(Cli, HelpOfEveryCommandComesFromItsOptions) {
    for (const char* name : {"convert", "info", "new", "render", "export-multiple", "set"}) {
        for (const char* flag : {"--help", "-h"}) {
            const CliRun r = RunTool({name, flag});
            EXPECT_EQ(r.code, kExitOk);
            // The space after the command name is part of the match, so the usage line must go on
            // to say what the command takes.
            EXPECT_TRUE(r.out.startsWith(QStringLiteral("Usage: plakorin-cli %1 ").arg(name)))
                << r.out.toStdString();
            EXPECT_TRUE(r.out.contains("  -h, --help")) << r.out.toStdString();
            EXPECT_TRUE(r.err.isEmpty());
        }
    }
    const CliRun render = RunTool({"render", "--help"});
    EXPECT_TRUE(render.out.contains("--state STATE")) << render.out.toStdString();
    EXPECT_TRUE(render.out.contains("-o OUT")) << render.out.toStdString();
}

TEST(Cli, ControlCharactersInMessagesAreEscaped) {
    QTemporaryDir dir;
    // The file is never created: its name only has to reach the "File not found" message. A raw
    // line break could fake a second message, the escape sequence could colour a terminal, and
    // U+202E reverses the direction of the text after it.
    const QString forged = dir.filePath("a\nb\x1b[31m\tc\u202e");
    const CliRun r = RunTool({"info", forged});
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_EQ(r.err, dir.filePath("a\\nb\\x1b[31m\\tc\\u202e") + ": File not found\n");
    const CliRun option = RunTool({"info", "--a\rb", "x"});
    EXPECT_EQ(option.code, kExitUsage);
    EXPECT_TRUE(option.err.startsWith("plakorin-cli info: Unknown option 'a\\rb'.\n"))
        << option.err.toStdString();
    EXPECT_EQ(Escaped(QStringLiteral("plain/\u00e9\u0085")), QStringLiteral("plain/\u00e9\\x85"));
}

// FontStartFor decides from the arguments alone, so the files named here need not exist. The same
// command can give different answers: `render` needs fonts, but `render --help` draws nothing and
// starts none.
TEST(Cli, OnlyCommandsThatDrawTextStartAGuiApplication) {
    struct Case {
        QStringList args;
        FontStart start;
    };
    const Case cases[] = {
        {{}, FontStart::None},
        {{"info", "x.PL4"}, FontStart::None},
        {{"new", "x.PL4"}, FontStart::None},
        {{"convert", "a.png", "b.gif"}, FontStart::None},
        {{"frobnicate"}, FontStart::None},
        {{"render", "x.PL4", "-o", "x.png"}, FontStart::OnFirstFont},
        {{"render", "--help"}, FontStart::None},
        {{"export-animated", "l.PL4", "-o", "a.gif"}, FontStart::OnFirstFont},
        {{"export-multiple", "l.PL4", "--captions", "c", "--folder", "d"}, FontStart::AtStart},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FontStartFor(c.args), c.start) << c.args.join(' ').toStdString();
}

} // namespace
} // namespace plk::cli
