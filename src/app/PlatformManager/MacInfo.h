#pragma once

// Ids of the device information the platform bridge answers (there are no ids 6 and 9).
namespace MacInfo {
inline constexpr int NETMACID = 0;    // the network adapter's address
inline constexpr int BIOSID = 1;      // the firmware id
inline constexpr int CPUID = 2;       // the processor id
inline constexpr int MACID = 3;       // the device id
inline constexpr int SYSVERSION = 4;  // the system version
inline constexpr int SYSMODEL = 5;    // the device model
inline constexpr int CHANEL = 7;      // the distribution channel
inline constexpr int VERSION = 8;     // the app's version text, dot-separated
inline constexpr int SYSTEM_TYPE = 10; // the system type
} // namespace MacInfo
