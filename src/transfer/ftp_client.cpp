#include "transfer/ftp_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "platform/file_io.h"
#include "platform/text_split.h"

namespace tillsetup {
namespace {

// Large reads keep the per-chunk costs (progress, window messages) small against the data.
constexpr long kBufferSize = 256L * 1024L;
constexpr long kReadTimeoutSeconds = 60;
// As long as a Windows client waits for a TCP connection to a server that does not answer.
constexpr long kConnectTimeoutSeconds = 20;
// A name list longer than this is no folder of software: it would only grow until memory ends.
constexpr std::size_t kMaxListingBytes = 4U * 1024U * 1024U;

void initCurlOnce() {
    static const CURLcode rc = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (rc != CURLE_OK) {
        throw FtpError(std::string("FTP: libcurl cannot start: ") + curl_easy_strerror(rc));
    }
}

struct Endpoint {
    std::string host;
    std::string port = "21";
};

bool allDigits(const std::string& text) {
    if (text.empty() || text.size() > 5) {
        return false;
    }
    for (const char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c)) == 0) {
            return false;
        }
    }
    return true;
}

// "host" or "host:port"; the host becomes part of a URL, so only host-name characters pass.
Endpoint parseEndpoint(const std::string& text) {
    Endpoint endpoint;
    endpoint.host = text;
    const auto colon = text.rfind(':');
    if (colon != std::string::npos) {
        const std::string port = text.substr(colon + 1);
        if (!allDigits(port) || std::stoi(port) < 1 || std::stoi(port) > 65535) {
            throw FtpError("FTP: invalid port in host \"" + text + "\"");
        }
        endpoint.host = text.substr(0, colon);
        endpoint.port = port;
    }
    if (endpoint.host.empty()) {
        throw FtpError("FTP: no host given");
    }
    for (const char c : endpoint.host) {
        if (std::isalnum(static_cast<unsigned char>(c)) == 0 && c != '.' && c != '-' && c != '_') {
            throw FtpError("FTP: invalid host name \"" + text + "\"");
        }
    }
    return endpoint;
}

std::size_t discardData(char* /*data*/, std::size_t size, std::size_t count, void* /*user*/) {
    return size * count;
}

bool isRefusal(std::string_view reply) {
    return !reply.empty() && (reply[0] == '4' || reply[0] == '5');
}

// Keeps the server's reply that explains a request, for the messages: its last refusal ("550 No
// such file"), else its last reply. libcurl passes the replies here, among header lines of its
// own making, which have no reply code.
std::size_t rememberReply(char* data, std::size_t size, std::size_t count, void* user) {
    constexpr std::size_t kMaxReply = 200;
    const std::size_t total = size * count;
    const std::string_view line(data, total);
    auto* reply = static_cast<std::string*>(user);
    if (line.size() >= 3 && std::isdigit(static_cast<unsigned char>(line[0])) != 0 &&
        std::isdigit(static_cast<unsigned char>(line[1])) != 0 &&
        std::isdigit(static_cast<unsigned char>(line[2])) != 0 &&
        (isRefusal(line) || !isRefusal(*reply))) {
        reply->clear();
        // A server's text goes into messages and the log: no control characters, no flood.
        for (const char c : line.substr(0, kMaxReply)) {
            if (static_cast<unsigned char>(c) >= ' ') {
                reply->push_back(c);
            }
        }
    }
    return total;
}

// Receives a name list, up to kMaxListingBytes.
struct ListingSink {
    std::string text;
    bool tooLong = false;
};

std::size_t appendListing(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<ListingSink*>(user);
    if (sink->text.size() + size * count > kMaxListingBytes) {
        sink->tooLong = true;
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    sink->text.append(data, size * count);
    return size * count;
}

// Between two moments of a request that waits (connecting, a reply, data): keeps the window
// alive; false cancels the request.
int reportWaiting(void* user, curl_off_t /*dltotal*/, curl_off_t /*dlnow*/, curl_off_t /*ultotal*/,
                  curl_off_t /*ulnow*/) {
    const auto* waiting = static_cast<const FtpWaiting*>(user);
    try {
        return (*waiting)() ? 0 : 1;
    } catch (...) {  // nothing may unwind through libcurl: whatever the wait threw cancels it
        return 1;
    }
}

// Receives a download: the file, what was written, and an error met in a callback (which must
// not unwind through libcurl).
struct DownloadSink {
    platform::NewFile* file = nullptr;
    long long written = 0;
    long long limit = 0;
    bool writeFailed = false;
    bool overLimit = false;
    const FtpWork* onWork = nullptr;
    std::exception_ptr failure;
};

std::size_t writeToFile(char* data, std::size_t size, std::size_t count, void* user) {
    auto* sink = static_cast<DownloadSink*>(user);
    const std::size_t total = size * count;
    if (static_cast<unsigned long long>(sink->limit - sink->written) < total) {
        sink->overLimit = true;
        return 0;  // nothing past the limit reaches the disk
    }
    if (!sink->file->write(std::string_view(data, total))) {
        sink->writeFailed = true;
        return 0;  // makes libcurl stop with CURLE_WRITE_ERROR
    }
    sink->written += static_cast<long long>(total);
    return total;
}

// The bytes free in the folder of `target`; none when the system does not say.
long long freeSpace(const std::filesystem::path& target) {
    std::error_code ec;
    const auto space = std::filesystem::space(target.parent_path(), ec);
    return ec ? 0
              : static_cast<long long>(std::min<std::uintmax_t>(
                    space.available, static_cast<std::uintmax_t>(LLONG_MAX)));
}

int reportWork(void* user, curl_off_t /*dltotal*/, curl_off_t dlnow, curl_off_t /*ultotal*/,
               curl_off_t /*ulnow*/) {
    auto* sink = static_cast<DownloadSink*>(user);
    try {
        return (*sink->onWork)(static_cast<long long>(dlnow)) ? 0 : 1;
    } catch (...) {  // kept for download() to rethrow once libcurl has returned
        sink->failure = std::current_exception();
        return 1;
    }
}

}  // namespace

struct FtpClient::Session {
    Session() : handle(curl_easy_init()) {
        if (handle == nullptr) {
            throw FtpError("FTP: libcurl cannot create a transfer handle");
        }
    }
    ~Session() { curl_easy_cleanup(handle); }  // sends QUIT on the open connection
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    CURL* handle;
    char errorBuffer[CURL_ERROR_SIZE] = {};
};

namespace {

// Whether a failed request got as far as the server's answer; otherwise the connection failed.
bool answered(CURLcode rc) {
    switch (rc) {
        case CURLE_COULDNT_CONNECT:
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_RECV_ERROR:
        case CURLE_SEND_ERROR:
        case CURLE_GOT_NOTHING:
        case CURLE_ABORTED_BY_CALLBACK:
            return false;
        default:
            return true;
    }
}

}  // namespace

// One libcurl transfer on the client's handle: the fixed settings, then the caller's.
class FtpClient::Request {
public:
    Request(FtpClient& client, const std::string& url) : client_(client) {
        curl_easy_reset(client_.session_->handle);
        client_.session_->errorBuffer[0] = '\0';
        client_.lastReply_.clear();
        set(CURLOPT_ERRORBUFFER, client_.session_->errorBuffer);
        set(CURLOPT_HEADERFUNCTION, &rememberReply);
        set(CURLOPT_HEADERDATA, static_cast<void*>(&client_.lastReply_));
        set(CURLOPT_URL, url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "ftp");
        set(CURLOPT_USERNAME, client_.login_.user.c_str());
        set(CURLOPT_PASSWORD, client_.login_.password.c_str());
        set(CURLOPT_IPRESOLVE, static_cast<long>(CURL_IPRESOLVE_V4));
        set(CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        set(CURLOPT_PROXY, "");
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
        set(CURLOPT_SERVER_RESPONSE_TIMEOUT, kReadTimeoutSeconds);
        set(CURLOPT_LOW_SPEED_LIMIT, 1L);
        set(CURLOPT_LOW_SPEED_TIME, kReadTimeoutSeconds);
        set(CURLOPT_TCP_KEEPALIVE, 0L);
        set(CURLOPT_TRANSFERTEXT, 0L);
        // Plain PASV and PORT, as IPv4 clients send them.
        set(CURLOPT_FTP_USE_EPSV, 0L);
        set(CURLOPT_FTP_USE_EPRT, 0L);
        set(CURLOPT_FTPPORT, client_.login_.passive ? nullptr : "-");
        set(CURLOPT_WRITEFUNCTION, &discardData);
        if (client_.waiting_) {
            set(CURLOPT_NOPROGRESS, 0L);
            set(CURLOPT_XFERINFOFUNCTION, &reportWaiting);
            set(CURLOPT_XFERINFODATA, static_cast<void*>(&client_.waiting_));
        } else {
            set(CURLOPT_NOPROGRESS, 1L);
        }
    }

    template <typename T>
    Request& set(CURLoption option, T value) {
        const CURLcode rc = curl_easy_setopt(client_.session_->handle, option, value);
        if (rc != CURLE_OK) {
            throw FtpError(std::string("FTP: libcurl refused an option: ") +
                           curl_easy_strerror(rc));
        }
        return *this;
    }

    // The libcurl result; errorText() explains a failure.
    CURLcode perform() { return curl_easy_perform(client_.session_->handle); }

    [[nodiscard]] std::string errorText(CURLcode rc) const {
        std::string text = client_.session_->errorBuffer[0] != '\0'
                               ? std::string(client_.session_->errorBuffer)
                               : std::string(curl_easy_strerror(rc));
        if (!client_.lastReply_.empty()) {
            text += " (the server's last answer: \"" + client_.lastReply_ + "\")";
        }
        return text;
    }

private:
    FtpClient& client_;
};

FtpClient::FtpClient() {
    initCurlOnce();
}

FtpClient::~FtpClient() {
    disconnect();
}

void FtpClient::disconnect() noexcept {
    session_.reset();
    folderPath_.clear();
}

void FtpClient::connect(const FtpLogin& login) {
    disconnect();
    const Endpoint endpoint = parseEndpoint(login.host);
    session_ = std::make_unique<Session>();
    login_ = login;
    baseUrl_ = "ftp://" + endpoint.host + ":" + endpoint.port;
    try {
        Request request(*this, baseUrl_ + "/");
        request.set(CURLOPT_NOBODY, 1L);
        const CURLcode rc = request.perform();
        const std::string where = endpoint.host + ":" + endpoint.port;
        if (rc != CURLE_OK && !answered(rc)) {
            throw FtpUnanswered(
                "FTP: the server " + where + " does not answer: " + request.errorText(rc), where);
        }
        if (rc != CURLE_OK) {
            throw FtpError("FTP: cannot log in to " + where + " as " + login.user + ": " +
                           request.errorText(rc));
        }
    } catch (...) {  // any failure leaves the client unconnected, then goes on
        disconnect();
        throw;
    }
}

void FtpClient::requireConnected() const {
    if (session_ == nullptr) {
        throw FtpError("FTP: not connected");
    }
}

std::string FtpClient::folderUrl() const {
    return baseUrl_ + folderPath_ + "/";
}

std::string FtpClient::fileUrl(const std::string& name) const {
    char* escaped = curl_easy_escape(session_->handle, name.data(), static_cast<int>(name.size()));
    if (escaped == nullptr) {
        throw FtpError("FTP: cannot build the address of " + name);
    }
    std::string url = folderUrl() + escaped;
    curl_free(escaped);
    return url;
}

void FtpClient::changeDir(const std::string& folder) {
    requireConnected();
    // An absolute folder starts at the server's root ("%2F" makes libcurl send "CWD /"), not at
    // the login folder.
    std::string path = !folder.empty() && folder.front() == '/' ? "/%2F" : "";
    std::size_t start = 0;
    while (start <= folder.size()) {
        auto end = folder.find('/', start);
        if (end == std::string::npos) {
            end = folder.size();
        }
        const std::string part = folder.substr(start, end - start);
        if (!part.empty()) {
            char* escaped =
                curl_easy_escape(session_->handle, part.data(), static_cast<int>(part.size()));
            if (escaped == nullptr) {
                throw FtpError("FTP: cannot build the address of folder " + folder);
            }
            path += "/";
            path += escaped;
            curl_free(escaped);
        }
        start = end + 1;
    }
    Request request(*this, baseUrl_ + path + "/");
    request.set(CURLOPT_NOBODY, 1L);
    const CURLcode rc = request.perform();
    if (rc != CURLE_OK) {
        throw FtpError("FTP: cannot open folder \"" + folder + "\": " + request.errorText(rc));
    }
    folderPath_ = path;
}

std::vector<std::string> FtpClient::listNames() {
    requireConnected();
    ListingSink sink;
    Request request(*this, folderUrl());
    request.set(CURLOPT_DIRLISTONLY, 1L);
    request.set(CURLOPT_WRITEFUNCTION, &appendListing);
    request.set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
    const CURLcode rc = request.perform();
    if (sink.tooLong) {
        throw FtpError("FTP: the folder's name list is longer than " +
                       std::to_string(kMaxListingBytes) + " bytes; it was not read");
    }
    if (rc != CURLE_OK) {
        throw FtpError("FTP: cannot list the folder: " + request.errorText(rc));
    }
    return platform::splitLines(sink.text);
}

long long FtpClient::size(const std::string& name) {
    requireConnected();
    Request request(*this, fileUrl(name));
    request.set(CURLOPT_NOBODY, 1L);
    if (const CURLcode rc = request.perform(); rc != CURLE_OK) {
        if (!answered(rc) || lastReply_.empty()) {
            // Not a server without SIZE: the server is gone or silent.
            throw FtpUnanswered(
                "FTP: the size of " + name + " could not be asked: " + request.errorText(rc),
                baseUrl_);
        }
        return -1;
    }
    curl_off_t length = -1;
    if (curl_easy_getinfo(session_->handle, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) !=
        CURLE_OK) {
        return -1;
    }
    return length < 0 ? -1 : static_cast<long long>(length);
}

long long FtpClient::download(const std::string& name, const std::filesystem::path& target,
                              const FtpWork& onWork, long long maxBytes) {
    requireConnected();
    DownloadSink sink;
    sink.onWork = &onWork;
    sink.limit = maxBytes >= 0 ? maxBytes : freeSpace(target);
    std::optional<platform::NewFile> file;
    try {
        file.emplace(target);
    } catch (const std::runtime_error& e) {
        throw FtpError(e.what());
    }
    sink.file = &*file;
    std::string failure;
    try {
        Request request(*this, fileUrl(name));
        request.set(CURLOPT_BUFFERSIZE, kBufferSize);
        // Left to itself libcurl stops reading at the size SIZE announced, so a server that
        // under-reports and then says "226" would pass a cut file for a whole one. Read to the
        // end; the caller compares what came with what was announced.
        request.set(CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        request.set(CURLOPT_WRITEFUNCTION, &writeToFile);
        request.set(CURLOPT_WRITEDATA, static_cast<void*>(&sink));
        request.set(CURLOPT_NOPROGRESS, 0L);
        request.set(CURLOPT_XFERINFOFUNCTION, &reportWork);
        request.set(CURLOPT_XFERINFODATA, static_cast<void*>(&sink));
        const CURLcode rc = request.perform();
        if (sink.overLimit) {
            failure = "the server sent more than " + std::to_string(sink.limit) +
                      (maxBytes >= 0 ? " bytes, what it announced"
                                     : " bytes, the free space on the station's disk");
        } else if (rc != CURLE_OK && !sink.failure) {
            failure = sink.writeFailed ? file->error() : request.errorText(rc);
        }
    } catch (...) {  // rethrown below, once the half file is gone
        sink.failure = std::current_exception();
    }
    if (!file->close() && failure.empty()) {
        failure = file->error();
    }
    if (sink.failure || !failure.empty()) {
        // Half a file would pass for the whole one on the next run.
        std::error_code ec;
        std::filesystem::remove(target, ec);
        if (sink.failure) {
            std::rethrow_exception(sink.failure);
        }
        throw FtpError("FTP: cannot fetch " + name + ": " + failure);
    }
    return sink.written;
}

}  // namespace tillsetup
