/*
 * Changes initialization files on the image. The three write operations only describe their change
 * as a function on the text; edit() does the rest: it resolves the path, checks the target, reads
 * the old bytes, applies the change and replaces the file. Every failure that edit() detects is
 * thrown as a ProfileError naming the file.
 */
#include "platform/posix/image_profile.h"

#include <cerrno>
#include <cstring>

#include "platform/errors.h"
#include "platform/file_io.h"

namespace tillsetup::platform::posix {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void fail(const std::string& file, const std::string& reason) {
    throw ProfileError("Cannot write " + file + ": " + reason);
}

std::string readAll(const std::string& file, const fs::path& host) {
    auto bytes = readWholeFile(host);
    if (!bytes) {
        fail(file, std::strerror(errno));
    }
    // The explicit move is needed because returning part of a local optional would otherwise copy
    // the whole text.
    return std::move(*bytes);
}

}  // namespace

void ImageProfile::doWriteString(const std::string& file, const std::string& section,
                                 const std::string& key, const std::string& value) {
    edit(file, [&](ProfileText& text) { text.setValue(section, key, value); });
}

void ImageProfile::doEraseSection(const std::string& file, const std::string& section) {
    edit(file, [&](ProfileText& text) { text.eraseSection(section); });
}

void ImageProfile::doApply(const std::string& file, const std::vector<ProfileEdit>& edits) {
    // The whole batch runs in one edit, so the file is replaced once, with all changes made in
    // list order.
    edit(file, [&](ProfileText& text) {
        for (const auto& change : edits) {
            if (change.kind == ProfileEdit::Kind::WriteString) {
                text.setValue(change.section, change.key, change.value);
            } else {
                // Every kind other than WriteString lands here; a new kind needs a branch of its
                // own.
                text.eraseSection(change.section);
            }
        }
    });
}

void ImageProfile::edit(const std::string& file, const std::function<void(ProfileText&)>& change) {
    fs::path host;
    try {
        host = image_.toHost(file);
    } catch (const PathError& e) {
        fail(file, e.what());
    }
    std::error_code ec;
    // Folders are not created on demand: a write into a missing one fails.
    if (!fs::is_directory(host.parent_path(), ec)) {
        fail(file, "the folder does not exist");
    }
    const fs::file_status status = fs::status(host, ec);
    // Used for a new file, which starts from empty text. An existing file passes its own
    // permissions on to its replacement.
    fs::perms permissions = kFilePermissions;
    std::string bytes;
    if (fs::exists(status)) {
        if (!fs::is_regular_file(status)) {
            fail(file, "it is not a file");
        }
        // A file without write permission stands for Windows' read-only attribute: it stays as
        // it is, although the folder would let us replace it.
        if ((status.permissions() & fs::perms::owner_write) == fs::perms::none) {
            fail(file, "the file is read-only");
        }
        permissions = status.permissions();
        bytes = readAll(file, host);
    }
    ProfileText text(std::move(bytes));
    change(text);
    try {
        writeFileAtomically(host, text.bytes(), permissions);
    } catch (const std::runtime_error& e) {
        fail(file, e.what());
    }
}

}  // namespace tillsetup::platform::posix
