// The program's translation files and Qt's own, as the program carries them built in.
#include <gtest/gtest.h>

#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QXmlStreamReader>
#include <map>
#include <set>
#include <string>

#include "app/qt_dialogs.h"
#include "app/qt_translations.h"
#include "qt_app.h"
#include "shell/window_texts.h"
#include "support/host_command.h"

namespace tillsetup {
namespace {

// One entry of a translation file; finished stays false until a translation element without a type
// attribute is read.
struct TsMessage {
    std::string translation;
    bool finished = false;
};

// The messages of a translation file, by their English source.
std::map<std::string, TsMessage> readTranslationFile(const std::string& language) {
    // Reads the file from the source tree, not the copy built into the program, so that the two
    // can be compared.
    const std::string path =
        testing::sourcePath("src/app/translations/tillsetup_" + language + ".ts");
    QFile file(QString::fromStdString(path));
    // The checks here are EXPECT because an ASSERT can't be used in a function that returns a
    // value.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    std::map<std::string, TsMessage> messages;
    std::string source;
    TsMessage message;
    while (!xml.atEnd()) {
        xml.readNext();
        // The source text is held until the message's end tag, where it becomes the key of the
        // finished entry.
        if (xml.isStartElement() && xml.name() == QStringLiteral("source")) {
            source = xml.readElementText().toStdString();
        } else if (xml.isStartElement() && xml.name() == QStringLiteral("translation")) {
            // Qt's format marks entries that aren't ready with a type such as "unfinished"; a
            // completed one carries no type.
            message.finished = xml.attributes().value("type").isEmpty();
            message.translation = xml.readElementText().toStdString();
        } else if (xml.isEndElement() && xml.name() == QStringLiteral("message")) {
            // emplace keeps the first entry of a repeated source and reports the second as a
            // failure.
            EXPECT_TRUE(messages.emplace(source, message).second) << path << ": twice " << source;
            // Cleared so that a message without a translation element can't inherit the previous
            // one's text.
            message = {};
        }
    }
    // atEnd is also true after a parse error, so without this check a malformed file would pass as
    // a shorter one.
    EXPECT_FALSE(xml.hasError()) << path << ": " << xml.errorString().toStdString();
    return messages;
}

// The values a text takes ("%1"...), each as often as it appears.
std::multiset<std::string> placeholders(const std::string& text) {
    // A multiset ignores order but keeps counts: "%2 of %1, %1" gives %1 twice and %2 once, so a
    // translation may reorder the values but not drop or repeat one. Only one digit is read, so
    // "%10" counts as "%1".
    std::multiset<std::string> found;
    // Written as i + 1 < size, because size() - 1 would wrap round on an empty text.
    for (std::size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9') {
            found.insert(text.substr(i, 2));
        }
    }
    return found;
}

TEST(Translations, EveryProgramTextIsTranslatedInEveryLanguageAndBuiltIn) {
    testing::qtApp();
    std::set<std::string> english;
    // The set merges texts that occur more than once, as the file holds each source only once.
    for (const InstallText& text : programTexts()) {
        english.insert(text.english);
    }
    for (const std::string language : {"fr", "nl", "de", "en"}) {
        const auto file = readTranslationFile(language);
        for (const auto& [source, message] : file) {
            // Catches the entries left in a file after their program text was changed or removed;
            // the loop further down catches the opposite, a text without an entry.
            EXPECT_EQ(english.count(source), 1U) << language << ": no program text " << source;
        }
        QtTranslations translations;
        std::string stationCode = language;
        for (char& c : stationCode) {
            // Clearing bit 0x20 turns a lower-case ASCII letter into its capital: 'f' is 0x66 and
            // becomes 0x46, 'F'. It holds for letters only.
            c = static_cast<char>(c & ~0x20);  // the central database's "FR"
        }
        translations.useLanguage(stationCode);
        EXPECT_EQ(translations.language(), language);
        for (const std::string& text : english) {
            const auto found = file.find(text);
            // An ASSERT, because found is dereferenced on the next line.
            ASSERT_NE(found, file.end()) << language << ": untranslated " << text;
            const TsMessage& message = found->second;
            EXPECT_TRUE(message.finished && !message.translation.empty())
                << language << ": " << text;
            EXPECT_EQ(placeholders(message.translation), placeholders(text))
                << language << ": " << message.translation;
            // Compares the built-in translation with the file's text, so a build carrying an
            // outdated copy fails here.
            EXPECT_EQ(translations.translate(text), message.translation)
                << language << ": the built-in file differs from the source for " << text;
        }
    }
}

TEST(Translations, QtsOwnDialogButtonsAndOurTextsFollowTheStationsLanguage) {
    testing::qtApp();
    QtTranslations translations;
    // The codes come in capitals, in lower case and with a region, and "fr-BE" must give the same
    // French as "FR". "IT" stands for a language without a translation file here: Qt's buttons
    // then read in English, even right after a German or French case.
    const struct {
        const char* stationLanguage;
        const char* yes;
        const char* no;
        const char* close;
    } cases[] = {
        {"FR", "&Oui", "&Non", "Fermer"},
        {"NL", "&Ja", "&Nee", "Sluiten"},
        {"de", "&Ja", "&Nein",
         "Schlie\xC3\x9F"
         "en"},
        {"EN", "&Yes", "&No", "Close"},
        {"IT", "&Yes", "&No", ""},
        {"fr-BE", "&Oui", "&Non", "Fermer"},
        {"", "&Yes", "&No", ""},
    };
    for (const auto& c : cases) {
        translations.useLanguage(c.stationLanguage);
        // The box is made anew after each change of language, so its buttons are created under the
        // language just set.
        const auto box = questionBox(nullptr, "?");
        EXPECT_EQ(box->button(QMessageBox::Yes)->text().toStdString(), c.yes) << c.stationLanguage;
        EXPECT_EQ(box->button(QMessageBox::No)->text().toStdString(), c.no) << c.stationLanguage;
        EXPECT_EQ(translations.translate("Close"), c.close) << c.stationLanguage;
    }
}

}  // namespace
}  // namespace tillsetup
