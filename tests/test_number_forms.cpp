// The number forms of every text output agree character for character with the C library's
// printf forms they are defined by ("%*.*f", "%*ld", "%.14E"), rounding included, over
// random values of every magnitude, halfway cases and every float of whole ranges.
#include "base/text_format.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <random>
#include <string>

using namespace lambro;

namespace {

// The printf forms, as the program wrote them before its own fast forms.
std::string PrintfFixed(double x, int width, int decimals) {
    // Checks the program's own number-to-text forms against snprintf, character for character. The
    // reference helpers build what printf gives for a fixed field, an integer field, and a
    // scientific form with its own sign column and a four-digit exponent. Comparison runs every
    // entry point of a form (returning a string, appending to one, and writing into a
    // NumberFormRoom buffer) and counts the mismatches. The inputs are random bit patterns,
    // magnitudes from 1e-12 to 1e12, exact and decimal halfway cases, whole float ranges,
    // out-of-range widths and precisions, and every 16-bit integer together with values beyond
    // that range.
    if (decimals < 0) decimals = 0;
    // Negative width and precision are both clamped to 0 before snprintf sees them.
    if (width < 0) width = 0;
    // In this 400-byte buffer, snprintf cuts its output to 399 characters, and the wide-field test
    // expects the fast forms to cut at the same length.
    char buffer[400];
    std::snprintf(buffer, sizeof buffer, "%*.*f", width, decimals, x);
    return buffer;
}

std::string PrintfIntField(long n, int width) {
    char buffer[64];
    // The 64-byte buffer holds at most 63 characters, which the integer test probes with widths 62
    // to 64.
    std::snprintf(buffer, sizeof buffer, "%*ld", width < 0 ? 0 : width, n);
    return buffer;
}

std::string PrintfScientific(double x) {
    char buffer[64];
    // The magnitude is formatted on its own so that the sign can go in a separate column: "-" for
    // negatives and a space otherwise.
    std::snprintf(buffer, sizeof buffer, "%.14E", x < 0 ? -x : x);
    std::string text = buffer;
    std::size_t e = text.find('E');
    // When there is no exponent, as in printf's infinity and NaN forms, which contain no "E", the
    // text is returned just as printf gave it.
    if (e == std::string::npos || e + 2 >= text.size()) return text;
    int exponent = std::atoi(text.c_str() + e + 2);
    char tail[16];
    // The exponent is rewritten as its sign and four digits. For 1.5, printf gives
    // "1.50000000000000E+00" and this helper gives " 1.50000000000000E+0000".
    std::snprintf(tail, sizeof tail, "E%c%04d", text[e + 1], exponent);
    return (x < 0 ? "-" : " ") + text.substr(0, e) + tail;
}

// Compares every form of x; counts the differences and reports the first few.
struct Comparison {
    int failures = 0;

    void Fixed(double x, int width, int decimals) {
        std::string expected = PrintfFixed(x, width, decimals);
        std::string text = FixedText(x, width, decimals);
        std::string appended = "|";
        AppendFixedText(appended, x, width, decimals);
        // PutFixedText writes into the buffer and returns how many characters it wrote, and that
        // count sizes the string.
        char buffer[NumberFormRoom];
        std::string put(buffer, PutFixedText(buffer, x, width, decimals));
        // The "|" prefix checks that appending keeps what the string already held.
        if (text == expected && appended == "|" + expected && put == expected) return;
        // Every mismatch is counted, but only the first 10 are reported.
        if (++failures <= 10)
            ADD_FAILURE() << std::hexfloat << x << " width " << width << " decimals " << decimals
                          << ": \"" << text << "\" / \"" << appended.substr(1) << "\", printf \""
                          << expected << "\"";
    }

    void Scientific(double x) {
        std::string expected = PrintfScientific(x);
        std::string text = ScientificText(x);
        if (text == expected) return;
        if (++failures <= 10)
            ADD_FAILURE() << std::hexfloat << x << ": \"" << text << "\", printf \"" << expected
                          << "\"";
    }
};

} // namespace

TEST(NumberForms, RandomDoublesOfEveryMagnitude) {
    // The fixed seed makes the random cases the same on every run.
    std::mt19937_64 random(20260213);
    std::uniform_int_distribution<int> decimals(0, 9), width(0, 16);
    Comparison c;
    for (int i = 0; i < 80000; ++i) {
        double x = std::bit_cast<double>(random()); // every pattern: tiny, huge, inf, NaN
        c.Fixed(x, width(random), decimals(random));
        c.Scientific(x);
    }
    std::uniform_real_distribution<double> exponent(-12.0, 12.0);
    for (int i = 0; i < 80000; ++i) {
        // Powers of ten from 1e-12 to 1e12, with either sign.
        double x = std::pow(10.0, exponent(random)) * (random() % 2 ? 1 : -1);
        c.Fixed(x, width(random), decimals(random));
        c.Scientific(x);
    }
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberForms, RandomFloatsAsTheReportsPassThem) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> decimals(0, 6), width(0, 14);
    Comparison c;
    for (int i = 0; i < 200000; ++i) {
        // Random float bit patterns, widened exactly to double on the way into Fixed.
        float x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
        c.Fixed(x, width(random), decimals(random));
    }
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberForms, HalfwayCasesRoundAsPrintf) {
    Comparison c;
    // Exact binary halves round to even; their neighbours round to the nearer side.
    for (int j = 1; j <= 12; ++j)
        for (int m = -300; m <= 300; ++m) {
            // m / 2^j has at most j binary places, so with up to j decimals some cases land
            // exactly on a halfway point. Under round-to-even, 0.5 with 0 decimals gives "0" and
            // 1.5 gives "2".
            double x = std::ldexp(static_cast<double>(m), -j);
            for (int d = 0; d <= j; ++d) {
                c.Fixed(x, 8, d);
                c.Fixed(std::nextafter(x, 1e9), 8, d);
                c.Fixed(std::nextafter(x, -1e9), 8, d);
            }
        }
    // Decimal halves (not exact in binary) and their float neighbours, as |F|, d and theta.
    std::mt19937 random(99);
    for (int d = 0; d <= 5; ++d)
        for (int i = 0; i < 20000; ++i) {
            // n + 0.5 scaled down by 10^d lies on a decimal halfway point that a double cannot
            // hold exactly, so its rounding follows the stored binary value.
            double x = (static_cast<double>(random() % 2000000) + 0.5) / std::pow(10.0, d);
            float f = static_cast<float>(x);
            c.Fixed(x, 9, d);
            c.Fixed(f, 9, d);
            c.Fixed(std::nextafter(f, 1e9f), 9, d);
            c.Fixed(std::nextafter(f, -1e9f), 9, d);
        }
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberForms, EveryFloatOfWholeRanges) {
    Comparison c;
    // Every float in [0.75, 0.8125) with 4 decimals and in [100, 104) with 2, and every 64th
    // float of [1024, 2048) with none: the spacings, |F| and intensities of the reports.
    auto every = [&](float from, float to, int step, int d) {
        // For positive floats the bit patterns are in the same order as the values, so stepping
        // the integer walks through consecutive floats. This gives 2^20 floats in [0.75, 0.8125),
        // 2^19 in [100, 104), and 2^17 for every 64th float of [1024, 2048).
        for (std::uint32_t b = std::bit_cast<std::uint32_t>(from);
             b < std::bit_cast<std::uint32_t>(to); b += step)
            c.Fixed(std::bit_cast<float>(b), 9, d);
    };
    every(0.75f, 0.8125f, 1, 4);
    every(100.0f, 104.0f, 1, 2);
    every(1024.0f, 2048.0f, 64, 0);
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberForms, WideFieldsAndLongFormsAreCutAsBefore) {
    Comparison c;
    const double values[] = {0.0,
                             -0.0,
                             1.5,
                             -2.25,
                             1e300,
                             -1.7976931348623157e308,
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::numeric_limits<double>::quiet_NaN(),
                             -std::numeric_limits<double>::quiet_NaN()};
    for (double x : values)
        for (int width : {-3, 0, 1, 7, 60, 398, 399, 400, 1000})
            for (int decimals : {-1, 0, 1, 4, 17, 100, 390, 2000}) c.Fixed(x, width, decimals);
    EXPECT_EQ(c.failures, 0);
}

TEST(NumberForms, IntegerFieldsAndTexts) {
    std::mt19937_64 random(3);
    int failures = 0;
    auto check = [&](long n, int width) {
        std::string appended = "|";
        AppendIntFieldText(appended, n, width);
        std::string expected = PrintfIntField(n, width);
        char buffer[NumberFormRoom];
        std::string put(buffer, PutIntFieldText(buffer, n, width));
        if (IntFieldText(n, width) == expected && appended == "|" + expected && put == expected)
            return;
        if (++failures <= 10) ADD_FAILURE() << n << " width " << width;
    };
    for (long n : {0L, 1L, -1L, 9L, 10L, -10L, 32767L, -32768L, std::numeric_limits<long>::max(),
                   std::numeric_limits<long>::min()})
        for (int width : {-5, 0, 1, 2, 3, 5, 6, 13, 20, 62, 63, 64, 200}) check(n, width);
    for (int i = 0; i < 200000; ++i) {
        // Shifting a random 64-bit value right by 0 to 63 bits spreads the values over every
        // magnitude of long.
        long n = static_cast<long>(random()) >> (random() % 64);
        check(n, static_cast<int>(random() % 14));
    }
    EXPECT_EQ(failures, 0);
    // The program's 16-bit integers, every one and beyond.
    for (int n = -70000; n <= 70000; ++n) {
        std::string appended;
        AppendIntText(appended, n);
        // IntToText takes an int, but the expected text wraps it to 16 bits: 40000 gives -25536
        // and 70000 gives 4464.
        std::string expected = std::to_string(static_cast<int>(
            static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<unsigned>(n)))));
        // ASSERT ends the test at the first mismatch rather than reporting up to 140001 of them.
        ASSERT_EQ(IntToText(n), expected) << n;
        ASSERT_EQ(appended, expected) << n;
        char buffer[NumberFormRoom];
        ASSERT_EQ(std::string(buffer, PutIntText(buffer, n)), expected) << n;
    }
}
