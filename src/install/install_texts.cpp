/*
 * Turns a message code and its values into the text shown to the user, taking the wording from the
 * window and then replacing the numbered placeholders.
 */
#include "install/install_texts.h"

#include <vector>

#include "install/install_window.h"

namespace tillsetup {

std::initializer_list<InstallText> allInstallTexts() {
    using namespace texts;
    // Static because an initializer_list does not own its elements; with a plain local, the
    // returned list would point at an array that ended with the call.
    static const std::initializer_list<InstallText> all = {
        kStepWithStatus,
        kStepNumber,
        kNoStepContinues,
        kTriedTimes,
        kNextContinuesAt,
        kInstallationLog,
        kMissing,
        kReportUnreached,
        kFailureUnreported,
        kWorkFolderNotCreated,
        kNotDownloaded,
        kFtpFolder,
        kTemplateArchive,
        kNotUnpacked,
        kNotUnpackedInto,
        kProgramMissing,
        kProgramNotCopied,
        kConfigNotWritten,
        kClosuresNotSet,
        kNotFilled,
        kShortcutsNotCreated,
        kPrinterRefused,
        kNextNewInstallation,
        kContinuesAt,
        kNextContinuesAfterStop,
        kNoStationForKey,
        kFtpNotAnswering,
        kOnlyUndoWithoutFtp,
    };
    return all;
}

std::string fillIn(const std::string& text, std::initializer_list<std::string> values) {
    const std::vector<std::string> given(values);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // One digit is read, so "%10" is the first value followed by "0". With a single value
        // given, "%2" stays as written. Inserted values are not scanned again.
        const auto index = static_cast<std::size_t>(next - '1');
        if (text[i] == '%' && next >= '1' && next <= '9' && index < given.size()) {
            filled += given[index];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

std::string say(const InstallWindow& window, const InstallText& text,
                std::initializer_list<std::string> values) {
    // Filling in follows the lookup, so a translation may place "%2" before "%1".
    return fillIn(window.message(text.code, text.english), values);
}

}  // namespace tillsetup
