/*
 * Writes and reads the bytes of a .lnk file. The encoder appends the fixed header, then the link
 * information built by linkInfo, the counted working folder and a closing zero block, in that
 * order, because the format has no index and a reader finds each part by walking past the one
 * before it. The decoder makes that walk with an offset, stepping over the parts it does not
 * return, and does its reads through Reader, which throws ShellLinkError instead of running past
 * the end.
 */
#include "platform/posix/shell_link_format.h"

#include <array>
#include <cstdint>

#include "platform/text_encoding.h"

namespace tillsetup::platform::posix {
namespace {

constexpr std::uint32_t kHeaderSize = 0x4C;
// CLSID_ShellLink, {00021401-0000-0000-C000-000000000046}, in its stored byte order.
constexpr std::array<unsigned char, 16> kLinkClsid = {
    0x01, 0x14, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// The optional parts follow the header in the order of these bits, so a part can only be located
// once the parts of all lower set bits have been measured.
enum LinkFlag : std::uint32_t {
    HasLinkTargetIDList = 0x01,
    HasLinkInfo = 0x02,
    HasName = 0x04,
    HasRelativePath = 0x08,
    HasWorkingDir = 0x10,
    HasArguments = 0x20,
    HasIconLocation = 0x40,
    IsUnicode = 0x80,
};

constexpr std::uint32_t kVolumeIdAndLocalBasePath = 0x01;
constexpr std::uint32_t kLinkInfoHeaderWithUnicode = 0x24;
constexpr std::uint32_t kDriveFixed = 3;
constexpr std::uint32_t kShowNormal = 1;

void put16(std::string& out, std::uint32_t value) {
    out.push_back(static_cast<char>(value & 0xFF));
    out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Low half first, so the bytes come out little-endian whatever the host's byte order: 0x4C is
// stored as 4C 00 00 00.
void put32(std::string& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Overwrites four bytes that must already exist in the string; it never makes it longer.
void set32(std::string& out, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i) {
        out[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

// Sizes and offsets are 32-bit in the file, so a larger one is refused rather than silently cut to
// its low bits.
std::uint32_t size32(std::size_t size) {
    if (size > 0xFFFFFFFFu) {
        throw ShellLinkError("Shell link too large");
    }
    return static_cast<std::uint32_t>(size);
}

// LinkInfo with a fixed volume and the target as local base path; an empty common suffix.
std::string linkInfo(const std::string& target) {
    // The header is reserved as zeros first and filled in last, since its fields hold offsets
    // known only once the data behind it is laid out.
    std::string info(kLinkInfoHeaderWithUnicode, '\0');
    const std::size_t volumeId = info.size();
    put32(info, 0x11);  // VolumeIDSize: four fields and the empty label
    put32(info, kDriveFixed);
    put32(info, 0);     // DriveSerialNumber
    put32(info, 0x10);  // VolumeLabelOffset
    info.push_back('\0');
    const std::size_t localBasePath = info.size();
    info += utf8ToWin1252(target);
    info.push_back('\0');
    const std::size_t commonPathSuffix = info.size();
    info.push_back('\0');
    const std::size_t localBasePathUnicode = info.size();
    info += utf8ToUtf16le(target);
    put16(info, 0);
    const std::size_t commonPathSuffixUnicode = info.size();
    put16(info, 0);

    set32(info, 0, size32(info.size()));
    set32(info, 4, kLinkInfoHeaderWithUnicode);
    set32(info, 8, kVolumeIdAndLocalBasePath);
    // Offsets count from the start of this block, not of the file. For the target C:\a.exe (8
    // characters) they are 36 for the volume, 53 for the path, 62 for the empty suffix, 63 for the
    // UTF-16 path and 81 for its suffix, with a total size of 83.
    set32(info, 12, size32(volumeId));
    set32(info, 16, size32(localBasePath));
    set32(info, 20, 0);  // CommonNetworkRelativeLinkOffset
    set32(info, 24, size32(commonPathSuffix));
    set32(info, 28, size32(localBasePathUnicode));
    set32(info, 32, size32(commonPathSuffixUnicode));
    return info;
}

// Bounds-checked reads over the bytes of a link file.
class Reader {
public:
    // Keeps a reference only, so the string must outlive the reader.
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    [[nodiscard]] std::uint32_t u16(std::size_t at) const {
        need(at, 2);
        return byte(at) | (byte(at + 1) << 8);
    }
    [[nodiscard]] std::uint32_t u32(std::size_t at) const { return u16(at) | (u16(at + 2) << 16); }
    [[nodiscard]] std::string bytes(std::size_t at, std::size_t count) const {
        need(at, count);
        return bytes_.substr(at, count);
    }
    // A NUL-terminated string of 1-byte (ANSI) or 2-byte (UTF-16) units starting at `at`.
    [[nodiscard]] std::string terminated(std::size_t at, std::size_t unit,
                                         std::size_t limit) const {
        std::size_t end = at;
        while (true) {
            // Tested before each unit is read. The limit has to lie within the file, as byte()
            // checks nothing itself; readTarget ensures this by calling need() on the whole block
            // first.
            if (end + unit > limit) {
                throw ShellLinkError("Shell link string without its end");
            }
            if ((unit == 1 ? byte(end) : u16(end)) == 0) {
                break;
            }
            end += unit;
        }
        const std::string raw = bytes_.substr(at, end - at);
        return unit == 1 ? win1252ToUtf8(raw) : utf16leToUtf8(raw);
    }
    void need(std::size_t at, std::size_t count) const {
        // Written as a subtraction because at + count could wrap around for a huge count and pass
        // the test.
        if (at > bytes_.size() || count > bytes_.size() - at) {
            throw ShellLinkError("Shell link file is cut short");
        }
    }

private:
    [[nodiscard]] std::uint32_t byte(std::size_t at) const {
        return static_cast<unsigned char>(bytes_[at]);
    }
    const std::string& bytes_;
};

std::string readTarget(const Reader& in, std::size_t at) {
    const std::size_t size = in.u32(at);
    const std::size_t headerSize = in.u32(at + 4);
    const std::uint32_t flags = in.u32(at + 8);
    in.need(at, size);
    if ((flags & kVolumeIdAndLocalBasePath) == 0) {
        // Without this bit the block holds no local path, so the target stays empty; this is not
        // an error.
        return {};
    }
    const std::size_t limit = at + size;
    // The offsets of the UTF-16 strings exist only in a header of at least 0x24 bytes; a shorter
    // one has just the code page 1252 pair. In both cases the full target is the base path
    // followed by the suffix.
    if (headerSize >= kLinkInfoHeaderWithUnicode) {
        return in.terminated(at + in.u32(at + 28), 2, limit) +
               in.terminated(at + in.u32(at + 32), 2, limit);
    }
    return in.terminated(at + in.u32(at + 16), 1, limit) +
           in.terminated(at + in.u32(at + 24), 1, limit);
}

}  // namespace

std::string encodeShellLink(const ShellLink& link) {
    std::string out;
    put32(out, kHeaderSize);
    out.append(reinterpret_cast<const char*>(kLinkClsid.data()), kLinkClsid.size());
    put32(out, HasLinkInfo | HasWorkingDir | IsUnicode);
    put32(out, 0);                // FileAttributes
    out.append(3 * 8, '\0');      // creation, access and write times
    put32(out, 0);                // FileSize
    put32(out, 0);                // IconIndex
    put32(out, kShowNormal);      // ShowCommand
    put16(out, 0);                // HotKey
    out.append(2 + 4 + 4, '\0');  // reserved
    out += linkInfo(link.target);
    const std::string workingDir = utf8ToUtf16le(link.workingDirectory);
    // The length field has 16 bits and counts UTF-16 units, not bytes, hence the division by two.
    if (workingDir.size() / 2 > 0xFFFF) {
        throw ShellLinkError("Working folder too long for a shell link");
    }
    put16(out, static_cast<std::uint32_t>(workingDir.size() / 2));
    out += workingDir;
    put32(out, 0);  // TerminalBlock
    return out;
}

ShellLink decodeShellLink(const std::string& bytes) {
    const Reader in(bytes);
    // The size is tested first so that a short file is reported as not being a link, rather than
    // as one cut short.
    if (bytes.size() < kHeaderSize || in.u32(0) != kHeaderSize ||
        in.bytes(4, kLinkClsid.size()) !=
            std::string(reinterpret_cast<const char*>(kLinkClsid.data()), kLinkClsid.size())) {
        throw ShellLinkError("Not a shell link file");
    }
    // The flags come after the 4-byte size and the 16-byte class identifier.
    const std::uint32_t flags = in.u32(20);
    std::size_t at = kHeaderSize;
    if ((flags & HasLinkTargetIDList) != 0) {
        // The item list's own length does not include its 2-byte length field.
        at += 2 + in.u16(at);
    }
    ShellLink link;
    if ((flags & HasLinkInfo) != 0) {
        link.target = readTarget(in, at);
        // This block's size does include its size field, so nothing is added, unlike for the item
        // list.
        at += in.u32(at);
    }
    const std::size_t unit = (flags & IsUnicode) != 0 ? 2 : 1;
    // Name and relative path are visited only to step over them. The walk can end at the working
    // folder because arguments and icon location are stored after it.
    for (const std::uint32_t field : {HasName, HasRelativePath, HasWorkingDir}) {
        if ((flags & field) == 0) {
            continue;
        }
        const std::size_t count = in.u16(at);
        const std::string raw = in.bytes(at + 2, count * unit);
        if (field == HasWorkingDir) {
            link.workingDirectory = unit == 2 ? utf16leToUtf8(raw) : win1252ToUtf8(raw);
            // Wine counts the terminating zero in the length; Windows does not.
            while (!link.workingDirectory.empty() && link.workingDirectory.back() == '\0') {
                link.workingDirectory.pop_back();
            }
        }
        at += 2 + count * unit;
    }
    return link;
}

}  // namespace tillsetup::platform::posix
