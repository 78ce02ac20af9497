#include "app/qt_translations.h"

#include <QCoreApplication>

namespace tillsetup {
namespace {

// Where the build puts the translation files among the program's resources.
constexpr const char* kFolder = ":/translations";
// The one context of the translation files: the texts are keyed by their English alone.
constexpr const char* kContext = "tillsetup";

}  // namespace

QtTranslations::QtTranslations() = default;

QtTranslations::~QtTranslations() {
    withdraw();
}

void QtTranslations::withdraw() {
    if (toolkit_ != nullptr && QCoreApplication::instance() != nullptr) {
        QCoreApplication::removeTranslator(toolkit_.get());
    }
    toolkit_.reset();
    own_.reset();
    language_.clear();
}

void QtTranslations::useLanguage(const std::string& stationLanguage) {
    const std::string language = translationLanguage(stationLanguage);
    if (language == language_) {
        return;
    }
    withdraw();
    const QString name = QString::fromStdString(language);
    auto own = std::make_unique<QTranslator>();
    if (language.empty() || !own->load("tillsetup_" + name, kFolder)) {
        return;  // a language without translations: English
    }
    own_ = std::move(own);
    language_ = language;
    auto toolkit = std::make_unique<QTranslator>();
    if (QCoreApplication::instance() != nullptr && toolkit->load("qtbase_" + name, kFolder) &&
        QCoreApplication::installTranslator(toolkit.get())) {
        toolkit_ = std::move(toolkit);
    }
}

std::string QtTranslations::translate(const std::string& english) const {
    if (own_ == nullptr) {
        return {};
    }
    return own_->translate(kContext, english.c_str()).toStdString();
}

}  // namespace tillsetup
