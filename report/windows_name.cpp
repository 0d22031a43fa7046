/*
 * Maps a version pair to a name: 10 and above share one name, 6.1 to 6.3 each have their own, and
 * any other pair, 6.0 for example, shows its numbers.
 */
#include "report/windows_name.h"

std::string WindowsName(std::uint32_t major, std::uint32_t minor) {
  if (major >= 10) return "Windows 10/11";
  if (major == 6 && minor == 3) return "Windows 8.1";
  if (major == 6 && minor == 2) return "Windows 8";
  if (major == 6 && minor == 1) return "Windows 7";
  return "Windows (версия " + std::to_string(major) + "." + std::to_string(minor) + ")";
}
