/*
 * Puts the name and value checks in front of the virtual write functions. The public methods check
 * first and only then call their do... counterpart, so a backend receives nothing that could alter
 * the file's structure.
 */
#include "platform/profile.h"

#include "platform/ini_names.h"

namespace tillsetup::platform {

void Profile::writeString(const std::string& file, const std::string& section,
                          const std::string& key, const std::string& value) {
    checkIniSection(section);
    checkIniKey(key);
    checkIniValue(key, value);
    doWriteString(file, section, key, value);
}

void Profile::eraseSection(const std::string& file, const std::string& section) {
    checkIniSection(section);
    doEraseSection(file, section);
}

void checkProfileEdits(const std::vector<ProfileEdit>& edits) {
    for (const auto& edit : edits) {
        checkIniSection(edit.section);
        // An erase uses only the section, so its key and value are not looked at.
        if (edit.kind == ProfileEdit::Kind::WriteString) {
            checkIniKey(edit.key);
            checkIniValue(edit.key, edit.value);
        }
    }
}

void Profile::apply(const std::string& file, const std::vector<ProfileEdit>& edits) {
    // The whole batch is checked before the first write: a bad third edit also keeps the first two
    // from being applied.
    checkProfileEdits(edits);
    doApply(file, edits);
}

void Profile::doApply(const std::string& file, const std::vector<ProfileEdit>& edits) {
    // Order counts: erasing a section and then writing a key to it leaves only the new key there.
    for (const auto& edit : edits) {
        if (edit.kind == ProfileEdit::Kind::WriteString) {
            doWriteString(file, edit.section, edit.key, edit.value);
        } else {
            doEraseSection(file, edit.section);
        }
    }
}

}  // namespace tillsetup::platform
