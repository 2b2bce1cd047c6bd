#pragma once
// Windows-1252 <-> UTF-8. The register and the report data files keep one byte per
// character in Windows-1252; the program works in UTF-8 and converts at the file boundary.
#include <cstddef>
#include <string>
#include <string_view>

namespace numora {

std::string Cp1252ToUtf8(std::string_view bytes);
std::string Utf8ToCp1252(std::string_view utf8);  // unmappable characters become '?'
// Number of Windows-1252 characters a UTF-8 text becomes.
std::size_t Cp1252Length(std::string_view utf8);

}  // namespace numora
