#pragma once

#include <string>

#include "core/view.h"

namespace tillsetup {

// Ticks the stages that a status code shows as done and heads the page with the step to come.
// Stages are only ticked, never unticked; a code that is not a number counts as
// 10; a number the display does not know changes nothing.
void showStoredProgress(View& view, const std::string& code);

// Unticks the twelve boxes and names the first step.
void resetProgress(View& view);

}  // namespace tillsetup
