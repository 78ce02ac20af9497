/*
 * Holds the installation's order as data: a status code selects a row, and the row names the work
 * and the codes that follow it.
 */
#include "install/step_table.h"

#include <algorithm>

#include "install/install_steps.h"

namespace tillsetup {

// Built on the first call and never changed, so references and pointers into it stay valid until
// the program ends.
const std::vector<StepRow>& installSteps() {
    using U = Unreported;
    using F = Failing;
    using S = InstallSteps;
    // stage, entry codes, text, success, next, failure, unreported success, failure, work
    static const std::vector<StepRow> rows = {
        {1, {9, 10}, 10, 19, 20, 0, U::MoveOn, F::None, &S::start},
        {2, {19, 20}, 20, 29, 30, 28, U::Fail, F::Report, &S::workFolder},
        {3, {29, 30}, 30, 39, 40, 38, U::Fail, F::ReportKeepCode, &S::download},
        {4, {39, 40}, 40, 49, 50, 48, U::Repeat, F::Report, &S::unpack},
        {5, {49, 50}, 50, 59, 60, 58, U::Repeat, F::Report, &S::programFiles},
        {6, {59, 60}, 70, 79, 80, 78, U::Repeat, F::Report, &S::templates},
        {8, {79, 80}, 80, 89, 90, 88, U::Repeat, F::CodeThenReport, &S::configuration},
        {9, {89, 90}, 90, 99, 100, 98, U::Repeat, F::ReportIfReported, &S::database},
        {10, {99, 100}, 100, 109, 110, 108, U::MarkFailed, F::Report, &S::closureCounters},
        {11, {109, 110}, 110, 119, 120, 118, U::Repeat, F::Report, &S::shortcuts},
        {12, {119, 120}, 120, 120, 120, 128, U::Fail, F::None, &S::finish},
    };
    return rows;
}

// Each row accepts two codes, so both the reported 49 and the following 50 lead to the program
// files step. Failure code 58 gives null, and so does 70, which is only a text code here. The last
// row leads back to 120, its own entry, so the table alone does not end a run.
const StepRow* findStep(int code) {
    const auto& rows = installSteps();
    const auto row = std::find_if(rows.begin(), rows.end(), [code](const StepRow& r) {
        return std::find(r.entries.begin(), r.entries.end(), code) != r.entries.end();
    });
    return row == rows.end() ? nullptr : &*row;
}

}  // namespace tillsetup
