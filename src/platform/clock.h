#pragma once
// The local calendar time of a moment: localtime_r, or localtime_s on Windows (both
// thread-safe, unlike localtime).
#include <ctime>

namespace numora {

inline std::tm LocalTimeOf(std::time_t moment) {
  std::tm local{};
#ifdef _WIN32
  localtime_s(&local, &moment);
#else
  localtime_r(&moment, &local);
#endif
  return local;
}

}  // namespace numora
