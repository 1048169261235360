#pragma once

namespace native::PlatformCommand {

// The commands of the platform bridge.
inline constexpr const char* kQueryMacInfo = "QUERY_MAC_INFO";
inline constexpr const char* kWxLogin = "WX_LOGIN";
inline constexpr const char* kInstallApp = "INSTALL_APP";

} // namespace native::PlatformCommand

namespace native::DeviceInfoId {

// Device-information ids of QUERY_MAC_INFO (there are no ids 6 and 9).
inline constexpr int kNetMacId = 0;
inline constexpr int kBiosId = 1;
inline constexpr int kCpuId = 2;
inline constexpr int kMacId = 3; // the device id
inline constexpr int kSysVersion = 4;
inline constexpr int kSysModel = 5;
inline constexpr int kChannel = 7;
inline constexpr int kVersion = 8;
inline constexpr int kSystemType = 10;

} // namespace native::DeviceInfoId
