#pragma once

#include <QTranslator>
#include <memory>
#include <string>

#include "shell/translations.h"

namespace tillsetup {

// The program's translations from the Qt translation files built into it (tillsetup_<l>.qm),
// and Qt's own (qtbase_<l>.qm) for the toolkit's dialog buttons, installed in the application
// when there is one.
class QtTranslations final : public Translations {
public:
    QtTranslations();
    ~QtTranslations() override;
    QtTranslations(const QtTranslations&) = delete;
    QtTranslations& operator=(const QtTranslations&) = delete;

    void useLanguage(const std::string& stationLanguage) override;
    [[nodiscard]] std::string translate(const std::string& english) const override;

    // The language whose translations are in use ("fr"...); empty: English.
    [[nodiscard]] const std::string& language() const { return language_; }

private:
    void withdraw();

    std::unique_ptr<QTranslator> own_;
    std::unique_ptr<QTranslator> toolkit_;  // installed in the application when there is one
    std::string language_;
};

}  // namespace tillsetup
