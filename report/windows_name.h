#pragma once
#include <cstdint>
#include <string>

// The Windows name the report shows for a major and minor version number.
std::string WindowsName(std::uint32_t major, std::uint32_t minor);
