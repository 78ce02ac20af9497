// Downloads one large file from the project's local FTP server through downloadFile
// (progress on) and with the curl command line, and prints both rates and the peak memory.
//
//   bench_ftp_download [--size-mib N] [--rounds N]

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "common/quiet_view.h"
#include "common/stopwatch.h"
#include "common/timed_program.h"
#include "support/ftp_server.h"
#include "support/temp_image.h"
#include "transfer/ftp_downloads.h"
#include "transfer/helpers.h"

namespace tillsetup {
namespace {

using bench::Clock;
using bench::secondsSince;

// A window that only counts.
class CountingView final : public bench::QuietView {
public:
    long long notifications = 0;
    long long position = 0;
    long long maximum = 0;

    bool processMessages() override {
        ++notifications;
        return true;
    }
    // Unlike in QuietView, the maximum and the position can be read back. There is a single pair
    // of them, so different Progress values share it and the last call wins.
    void setProgressMaximum(Progress, long long value) override { maximum = value; }
    void showProgress(Progress, long long value) override { position = value; }
    [[nodiscard]] long long progress(Progress) const override { return position; }
    [[nodiscard]] long long progressMaximum(Progress) const override { return maximum; }
};

// A link that reports itself closed at all times, even after reopen. It stands in for the one that
// the FtpDownloads constructor takes.
class NoCustomerDatabase final : public CustomerLink {
public:
    [[nodiscard]] bool isOpen() const override { return false; }
    void close() override {}
    void reopen() override {}
};

double mib(long long bytes) {
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

// `who` is RUSAGE_SELF for this process or RUSAGE_CHILDREN for children already waited for; the
// latter gives the peak of the largest child, not a sum.
double peakMib(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

// Writes whole blocks of 1 MiB, so a size in between would be rounded up; run passes only whole
// MiB.
void writeBigFile(const std::filesystem::path& file, long long bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    std::vector<char> block(1024 * 1024);
    for (std::size_t i = 0; i < block.size(); ++i) {
        // 131 is odd, so each run of 256 bytes holds every byte value once before the pattern
        // repeats: 7, 138, 13 and so on.
        block[i] = static_cast<char>((i * 131 + 7) & 0xff);
    }
    for (long long written = 0; written < bytes; written += static_cast<long long>(block.size())) {
        out.write(block.data(), static_cast<std::streamsize>(block.size()));
    }
}

double runCurl(const std::string& url, const std::string& userPassword,
               const std::filesystem::path& target) {
    // Clears the previous round's copy so that curl creates its target anew each time; in the
    // first round there is nothing to remove, which is no error.
    std::filesystem::remove(target);
    // The time includes starting the curl process. The two FTP options make it open the data
    // connection with PASV instead of EPSV, and -S keeps error messages in spite of -s. A failing
    // curl makes runTimed throw, which ends the benchmark.
    return bench::runTimed({"/usr/bin/curl", "-s", "-S", "--ftp-pasv", "--disable-epsv", "-u",
                            userPassword, "-o", target.string(), url});
}

int run(int argc, char** argv) {
    long long sizeMib = 256;
    int rounds = 3;
    // Options are read as pairs of name and value. An unknown name is skipped together with its
    // value, and a last name without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--size-mib") == 0) {
            sizeMib = std::stoll(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--rounds") == 0) {
            rounds = std::stoi(argv[i + 1]);
        }
    }
    const long long bytes = sizeMib * 1024 * 1024;

    testing::TempDir root;
    // The server's root is this temporary folder, so the file is reached as /bench/big.bin in the
    // URL below.
    writeBigFile(root.path() / "bench" / "big.bin", bytes);
    testing::FtpServerOptions options;
    options.root = root.path();
    options.users = {"bench:bench-pass"};
    // Declared after `root`, so the server is gone before the folder it serves is destroyed.
    const testing::FtpServer server(options);

    testing::TempImage image;
    CountingView view;
    Settings settings;
    NoCustomerDatabase customer;
    FtpClient client;
    FtpDownloads downloads(client, view, image.os().paths(), settings, customer);
    // `work` is a path with backslashes as the program uses it; image.host turns it into the
    // directory that is really created.
    const std::string work = tempFolder(image.os()) + "tillsetup\\";
    std::filesystem::create_directories(image.host(work));
    const FtpSettings account{server.host(), "bench", "bench-pass", true};
    const auto curlTarget = root.path() / "curl.bin";
    const std::string url = "ftp://" + server.host() + "/bench/big.bin";

    // Peak memory never falls, so the later reading can only equal or exceed this one. Growth
    // shows only where downloading needs more than the setup above already did.
    const double peakBefore = peakMib(RUSAGE_SELF);
    double bestOurs = 1e9;
    double bestCurl = 1e9;
    // The two downloads take turns and each keeps its best time, so a slow spell of the machine is
    // less likely to hit one side alone.
    for (int round = 0; round < rounds; ++round) {
        const auto start = Clock::now();
        if (!downloads.downloadFile("bench", work, account, "big.bin", false)) {
            std::cerr << "downloadFile failed\n";
            return 1;
        }
        bestOurs = std::min(bestOurs, secondsSince(start));
        bestCurl = std::min(bestCurl, runCurl(url, "bench:bench-pass", curlTarget));
    }
    const double ours = mib(bytes) / bestOurs;
    const double curl = mib(bytes) / bestCurl;
    std::printf("file: %lld MiB from %s, best of %d rounds\n", sizeMib, server.host().c_str(),
                rounds);
    std::printf(
        "downloadFile (progress on):        %8.1f MiB/s  (%lld progress notifications "
        "in the last round)\n",
        ours, view.notifications / rounds);
    std::printf("curl command line:                  %8.1f MiB/s\n", curl);
    // The target is only printed: 90 against 120 MiB/s shows 0.75 and the program still ends with
    // 0.
    std::printf("rate ratio ours/curl:               %8.2f  (target >= 0.90)\n", ours / curl);
    std::printf("peak memory, this process: %.1f MiB before downloading, %.1f MiB after\n",
                peakBefore, peakMib(RUSAGE_SELF));
    std::printf("peak memory, curl process: %.1f MiB\n", peakMib(RUSAGE_CHILDREN));
    return 0;
}

}  // namespace
}  // namespace tillsetup

int main(int argc, char** argv) {
    try {
        // A number that std::stoll or std::stoi cannot read, or a failed curl run, arrives here as
        // an exception and ends with a message and exit code 1.
        return tillsetup::run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "bench_ftp_download: " << e.what() << "\n";
        return 1;
    }
}
