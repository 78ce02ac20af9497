#pragma once

#include <memory>

#include "platform/platform.h"

namespace tillsetup::platform {

// The win32 backend: this Windows machine itself.
std::unique_ptr<Platform> openWindows();

}  // namespace tillsetup::platform
