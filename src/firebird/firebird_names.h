#pragma once

namespace tillsetup {

// Names under which a Firebird server shows itself on a station.
inline constexpr const char* kFirebirdInstancesKey =
    "SOFTWARE\\Firebird Project\\Firebird Server\\Instances";
inline constexpr const char* kFirebirdInstancesKeyWow64 =
    "SOFTWARE\\WOW6432Node\\Firebird Project\\Firebird Server\\Instances";
inline constexpr const char* kFirebirdInstanceValue = "DefaultInstance";
inline constexpr const char* kFirebirdClientLibrary = "bin\\fbclient.dll";
inline constexpr const char* kGuardianServiceName = "FirebirdGuardianDefaultInstance";
inline constexpr const char* kGuardianDisplayName = "Firebird Guardian - DefaultInstance";

}  // namespace tillsetup
