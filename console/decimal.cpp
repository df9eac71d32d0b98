#include "decimal.h"

#include <charconv>
#include <limits>

namespace console {
namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

bool read_decimal(std::string_view text, double* value) {
    std::size_t at = 0;
    const bool negative = at < text.size() && text[at] == '-';
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
    const std::size_t unsigned_start = at;

    // The decimal exponent of the leading nonzero digit, told from the text, decides whether a
    // number out of range lies beyond the largest double or below the smallest one.
    long long lead = 0;
    bool nonzero = false;
    std::size_t digits = 0;
    for (; at < text.size() && is_digit(text[at]); ++at, ++digits) {
        if (nonzero) {
            ++lead;
        } else if (text[at] != '0') {
            nonzero = true;
        }
    }
    if (at < text.size() && text[at] == '.') {
        ++at;
        long long place = -1;
        for (; at < text.size() && is_digit(text[at]); ++at, ++digits, --place) {
            if (!nonzero && text[at] != '0') {
                nonzero = true;
                lead = place;
            }
        }
    }
    if (digits == 0) return false;
    long long exponent = 0;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        bool exponent_negative = false;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
            exponent_negative = text[at] == '-';
            ++at;
        }
        if (at == text.size() || !is_digit(text[at])) return false;
        // Far beyond any double's range already; counting on would only overflow.
        constexpr long long kLimit = 1000000000000LL;
        for (; at < text.size() && is_digit(text[at]); ++at) {
            if (exponent < kLimit) exponent = exponent * 10 + (text[at] - '0');
        }
        if (exponent_negative) exponent = -exponent;
    }
    if (at != text.size()) return false;

    // std::from_chars reads the C locale's form and takes no '+'; the '-' stays with it.
    const char* first = text.data() + (negative ? unsigned_start - 1 : unsigned_start);
    const char* last = text.data() + text.size();
    double read = 0;
    const std::from_chars_result result = std::from_chars(first, last, read);
    if (result.ec == std::errc::result_out_of_range) {
        const double magnitude =
            lead + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
        read = negative ? -magnitude : magnitude;
    } else if (result.ec != std::errc() || result.ptr != last) {
        return false;
    }
    *value = read;
    return true;
}

}  // namespace console
