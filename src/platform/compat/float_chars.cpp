/*
 * Converts between floating-point numbers and text, with one of two implementations chosen at
 * compile time behind the same functions. Where the library can do it, the calls go straight
 * through. Otherwise scanNumber first decides how much of the text is a number, readFloat gives
 * just that slice to the C parser and turns overflow and underflow into error codes, and writing
 * goes through snprintf. The C functions take their decimal point from the C locale, so the two
 * forms agree only while that is a dot.
 */
#include "platform/compat/float_chars.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace nf::compat {

// libstdc++ 11 and later have floating-point to_chars/from_chars; the web build's libc++ has not.
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define NF_STD_FLOAT_CHARS 1
#else
#define NF_STD_FLOAT_CHARS 0
#endif

#if NF_STD_FLOAT_CHARS

std::to_chars_result floatToChars(char* first, char* last, float value, int precision) {
    return std::to_chars(first, last, value, std::chars_format::general, precision);
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return std::from_chars(first, last, value, std::chars_format::general);
}

#else

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Folds ASCII letters only, so the result does not depend on the locale.
char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Matches `word` at p, ignoring case; the end of the match or null.
const char* matchWord(const char* p, const char* last, const char* word) {
    // Only the text is folded, so `word` must be given in lower case. Reaching `last` before the
    // word ends is a mismatch.
    for (; *word != '\0'; ++word, ++p) {
        if (p == last || lower(*p) != *word)
            return nullptr;
    }
    return p;
}

// The end of the longest prefix of [first, last) that from_chars' general grammar accepts, or
// null; `nonZero` says whether the mantissa has a digit other than 0 (an underflow to zero can
// then be told from a written zero), `special` whether it is inf or nan.
const char* scanNumber(const char* first, const char* last, bool& nonZero, bool& special) {
    const char* p = first;
    nonZero = false;
    special = false;
    // A '+' is not skipped, so it reaches the digit test below and the text is refused.
    if (p != last && *p == '-')
        ++p;
    if (const char* end = matchWord(p, last, "inf")) {
        special = true;
        if (const char* longer = matchWord(end, last, "inity"))
            return longer;
        return end;
    }
    if (const char* end = matchWord(p, last, "nan")) {
        special = true;
        // nan(n-char-sequence) is taken whole when it is closed.
        if (end != last && *end == '(') {
            const char* q = end + 1;
            while (q != last &&
                   (isDigit(*q) || std::isalpha(static_cast<unsigned char>(*q)) || *q == '_'))
                ++q;
            // Without the closing bracket only the three letters count: "nan(ab" ends after "nan".
            if (q != last && *q == ')')
                return q + 1;
        }
        return end;
    }
    // One flag serves both sides of the point, so "5." and ".5" are numbers while "." alone is
    // not.
    bool digits = false;
    while (p != last && isDigit(*p)) {
        nonZero = nonZero || *p != '0';
        digits = true;
        ++p;
    }
    if (p != last && *p == '.') {
        ++p;
        while (p != last && isDigit(*p)) {
            nonZero = nonZero || *p != '0';
            digits = true;
            ++p;
        }
    }
    if (!digits)
        return nullptr;
    // The exponent belongs to the number only if it has a digit; "2e+" ends after the 2 and still
    // reads as 2.
    if (p != last && lower(*p) == 'e') {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q))
                ++q;
            p = q;
        }
    }
    return p;
}

// `value` is assigned only on success. A range error still returns the end of the number, so the
// caller can step past it; text that is no number returns `first`.
template <typename T>
std::from_chars_result readFloat(const char* first, const char* last, T& value) {
    bool nonZero = false;
    bool special = false;
    const char* end = scanNumber(first, last, nonZero, special);
    if (end == nullptr)
        return {first, std::errc::invalid_argument};
    // The copy ends the text where the scan did. Given the original, strtod would read "0x10" as
    // hexadecimal 16, while the scan accepts just the "0".
    const std::string text(first, end);
    // A float is parsed by strtof directly, since going through double would round twice and could
    // change the last bit.
    const T read = sizeof(T) == sizeof(float) ? T(std::strtof(text.c_str(), nullptr))
                                              : T(std::strtod(text.c_str(), nullptr));
    // As a float, "1e50" reads as infinity and "1e-60" as zero, and both are refused. A written
    // "inf" passes through `special`, and "0e5" passes because nonZero stays false.
    if (!special && (std::isinf(read) || (read == 0 && nonZero)))
        return {end, std::errc::result_out_of_range};
    value = read;
    return {end, std::errc()};
}

}  // namespace

std::to_chars_result floatToChars(char* first, char* last, float value, int precision) {
    // snprintf adds a terminating zero that the caller's range need not have room for, so the text
    // is made here and copied without it.
    char buf[64];
    const int n = std::snprintf(buf, sizeof buf, "%.*g", precision, double(value));
    // A text that does not fit leaves the caller's range untouched. With precision 9, 0.3f needs
    // 11 characters: "0.300000012".
    if (n < 0 || n >= int(sizeof buf) || n > last - first)
        return {last, std::errc::value_too_large};
    std::memcpy(first, buf, std::size_t(n));
    return {first + n, std::errc()};
}

std::from_chars_result floatFromChars(const char* first, const char* last, float& value) {
    return readFloat(first, last, value);
}

std::from_chars_result floatFromChars(const char* first, const char* last, double& value) {
    return readFloat(first, last, value);
}

#endif

}  // namespace nf::compat
