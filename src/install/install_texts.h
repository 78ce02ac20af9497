#pragma once

#include <initializer_list>
#include <string>

namespace tillsetup {

class InstallWindow;

// A text the installation shows, by its message code, with the English text used when the
// station's message table lacks the code. "%1", "%2"... stand for the values filled in.
struct InstallText {
    const char* code;
    const char* english;
};

namespace texts {
inline constexpr InstallText kStepWithStatus{"POS_100", "%1 (status %2)"};
inline constexpr InstallText kStepNumber{"POS_101", "Step %1"};
inline constexpr InstallText kNoStepContinues{
    "POS_102", "No step continues from status %1: choose a new installation."};
inline constexpr InstallText kTriedTimes{"POS_103", "%1 (tried %2 times)"};
// %2: the caption of the button that goes on, as it reads.
inline constexpr InstallText kNextContinuesAt{
    "POS_104", "Press \"%2\" to continue at \"%1\" once the cause is removed."};
inline constexpr InstallText kInstallationLog{"POS_105", "Installation log: %1"};
inline constexpr InstallText kMissing{"POS_106", "Missing: %1"};
inline constexpr InstallText kReportUnreached{
    "POS_107", "its status report did not reach the central customer database"};
inline constexpr InstallText kFailureUnreported{
    "POS_108", "its failure report did not reach the central customer database"};
inline constexpr InstallText kWorkFolderNotCreated{"POS_109",
                                                   "the work folder %1 could not be created"};
inline constexpr InstallText kNotDownloaded{"POS_110", "%1 could not be downloaded"};
inline constexpr InstallText kFtpFolder{"POS_111", "the FTP folder %1"};
inline constexpr InstallText kTemplateArchive{"POS_112", "the template archive %1"};
inline constexpr InstallText kNotUnpacked{"POS_113", "the archive %1 could not be unpacked: %2"};
inline constexpr InstallText kNotUnpackedInto{"POS_114",
                                              "the archive %1 could not be unpacked into %2: %3"};
inline constexpr InstallText kProgramMissing{"POS_115",
                                             "the unpacked program folder %1 is missing"};
inline constexpr InstallText kProgramNotCopied{
    "POS_116", "the program files could not be copied into %1 (%2)"};
inline constexpr InstallText kConfigNotWritten{"POS_117",
                                               "the configuration file %1 could not be written"};
inline constexpr InstallText kClosuresNotSet{
    "POS_118", "the closure counters could not be set on the shop's database"};
inline constexpr InstallText kNotFilled{
    "POS_119", "the local database could not be filled from the shop's database"};
inline constexpr InstallText kShortcutsNotCreated{"POS_120",
                                                  "the shortcuts to %1 could not be created"};
inline constexpr InstallText kPrinterRefused{
    "POS_121", "the ticket printer '%1' (port %2, driver %3) was refused by the print spooler"};
// %1: the caption of the button that goes on, as it reads.
inline constexpr InstallText kNextNewInstallation{
    "POS_122", "Press \"%1\" to start a new installation once the cause is removed."};
inline constexpr InstallText kContinuesAt{"POS_123", "Next continues the installation at \"%1\"."};
// After a stop there is no cause to remove.
inline constexpr InstallText kNextContinuesAfterStop{"POS_124",
                                                     "Press \"%2\" to continue at \"%1\"."};
inline constexpr InstallText kNoStationForKey{"POS_125", "No station has the key %1."};
inline constexpr InstallText kFtpNotAnswering{
    "POS_126", "The FTP server %1 does not answer; check that it runs and can be reached."};
// On the summary of a station loaded without a working FTP server.
inline constexpr InstallText kOnlyUndoWithoutFtp{
    "POS_127", "No FTP server answers: installing waits until one does; undoing needs none."};
}  // namespace texts

// Every text above, for the README and the translations.
[[nodiscard]] std::initializer_list<InstallText> allInstallTexts();

// "%1"... of `text` replaced by `values` in order; a "%" followed by anything else stays.
[[nodiscard]] std::string fillIn(const std::string& text,
                                 std::initializer_list<std::string> values);

// The text in the station's language with its values filled in.
[[nodiscard]] std::string say(const InstallWindow& window, const InstallText& text,
                              std::initializer_list<std::string> values = {});

}  // namespace tillsetup
