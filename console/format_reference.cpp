// The formatter's rules computed the slow, plainly exact way: every value is
// expanded to all its decimal digits ("%.780e") and rounded by hand. Kept for
// the tests only, as the reference the fast formatter is compared with.
#include "format_reference.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace console_test {
namespace {

// The exact decimal expansion of a finite, non-negative double: the digits of
// digit[0].digit[1]digit[2]... times ten to the power exp10. glibc prints the
// exact binary value when asked for enough digits, and no double has more than
// 767 significant decimal digits.
struct Decimal {
    std::string digits;
    int exp10 = 0;
};

Decimal exact_decimal(double magnitude) {
    char buf[832];
    std::snprintf(buf, sizeof buf, "%.780e", magnitude);
    Decimal d;
    const char* p = buf;
    d.digits.push_back(*p++);
    if (*p == '.') {
        ++p;
    }
    while (*p >= '0' && *p <= '9') {
        d.digits.push_back(*p++);
    }
    if (*p == 'e' || *p == 'E') {
        d.exp10 = std::atoi(p + 1);
    }
    return d;
}

// Rounds to `keep` significant digits, an exact half going away from zero.
// `keep` may be zero or negative (the first kept place lies left of the first
// digit). The result holds exactly max(keep, 0) digits, one more when the
// rounding carried into a new leading digit, in which case exp10 grows by one.
Decimal round_digits(const Decimal& exact, int keep) {
    Decimal r;
    r.exp10 = exact.exp10;
    if (keep < 0) {
        // Below half a unit of the last kept place: the value rounds to zero.
        r.exp10 = exact.exp10 - keep;
        return r;
    }
    const std::size_t n = static_cast<std::size_t>(keep);
    r.digits = exact.digits.substr(0, n);
    if (r.digits.size() < n) {
        r.digits.append(n - r.digits.size(), '0');
    }
    const bool round_up = n < exact.digits.size() && exact.digits[n] >= '5';
    if (round_up) {
        int i = static_cast<int>(n) - 1;
        while (i >= 0 && r.digits[static_cast<std::size_t>(i)] == '9') {
            r.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++r.digits[static_cast<std::size_t>(i)];
        } else {
            r.digits.insert(r.digits.begin(), '1');
            r.exp10 += 1;
        }
    }
    return r;
}

bool all_zero(const std::string& s) {
    for (char c : s) {
        if (c != '0') {
            return false;
        }
    }
    return true;
}

// Digits of a fixed-point rendering with `precision` decimals.
std::string fixed_body(double magnitude, int precision, bool keep_point) {
    const Decimal exact = exact_decimal(magnitude);
    int keep = exact.exp10 + precision + 1;
    Decimal r = round_digits(exact, keep);
    // Place value of r.digits[0] is 10^r.exp10; when the rounding produced no
    // digits the value is zero.
    if (r.digits.empty() || all_zero(r.digits)) {
        r.digits = "0";
        r.exp10 = 0;
    }
    auto digit_at = [&r](int place) -> char {
        const int index = r.exp10 - place;
        if (index < 0 || index >= static_cast<int>(r.digits.size())) {
            return '0';
        }
        return r.digits[static_cast<std::size_t>(index)];
    };
    std::string out;
    if (r.exp10 < 0) {
        out = "0";
    } else {
        for (int place = r.exp10; place >= 0; --place) {
            out.push_back(digit_at(place));
        }
    }
    if (precision > 0 || keep_point) {
        out.push_back('.');
    }
    for (int place = -1; place >= -precision; --place) {
        out.push_back(digit_at(place));
    }
    return out;
}

std::string exponent_text(int exp10, bool upper) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%c%c%03d", upper ? 'E' : 'e', exp10 < 0 ? '-' : '+',
                  exp10 < 0 ? -exp10 : exp10);
    return buf;
}

// Digits of an exponent rendering with `precision` decimals in the mantissa.
std::string exponent_body(double magnitude, int precision, bool keep_point, bool upper) {
    const Decimal exact = exact_decimal(magnitude);
    Decimal r = round_digits(exact, precision + 1);
    if (magnitude == 0.0) {
        r.exp10 = 0;
    }
    std::string out(1, r.digits[0]);
    if (precision > 0 || keep_point) {
        out.push_back('.');
    }
    out.append(r.digits, 1, static_cast<std::size_t>(precision));
    return out + exponent_text(r.exp10, upper);
}

void strip_trailing_zeros(std::string& body) {
    const std::size_t point = body.find('.');
    if (point == std::string::npos) {
        return;
    }
    std::size_t end = body.find_first_of("eE", point);
    if (end == std::string::npos) {
        end = body.size();
    }
    std::size_t last = end;
    while (last > point + 1 && body[last - 1] == '0') {
        --last;
    }
    if (last == point + 1) {
        last = point;
    }
    body.erase(last, end - last);
}

std::string general_body(double magnitude, int precision, bool alternate, bool upper) {
    const int p = precision == 0 ? 1 : precision;
    int x = 0;
    if (magnitude != 0.0) {
        x = round_digits(exact_decimal(magnitude), p).exp10;
    }
    std::string body;
    if (x < p && x >= -4) {
        body = fixed_body(magnitude, p - 1 - x, alternate);
    } else {
        body = exponent_body(magnitude, p - 1, alternate, upper);
    }
    if (!alternate) {
        strip_trailing_zeros(body);
    }
    return body;
}

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
};

std::string pad(const std::string& sign, const std::string& body, const Spec& spec,
                bool zero_allowed) {
    const std::size_t len = sign.size() + body.size();
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    if (len >= width) {
        return sign + body;
    }
    const std::size_t fill = width - len;
    if (spec.left) {
        return sign + body + std::string(fill, ' ');
    }
    if (spec.zero && zero_allowed) {
        return sign + std::string(fill, '0') + body;
    }
    return std::string(fill, ' ') + sign + body;
}

std::string real_text(double value, char conversion, const Spec& spec) {
    const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    std::string sign;
    if (std::signbit(value) && !std::isnan(value)) {
        sign = "-";
    } else if (spec.plus) {
        sign = "+";
    } else if (spec.space) {
        sign = " ";
    }
    if (std::isnan(value)) {
        return pad(sign, upper ? "NAN" : "nan", spec, false);
    }
    if (std::isinf(value)) {
        return pad(sign, upper ? "INF" : "inf", spec, false);
    }
    const double magnitude = std::fabs(value);
    std::string body;
    switch (conversion) {
    case 'f':
    case 'F':
        body = fixed_body(magnitude, precision, spec.alternate);
        break;
    case 'e':
    case 'E':
        body = exponent_body(magnitude, precision, spec.alternate, upper);
        break;
    default:
        body = general_body(magnitude, precision, spec.alternate, upper);
        break;
    }
    return pad(sign, body, spec, true);
}

}  // namespace

std::string exact_format_real(double value, char conversion, int precision, int width,
                              const char* flags) {
    Spec spec;
    for (const char* f = flags; f && *f; ++f) {
        switch (*f) {
        case '-':
            spec.left = true;
            break;
        case '+':
            spec.plus = true;
            break;
        case ' ':
            spec.space = true;
            break;
        case '0':
            spec.zero = true;
            break;
        case '#':
            spec.alternate = true;
            break;
        default:
            break;
        }
    }
    spec.width = width;
    spec.precision = precision;
    return real_text(value, conversion, spec);
}

}  // namespace console_test
