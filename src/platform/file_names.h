#pragma once

#include <string>
#include <string_view>

namespace tillsetup::platform {

// The longest name of one path component, in bytes: the station's file systems take no more.
inline constexpr std::size_t kMaxFileNameBytes = 255;

// Why `name` cannot stand as one component of a Windows path, for the technician; empty when it
// can. Refused: an empty name, "." or "..", a separator, ':' (drive or stream), a control
// character, a character Windows forbids in names (<>"|?*), a final blank or dot (which Windows
// drops, so the file would get another name), a device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9,
// CONIN$, CONOUT$, with any extension), and a name longer than kMaxFileNameBytes.
[[nodiscard]] std::string whyNotPlainFileName(std::string_view name);

// Whether `name` can stand as one component of a Windows path (whyNotPlainFileName is empty).
[[nodiscard]] bool isPlainFileName(std::string_view name);

// A Windows path taken from outside data, read as Windows reads it: a path that starts with one
// "/" or "\" names the root of the current drive, which is C: on the station. Such a path is
// never a host path. Other paths come back as they are.
[[nodiscard]] std::string driveRootedPath(std::string path);

// `name` with its control characters shown as '?', for messages; a long name is cut after its
// first 80 bytes and its length given.
[[nodiscard]] std::string printableName(std::string_view name);

}  // namespace tillsetup::platform
