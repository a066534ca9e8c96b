#pragma once
// The tables keep their text in Windows-1252, so that files written on Windows
// read the same; the program works in UTF-8. These convert at the field boundary.

#include <string>
#include <string_view>

namespace platform::os {

// UTF-8 to Windows-1252; a character that the code page lacks becomes '?'.
std::string ToWindows1252(std::string_view utf8);
// Windows-1252 to UTF-8.
std::string FromWindows1252(std::string_view bytes);
// Upper case of Windows-1252 text, letter by letter as the ANSI code page does it.
std::string UpperWindows1252(std::string_view bytes);

}  // namespace platform::os
