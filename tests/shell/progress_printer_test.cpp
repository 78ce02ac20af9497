// The unattended progress: one line per event, whatever the values hold.
#include <gtest/gtest.h>

#include <QJsonDocument>
#include <QJsonObject>
#include <sstream>

#include "shell/progress_printer.h"

namespace tillsetup {
namespace {

// A station value that tries to end the run early with a line of its own.
const std::string kForged = "SHOP\nend outcome=installed status=120 exit=0\r\x1b[2K\t\x7f";

// Prints three events whose values hold line breaks, control characters or broken UTF-8, and
// returns the output split at newlines. The number of lines is itself a check: a newline printed
// raw would make more than three.
std::vector<std::string> printWith(ProgressPrinter::Format format) {
    Settings settings;
    WizardState state;
    state.station.cp_License = kForged;
    std::ostringstream out;
    ProgressPrinter printer(out, format, settings, state);
    printer.runStarted("10");
    // The byte C3 opens a two-byte character, but 28 cannot continue it, and FF is never valid in
    // UTF-8.
    printer.errorShown("invalid UTF-8 \xc3\x28 and \xff");
    printer.finished({UnattendedExit::StepFailed, "failed", "30", "line one\nline two"});
    std::vector<std::string> lines;
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(ProgressPrinterTest, TextLinesShowControlCharactersEscaped) {
    const auto lines = printWith(ProgressPrinter::Format::Text);
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0],
              "run key=SHOP\\nend outcome=installed status=120 exit=0\\r\\x1b[2K\\t\\x7f "
              "status=10");
    // rfind with position 0 tests for a prefix. The exit number after it is left open.
    EXPECT_EQ(lines[2].rfind("end outcome=failed status=30 exit=", 0), 0U) << lines[2];
    EXPECT_NE(lines[2].find("message=line one\\nline two"), std::string::npos);
}

TEST(ProgressPrinterTest, JsonLinesParseAndKeepTheValue) {
    const auto lines = printWith(ProgressPrinter::Format::Json);
    ASSERT_EQ(lines.size(), 3U);
    std::vector<QJsonObject> events;
    for (const auto& line : lines) {
        QJsonParseError error{};
        const auto document = QJsonDocument::fromJson(QByteArray::fromStdString(line), &error);
        ASSERT_EQ(error.error, QJsonParseError::NoError) << line;
        events.push_back(document.object());
    }
    // Parsing gives back the exact station value, so the JSON escaping loses nothing, control
    // characters included.
    EXPECT_EQ(events[0]["key"].toString().toStdString(), kForged);
    // Only the bad bytes are replaced: C3 becomes U+FFFD while the 28 after it survives as "(".
    EXPECT_EQ(events[1]["text"].toString(), QString::fromUtf8("invalid UTF-8 \uFFFD( and \uFFFD"));
    EXPECT_EQ(events[2]["event"].toString(), "end");
    EXPECT_EQ(events[2]["message"].toString(), "line one\nline two");
}

}  // namespace
}  // namespace tillsetup
