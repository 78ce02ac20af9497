/*
 * Parses INI text into sections of key and value entries, looks them up without regard to case,
 * changes them and writes them back. Malformed lines do not stop the parser: they are collected
 * with their line numbers. Comments and blank lines are not stored, so loading and then saving a
 * file loses them. Edits stay in memory until save() is called.
 */
#include "platform/ini_file.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "platform/ini_names.h"
#include "platform/text_case.h"
#include "platform/text_trim.h"

namespace tillsetup::platform {
IniFile IniFile::load(const std::filesystem::path& file, Dialect dialect) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) {
        // A missing file is no error and gives an object without sections; one that exists but
        // cannot be read throws.
        return {};
    }
    const auto text = readWholeFile(file);
    if (!text) {
        throw std::runtime_error("Cannot read " + file.string() + ": " + std::strerror(errno));
    }
    return parse(*text, dialect);
}

IniFile IniFile::parse(const std::string& text, Dialect dialect) {
    const bool windows = dialect == Dialect::Windows;
    IniFile ini;
    bool skipping = false;  // inside a repeated section that Windows does not read
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Null before the first header and again after a malformed one, so that the keys below are
    // reported instead of landing in the previous section.
    Section* current = nullptr;
    while (std::getline(in, raw)) {
        ++lineNo;
        const std::string line(trimmed(raw));
        // In the Windows dialect "#" does not start a comment, so "#a=b" is an entry with the key
        // "#a".
        if (line.empty() || line[0] == ';' || (line[0] == '#' && !windows)) {
            continue;
        }
        if (line.front() == '[') {
            skipping = false;
            if (line.back() != ']') {
                ini.problems_.push_back({lineNo, "section header without closing ']'"});
                current = nullptr;
                continue;
            }
            // The line starts with '[' and ends with ']', so it has at least two characters and
            // size() - 2 cannot wrap. "[ Main ]" gives "Main", and "[]" an empty name.
            const std::string name(trimmed(std::string_view(line).substr(1, line.size() - 2)));
            current = ini.findSection(name);
            if (current == nullptr) {
                ini.sections_.push_back({name, {}});
                current = &ini.sections_.back();
            } else if (windows) {
                // The Windows dialect ignores the second block of the same name, malformed lines
                // in it included; the other dialect adds its keys to the first block.
                skipping = true;
            }
            continue;
        }
        if (skipping) {
            continue;
        }
        // The first "=" divides the line, so "a=b=c" is the key "a" with the value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string::npos) {
            ini.problems_.push_back({lineNo, "line is not of the form key=value"});
            continue;
        }
        if (current == nullptr) {
            ini.problems_.push_back({lineNo, "key outside of any [section]"});
            continue;
        }
        const std::string key(trimmed(std::string_view(line).substr(0, eq)));
        const std::string value(trimmed(std::string_view(line).substr(eq + 1)));
        bool replaced = false;
        for (auto& entry : current->entries) {
            if (equalsNoCase(entry.key, key)) {
                replaced = true;  // first occurrence wins, as Windows reads it
                break;
            }
        }
        // Despite its name the flag marks a duplicate to be dropped: after "a=1", a line "A=2"
        // leaves the value at 1.
        if (!replaced) {
            current->entries.push_back({key, value, lineNo});
        }
    }
    return ini;
}

const IniFile::Section* IniFile::findSection(std::string_view name) const {
    for (const auto& section : sections_) {
        if (equalsNoCase(section.name, name)) {
            return &section;
        }
    }
    return nullptr;
}

// The writable twin of the search above, for parse() and set(), which change the section in place.
IniFile::Section* IniFile::findSection(std::string_view name) {
    for (auto& section : sections_) {
        if (equalsNoCase(section.name, name)) {
            return &section;
        }
    }
    return nullptr;
}

// A missing section and a missing key both give nullopt, whereas "key=" gives an empty string.
std::optional<std::string> IniFile::get(std::string_view section, std::string_view key) const {
    const Section* found = findSection(section);
    if (found == nullptr) {
        return std::nullopt;
    }
    for (const auto& entry : found->entries) {
        if (equalsNoCase(entry.key, key)) {
            return entry.value;
        }
    }
    return std::nullopt;
}

std::string IniFile::get(std::string_view section, std::string_view key,
                         const std::string& fallback) const {
    // The fallback stands in only for a missing entry; an empty value is returned as it is.
    return get(section, key).value_or(fallback);
}

void IniFile::set(std::string_view sectionName, std::string_view keyName,
                  const std::string& value) {
    // The checks precede every change, so an exception from one of them leaves no half-made
    // section behind.
    checkIniSection(sectionName);
    checkIniKey(keyName);
    checkIniValue(keyName, value);
    // Names are trimmed as parse() trims them, or a later lookup could miss the entry.
    const std::string_view section = trimmed(sectionName);
    const std::string_view key = trimmed(keyName);
    Section* found = findSection(section);
    if (found == nullptr) {
        sections_.push_back({std::string(section), {}});
        found = &sections_.back();
    }
    for (auto& entry : found->entries) {
        if (equalsNoCase(entry.key, key)) {
            // An existing entry keeps its place, its line number and the spelling of its key.
            entry.value = value;
            return;
        }
    }
    // parse() counts lines from 1, so 0 marks an entry that came from no line of the text.
    found->entries.push_back({std::string(key), value, 0});
}

void IniFile::eraseSection(std::string_view section) {
    // Erasing a section that does not exist changes nothing.
    std::erase_if(sections_, [&](const Section& s) { return equalsNoCase(s.name, section); });
}

std::string IniFile::text() const {
    std::string out;
    for (const auto& section : sections_) {
        // A section without entries is still written as a header, and so survives a save and a new
        // load.
        out += "[" + section.name + "]\n";
        for (const auto& entry : section.entries) {
            out += entry.key + "=" + entry.value + "\n";
        }
        out += "\n";
    }
    return out;
}

void IniFile::save(const std::filesystem::path& file, std::filesystem::perms permissions) const {
    writeFileAtomically(file, text(), permissions);
}

}  // namespace tillsetup::platform
