/*
 * Turns installation events into output lines on a stream. Each event method builds a list of
 * fields and hands it to print, which writes one line in the format chosen at construction and
 * flushes it. A field carries both renderings, JSON and plain text, so the event methods need not
 * know which format is in use. Strings are masked against the settings and the wizard state when
 * the field is built; numbers, flags and durations skip that step.
 */
#include "shell/progress_printer.h"

#include <cstdio>

#include "install/one_line.h"
#include "install/secret_mask.h"
#include "platform/text_encoding.h"

namespace tillsetup {
namespace {

// Bytes that are not UTF-8 become U+FFFD, so that every line stays valid JSON.
std::string jsonString(const std::string& value) {
    // The round trip through UTF-16 does the replacement: what comes back is valid UTF-8, so the
    // loop below can copy multi-byte sequences byte by byte.
    const std::string text = platform::utf16leToUtf8(platform::utf8ToUtf16le(value));
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                json += "\\\"";
                break;
            case '\\':
                json += "\\\\";
                break;
            case '\n':
                json += "\\n";
                break;
            case '\r':
                json += "\\r";
                break;
            case '\t':
                json += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    json += escaped;
                } else {
                    json += c;
                }
        }
    }
    return json + "\"";
}

}  // namespace

ProgressPrinter::Field ProgressPrinter::text(const std::string& name,
                                             const std::string& value) const {
    // Masking comes before escaping and line folding, so both renderings derive from the masked
    // value. The state is held by reference, so a station loaded after construction is taken into
    // account.
    const std::string shown = maskSecrets(value, settings_, state_);
    return {name, jsonString(shown), oneLine(shown)};
}

ProgressPrinter::Field ProgressPrinter::number(const std::string& name, long long value) {
    // The JSON form has no quotes, so scripts read a number and not a string.
    return {name, std::to_string(value), std::to_string(value)};
}

ProgressPrinter::Field ProgressPrinter::flag(const std::string& name, bool value) {
    return {name, value ? "true" : "false", value ? "yes" : "no"};
}

ProgressPrinter::Field ProgressPrinter::seconds(std::chrono::milliseconds duration) {
    char value[32];
    // Whole milliseconds give exactly three decimals: 1234 ms prints as 1.234 and 50 ms as 0.050.
    std::snprintf(value, sizeof value, "%.3f", static_cast<double>(duration.count()) / 1000.0);
    return {"seconds", value, value};
}

void ProgressPrinter::print(const std::string& event, const std::vector<Field>& fields) {
    if (format_ == Format::Json) {
        out_ << "{\"event\":" << jsonString(event);
        for (const Field& field : fields) {
            // Field names go out unescaped, unlike values, so they must be plain literals that
            // need no JSON escaping.
            out_ << ",\"" << field.name << "\":" << field.json;
        }
        out_ << "}\n";
    } else {
        out_ << event;
        for (const Field& field : fields) {
            out_ << " " << field.name << "=" << field.text;
        }
        out_ << "\n";
    }
    // Without the flush a script reading through a pipe could get the lines late, in blocks,
    // instead of as the steps happen.
    out_.flush();
}

void ProgressPrinter::runStarted(const std::string& code) {
    print("run", {text("key", state_.station.cp_License), text("status", code)});
}

void ProgressPrinter::stepStarted(int code, const std::string& name) {
    print("step", {number("code", code), text("name", name), text("phase", "start")});
}

void ProgressPrinter::stepEnded(int code, const std::string& name, StepResult result,
                                std::chrono::milliseconds duration, const std::string& why) {
    std::vector<Field> fields{number("code", code), text("name", name), text("phase", "end"),
                              text("result", stepResultName(result)), seconds(duration)};
    // The field is left out when there is no reason, so a reader must not expect it in each "end"
    // line.
    if (!why.empty()) {
        fields.push_back(text("why", why));
    }
    print("step", fields);
}

void ProgressPrinter::statusReported(int code, const std::string& info, bool logged, bool reached) {
    print("report", {number("code", code), text("info", info), flag("logged", logged),
                     flag("reached", reached)});
}

void ProgressPrinter::errorShown(const std::string& message) {
    print("error", {text("text", message)});
}

void ProgressPrinter::noticeShown(const std::string& message) {
    print("notice", {text("text", message)});
}

void ProgressPrinter::warned(const std::string& message) {
    print("warning", {text("text", message)});
}

void ProgressPrinter::downloadEnded(long long bytes, std::chrono::milliseconds duration) {
    print("download", {number("bytes", bytes), seconds(duration)});
}

void ProgressPrinter::progressed(const std::string& what, long long position, long long maximum) {
    print("progress",
          {text("what", what), number("position", position), number("maximum", maximum)});
}

void ProgressPrinter::finished(const UnattendedResult& result) {
    print("end", {text("outcome", result.outcome), text("status", result.code),
                  number("exit", static_cast<int>(result.exit)), text("message", result.message)});
}

}  // namespace tillsetup
