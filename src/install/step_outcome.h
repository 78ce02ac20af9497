#pragma once

#include <string>

#include "install/step_table.h"

namespace tillsetup {

class StatusReports;

// Applies the success and failure columns of one step's row: what is reported, which code
// follows, whether the run fails. A step's work calls it once per result it judges (the
// download step three times); a step that calls neither runs again in the next pass.
class StepOutcome {
public:
    StepOutcome(const StepRow& row, StatusReports& reports) : row_(row), reports_(reports) {}

    void succeeded();
    // `info` replaces the in-memory code as the report's information text when not empty.
    void failed(const std::string& info = {});
    // Why the step will run again, for the error window when it keeps doing so.
    void repeats(const std::string& why) { why_ = why; }
    // Why the step failed, beyond its code.
    void because(const std::string& why) { why_ = why; }

    [[nodiscard]] const std::string& why() const { return why_; }

private:
    const StepRow& row_;
    StatusReports& reports_;
    std::string why_;
};

}  // namespace tillsetup
