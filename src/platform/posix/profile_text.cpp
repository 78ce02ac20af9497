/*
 * Edits an INI text and keeps the lines it does not touch byte for byte. The constructor cuts the
 * text into lines that remember their own line ends, setValue and eraseSection change that list,
 * and bytes joins it again. Lines are held in Windows-1252 while names and values arrive in UTF-8,
 * so stored names are decoded and folded for comparison, and new text is encoded before it is
 * stored.
 */
#include "platform/posix/profile_text.h"

#include <optional>

#include "platform/text_case.h"
#include "platform/text_encoding.h"
#include "platform/text_trim.h"

namespace tillsetup::platform::posix {
namespace {

constexpr const char* kLineEnd = "\r\n";
// A line's content holds no line end; only these are blanks in it.
constexpr std::string_view kBlanks = " \t";

// The name of a section header line ("[name]", blanks allowed around it), folded for
// comparison; nullopt for any other line.
std::optional<std::string> headerName(std::string_view content) {
    const std::string_view line = trimmed(content, kBlanks);
    if (line.empty() || line.front() != '[') {
        return std::nullopt;
    }
    const auto close = line.find(']');
    // A header without "]" still counts: "[Till" has the name "Till". Text after the "]" is
    // ignored.
    const std::string_view name =
        line.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1);
    return foldCase(win1252ToUtf8(trimmed(name, kBlanks)));
}

// The key of a line inside a section: the text before "=", or the whole line when it has no
// "=" (Windows reads such a line as a key without value). Blank and comment lines have none.
std::optional<std::string_view> keyOf(std::string_view content) {
    const std::string_view line = trimmed(content, kBlanks);
    if (line.empty() || line.front() == ';') {
        return std::nullopt;
    }
    // The first "=" ends the key, so "a=b=c" has the key "a".
    return trimmed(line.substr(0, line.find('=')), kBlanks);
}

}  // namespace

ProfileText::ProfileText(std::string bytes) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const auto lf = bytes.find('\n', start);
        if (lf == std::string::npos) {
            // A last line without a line end gets an empty one, so that bytes() adds nothing.
            lines_.push_back({bytes.substr(start), ""});
            break;
        }
        const bool crlf = lf > start && bytes[lf - 1] == '\r';
        // In "a=1\r\n" lf is 4 and contentEnd 3: the content is "a=1", and the "\r" belongs to the
        // line end.
        const std::size_t contentEnd = crlf ? lf - 1 : lf;
        lines_.push_back({bytes.substr(start, contentEnd - start), crlf ? "\r\n" : "\n"});
        start = lf + 1;
    }
}

// Returns the first match when a section occurs twice, and lines_.size() when there is none.
std::size_t ProfileText::findSection(std::string_view foldedName) const {
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const auto name = headerName(lines_[i].content);
        if (name && *name == foldedName) {
            return i;
        }
    }
    return lines_.size();
}

std::size_t ProfileText::sectionEnd(std::size_t header) const {
    std::size_t i = header + 1;
    while (i < lines_.size() && !headerName(lines_[i].content)) {
        ++i;
    }
    return i;
}

void ProfileText::setValue(std::string_view sectionName, std::string_view keyName,
                           std::string_view value) {
    // Names are matched, and written, as a reader trims them.
    const std::string_view section = trimmed(sectionName, kBlanks);
    const std::string_view key = trimmed(keyName, kBlanks);
    const std::string storedValue = utf8ToWin1252(value);
    const std::string foldedKey = foldCase(key);
    const std::size_t header = findSection(foldCase(section));
    if (header == lines_.size()) {
        // Without this the new header would be glued to an unterminated last line.
        if (!lines_.empty() && lines_.back().end.empty()) {
            lines_.back().end = kLineEnd;
        }
        lines_.push_back({"[" + utf8ToWin1252(section) + "]", kLineEnd});
        lines_.push_back({utf8ToWin1252(key) + "=" + storedValue, kLineEnd});
        return;
    }
    const std::size_t end = sectionEnd(header);
    // The last line of the section that is not blank, comments included. A new key goes right
    // after it, before the blank lines that part the sections: with the header at 0, a key at 1
    // and a blank at 2, it is inserted at 2.
    std::size_t lastFilled = header;
    for (std::size_t i = header + 1; i < end; ++i) {
        const auto found = keyOf(lines_[i].content);
        if (!found) {
            if (!trimmed(lines_[i].content, kBlanks).empty()) {
                lastFilled = i;
            }
            continue;
        }
        if (foldCase(win1252ToUtf8(*found)) == foldedKey) {
            // The key keeps its spelling but loses the blanks around it: " Port = 1" set to 2
            // becomes "Port=2". Only the first match is changed.
            lines_[i].content = std::string(*found) + "=" + storedValue;
            return;
        }
        lastFilled = i;
    }
    if (lines_[lastFilled].end.empty()) {
        lines_[lastFilled].end = kLineEnd;
    }
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(lastFilled + 1);
    lines_.insert(at, {utf8ToWin1252(key) + "=" + storedValue, kLineEnd});
}

void ProfileText::eraseSection(std::string_view section) {
    const std::string folded = foldCase(trimmed(section, kBlanks));
    // Searches anew after each removal, because the indexes have shifted; this also removes
    // repeated sections of the same name.
    for (std::size_t header = findSection(folded); header < lines_.size();
         header = findSection(folded)) {
        lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(header),
                     lines_.begin() + static_cast<std::ptrdiff_t>(sectionEnd(header)));
    }
}

std::string ProfileText::bytes() const {
    std::string out;
    for (const auto& line : lines_) {
        out += line.content;
        out += line.end;
    }
    return out;
}

}  // namespace tillsetup::platform::posix
