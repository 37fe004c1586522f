/*
 * Checks the rounding, flooring, ceiling and range-checked helpers of core/numbers.h against small
 * tables of inputs and expected results. ErrorOf turns a thrown GameError into its number, so each
 * out-of-range call can be compared with kErrOverflow or kErrDivisionByZero in one expectation.
 */
#include <gtest/gtest.h>

#include <limits>

#include "core/numbers.h"

namespace ostrel {
namespace {

// Runs f and returns the number of the GameError it throws, or 0 when it returns normally; an
// exception of any other type is not caught here and fails the test.
int ErrorOf(auto&& f) {
    try {
        f();
    } catch (const GameError& e) {
        return e.number();
    }
    return 0;
}

TEST(Numbers, CLngRoundsHalfToEven) {
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, and the same holds for
    // negatives. 0.49999 is below the half and gives 0. The last two rows check that both ends of
    // the Long range convert exactly.
    struct Case { double in; Long out; } cases[] = {
        {2.5, 2}, {3.5, 4}, {66.67, 67}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2},
        {0.49999, 0}, {2147483647.0, 2147483647}, {-2147483648.0, std::numeric_limits<Long>::min()},
    };
    for (const auto& c : cases) EXPECT_EQ(CLng(c.in), c.out) << c.in;
}

// Int and IntL floor rather than truncate, so a negative fraction moves away from zero: -2.1 gives
// -3 and -0.5 gives -1.
TEST(Numbers, IntIsTheFloor) {
    EXPECT_EQ(Int(2.9), 2.0);
    EXPECT_EQ(Int(-2.1), -3.0);
    EXPECT_EQ(IntL(-0.5), -1);
}

TEST(Numbers, OutOfRangeRaisesOverflowNeverWraps) {
    const Long max = std::numeric_limits<Long>::max();
    const Long min = std::numeric_limits<Long>::min();
    EXPECT_EQ(ErrorOf([&] { Add(max, 1); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([&] { Sub(min, 1); }), kErrOverflow);
    // 65536 * 32768 is 2147483648, one above the largest Long (2147483647, as the CLng table
    // shows).
    EXPECT_EQ(ErrorOf([&] { Mul(65536, 32768); }), kErrOverflow);
    // 2147483647 is odd, so the half rounds up to the even 2147483648, which is past the top of
    // the range.
    EXPECT_EQ(ErrorOf([&] { CLng(2147483647.5); }), kErrOverflow);
    // NaN has no whole value, so it counts as an overflow instead of converting to some number.
    EXPECT_EQ(ErrorOf([&] { CLng(std::numeric_limits<double>::quiet_NaN()); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([&] { CInt(32768.0); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([&] { CByte(-1.0); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([&] { Narrow<Byte>(256); }), kErrOverflow);
    EXPECT_EQ(ErrorOf([&] { IDiv(1, 0); }), kErrDivisionByZero);
    // min / -1 would be 2147483648, one past the top, so it must raise rather than wrap back to
    // min.
    EXPECT_EQ(ErrorOf([&] { IDiv(min, -1); }), kErrOverflow);
    // In range: no error, exact result.
    EXPECT_EQ(Add(max - 1, 1), max);
    // 255.4 rounds to 255, the top of the Byte range, so it converts. -1.0 and 256 do not.
    EXPECT_EQ(CByte(255.4), 255);
    EXPECT_EQ(CInt(-32768.4), -32768);
}

// ClampLong takes a long long and CLngClamped takes a double, and both pin out-of-range values to
// the nearer end of Long instead of raising. Only NaN still raises, because it has no nearer end.
TEST(Numbers, ClampedConversionsStopAtTheEndsOfTheRange) {
    const Long max = std::numeric_limits<Long>::max();
    const Long min = std::numeric_limits<Long>::min();
    struct Case { long long in; Long out; } wide[] = {
        {0, 0}, {-7, -7}, {max, max}, {min, min}, {1LL + max, max}, {-1LL + min, min},
        {4LL * max, max}, {4LL * min, min},
    };
    for (const auto& c : wide) EXPECT_EQ(ClampLong(c.in), c.out) << c.in;
    struct Real { double in; Long out; } reals[] = {
        {2.5, 2}, {-3.5, -4}, {2147483647.4, max}, {2147483647.5, max}, {1e300, max},
        {-2147483648.5, min}, {-1e300, min}, {std::numeric_limits<double>::infinity(), max},
    };
    for (const auto& c : reals) EXPECT_EQ(CLngClamped(c.in), c.out) << c.in;
    EXPECT_EQ(ErrorOf([] { CLngClamped(std::numeric_limits<double>::quiet_NaN()); }), kErrOverflow);
}

// -2.5 goes up to -2, so the ceiling moves toward positive infinity for negatives too.
TEST(Ceiling, SmallestWholeNotBelow) {
    EXPECT_EQ(Ceiling(2.1), 3.0);
    EXPECT_EQ(Ceiling(2.0), 2.0);
    EXPECT_EQ(Ceiling(-2.5), -2.0);
}

}  // namespace
}  // namespace ostrel
