/*
 * Downloads files from an FTP folder into a local one while the customer database is closed. Both
 * public downloads open the folder through openDownload, send the chosen names through fetchListed
 * to fetch, then disconnect and turn the collected reasons into one message. A file that fails
 * adds to failures_ and the loop goes on, while an error in connecting or listing ends the whole
 * operation. Reopening the database, where wanted, is the last step, run by withFinally and
 * skipped when WorkStopped passes.
 */
#include "transfer/ftp_downloads.h"

#include <algorithm>
#include <exception>
#include <filesystem>

#include "core/work_stopped.h"
#include "platform/link_on_the_way.h"
#include "platform/text_case.h"
#include "transfer/listed_name.h"
#include "transfer/trusted_program.h"

namespace tillsetup {
namespace {

constexpr std::size_t kFailuresShown = 10;

// Sub-folders and files without an extension are never fetched.
bool isFetchedName(const std::string& name) {
    // The two folder entries hold a dot themselves, so they are ruled out by name. "till.cfg"
    // passes and "README" does not; a sub-folder called "v1.2" would pass too, since a listing
    // gives only names.
    return name != "." && name != ".." && name.find('.') != std::string::npos;
}

// Runs `body`, then `finally` also when `body` throws; an error of `finally` wins, as it would
// in a try/finally block. A stop skips `finally`: it starts nothing more.
template <typename Body, typename Finally>
auto withFinally(Body&& body, Finally&& finally) {
    try {
        auto result = body();
        finally();
        return result;
    } catch (const WorkStopped&) {
        throw;
    } catch (...) {
        finally();
        throw;
    }
}

}  // namespace

std::vector<std::string> FtpDownloads::openDownload(const std::string& serverFolder,
                                                    const FtpSettings& account,
                                                    const std::string& what) {
    // Emptied first so that takeFailures reports this operation only, even when the one before
    // ended in an exception.
    failures_.clear();
    // An operation that threw after logging in can have left the client's single connection open.
    if (client_.connected()) {
        client_.disconnect();
    }
    if (customer_.isOpen()) {
        customer_.close();
    }
    try {
        client_.connect({account.host, account.login, account.password, account.passive});
        if (!serverFolder.empty()) {
            client_.changeDir(serverFolder);
        }
        return client_.listNames();
    } catch (const FtpError& e) {
        throw FtpError(what + " (FTP folder \"" + serverFolder + "\" on " + account.host +
                       ") could not be downloaded: " + e.what());
    }
}

// Returning false would cancel the transfer, but this never does: a stop leaves as an exception
// from processMessagesOrStop.
bool FtpDownloads::onTransferred(long long count) {
    work_.showProgress(Progress::Download, count);
    processMessagesOrStop(work_);
    return true;
}

bool FtpDownloads::isComplete(const std::string& name, const std::string& local) {
    std::error_code error;
    const auto existing = paths_.toHost(local);
    if (!std::filesystem::is_regular_file(existing, error)) {
        return false;
    }
    const auto have = std::filesystem::file_size(existing, error);
    // A server that gives no size yields -1 here, which no file length equals, so the file counts
    // as incomplete and is fetched.
    if (error || static_cast<long long>(have) != client_.size(name)) {
        return false;
    }
    // A program or library of the right size may still be another one: only a trusted one is
    // kept.
    const std::string extension =
        platform::upperAscii(std::filesystem::path(name).extension().string());
    return (extension != ".EXE" && extension != ".DLL") ||
           trustRefusal(paths_, settings_, local).empty();
}

// Works in a fixed order: the name is checked before it becomes part of a path, and the folder is
// checked for links before anything in it is removed or written. Each refusal is thrown, and
// fetchListed turns it into a kept reason.
void FtpDownloads::fetch(const std::string& name, const std::string& localFolder) {
    checkListedName(name);
    if (const std::string link = platform::linkOnTheWay(paths_, localFolder); !link.empty()) {
        throw FtpError("FTP: " + name + " was not fetched: the folder " + localFolder + " is " +
                       platform::reachedThroughLink(link));
    }
    const std::string local = localFolder + name;
    if (keepComplete_ && isComplete(name, local)) {
        kept_.push_back(name);
        return;
    }
    // The download needs a target that does not exist yet. From here on a failure leaves no
    // earlier copy to fall back on.
    if (std::filesystem::exists(paths_.toHost(local))) {
        std::filesystem::remove(paths_.toHost(local));
    }
    const long long size = client_.size(name);
    if (size < 0) {
        const std::string& reply = client_.lastReply();
        throw FtpError("FTP: the server does not report the size of " + name +
                       (reply.empty() ? std::string() : "; it answered \"" + reply + "\""));
    }
    // Placed after the old copy is gone, so the file takes the name as the server lists it.
    const auto target = paths_.toHost(local);
    std::error_code spaceError;
    const auto space = std::filesystem::space(target.parent_path(), spaceError);
    // The size is not negative here, so the cast keeps its value. When the free space cannot be
    // read the transfer goes ahead, still capped at the announced size.
    if (!spaceError && static_cast<std::uintmax_t>(size) > space.available) {
        throw FtpError("FTP: the server says " + name + " takes " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(space.available) +
                       " free on the station's disk; it was not fetched");
    }
    work_.setProgressMaximum(Progress::Download, size);
    work_.showProgress(Progress::Download, 0);
    const long long stored = client_.download(
        name, target, [this](long long count) { return onTransferred(count); }, size, limits());
    // A longer file is already refused inside download by the cap, so this catches the short one:
    // 900 bytes stored of 1000 announced are removed and reported.
    if (stored != size) {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw FtpError("FTP: " + name + " arrived with " + std::to_string(stored) +
                       " bytes where the server announced " + std::to_string(size) +
                       "; it was not kept");
    }
}

DownloadLimits FtpDownloads::limits() const {
    return {settings_.DownloadFloorRate, std::chrono::seconds(settings_.DownloadFloorSeconds),
            settings_.DownloadDeadlineRate};
}

bool FtpDownloads::fetchListed(const std::string& name, const std::string& localFolder) {
    try {
        // WorkStopped must stay outside std::exception, or a stop would be recorded below as one
        // more failed file and the loop would go on.
        fetch(name, localFolder);
        return true;
    } catch (const std::exception& e) {
        failures_.emplace_back(e.what());
        return false;
    }
}

std::string FtpDownloads::takeFailures(const std::string& serverFolder,
                                       const FtpSettings& account) {
    if (failures_.empty()) {
        return {};
    }
    std::string text =
        "Not downloaded from the FTP folder \"" + serverFolder + "\" on " + account.host + ":";
    // A hostile listing may refuse thousands of names: a few say why, a count says how many.
    const std::size_t shown = std::min(failures_.size(), kFailuresShown);
    for (std::size_t i = 0; i < shown; ++i) {
        text += "\n" + failures_[i];
    }
    // With 12 failures the first 10 are shown, followed by "... and 2 more (12 files in all)".
    if (shown < failures_.size()) {
        text += "\n... and " + std::to_string(failures_.size() - shown) + " more (" +
                std::to_string(failures_.size()) + " files in all)";
    }
    failures_.clear();
    return text;
}

DownloadOutcome FtpDownloads::downloadFolder(const std::string& serverFolder,
                                             const std::string& localFolder, FtpSettings account) {
    // The window stays painted while the client waits for the server; a stop ends the wait.
    const FtpWaitingScope waiting(client_, [this] {
        processMessagesOrStop(work_);
        return true;
    });
    return withFinally(
        [&] {
            bool result = true;
            for (const std::string& name : openDownload(serverFolder, account, "The files")) {
                if (isFetchedName(name) && !fetchListed(name, localFolder)) {
                    result = false;
                }
            }
            // Closed before the clean-up below, so the database is not reopened while this
            // connection is open.
            client_.disconnect();
            return DownloadOutcome{result, takeFailures(serverFolder, account)};
        },
        [this] {
            if (!customer_.isOpen()) {
                customer_.reopen();
            }
        });
}

DownloadOutcome FtpDownloads::downloadFile(const std::string& serverFolder,
                                           const std::string& localFolder, FtpSettings account,
                                           const std::string& fileName, bool reopenCustomer) {
    // The account is a copy, so the caller's record keeps its empty host. The built-in account
    // always uses passive mode.
    if (account.host.empty()) {
        account.host = settings_.DefaultFtpHost;
        account.login = settings_.DefaultFtpLogin;
        account.password = settings_.DefaultFtpPassword;
        account.passive = true;
    }
    const std::string wanted = platform::upperAscii(fileName);
    // The window stays painted while the client waits for the server; a stop ends the wait.
    const FtpWaitingScope waiting(client_, [this] {
        processMessagesOrStop(work_);
        return true;
    });
    return withFinally(
        [&] {
            bool result = true;
            for (const std::string& name : openDownload(serverFolder, account, fileName)) {
                if (platform::upperAscii(name) != wanted || !isFetchedName(name)) {
                    continue;
                }
                if (fetchListed(name, localFolder)) {
                    break;
                }
                // The loop goes on, as a server may list another name that differs only in case; a
                // later success does not make the outcome complete again.
                result = false;
            }
            client_.disconnect();
            return DownloadOutcome{result, takeFailures(serverFolder, account)};
        },
        [&] {
            if (reopenCustomer && !customer_.isOpen()) {
                customer_.reopen();
            }
        });
}

}  // namespace tillsetup
