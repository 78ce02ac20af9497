#include "transfer/ftp_account.h"

#include <exception>

namespace tillsetup {

std::optional<std::size_t> firstWorkingLogin(FtpClient& client, const std::vector<FtpLogin>& logins,
                                             std::vector<FtpAccountFailure>& failures) {
    for (std::size_t i = 0; i < logins.size(); ++i) {
        client.disconnect();
        // This account may not work; the next one may.
        try {
            client.connect(logins[i]);
        } catch (const FtpUnanswered& e) {
            failures.push_back({e.where(), e.what()});
            continue;
        } catch (const std::exception& e) {
            failures.push_back({{}, e.what()});
            continue;
        }
        if (client.connected()) {
            client.disconnect();
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace tillsetup
