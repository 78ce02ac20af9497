#pragma once

#include <string>
#include <vector>

#include "core/view.h"
#include "shell/message_texts.h"

namespace tillsetup {

// The kinds the error window is prepared for: an installation that failed, Firebird missing or
// too old, an installation done, the POS program that failed to start.
enum class ErrorWindowKind { Error, FirebirdMissing, Info, StartError };

// The error window's logic: prepared for a kind from the message texts, optionally given the
// caller's own text, then shown modally by the view. Reused; each preparation overwrites
// everything the previous use left.
class ErrorWindow {
public:
    explicit ErrorWindow(const MessageTexts& texts) : texts_(texts) {}

    void prepareFor(ErrorWindowKind kind);
    // Replaces the whole text.
    void setLines(std::vector<std::string> lines) { content_.lines = std::move(lines); }
    // Adds the caller's own lines after those of the kind.
    void addLines(const std::vector<std::string>& lines) {
        content_.lines.insert(content_.lines.end(), lines.begin(), lines.end());
    }
    [[nodiscard]] const ErrorWindowContent& content() const { return content_; }
    void showIn(View& view) const { view.showErrorWindow(content_); }

private:
    const MessageTexts& texts_;
    ErrorWindowContent content_;
};

}  // namespace tillsetup
