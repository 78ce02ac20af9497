/*
 * Turns the UTF-8 arguments into one CommandOptions value, without printing, exiting or needing an
 * application object. Qt's parser first splits the arguments; then help, version and stray words
 * are settled, the settings path is chosen, and only an unattended request goes on to its key,
 * kind, progress format and log. Each stage can return early, so the first problem found is the
 * one reported and the later fields keep their defaults. The caller tells the outcomes apart by
 * the action field.
 */
#include "app/command_options.h"

#include <QCommandLineParser>
#include <QStringList>

#include "core/settings.h"
#include "install/install_log.h"
#include "platform/utf8_path.h"

namespace tillsetup {
namespace {

constexpr const char* kAbout =
    "Provisions one point-of-sale station: type the station key, check the summary, then run\n"
    "the installation. With --unattended it does the same without a window.";

constexpr const char* kMore =
    "\nSettings (section [TillSetup]): CustomerMasterPath, DbAdminPassword, DefaultFtpHost,\n"
    "DefaultFtpLogin, DefaultFtpPassword, ArchivePassword, SupportPageUrl, StationImage,\n"
    "TrustedDigests, MaxUnpackedSize. A missing settings file is created with the defaults,\n"
    "readable by its owner only (the wizard only; the unattended mode wants an existing file).\n"
    "\nExit codes of --unattended: 0 installed (or undone), 2 usage or settings error,\n"
    "3 station not found, 4 central database unreachable, 5 a step failed, 6 cancelled by\n"
    "SIGINT/SIGTERM.\n";

// The argument as it was typed for an option the parser names without its dashes.
QString typedOption(const QStringList& arguments, const QString& name) {
    for (const QString& argument : arguments) {
        QString bare = argument.section('=', 0, 0);
        // Strips every leading dash, since one dash and two both introduce a long option here. For
        // the name "kye" the argument "--kye=5" is reduced to "kye" and the result is "--kye".
        while (bare.startsWith('-')) {
            bare.remove(0, 1);
        }
        // The dash test keeps a plain word that equals the name, such as another option's value,
        // from being taken for the option.
        if (argument.startsWith('-') && bare == name) {
            return argument.section('=', 0, 0);
        }
    }
    return name;
}

}  // namespace

CommandOptions parseCommandLine(const std::vector<std::string>& utf8Arguments) {
    QStringList arguments;
    for (const auto& argument : utf8Arguments) {
        arguments << QString::fromStdString(argument);
    }
    QCommandLineParser parser;
    // Qt's own "-platform NAME" keeps working for the wizard.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(kAbout);
    const QCommandLineOption help({"h", "help"}, "Show this text and exit.");
    const QCommandLineOption version("version", "Show the version and exit.");
    const QCommandLineOption settings(
        "settings",
        QString("Read the settings from FILE instead of %1.")
            .arg(QString::fromStdString(platform::utf8Of(defaultSettingsFile()))),
        "FILE");
    const QCommandLineOption unattended("unattended", "Install without a window (needs --key).");
    const QCommandLineOption key("key", "The station key (unattended mode).", "KEY");
    const QCommandLineOption fresh("new", "Start a new installation at its first step.");
    const QCommandLineOption resume("resume", "Continue from the stored status code.");
    const QCommandLineOption undo("undo", "Undo the earlier installation, without the question.");
    const QCommandLineOption progress("progress", "Progress as text lines or JSON lines.",
                                      "text|json", "text");
    const QCommandLineOption log(
        "log", "Append the installation log to FILE instead of the data folder.", "FILE");
    // Declared so that the parser accepts it; its value is not read here, because the wizard's
    // QApplication takes it from argv itself.
    QCommandLineOption platform("platform", "The Qt platform plug-in (wizard only).", "NAME");
    platform.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOptions(
        {help, version, settings, unattended, key, fresh, resume, undo, progress, log, platform});

    CommandOptions options;
    const auto fail = [&options](const QString& why) {
        options.action = CommandOptions::Action::Error;
        options.error = why.toStdString();
        return options;
    };
    // parse() reports a failure through its result, where process() would print the message and
    // end the program. The list of unknown names is empty for other failures, such as --key
    // without a value, and the parser's own text is used then. This runs before the help test, so
    // --help next to an unknown option is still an error.
    if (!parser.parse(arguments)) {
        const QStringList unknown = parser.unknownOptionNames();
        return fail(unknown.isEmpty()
                        ? parser.errorText()
                        : "unknown option '" + typedOption(arguments, unknown.first()) + "'");
    }
    if (parser.isSet(help)) {
        options.action = CommandOptions::Action::Help;
        // Without an application object the parser cannot name the program itself.
        options.help =
            parser.helpText().replace("<executable_name>", "tillsetup").toStdString() + kMore;
        return options;
    }
    if (parser.isSet(version)) {
        options.action = CommandOptions::Action::Version;
        return options;
    }
    if (!parser.positionalArguments().isEmpty()) {
        return fail("unexpected argument '" + parser.positionalArguments().first() + "'");
    }
    options.settingsFile = parser.isSet(settings)
                               ? platform::pathFromUtf8(parser.value(settings).toStdString())
                               : defaultSettingsFile();
    // Counted so that a combination can be told from a single choice: --new with --undo gives 2
    // and is refused below, while 0 leaves the default kind.
    const int kinds = (parser.isSet(fresh) ? 1 : 0) + (parser.isSet(resume) ? 1 : 0) +
                      (parser.isSet(undo) ? 1 : 0);
    // Asks isSet() and not the value, because --progress has the value "text" even when nobody
    // typed it.
    const bool unattendedOnly =
        parser.isSet(key) || kinds > 0 || parser.isSet(progress) || parser.isSet(log);
    if (!parser.isSet(unattended)) {
        if (unattendedOnly) {
            return fail("--key, --new, --resume, --undo, --progress and --log need --unattended");
        }
        // The action is still its initial Wizard, and only the settings path has been filled in.
        return options;
    }
    options.action = CommandOptions::Action::Unattended;
    options.key = parser.value(key).trimmed().toStdString();
    // Catches a missing --key as well as a blank one, since both are empty after trimming.
    if (options.key.empty()) {
        return fail("--unattended needs --key KEY");
    }
    if (kinds > 1) {
        return fail("choose one of --new, --resume and --undo");
    }
    options.kind = parser.isSet(fresh)    ? RequestedInstall::New
                   : parser.isSet(resume) ? RequestedInstall::Resume
                   : parser.isSet(undo)   ? RequestedInstall::Undo
                                          : RequestedInstall::Default;
    const QString format = parser.value(progress);
    // Without --progress the declared default "text" passes this test. The comparison is
    // case-sensitive, so "JSON" is refused.
    if (format != "text" && format != "json") {
        return fail("--progress takes text or json, not '" + format + "'");
    }
    options.progress =
        format == "json" ? ProgressPrinter::Format::Json : ProgressPrinter::Format::Text;
    if (parser.isSet(log)) {
        options.logFile = platform::pathFromUtf8(parser.value(log).toStdString());
        // An empty reason means the file can take the log. Asking here turns a bad path into a
        // usage error before the settings are loaded or an installation step runs.
        if (const std::string why = InstallLog::unwritable(options.logFile); !why.empty()) {
            return fail("--log " + parser.value(log) +
                        " cannot take the log: " + QString::fromStdString(why));
        }
    }
    return options;
}

}  // namespace tillsetup
