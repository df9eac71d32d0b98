#include "format.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace console {
namespace {

struct Spec {
    bool left = false;
    bool plus = false;
    bool space = false;
    bool zero = false;
    bool alternate = false;
    int width = 0;
    int precision = -1;
};

// A character buffer on the stack for the usual conversions, on the heap for
// the rare very long one (a real printed with hundreds of decimals).
class Digits {
public:
    explicit Digits(std::size_t capacity) {
        if (capacity > sizeof local_) {
            heap_.resize(capacity);
            data_ = heap_.data();
            capacity_ = capacity;
        }
    }
    char* data() { return data_; }
    std::size_t capacity() const { return capacity_; }

private:
    char local_[400];
    std::vector<char> heap_;
    char* data_ = local_;
    std::size_t capacity_ = sizeof local_;
};

// The binary form of a finite, positive double: value = odd * 2^lowest_bit.
struct Binary {
    std::uint64_t odd;
    int lowest_bit;
};

Binary binary_form(double magnitude) {
    std::uint64_t bits;
    std::memcpy(&bits, &magnitude, sizeof bits);
    const int biased = static_cast<int>((bits >> 52) & 0x7FF);
    std::uint64_t mantissa = bits & ((std::uint64_t{1} << 52) - 1);
    int exponent = -1074;
    if (biased != 0) {
        mantissa |= std::uint64_t{1} << 52;
        exponent = biased - 1075;
    }
    const int zeros = __builtin_ctzll(mantissa);
    return {mantissa >> zeros, exponent + zeros};
}

// True when the value is exactly halfway between two multiples of 10^place,
// i.e. value / 10^place = N + 1/2 for an integer N. With value = odd * 2^b that
// needs b == place - 1 and, for place > 0, 5^place dividing `odd` (which holds
// no more than 5^22).
bool is_half_at(const Binary& bin, int place) {
    if (bin.lowest_bit != place - 1) {
        return false;
    }
    if (place <= 0) {
        return true;
    }
    if (place > 22) {
        return false;
    }
    std::uint64_t power = 1;
    for (int i = 0; i < place; ++i) {
        power *= 5;
    }
    return bin.odd % power == 0;
}

// Adds one unit in the last place of a digit string that may hold a decimal
// point. Answers true when the carry ran out of the first digit, in which case
// a leading '1' is needed.
bool increment_digits(char* first, char* last) {
    for (char* p = last; p != first;) {
        --p;
        if (*p == '.') {
            continue;
        }
        if (*p != '9') {
            ++*p;
            return false;
        }
        *p = '0';
    }
    return true;
}

// Fixed notation of a finite, non-negative value into buf; answers the length.
// Ties at the last printed decimal go away from zero: such a value is printed
// exactly with one more decimal (its last digit is then a 5), which is dropped
// and the rest rounded up.
std::size_t fixed_digits(double magnitude, int precision, char* buf, std::size_t size) {
    if (magnitude != 0.0 && is_half_at(binary_form(magnitude), -precision)) {
        const auto r =
            std::to_chars(buf + 1, buf + size, magnitude, std::chars_format::fixed, precision + 1);
        char* end = r.ptr - 1;  // the 5
        if (precision == 0) {
            --end;  // and the point before it
        }
        if (increment_digits(buf + 1, end)) {
            buf[0] = '1';
            return static_cast<std::size_t>(end - buf);
        }
        std::memmove(buf, buf + 1, static_cast<std::size_t>(end - (buf + 1)));
        return static_cast<std::size_t>(end - (buf + 1));
    }
    const auto r = std::to_chars(buf, buf + size, magnitude, std::chars_format::fixed, precision);
    return static_cast<std::size_t>(r.ptr - buf);
}

// Parses the exponent that std::to_chars wrote after 'e'.
int exponent_of(const char* e, const char* end) {
    int sign = e[1] == '-' ? -1 : 1;
    int value = 0;
    for (const char* p = e + 2; p < end; ++p) {
        value = value * 10 + (*p - '0');
    }
    return sign * value;
}

// Scientific notation of a finite, non-negative value: the mantissa digits
// (with the point) into buf, the decimal exponent into exp10; answers the
// length of the mantissa.
std::size_t exponent_digits(double magnitude, int precision, char* buf, std::size_t size,
                            int& exp10) {
    auto r = std::to_chars(buf, buf + size, magnitude, std::chars_format::scientific, precision);
    char* e = static_cast<char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
    exp10 = exponent_of(e, r.ptr);
    if (magnitude == 0.0) {
        return static_cast<std::size_t>(e - buf);
    }
    // A tie is possible only at the one exponent at which the last printed
    // digit sits just above the value's lowest bit; the exponent printed is the
    // value's own or, when the rounding carried, one more.
    const Binary bin = binary_form(magnitude);
    const int tie_exp10 = bin.lowest_bit + 1 + precision;
    if ((tie_exp10 == exp10 || tie_exp10 == exp10 - 1) && is_half_at(bin, tie_exp10 - precision)) {
        // Printed with one digit more, a tie is exact, ends in 5 and keeps the
        // exponent tie_exp10; any other value shows another exponent there.
        r = std::to_chars(buf, buf + size, magnitude, std::chars_format::scientific, precision + 1);
        e = static_cast<char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
        if (exponent_of(e, r.ptr) == tie_exp10) {
            exp10 = tie_exp10;
            char* end = e - 1;  // the 5
            if (precision == 0) {
                --end;
            }
            if (increment_digits(buf, end)) {
                // 9.99..5 became 10.00..: one digit fewer after the point.
                buf[0] = '1';
                exp10 += 1;
            }
            return static_cast<std::size_t>(end - buf);
        }
        // Not a tie after all: print again as asked.
        r = std::to_chars(buf, buf + size, magnitude, std::chars_format::scientific, precision);
        e = static_cast<char*>(std::memchr(buf, 'e', static_cast<std::size_t>(r.ptr - buf)));
        exp10 = exponent_of(e, r.ptr);
    }
    return static_cast<std::size_t>(e - buf);
}

// Appends the exponent with its sign and at least three digits.
void append_exponent(std::string& out, int exp10, bool upper) {
    char buf[8];
    char* p = buf;
    *p++ = upper ? 'E' : 'e';
    *p++ = exp10 < 0 ? '-' : '+';
    unsigned magnitude = static_cast<unsigned>(exp10 < 0 ? -exp10 : exp10);
    if (magnitude < 100) {
        *p++ = '0';
        *p++ = static_cast<char>('0' + magnitude / 10);
        *p++ = static_cast<char>('0' + magnitude % 10);
    } else {
        p = std::to_chars(p, buf + sizeof buf, magnitude).ptr;
    }
    out.append(buf, static_cast<std::size_t>(p - buf));
}

// Inserts a point after the integer digits when '#' asks for one and none is
// there.
std::size_t force_point(char* buf, std::size_t length) {
    if (std::memchr(buf, '.', length) == nullptr) {
        buf[length++] = '.';
    }
    return length;
}

// Drops trailing zeros of the fraction, and the point when nothing is left.
std::size_t strip_zeros(const char* buf, std::size_t length) {
    if (std::memchr(buf, '.', length) == nullptr) {
        return length;
    }
    while (length > 0 && buf[length - 1] == '0') {
        --length;
    }
    if (length > 0 && buf[length - 1] == '.') {
        --length;
    }
    return length;
}

// Writes the body of a real conversion (digits, point, exponent; no sign) of a
// finite, non-negative value.
void real_body(std::string& body, double magnitude, char conversion, int precision,
               bool alternate) {
    const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';
    switch (conversion) {
    case 'f':
    case 'F': {
        Digits d(static_cast<std::size_t>(precision) + 330);
        std::size_t n = fixed_digits(magnitude, precision, d.data(), d.capacity() - 1);
        if (alternate) {
            n = force_point(d.data(), n);
        }
        body.append(d.data(), n);
        return;
    }
    case 'e':
    case 'E': {
        Digits d(static_cast<std::size_t>(precision) + 16);
        int exp10 = 0;
        std::size_t n = exponent_digits(magnitude, precision, d.data(), d.capacity() - 1, exp10);
        if (alternate) {
            n = force_point(d.data(), n);
        }
        body.append(d.data(), n);
        append_exponent(body, exp10, upper);
        return;
    }
    default: {
        // %g: scientific with p - 1 decimals when its exponent X is below -4
        // or not below p, otherwise fixed with p - 1 - X decimals.
        const int p = precision == 0 ? 1 : precision;
        Digits d(static_cast<std::size_t>(p) + 330);
        int exp10 = 0;
        std::size_t n = exponent_digits(magnitude, p - 1, d.data(), d.capacity() - 1, exp10);
        if (exp10 < p && exp10 >= -4) {
            n = fixed_digits(magnitude, p - 1 - exp10, d.data(), d.capacity() - 1);
            if (alternate) {
                n = force_point(d.data(), n);
            } else {
                n = strip_zeros(d.data(), n);
            }
            body.append(d.data(), n);
            return;
        }
        if (alternate) {
            n = force_point(d.data(), n);
        } else {
            n = strip_zeros(d.data(), n);
        }
        body.append(d.data(), n);
        append_exponent(body, exp10, upper);
        return;
    }
    }
}

// Appends sign and body padded to the width. Zeros go between sign and body
// when the '0' flag asks for them and they are allowed.
void append_padded(std::string& out, const char* sign, std::size_t sign_length, const char* body,
                   std::size_t body_length, const Spec& spec, bool zero_allowed) {
    const std::size_t length = sign_length + body_length;
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    const std::size_t fill = width > length ? width - length : 0;
    if (fill > 0 && !spec.left && !(spec.zero && zero_allowed)) {
        out.append(fill, ' ');
    }
    out.append(sign, sign_length);
    if (fill > 0 && !spec.left && spec.zero && zero_allowed) {
        out.append(fill, '0');
    }
    out.append(body, body_length);
    if (fill > 0 && spec.left) {
        out.append(fill, ' ');
    }
}

void append_real(std::string& out, double value, char conversion, const Spec& spec) {
    const bool upper = conversion == 'F' || conversion == 'E' || conversion == 'G';
    const int precision = spec.precision < 0 ? 6 : spec.precision;
    char sign = 0;
    if (std::signbit(value) && !std::isnan(value)) {
        sign = '-';
    } else if (spec.plus) {
        sign = '+';
    } else if (spec.space) {
        sign = ' ';
    }
    const std::size_t sign_length = sign ? 1 : 0;
    if (std::isnan(value)) {
        append_padded(out, &sign, sign_length, upper ? "NAN" : "nan", 3, spec, false);
        return;
    }
    if (std::isinf(value)) {
        append_padded(out, &sign, sign_length, upper ? "INF" : "inf", 3, spec, false);
        return;
    }
    // Sign and body go straight into the output; the padding is put in
    // front of them, or between them for zeros, or after them.
    const std::size_t start = out.size();
    if (sign) {
        out.push_back(sign);
    }
    real_body(out, std::fabs(value), conversion, precision, spec.alternate);
    const std::size_t length = out.size() - start;
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    if (width <= length) {
        return;
    }
    const std::size_t fill = width - length;
    if (spec.left) {
        out.append(fill, ' ');
    } else if (spec.zero) {
        out.insert(start + sign_length, fill, '0');
    } else {
        out.insert(start, fill, ' ');
    }
}

// %d, %i and %u: sign, digits raised to the precision, padding.
void append_integer(std::string& out, unsigned long long magnitude, bool negative, bool is_signed,
                    const Spec& spec) {
    char sign = 0;
    if (negative) {
        sign = '-';
    } else if (is_signed && spec.plus) {
        sign = '+';
    } else if (is_signed && spec.space) {
        sign = ' ';
    }
    char digits[24];
    std::size_t n = 0;
    if (!(magnitude == 0 && spec.precision == 0)) {
        n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, magnitude).ptr -
                                     digits);
    }
    const std::size_t precision = spec.precision > 0 ? static_cast<std::size_t>(spec.precision) : 0;
    const std::size_t leading = precision > n ? precision - n : 0;
    const std::size_t length = (sign ? 1 : 0) + leading + n;
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    const std::size_t fill = width > length ? width - length : 0;
    const bool zero_fill = spec.zero && !spec.left && spec.precision < 0;
    if (fill > 0 && !spec.left && !zero_fill) {
        out.append(fill, ' ');
    }
    if (sign) {
        out.push_back(sign);
    }
    if (fill > 0 && zero_fill) {
        out.append(fill, '0');
    }
    out.append(leading, '0');
    out.append(digits, n);
    if (fill > 0 && spec.left) {
        out.append(fill, ' ');
    }
}

void append_text(std::string& out, const char* text, std::size_t length, const Spec& spec) {
    const std::size_t width = spec.width > 0 ? static_cast<std::size_t>(spec.width) : 0;
    const std::size_t fill = width > length ? width - length : 0;
    if (fill > 0 && !spec.left) {
        out.append(fill, ' ');
    }
    out.append(text, length);
    if (fill > 0 && spec.left) {
        out.append(fill, ' ');
    }
}

// The conversions the suite does not use (%x, %o, %p, %a ...) are rebuilt and
// left to the C library, with the width and precision already resolved.
template <typename T>
void append_by_c_library(std::string& out, const Spec& spec, const char* length, char conversion,
                         T value) {
    char fmt[48];
    char* f = fmt;
    *f++ = '%';
    if (spec.left) *f++ = '-';
    if (spec.plus) *f++ = '+';
    if (spec.space) *f++ = ' ';
    if (spec.zero) *f++ = '0';
    if (spec.alternate) *f++ = '#';
    if (spec.width > 0) f = std::to_chars(f, fmt + 20, spec.width).ptr;
    if (spec.precision >= 0) {
        *f++ = '.';
        f = std::to_chars(f, fmt + 32, spec.precision).ptr;
    }
    while (*length) *f++ = *length++;
    *f++ = conversion;
    *f = '\0';
    char local[128];
    const int n = std::snprintf(local, sizeof local, fmt, value);
    if (n <= 0) {
        return;
    }
    if (static_cast<std::size_t>(n) < sizeof local) {
        out.append(local, static_cast<std::size_t>(n));
        return;
    }
    std::vector<char> big(static_cast<std::size_t>(n) + 1);
    std::snprintf(big.data(), big.size(), fmt, value);
    out.append(big.data(), static_cast<std::size_t>(n));
}

enum class Length {
    None,
    hh,
    h,
    l,
    ll,
    j,
    z,
    t,
    L
};

}  // namespace

std::string format_real(double value, char conversion, int precision, int width,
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
    std::string out;
    append_real(out, value, conversion, spec);
    return out;
}

void vformat_to(std::string& out, const char* fmt, va_list args) {
    const char* p = fmt;
    while (*p) {
        if (*p != '%') {
            const char* start = p;
            while (*p && *p != '%') {
                ++p;
            }
            out.append(start, static_cast<std::size_t>(p - start));
            continue;
        }
        ++p;
        if (*p == '%') {
            out.push_back('%');
            ++p;
            continue;
        }
        Spec spec;
        for (;; ++p) {
            if (*p == '-')
                spec.left = true;
            else if (*p == '+')
                spec.plus = true;
            else if (*p == ' ')
                spec.space = true;
            else if (*p == '0')
                spec.zero = true;
            else if (*p == '#')
                spec.alternate = true;
            else
                break;
        }
        if (*p == '*') {
            spec.width = va_arg(args, int);
            if (spec.width < 0) {
                spec.left = true;
                spec.width = -spec.width;
            }
            ++p;
        } else {
            while (*p >= '0' && *p <= '9') {
                spec.width = spec.width * 10 + (*p++ - '0');
            }
        }
        if (*p == '.') {
            ++p;
            spec.precision = 0;
            if (*p == '*') {
                spec.precision = va_arg(args, int);
                if (spec.precision < 0) {
                    spec.precision = -1;
                }
                ++p;
            } else {
                while (*p >= '0' && *p <= '9') {
                    spec.precision = spec.precision * 10 + (*p++ - '0');
                }
            }
        }
        const char* length_text = p;
        Length length = Length::None;
        switch (*p) {
        case 'h':
            length = p[1] == 'h' ? Length::hh : Length::h;
            p += p[1] == 'h' ? 2 : 1;
            break;
        case 'l':
            length = p[1] == 'l' ? Length::ll : Length::l;
            p += p[1] == 'l' ? 2 : 1;
            break;
        case 'L':
            length = Length::L;
            ++p;
            break;
        case 'j':
            length = Length::j;
            ++p;
            break;
        case 'z':
            length = Length::z;
            ++p;
            break;
        case 't':
            length = Length::t;
            ++p;
            break;
        default:
            break;
        }
        char length_copy[3] = {0, 0, 0};
        std::memcpy(length_copy, length_text, static_cast<std::size_t>(p - length_text));
        const char conversion = *p;
        if (conversion == '\0') {
            break;
        }
        ++p;
        switch (conversion) {
        case 'f':
        case 'F':
        case 'e':
        case 'E':
        case 'g':
        case 'G': {
            const double v = length == Length::L ? static_cast<double>(va_arg(args, long double))
                                                 : va_arg(args, double);
            append_real(out, v, conversion, spec);
            break;
        }
        case 'd':
        case 'i': {
            long long v;
            switch (length) {
            case Length::hh:
                v = static_cast<signed char>(va_arg(args, int));
                break;
            case Length::h:
                v = static_cast<short>(va_arg(args, int));
                break;
            case Length::l:
            case Length::z:
            case Length::t:
                v = va_arg(args, long);
                break;
            case Length::ll:
            case Length::j:
                v = va_arg(args, long long);
                break;
            default:
                v = va_arg(args, int);
                break;
            }
            const unsigned long long magnitude = v < 0 ? 0ULL - static_cast<unsigned long long>(v)
                                                       : static_cast<unsigned long long>(v);
            append_integer(out, magnitude, v < 0, true, spec);
            break;
        }
        case 'u': {
            unsigned long long v;
            switch (length) {
            case Length::hh:
                v = static_cast<unsigned char>(va_arg(args, unsigned));
                break;
            case Length::h:
                v = static_cast<unsigned short>(va_arg(args, unsigned));
                break;
            case Length::l:
            case Length::z:
            case Length::t:
                v = va_arg(args, unsigned long);
                break;
            case Length::ll:
            case Length::j:
                v = va_arg(args, unsigned long long);
                break;
            default:
                v = va_arg(args, unsigned);
                break;
            }
            append_integer(out, v, false, false, spec);
            break;
        }
        case 'x':
        case 'X':
        case 'o':
            if (length == Length::l || length == Length::z || length == Length::t)
                append_by_c_library(out, spec, length_copy, conversion,
                                    va_arg(args, unsigned long));
            else if (length == Length::ll || length == Length::j)
                append_by_c_library(out, spec, length_copy, conversion,
                                    va_arg(args, unsigned long long));
            else
                append_by_c_library(out, spec, length_copy, conversion, va_arg(args, unsigned));
            break;
        case 'c': {
            const char c = static_cast<char>(va_arg(args, int));
            append_text(out, &c, 1, spec);
            break;
        }
        case 's': {
            const char* s = va_arg(args, const char*);
            if (!s) {
                s = "(null)";
            }
            const std::size_t n = spec.precision >= 0
                                      ? strnlen(s, static_cast<std::size_t>(spec.precision))
                                      : std::strlen(s);
            append_text(out, s, n, spec);
            break;
        }
        case 'p':
            append_by_c_library(out, spec, "", 'p', va_arg(args, void*));
            break;
        case 'a':
        case 'A':
            append_by_c_library(out, spec, length == Length::L ? "" : length_copy, conversion,
                                length == Length::L ? static_cast<double>(va_arg(args, long double))
                                                    : va_arg(args, double));
            break;
        default:
            // Not a conversion the suite uses: print it as it stands.
            out.push_back('%');
            out.push_back(conversion);
            break;
        }
    }
}

std::string vformat(const char* fmt, va_list args) {
    std::string out;
    vformat_to(out, fmt, args);
    return out;
}

std::string format(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    std::string s = vformat(fmt, args);
    va_end(args);
    return s;
}

}  // namespace console
