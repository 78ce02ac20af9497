#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

namespace tillsetup::db {

// Any failure of the database layer. what() is Firebird's own text (all lines of its status
// vector, the later ones prefixed with "-"), or the layer's text where Firebird gave none
// (client library missing, unknown column, ...).
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message, std::intptr_t gdsCode = 0, int sqlCode = 0,
                   std::string sqlState = {});

    // Firebird's ISC error code (isc_...), 0 when the error did not come from Firebird.
    [[nodiscard]] std::intptr_t gdsCode() const noexcept { return gdsCode_; }
    // The legacy SQLCODE (negative), 0 when unknown.
    [[nodiscard]] int sqlCode() const noexcept { return sqlCode_; }
    // The five-character SQLSTATE, empty when unknown.
    [[nodiscard]] const std::string& sqlState() const noexcept { return sqlState_; }

private:
    std::intptr_t gdsCode_;
    int sqlCode_;
    std::string sqlState_;
};

}  // namespace tillsetup::db
