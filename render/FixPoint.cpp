#include "render/FixPoint.h"

#include <climits>
#include <cmath>
#include <cstdint>

namespace {

uint32_t magnitude(int a) {
    return a < 0 ? 0u - static_cast<uint32_t>(a) : static_cast<uint32_t>(a);
}

// Two's complement wrap from unsigned back to int (no signed overflow).
int withSign(uint32_t value, bool negative) {
    uint32_t bits = negative ? 0u - value : value;
    return static_cast<int>(bits);
}

}  // namespace

int FixPoint::fp_max() { return INT_MAX; }

int FixPoint::fp_min() { return INT_MIN; }

// Integer division truncates toward zero, which is the arithmetic shift
// right by 16 plus one for a negative value with a fraction.
int FixPoint::fp_integer(int a) { return a / 65536; }

int FixPoint::fp_fraction(int a) { return static_cast<int>(magnitude(a) & 0xFFFFu); }

double FixPoint::fp_fraction_double(int a) {
    double fraction = fp_fraction(a) / 65536.0;
    return a < 0 ? -fraction : fraction;
}

int FixPoint::fp_floor(int a) { return static_cast<int>(static_cast<uint32_t>(a) & 0xFFFF0000u); }

int FixPoint::fp_multiply(int a, int b) {
    uint32_t ma = magnitude(a);
    uint32_t mb = magnitude(b);
    uint32_t ah = ma >> 16;
    uint32_t al = ma & 0xFFFFu;
    uint32_t bh = mb >> 16;
    uint32_t bl = mb & 0xFFFFu;
    uint32_t p = al * bh + ((ah * bh) << 16) + ah * bl + ((al * bl + 0x8000u) >> 16);
    p &= 0x7FFFFFFFu;
    return withSign(p, (a < 0) != (b < 0));
}

int FixPoint::fp_floor_div(int a, int b) {
    // Shifting a zero divisor never reaches the dividend.
    if (b == 0) return fp_max();
    // 64 bits so that a tiny divisor doubled up to a large dividend cannot
    // shift its bit out; the loop below then always reaches e = 1.
    uint64_t r = magnitude(a);
    uint64_t s = magnitude(b);
    uint64_t e = 65536;
    while (r > s) {
        s <<= 1;
        e <<= 1;
    }
    uint64_t q = 0;
    for (;;) {
        if (r >= s) {
            q |= e;
            r -= s;
        }
        if (e == 1) break;
        e >>= 1;
        s >>= 1;
    }
    return withSign(static_cast<uint32_t>(q), (a < 0) != (b < 0));
}

int FixPoint::fp_fix(double x) {
    if (std::isnan(x)) return 0;
    double m = std::fabs(x);
    if (m >= 32768.0) return x < 0 ? fp_min() : fp_max();
    double whole = std::floor(m);
    uint32_t i = static_cast<uint32_t>(whole);
    uint32_t f = static_cast<uint32_t>((m - whole) * 65536.0);
    return withSign((i << 16) | f, x < 0);
}
