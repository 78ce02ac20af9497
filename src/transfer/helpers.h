#pragma once

#include <string>

#include "core/work_progress.h"
#include "platform/platform.h"

namespace tillsetup {

// The path ending with "\"; an empty path gives "\".
[[nodiscard]] std::string withFinalBackslash(const std::string& path);

// The part of `text` left of ("L"), right of ("R") or at ("M") the first `delimiter`, trimmed.
// Without the delimiter the whole text, trimmed; another side gives the empty text.
[[nodiscard]] std::string splitAt(const std::string& text, const std::string& delimiter,
                                  const std::string& side);

// The system's temporary folder, with its final backslash.
[[nodiscard]] std::string tempFolder(platform::Platform& os);

// Starts the program and waits for it, keeping the window alive. False when it could not be
// started; the exit code is not examined. A stop (the work's messages say so) ends the wait and
// throws WorkStopped; the program is left to run.
bool runWaiting(platform::Platform& os, WorkProgress& work, const std::string& file,
                const std::string& parameters, const std::string& directory);

// As runWaiting, for callers that need to know how the program ended. On a stop the program is
// ended first when the request says so (endedWhenAbandoned).
platform::RunOutcome runForOutcome(platform::Platform& os, WorkProgress& work,
                                   const platform::ProgramRequest& request);

// Blanks and control characters removed at both ends.
[[nodiscard]] std::string trimBlanks(const std::string& text);

// The text read as a 32-bit integer; `fallback` when empty or not a valid integer.
[[nodiscard]] int intOr(const std::string& text, int fallback);

}  // namespace tillsetup
