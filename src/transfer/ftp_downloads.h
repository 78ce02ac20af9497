#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/settings.h"
#include "core/work_progress.h"
#include "platform/paths.h"
#include "transfer/customer_link.h"
#include "transfer/ftp_client.h"
#include "transfer/ftp_settings.h"

namespace tillsetup {

// What became of a download.
struct DownloadOutcome {
    bool complete = true;  // no file failed
    // When files failed: one message for the technician naming each, with the reason and the
    // server's answer.
    std::string failures;
    explicit operator bool() const { return complete; }
};

// The wizard's two downloads over its one FTP client, with per-file download progress. The
// customer database is closed while an FTP connection is open.
class FtpDownloads {
public:
    FtpDownloads(FtpClient& client, WorkProgress& work, const platform::Paths& paths,
                 const Settings& settings, CustomerLink& customer)
        : client_(client), work_(work), paths_(paths), settings_(settings), customer_(customer) {}

    // Fetches every listed name with a "." of `serverFolder` (empty: the login folder) into
    // `localFolder` (a Windows folder ending with "\"). Complete when no file failed; the files
    // that failed are named in the outcome's one message. Connection, login, folder and listing
    // errors reach the caller. The customer database is open afterwards. A stop (the work's
    // messages say so) ends the transfer under way, leaves no half file, fetches nothing more and
    // throws WorkStopped, the customer database left closed.
    DownloadOutcome downloadFolder(const std::string& serverFolder, const std::string& localFolder,
                                   FtpSettings account);

    // Fetches the listed name equal to `fileName` (ASCII case ignored), stored under the name the
    // server lists. An empty host uses the built-in download account. Complete unless fetching it
    // failed, which is named as above (a name the server does not list is no failure). The
    // customer database is opened afterwards only when `reopenCustomer` is true. A stop as above.
    DownloadOutcome downloadFile(const std::string& serverFolder, const std::string& localFolder,
                                 FtpSettings account, const std::string& fileName,
                                 bool reopenCustomer);

    // While true, a local file that is already complete (its size as the server announces it,
    // and for a program or library a trusted digest) is kept instead of fetched again; what is
    // missing or partial is still fetched.
    void keepCompleteFiles(bool keep) { keepComplete_ = keep; }
    // The names kept as complete since the last call, and forgets them.
    [[nodiscard]] std::vector<std::string> takeKept() { return std::exchange(kept_, {}); }

private:
    // Whether the local copy of the listed `name` is complete and may be kept.
    [[nodiscard]] bool isComplete(const std::string& name, const std::string& local);
    // Connects, changes to the folder and lists it; its errors name `what` was to be fetched.
    [[nodiscard]] std::vector<std::string> openDownload(const std::string& serverFolder,
                                                        const FtpSettings& account,
                                                        const std::string& what);
    // The common step for one listed file; false when it failed (the error is kept for
    // takeFailures).
    bool fetchListed(const std::string& name, const std::string& localFolder);
    // The failures kept since the operation began, in one message (empty: none), and forgets
    // them.
    [[nodiscard]] std::string takeFailures(const std::string& serverFolder,
                                           const FtpSettings& account);
    void fetch(const std::string& name, const std::string& localFolder);
    // The download progress follows the transfer; the window stays alive, and a stop ends the
    // transfer (WorkStopped).
    bool onTransferred(long long count);
    // How slow a server may be before its download is given up, from the settings.
    [[nodiscard]] DownloadLimits limits() const;

    FtpClient& client_;
    WorkProgress& work_;
    const platform::Paths& paths_;
    const Settings& settings_;
    CustomerLink& customer_;
    std::vector<std::string> failures_;
    bool keepComplete_ = false;
    std::vector<std::string> kept_;
};

}  // namespace tillsetup
