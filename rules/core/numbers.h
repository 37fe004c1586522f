// Whole-number types of the game and checked arithmetic on them.
//
// The game's rules compute with Byte, Integer and Long and never wrap: a
// result out of range raises the run-time overflow error (number 6), which
// the event dispatcher reports and survives.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

namespace ostrel {

using Byte = std::uint8_t;
using Integer = std::int16_t;
using Long = std::int32_t;

// Run-time error numbers the game raises.
enum ErrorNumber : int {
    kErrOverflow = 6,
    kErrDivisionByZero = 11,
    kErrSubscript = 9,
};

// A run-time error of the game's rules; carries the error number shown to the
// player in the "unexpected error" box.
class GameError : public std::runtime_error {
public:
    explicit GameError(int number)
        : std::runtime_error("game error " + std::to_string(number)), number_(number) {}
    int number() const { return number_; }

private:
    int number_;
};

[[noreturn]] inline void RaiseOverflow() { throw GameError(kErrOverflow); }

// Narrow a wide integer to T, raising overflow when it does not fit.
template <typename T>
T Narrow(long long v) {
    if (v < static_cast<long long>(std::numeric_limits<T>::min()) ||
        v > static_cast<long long>(std::numeric_limits<T>::max()))
        RaiseOverflow();
    return static_cast<T>(v);
}

// Checked Long arithmetic.
inline Long Add(Long a, Long b) {
    Long r;
    if (__builtin_add_overflow(a, b, &r)) RaiseOverflow();
    return r;
}
inline Long Sub(Long a, Long b) {
    Long r;
    if (__builtin_sub_overflow(a, b, &r)) RaiseOverflow();
    return r;
}
inline Long Mul(Long a, Long b) {
    Long r;
    if (__builtin_mul_overflow(a, b, &r)) RaiseOverflow();
    return r;
}
// Whole-number division, truncating toward zero (7 / -2 = -3).
inline Long IDiv(Long a, Long b) {
    if (b == 0) throw GameError(kErrDivisionByZero);
    if (a == std::numeric_limits<Long>::min() && b == -1) RaiseOverflow();
    return a / b;
}

// Real to Long, rounding half to even; out of range (or NaN) is overflow.
inline Long CLng(double x) {
    if (!(x > -2147483648.5 && x < 2147483647.5)) {
        // Exact halves at the very edges round to even and may still fit.
        if (x == -2147483648.5) return std::numeric_limits<Long>::min();
        RaiseOverflow();
    }
    return static_cast<Long>(std::nearbyint(x));  // default mode: to nearest, ties to even
}

// Amounts that grow with play and may pass the Long range (the endless
// boss's numbers, a blow of such a fighter, HP and MP in a long fight,
// prices that follow a statistic) stop at its ends instead of raising
// overflow. Computed wide by the caller, then held to the range.
inline Long ClampLong(long long v) {
    if (v > std::numeric_limits<Long>::max()) return std::numeric_limits<Long>::max();
    if (v < std::numeric_limits<Long>::min()) return std::numeric_limits<Long>::min();
    return static_cast<Long>(v);
}

// Real to Long like CLng (half to even), stopping at the ends of the range;
// a real without a value (NaN) is still the overflow error.
inline Long CLngClamped(double x) {
    if (std::isnan(x)) RaiseOverflow();
    if (x >= 2147483647.5) return std::numeric_limits<Long>::max();
    if (x <= -2147483648.5) return std::numeric_limits<Long>::min();
    return CLng(x);
}

// A price or a cost that follows a number of a record (a statistic, the
// maximum HP): past the top of the Long range it stops there, where nobody
// can pay it; below the range it is the overflow error, for a price below
// every amount of money would pay the player.
inline Long ClampLongTop(long long v) {
    if (v > std::numeric_limits<Long>::max()) return std::numeric_limits<Long>::max();
    return Narrow<Long>(v);
}

// Real to Long like CLng (half to even), stopping at the top of the range
// like ClampLongTop; below it, or without a value (NaN), the overflow error.
inline Long CLngClampedTop(double x) {
    if (x >= 2147483647.5) return std::numeric_limits<Long>::max();
    return CLng(x);
}

// Real to Integer (16 bit), half to even.
inline Integer CInt(double x) {
    if (!(x > -32768.5 && x < 32767.5)) {
        if (x == -32768.5) return std::numeric_limits<Integer>::min();
        RaiseOverflow();
    }
    return static_cast<Integer>(std::nearbyint(x));
}

// Real to Byte, half to even.
inline Byte CByte(double x) {
    if (!(x > -0.5 && x < 255.5)) {
        if (x == -0.5) return 0;  // rounds to even 0
        RaiseOverflow();
    }
    return static_cast<Byte>(std::nearbyint(x));
}

// Int(x): the largest whole number not above x, kept as a real so it can
// go on into real arithmetic (Int(-2.5) = -3).
inline double Int(double x) { return std::floor(x); }

// Floor of a real converted to Long; overflow when out of range.
inline Long IntL(double x) { return CLng(std::floor(x)); }

// The smallest whole number not below x: -Int(-x).
inline double Ceiling(double x) { return -Int(-x); }

}  // namespace ostrel
