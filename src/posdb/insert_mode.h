#pragma once

namespace tillsetup {

// How a copy sends its rows to the local database.
enum class InsertMode {
    // The local server reads the rows of the long copies from the shop itself, a commit's
    // worth at a time; a shop it cannot reach makes the fill send them batched.
    Pulled,
    Batched,   // several rows per round trip
    RowByRow,  // one execute of the prepared insert per row
};

}  // namespace tillsetup
