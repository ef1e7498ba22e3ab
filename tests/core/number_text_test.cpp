// The number reader: values, error positions, the integer reader and its message.
#include "model/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace zentrova {
namespace {

struct RealCase {
    std::string text;
    double value;
    int errorPos;
};

std::string Repeat(char c, std::size_t n) {
    return std::string(n, c);
}

// Concatenation without `"literal" + std::string&&`, which trips a false -Wrestrict in g++ 12.
std::string Cat(std::string a, const std::string& b) {
    return a.append(b);
}

TEST(ParseRealTest, TableOfValuesAndPositions) {
    const RealCase cases[] = {
        // Plain numbers and the defaults.
        {"-0.75", -0.75, 0},
        {"0", 0.0, 0},
        {"0.4", 0.4, 0},
        {"100", 100.0, 0},
        {"4", 4.0, 0},
        {"1", 1.0, 0},
        {"+.5", 0.5, 0},
        {"-.5", -0.5, 0},
        {"5.", 5.0, 0},
        {".", 0.0, 0},
        {"+.", 0.0, 0},
        {"1e3", 1000.0, 0},
        {"1E3", 1000.0, 0},
        {"1e+3", 1000.0, 0},
        {"2.5e-3", 2.5e-3, 0},
        {".5e1", 5.0, 0},
        {"e5", 0.0, 0},
        {" 1.00000000000000E-0001", 0.1, 0},
        {"-7.50000000000000E-0001", -0.75, 0},
        {"   42", 42.0, 0},
        {" 0e4998", 0.0, 0},
        {"1e-4998", 0.0, 0},
        {"0.1", 0.1, 0},
        {"0.3", 0.3, 0},
        {"1.7976931348623157e308", std::numeric_limits<double>::max(), 0},
        {"4.9406564584124654e-324", std::numeric_limits<double>::denorm_min(), 0},
        {"123456789012345678901234567890", 123456789012345678901234567890.0, 0},
        // 2^53 + 1 and a tiny bit: correctly rounded up to 2^53 + 2, where accumulating the
        // digits in a double gives 2^53.
        {"9007199254740993.0000000000000000001", 9007199254740994.0, 0},
        {"9007199254740993", 9007199254740992.0, 0},
        // Errors: position of the first character that does not fit.
        {"", 0.0, 1},
        {" ", 0.0, 2},
        {"   ", 0.0, 4},
        {"abc", 0.0, 1},
        {"12x4", 0.0, 3},
        {"  12x", 0.0, 5},
        {"4x", 0.0, 2},
        {"-", 0.0, 2},
        {"+", 0.0, 2},
        {" -", 0.0, 3},
        {"--1", 0.0, 2},
        {"- 1", 0.0, 2},
        {"1 ", 0.0, 2},
        {"1.2.3", 0.0, 4},
        {"1,5", 0.0, 2},
        {"\t1", 0.0, 1},
        {"0x10", 0.0, 2},
        {"inf", 0.0, 1},
        {"nan", 0.0, 1},
        {"1e", 0.0, 3},
        {"1e+", 0.0, 4},
        {"1e-", 0.0, 4},
        {"e", 0.0, 2},
        {"1ex", 0.0, 3},
        {"1e5x", 0.0, 4},
        {"1e4999", 0.0, 6},
        {"1e-4999", 0.0, 7},
        {"1e05000", 0.0, 7},
        {"1e49990", 0.0, 6},
        {" 1e4999", 0.0, 7},
        // Beyond the range of a double: error at the first character of the number.
        {"1e400", 0.0, 1},
        {"-1e400", 0.0, 2},
        {"  +1.8e308", 0.0, 4},
        {".1e310", 0.0, 1},
        // Bytes above 127 are characters that do not fit.
        {"1\xB5", 0.0, 2},
        {"\xA0"
         "1",
         0.0, 1},
        {"12\xE9"
         "4",
         0.0, 3},
    };
    for (const RealCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        const RealParse r = ParseReal(c.text);
        EXPECT_EQ(r.errorPos, c.errorPos);
        EXPECT_EQ(r.ok(), c.errorPos == 0);
        EXPECT_EQ(r.value, c.value);
    }
}

TEST(ParseRealTest, ExponentJustBelowTheLimitIsSyntacticallyFine) {
    // " 1e4998" passes the syntax check but is beyond the range of a double: our choice is an
    // error at the first digit of the number.
    EXPECT_EQ(ParseReal(" 1e4998").errorPos, 2);
    // With enough leading zeros in the fraction it is an ordinary number.
    const std::string text = Cat("0.", Repeat('0', 4997) + "1e4998");
    const RealParse r = ParseReal(text);
    EXPECT_TRUE(r.ok());
    EXPECT_EQ(r.value, 1.0);
    EXPECT_TRUE(ParseReal("1e-4998").ok());
}

TEST(ParseRealTest, SignedZeroAndUnderflow) {
    EXPECT_TRUE(std::signbit(ParseReal("-0").value));
    EXPECT_TRUE(std::signbit(ParseReal("-.").value));
    EXPECT_FALSE(std::signbit(ParseReal(".").value));
    const RealParse tiny = ParseReal("1e-400");
    EXPECT_TRUE(tiny.ok());
    EXPECT_EQ(tiny.value, 0.0);
    const RealParse negTiny = ParseReal("-1e-400");
    EXPECT_TRUE(negTiny.ok());
    EXPECT_EQ(negTiny.value, 0.0);
    EXPECT_TRUE(std::signbit(negTiny.value));
    const RealParse sub = ParseReal("1e-310");
    EXPECT_TRUE(sub.ok());
    EXPECT_EQ(sub.value, 1e-310);
    EXPECT_GT(sub.value, 0.0);
    // Just above half of the smallest subnormal rounds up to it; just below rounds to zero.
    EXPECT_EQ(ParseReal("2.4703282292062328e-324").value,
              std::numeric_limits<double>::denorm_min());
    const RealParse half = ParseReal("2.4703282292062327e-324");
    EXPECT_TRUE(half.ok());
    EXPECT_EQ(half.value, 0.0);
}

TEST(ParseRealTest, LongTexts) {
    // 255 characters: 254 spaces and a digit.
    EXPECT_EQ(ParseReal(Repeat(' ', 254) + "7").value, 7.0);
    EXPECT_EQ(ParseReal(Repeat(' ', 255)).errorPos, 256);
    // 255 characters: a digit and 254 zeros.
    const RealParse big = ParseReal(Cat("1", Repeat('0', 254)));
    EXPECT_TRUE(big.ok());
    EXPECT_EQ(big.value, 1e254);
    // 255 characters: "0." and 252 zeros and a 1 = 1e-253.
    const RealParse small = ParseReal(Cat("0.", Repeat('0', 252) + "1"));
    EXPECT_TRUE(small.ok());
    EXPECT_EQ(small.value, 1e-253);
    // 255 characters, the last one bad.
    EXPECT_EQ(ParseReal(Repeat('1', 254) + "x").errorPos, 255);
    EXPECT_EQ(ParseReal(Repeat('1', 254) + "\xFF").errorPos, 255);
    // 300 significant digits of 0.1 repeating: correctly rounded to the double nearest 1/9.
    const RealParse ninth = ParseReal(Cat("0.", Repeat('1', 300)));
    EXPECT_TRUE(ninth.ok());
    EXPECT_EQ(ninth.value, 1.0 / 9.0);
    // 400 digits: beyond the range of a double.
    EXPECT_EQ(ParseReal(Repeat('9', 400)).errorPos, 1);
    EXPECT_EQ(ParseReal(Cat(" -", Repeat('9', 400))).errorPos, 3);
    // Many digits pulled back by the exponent.
    const RealParse pulled = ParseReal(Cat("1", Repeat('0', 400) + "e-400"));
    EXPECT_TRUE(pulled.ok());
    EXPECT_EQ(pulled.value, 1.0);
    // Halfway between two doubles, decided by a digit far out.
    const std::string halfway = "1.00000000000000011102230246251565404236316680908203125";
    EXPECT_EQ(ParseReal(halfway).value, 1.0); // ties to even
    EXPECT_EQ(ParseReal(halfway + Repeat('0', 300) + "1").value,
              std::nextafter(1.0, 2.0)); // just above the tie
}

struct IntCase {
    std::string text;
    std::optional<int> value;
};

TEST(ParseIntegerTest, Table) {
    const IntCase cases[] = {
        {"100", 100},
        {"  100", 100},
        {"+20", 20},
        {"-5", -5},
        {"0016000", 16000},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"-2147483649", std::nullopt},
        {"99999999999999999999", std::nullopt},
        {"100.5", std::nullopt},
        {"1e3", std::nullopt},
        {"50.0", std::nullopt},
        {"20.5", std::nullopt},
        {"100.", std::nullopt},
        {"", std::nullopt},
        {"  ", std::nullopt},
        {"-", std::nullopt},
        {"+", std::nullopt},
        {"100 ", std::nullopt},
        {"1 0", std::nullopt},
        {"abc", std::nullopt},
        {"$10", std::nullopt},
        {"1\xB5", std::nullopt},
    };
    for (const IntCase& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(ParseInteger(c.text), c.value);
    }
}

TEST(ParseIntegerTest, Message) {
    EXPECT_EQ(NotValidIntegerMessage("100.5"), "'100.5' is not a valid integer value");
    EXPECT_EQ(NotValidIntegerMessage(""), "'' is not a valid integer value");
}

} // namespace
} // namespace zentrova
