#pragma once

#include "core/view.h"
#include "provisioning/records.h"
#include "shell/message_texts.h"

namespace tillsetup {

// The summary page's part of updateButtons: whose station it is, and which kinds of
// installation its stored status allows. Without a station loaded the texts are emptied and
// the choices left alone. `installBlocked`, when not empty, says why Next cannot install.
void fillSummaryPage(View& view, const StationRecord& station, const MessageTexts& texts,
                     const std::string& installBlocked = {});

// The summary's lines alone: whose station it is and what Next will do with the kind chosen.
void showSummaryLines(View& view, const StationRecord& station, const MessageTexts& texts,
                      const std::string& installBlocked = {});

// Whether the undo is offered to a station of the status `code`.
[[nodiscard]] bool undoOffered(const std::string& code);

// Shows the continue choice where a step continues from the status `code`; selects it when
// no other choice is selected, and clears it where nothing continues.
void offerContinuing(View& view, const std::string& code);

// The choice a station arrives with on the summary page: an installation that was started and
// stopped (a step continues from `code`, 20 to 128, failures included) continues by default;
// "new installation" stays one click away.
void chooseOnArrival(View& view, const std::string& code);

}  // namespace tillsetup
