#include "transfer/ftp_downloads.h"

#include <exception>
#include <filesystem>

#include "platform/text_case.h"
#include "transfer/listed_name.h"

namespace tillsetup {
namespace {

// Sub-folders and files without an extension are never fetched.
bool isFetchedName(const std::string& name) {
    return name != "." && name != ".." && name.find('.') != std::string::npos;
}

// Runs `body`, then `finally` also when `body` throws; an error of `finally` wins, as it would
// in a try/finally block.
template <typename Body, typename Finally>
auto withFinally(Body&& body, Finally&& finally) {
    try {
        auto result = body();
        finally();
        return result;
    } catch (...) {
        finally();
        throw;
    }
}

}  // namespace

std::vector<std::string> FtpDownloads::openDownload(const std::string& hostfolder, const TfTP& aftp,
                                                    const std::string& what) {
    failures_.clear();
    if (wftp2_.connected()) {
        wftp2_.disconnect();
    }
    if (customer_.isOpen()) {
        customer_.close();
    }
    try {
        wftp2_.connect({aftp.Host, aftp.login, aftp.passwd, aftp.passive});
        if (!hostfolder.empty()) {
            wftp2_.changeDir(hostfolder);
        }
        return wftp2_.listNames();
    } catch (const FtpError& e) {
        throw FtpError(what + " (FTP folder \"" + hostfolder + "\" on " + aftp.Host +
                       ") could not be downloaded: " + e.what());
    }
}

bool FtpDownloads::wftp2Work(long long count) {
    view_.showProgress(Progress::Download, count);
    // Stop when the application is closing rather than holding it open for the transfer.
    return view_.processMessages();
}

void FtpDownloads::fetch(const std::string& name, const std::string& localfolder) {
    checkListedName(name);
    const std::string local = localfolder + name;
    if (std::filesystem::exists(paths_.toHost(local))) {
        std::filesystem::remove(paths_.toHost(local));
    }
    const long long size = wftp2_.size(name);
    if (size < 0) {
        const std::string& reply = wftp2_.lastReply();
        throw FtpError("FTP: the server does not report the size of " + name +
                       (reply.empty() ? std::string() : "; it answered \"" + reply + "\""));
    }
    // Placed after the old copy is gone, so the file takes the name as the server lists it.
    const auto target = paths_.toHost(local);
    std::error_code spaceError;
    const auto space = std::filesystem::space(target.parent_path(), spaceError);
    if (!spaceError && static_cast<std::uintmax_t>(size) > space.available) {
        throw FtpError("FTP: the server says " + name + " takes " + std::to_string(size) +
                       " bytes, more than the " + std::to_string(space.available) +
                       " free on the station's disk; it was not fetched");
    }
    view_.setProgressMaximum(Progress::Download, size);
    view_.showProgress(Progress::Download, 0);
    const long long stored = wftp2_.download(
        name, target, [this](long long count) { return wftp2Work(count); }, size);
    if (stored != size) {
        std::error_code ec;
        std::filesystem::remove(target, ec);
        throw FtpError("FTP: " + name + " arrived with " + std::to_string(stored) +
                       " bytes where the server announced " + std::to_string(size) +
                       "; it was not kept");
    }
}

bool FtpDownloads::fetchListed(const std::string& name, const std::string& localfolder) {
    try {
        fetch(name, localfolder);
        return true;
    } catch (const std::exception& e) {
        failures_.emplace_back(e.what());
        return false;
    }
}

void FtpDownloads::reportFailures(const std::string& hostfolder, const TfTP& aftp) {
    if (failures_.empty()) {
        return;
    }
    std::string text =
        "Not downloaded from the FTP folder \"" + hostfolder + "\" on " + aftp.Host + ":";
    for (const std::string& failure : failures_) {
        text += "\n" + failure;
    }
    failures_.clear();
    view_.showMessage(text);
}

bool FtpDownloads::getftp_progress(const std::string& hostfolder, const std::string& localfolder,
                                   TfTP aftp) {
    // The window stays painted while the client waits for the server.
    const FtpWaitingScope waiting(wftp2_, [this] { return view_.processMessages(); });
    return withFinally(
        [&] {
            bool result = true;
            for (const std::string& name : openDownload(hostfolder, aftp, "The files")) {
                if (isFetchedName(name) && !fetchListed(name, localfolder)) {
                    result = false;
                }
            }
            wftp2_.disconnect();
            reportFailures(hostfolder, aftp);
            return result;
        },
        [this] {
            if (!customer_.isOpen()) {
                customer_.reopen();
            }
        });
}

bool FtpDownloads::getftp_progress_file(const std::string& hostfolder,
                                        const std::string& localfolder, TfTP aftp,
                                        const std::string& FileName, bool Reconnect) {
    if (aftp.Host.empty()) {
        aftp.Host = settings_.DefaultFtpHost;
        aftp.login = settings_.DefaultFtpLogin;
        aftp.passwd = settings_.DefaultFtpPassword;
        aftp.passive = true;
    }
    const std::string wanted = platform::upperAscii(FileName);
    // The window stays painted while the client waits for the server.
    const FtpWaitingScope waiting(wftp2_, [this] { return view_.processMessages(); });
    return withFinally(
        [&] {
            bool result = true;
            for (const std::string& name : openDownload(hostfolder, aftp, FileName)) {
                if (platform::upperAscii(name) != wanted || !isFetchedName(name)) {
                    continue;
                }
                if (fetchListed(name, localfolder)) {
                    break;
                }
                result = false;
            }
            wftp2_.disconnect();
            reportFailures(hostfolder, aftp);
            return result;
        },
        [&] {
            if (Reconnect && !customer_.isOpen()) {
                customer_.reopen();
            }
        });
}

}  // namespace tillsetup
