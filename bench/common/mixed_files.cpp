/*
 * Fills a folder with reproducible files and counts what it wrote. writeMixedFiles splits the byte
 * total into shares, builds each file in one reused string from pseudo-random text or noise, and
 * passes it to a writer that saves it and adds to the overall totals; the figures by kind are kept
 * by writeMixedFiles itself. One generator, seeded with the total, feeds all choices, so adding,
 * dropping or reordering a draw changes the content that follows it.
 */
#include "common/mixed_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace tillsetup::bench {
namespace {

constexpr std::uint64_t kKiB = 1024;
constexpr std::uint64_t kMiB = 1024 * kKiB;

// splitmix64: fast, and the same seed gives the same bytes on every machine.
class Random {
public:
    explicit Random(std::uint64_t seed) : state_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }
    std::uint64_t below(std::uint64_t bound) { return next() % bound; }

private:
    std::uint64_t state_;
};

// Draws one word for each eight bytes and cuts the last one if needed: for 20 bytes the loop
// copies 8, 8 and 4, so the string grows by exactly `bytes`.
void appendNoise(std::string& out, Random& random, std::uint64_t bytes) {
    const std::size_t at = out.size();
    out.resize(at + bytes);
    for (std::uint64_t i = 0; i < bytes; i += 8) {
        const std::uint64_t word = random.next();
        std::memcpy(out.data() + at + i, &word, std::min<std::uint64_t>(8, bytes - i));
    }
}

// Lines of a till's journal and scripts: repetitive words and changing numbers, which compress
// about as well as real logs and SQL do.
void appendText(std::string& out, Random& random, std::uint64_t bytes) {
    static const std::array<const char*, 16> words = {
        "ticket",      "article", "quantite", "prix",    "remise", "caisse", "client",  "TVA",
        "INSERT INTO", "VALUES",  "SELECT",   "produit", "rayon",  "total",  "<ligne>", "</ligne>"};
    const std::size_t end = out.size() + bytes;
    while (out.size() < end) {
        out += "2026-";
        out += std::to_string(1 + random.below(12));
        out += "-";
        out += std::to_string(1 + random.below(28));
        const auto count = 4 + random.below(8);
        for (std::uint64_t w = 0; w < count; ++w) {
            out += ' ';
            out += words[random.below(words.size())];
            out += ' ';
            out += std::to_string(random.below(100000));
        }
        out += '\n';
    }
    // The loop adds whole lines and may overshoot; cutting here gives the exact size, so the text
    // can end in the middle of a line.
    out.resize(end);
}

class Writer {
public:
    Writer(const std::filesystem::path& folder, MixedFiles& figures)
        : folder_(folder), figures_(figures) {}

    void write(const std::filesystem::path& relative, const std::string& content) {
        const auto file = folder_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream out(file, std::ios::binary);
        out.write(content.data(), static_cast<std::streamsize>(content.size()));
        // A file that could not be opened also ends up here, since writing to a failed stream
        // leaves it failed. It is then not counted.
        if (!out) {
            throw std::runtime_error("cannot write " + file.string());
        }
        ++figures_.files;
        figures_.bytes += content.size();
    }

private:
    std::filesystem::path folder_;
    // Refers to the caller's figures, which must outlive the writer.
    MixedFiles& figures_;
};

}  // namespace

MixedFiles writeMixedFiles(const std::filesystem::path& folder, std::uint64_t totalBytes) {
    MixedFiles figures;
    Writer writer(folder, figures);
    Random random(totalBytes);
    std::string content;
    // A quarter in three large libraries, a sixth in small files, the rest shared by text and
    // packed data.
    const std::uint64_t large = totalBytes / 4;
    const std::uint64_t small = totalBytes / 6;
    const std::uint64_t text = (totalBytes - large - small) / 2;
    // Taking the remainder makes the four shares add up to totalBytes whatever the divisions drop:
    // 100 bytes split into 25, 16, 29 and 30.
    const std::uint64_t packed = totalBytes - large - small - text;

    for (int i = 0; i < 3; ++i) {
        content.clear();
        // The division may drop one or two bytes of the share: 25 bytes give three files of 8.
        const std::uint64_t size = large / 3;
        appendText(content, random, size / 2);
        appendNoise(content, random, size - size / 2);
        writer.write("lib" + std::to_string(i) + ".dll", content);
        ++figures.largeFiles;
        figures.largeBytes += content.size();
    }
    for (std::uint64_t written = 0; written < small;) {
        content.clear();
        // The drawn size runs from 1 KiB to one byte under 16 KiB; the last file takes just what
        // is left, which may be less than 1 KiB.
        const std::uint64_t size = std::min(small - written, kKiB + random.below(15 * kKiB));
        // Screens, labels and translations: mostly text, some packed pictures.
        const bool picture = random.below(4) == 0;
        if (picture) {
            appendNoise(content, random, size);
        } else {
            appendText(content, random, size);
        }
        // The running number spreads the files over 48 folders: number 50 goes to res/2.
        const auto name = "res/" + std::to_string(figures.smallFiles % 48) + "/item" +
                          std::to_string(figures.smallFiles) + (picture ? ".png" : ".xml");
        writer.write(name, content);
        ++figures.smallFiles;
        figures.smallBytes += size;
        written += size;
    }
    // Files of `total` bytes in all, each of `base` bytes and up to `spread` more, named
    // `prefix` n `suffix`.
    const auto series = [&](std::uint64_t total, std::uint64_t base, std::uint64_t spread,
                            void (*fill)(std::string&, Random&, std::uint64_t),
                            const std::string& prefix, const char* suffix) {
        // Capping the last file at the remaining bytes makes the sizes add up to exactly `total`;
        // a `total` of 0 writes no file.
        for (std::uint64_t written = 0, n = 0; written < total; ++n) {
            content.clear();
            const std::uint64_t size = std::min(total - written, base + random.below(spread));
            fill(content, random, size);
            writer.write(prefix + std::to_string(n) + suffix, content);
            written += size;
        }
        return total;
    };
    figures.textBytes += series(text, 512 * kKiB, 3 * kMiB, appendText, "sql/script", ".sql");
    figures.packedBytes += series(packed, 256 * kKiB, 2 * kMiB, appendNoise, "media/pack", ".jpg");
    return figures;
}

}  // namespace tillsetup::bench
