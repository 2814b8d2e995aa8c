#pragma once

// 16.16 fixed-point helpers: an int holding value x 65536. The arithmetic is
// done in unsigned form so no input can overflow a signed int.
class FixPoint {
public:
    FixPoint() {}
    ~FixPoint() {}

    static int fp_max();
    static int fp_min();
    // Integer part, truncated toward zero.
    static int fp_integer(int a);
    // Fraction of the magnitude: a & 0xFFFF for a >= 0, (-a) & 0xFFFF below.
    static int fp_fraction(int a);
    // fp_fraction(a) / 65536, negative when a is.
    static double fp_fraction_double(int a);
    // a & 0xFFFF0000: rounds toward minus infinity.
    static int fp_floor(int a);
    // Rounded product of the magnitudes, bit 31 cleared, with the sign of a x b.
    static int fp_multiply(int a, int b);
    // Quotient by shift and subtract. Exact for whole-number divisors; usable
    // while |a| <= 16384 |b|. Division by 0 gives fp_max().
    static int fp_floor_div(int a, int b);
    // x as 16.16, truncating the fraction of |x| toward zero. Values beyond
    // the range (|x| >= 32768) give fp_max() or fp_min(); NaN gives 0.
    static int fp_fix(double x);
};
