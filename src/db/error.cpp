/*
 * Builds the layer's exception: std::runtime_error holds the message, the members hold Firebird's
 * codes.
 */
#include "db/error.h"

#include <utility>

namespace tillsetup::db {

Error::Error(const std::string& message, std::intptr_t gdsCode, int sqlCode, std::string sqlState)
    : std::runtime_error(message),
      gdsCode_(gdsCode),
      sqlCode_(sqlCode),
      sqlState_(std::move(sqlState)) {}

}  // namespace tillsetup::db
