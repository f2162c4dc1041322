#pragma once
// Floating-point text in the form of std::to_chars / std::from_chars (chars_format::general), for
// every C++ library the game is built with. The desktop's library has both and they are used as
// they are; the web build's older library has neither for floating point, so there the same
// texts are made through printf's %g (which the standard defines to_chars' fixed-precision form
// by) and read through strtod after checking the text against from_chars' own grammar. Saved
// records hold float texts, so a float must read and write byte for byte alike in both builds.
#include <charconv>

namespace nf::compat {

// As std::to_chars(first, last, value, std::chars_format::general, precision).
std::to_chars_result floatToChars(char* first, char* last, float value, int precision);

// As std::from_chars(first, last, value, std::chars_format::general): no leading blanks or '+',
// no hexadecimal; result_out_of_range, with `value` untouched, when the text names a finite
// number too large for the type or one that would round to zero from non-zero digits.
std::from_chars_result floatFromChars(const char* first, const char* last, float& value);
std::from_chars_result floatFromChars(const char* first, const char* last, double& value);

}  // namespace nf::compat
