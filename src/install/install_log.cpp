/*
 * Turns installation events into time-stamped lines appended to a text file. The event methods
 * only word their line and hand it to write, which masks and cuts the text, checks the target,
 * sets a full file aside and appends. A failed write is kept in failure_, which place adds to the
 * path it shows. Progress events are left to the empty default, so they never reach the log.
 */
#include "install/install_log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>

#include "install/one_line.h"
#include "install/secret_mask.h"
#include "platform/folder_entries.h"
#include "platform/local_time.h"

namespace tillsetup {
namespace {

std::string timestamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const std::tm local = platform::localTime(seconds);
    // Only the part below a second is kept: 1234567 ms since the epoch gives 567.
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
        1000;
    char text[64];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%03lld", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec,
                  static_cast<long long>(millis));
    return text;
}

// A station key as a file name: letters, digits, '-' and '_' kept, anything else '_'.
std::string fileNameOf(const std::string& key) {
    // Without a key the log is "tillsetup.log"; a key "A/1" gives "A_1.log".
    std::string name = key.empty() ? "tillsetup" : key;
    for (char& c : name) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_';
        c = plain ? c : '_';
    }
    return name + ".log";
}

std::string seconds(std::chrono::milliseconds duration) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f s", static_cast<double>(duration.count()) / 1000.0);
    return text;
}

}  // namespace

// Settings and state are held by reference and read again at each write, so both must outlive the
// log.
InstallLog::InstallLog(std::filesystem::path folder, std::filesystem::path file,
                       const Settings& settings, const WizardState& state)
    : folder_(std::move(folder)), file_(std::move(file)), settings_(settings), state_(state) {}

std::filesystem::path InstallLog::defaultFolder() {
    return defaultStationImage().parent_path() / "logs";
}

// Worked out anew at each call: a given file wins, otherwise the name follows the station loaded
// at that moment.
std::filesystem::path InstallLog::path() const {
    return file_.empty() ? folder_ / fileNameOf(state_.station.cp_License) : file_;
}

std::string InstallLog::place() const {
    const std::string where = path().string();
    return failure_.empty() ? where : where + " (could not be written: " + failure_ + ")";
}

std::string InstallLog::unwritable(const std::filesystem::path& file) {
    switch (platform::entryKind(file)) {
        case platform::EntryKind::Link:
            return "a link, which the log is never written through";
        case platform::EntryKind::Folder:
            return "a folder";
        case platform::EntryKind::Other:
            return "not a file";
        case platform::EntryKind::Missing:
        case platform::EntryKind::File:
            break;
    }
    // An error here is not looked at: if the folder is still missing, opening the file fails below
    // and gives the reason.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Cleared so that an older error is not reported as the reason; a stream need not set errno,
    // hence the fallback text.
    errno = 0;
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (!out) {
        return errno != 0 ? std::strerror(errno) : "it cannot be opened for writing";
    }
    return {};
}

std::string InstallLog::refusal() const {
    const std::filesystem::path file = path();
    const std::string why = unwritable(file);
    return why.empty() ? why
                       : "the installation log " + file.string() + " cannot take the log: " + why;
}

namespace {

// The line cut to kMaxLineBytes, so that one line never outgrows the log's bound; what was cut
// is counted.
std::string bounded(std::string line) {
    if (line.size() <= InstallLog::kMaxLineBytes) {
        return line;
    }
    std::size_t keep = InstallLog::kMaxLineBytes;
    // line[keep] is the first byte to be cut. If a two-byte character sits at 16383 and 16384,
    // keep drops to 16383 and the whole character goes; of a 16400-byte line, 17 bytes are then
    // counted as cut.
    while (keep > 0 && (static_cast<unsigned char>(line[keep]) & 0xc0) == 0x80) {
        --keep;  // not inside a UTF-8 character
    }
    const std::size_t cut = line.size() - keep;
    line.resize(keep);
    return line + "... (" + std::to_string(cut) + " more bytes not logged)";
}

}  // namespace

void InstallLog::write(const std::string& text) {
    // Masking comes before the cut, which could otherwise leave part of a secret that no longer
    // matches it.
    const std::string line =
        timestamp() + " " + bounded(oneLine(maskSecrets(text, settings_, state_))) + "\n";
    const std::filesystem::path target = path();
    // Checked again for each line, which also creates a missing file, so one failure does not
    // silence later lines.
    failure_ = unwritable(target);
    if (!failure_.empty()) {
        return;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(target, ec);
    // With 1048500 bytes in the file, a line of 100 would pass 1048576, so the file is renamed
    // first. If the size cannot be read or the rename fails, the line is still appended to the
    // present file.
    if (!ec && size + line.size() > kMaxBytes) {
        std::filesystem::rename(target, target.string() + ".1", ec);
    }
    std::ofstream out(target, std::ios::app | std::ios::binary);
    // Flushed here because an error met only when the stream is destroyed would go unnoticed.
    if (!(out << line).flush()) {
        failure_ = "the system refused the line";
    }
}

void InstallLog::runStarted(const std::string& code) {
    write("run start, station " + state_.station.cp_License + ", stored status " + code);
}

void InstallLog::stepStarted(int code, const std::string& name) {
    write("step " + std::to_string(code) + " start: " + name);
}

void InstallLog::stepEnded(int code, const std::string& name, StepResult result,
                           std::chrono::milliseconds duration, const std::string& why) {
    write("step " + std::to_string(code) + " end: " + name + ", " + stepResultName(result) +
          " in " + seconds(duration) + (why.empty() ? "" : " (" + why + ")"));
}

void InstallLog::statusReported(int code, const std::string& info, bool logged, bool reached) {
    // Both flags are tested first, so the next two cases mean that just one of them holds.
    const char* what = logged && reached ? "reached the central database"
                       : reached         ? "station record updated, its pos_log row REFUSED"
                       : logged          ? "pos_log row written, the station record NOT updated"
                                         : "did NOT reach the central database";
    write("report " + std::to_string(code) + " info " + info + ": " + what);
}

void InstallLog::errorShown(const std::string& text) {
    write("error: " + text);
}

void InstallLog::noticeShown(const std::string& text) {
    write("notice: " + text);
}

void InstallLog::warned(const std::string& text) {
    write("warning: " + text);
}

void InstallLog::noted(const std::string& text) {
    write("note: " + text);
}

void InstallLog::downloadEnded(long long bytes, std::chrono::milliseconds duration) {
    // At least a millisecond, so that a duration of 0 does not divide by zero: 2048 bytes in 0 ms
    // give 2000.0 KiB/s.
    const double secs = std::max(static_cast<double>(duration.count()) / 1000.0, 0.001);
    char rate[64];
    std::snprintf(rate, sizeof rate, "%.1f KiB/s", static_cast<double>(bytes) / 1024.0 / secs);
    write("download " + std::to_string(bytes) + " bytes in " + seconds(duration) + ", " + rate);
}

void InstallLog::runEnded(const std::string& outcome, const std::string& code) {
    write("run end: " + outcome + ", status " + code);
}

}  // namespace tillsetup
