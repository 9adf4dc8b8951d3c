#pragma once

// The settings of section "options", with their types and the values used when absent.
namespace base::settings {

inline constexpr char kRate[] = "Rate";                     // string, fixed scale factor
inline constexpr char kRateDefault[] = "-1";                // "-1": computed from the screen
inline constexpr char kDocDir[] = "docDir";                 // string, documents folder override
inline constexpr char kRequestNetwork[] = "RequestNetwork"; // integer
inline constexpr int kRequestNetworkDefault = -1;
inline constexpr char kNetUseInet[] = "FNetUseInet"; // integer, last transport that worked
inline constexpr int kNetUseInetDefault = -2;
inline constexpr char kLaunchToken[] = "LaunchToken"; // string shared with the host
inline constexpr char kLaunchTokenDefault[] = "VelmoraHost026";
inline constexpr char kServiceRoot[] = "ServiceRoot"; // string, web service address
inline constexpr char kServiceRootDefault[] = "http://127.0.0.1:47026";

} // namespace base::settings
