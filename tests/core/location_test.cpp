// Location texts (.kfr): the exact zoom arithmetic, reading and writing, hostile texts, the
// views they stand for, and views pasted in the forms people post.

#include "engine/x87_kernel.h"
#include "files/decimal_text.h"
#include "files/location_fields.h"
#include "files/location_keys.h"
#include "files/location_text.h"
#include "files/pasted_view.h"
#include "model/number_text.h"
#include "model/view_geometry.h"
#include "render/start_checks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace zentrova;
namespace fs = std::filesystem;

// Returns the refusal message a parse result holds, or "(accepted)" when it holds a Location, so
// an EXPECT_EQ against an expected message prints the acceptance itself as the mismatch.
std::string Error(const std::variant<Location, std::string>& result) {
    const auto* message = std::get_if<std::string>(&result);
    return message ? *message : "(accepted)";
}

// Records a failure that carries the refusal message and then returns a default Location, so a
// refused text fails the test without ending it and the caller can go on comparing fields.
Location Accepted(const std::variant<Location, std::string>& result) {
    EXPECT_TRUE(std::holds_alternative<Location>(result)) << Error(result);
    const auto* location = std::get_if<Location>(&result);
    return location ? *location : Location{};
}

// Builds a Location from just the three texts every location needs; every other member keeps the
// value Location's default construction gives.
Location View(std::string re, std::string im, std::string zoom) {
    Location l;
    l.re = std::move(re);
    l.im = std::move(im);
    l.zoom = std::move(zoom);
    return l;
}

// Parameters window texts used as the base that locations are merged into; tests compare a result
// against a fresh copy to see which fields a conversion changed. Magnitude 0.4 is the text that
// zoom 1.6 stands for in the table below.
StartFields DefaultFields() {
    StartFields f;
    f.optimization = "Normal";
    f.iterations = "100";
    f.colors = "Standard";
    f.realPart = "-0.75";
    f.imagPart = "0";
    f.magnitude = "0.4";
    f.width = "256";
    f.height = "256";
    f.bailout = "4";
    f.priority = "Hight";
    f.aspect = "1";
    return f;
}

// Zoom texts and the magnification texts they stand for, both ways, exactly.
TEST(DecimalTextTest, ZoomAndMagnitudoConvertExactlyAtAnyExponent) {
    // Each magnitudo is its zoom divided by four, in the shortest text: 1.6 / 4 = 0.4, 4E+1000000
    // / 4 = 1E+1000000, 1E-999999 / 4 = 2.5E-1000000. Exponents far beyond a double and 40-digit
    // significands must come out exact, so the conversion works on the decimal text itself.
    const struct {
        const char* zoom;
        const char* magnitudo;
    } cases[] = {
        {"1", "0.25"},
        {"1.6", "0.4"},
        {"3", "0.75"},
        {"0.0001", "0.000025"},
        {"0.00001", "2.5E-6"},
        {"1E+5000", "2.5E+4999"},
        {"4E+1000000", "1E+1000000"},
        {"1E-999999", "2.5E-1000000"},
        {"1E+16", "2500000000000000"},
        {"7.123456789012345678901234567890123E+401", "1.78086419725308641972530864197253075E+401"},
        {"1.0000000000000000000000000000000000000001",
         "0.250000000000000000000000000000000000000025"},
    };
    // Both directions are checked, so ZoomFromMagnitudo must multiply by four and give back
    // exactly the zoom text it started from.
    for (const auto& c : cases) {
        EXPECT_EQ(MagnitudoFromZoom(c.zoom), c.magnitudo) << c.zoom;
        EXPECT_EQ(ZoomFromMagnitudo(c.magnitudo), c.zoom) << c.magnitudo;
    }
    // Other spellings of the same value give the same shortest text.
    EXPECT_EQ(MagnitudoFromZoom("  +00016.000e-1"), "0.4");
    // Padding, a four-digit exponent and trailing zeros are dropped: 4.00000000000000E-0001 is
    // 0.4, and four times that prints as 1.6.
    EXPECT_EQ(ZoomFromMagnitudo(" 4.00000000000000E-0001"), "1.6");
    // The sign is carried through (-0.5 * 4 = -2), and negative zero comes out as plain "0".
    EXPECT_EQ(ZoomFromMagnitudo("-0.5"), "-2");
    EXPECT_EQ(ZoomFromMagnitudo("-0"), "0");
}

// Where a double holds both, the magnification text reads as exactly a quarter of the zoom.
TEST(DecimalTextTest, QuarterAgreesWithTheNumberReaderOnRandomTexts) {
    // A fixed seed makes every failure repeat. Exponents stay between -300 and 299, where a double
    // holds both the zoom and its quarter.
    std::mt19937_64 random(17);
    for (int k = 0; k < 3000; ++k) {
        std::ostringstream zoom;
        // The fraction is printed without leading zeros, so its length varies from 1 to 17 digits
        // and the texts differ in length as well as value.
        zoom << (random() % 9 + 1) << '.' << random() % 100000000000000000ULL << 'E'
             << static_cast<int>(random() % 600) - 300;
        // ParseReal is the number reader that turns a text into a double; it serves here as the
        // reference.
        const RealParse z = ParseReal(zoom.str());
        ASSERT_TRUE(z.ok());
        const auto magnitudo = MagnitudoFromZoom(zoom.str());
        ASSERT_TRUE(magnitudo.has_value());
        const RealParse m = ParseReal(*magnitudo);
        ASSERT_TRUE(m.ok()) << *magnitudo;
        // Dividing by four is exact in binary while the result stays normal, and 1E-300 / 4 still
        // is, so the magnitudo text must read back as exactly the same double as z / 4.
        EXPECT_EQ(m.value, z.value / 4) << zoom.str() << " -> " << *magnitudo;
        const auto back = ZoomFromMagnitudo(*magnitudo);
        ASSERT_TRUE(back.has_value());
        // The way back must land on the same double as the original zoom text, not merely a nearby
        // one.
        EXPECT_EQ(ParseReal(*back).value, z.value) << zoom.str() << " -> " << *back;
    }
}

// ParseDecimal must accept and refuse the same texts as ParseReal, differing only in allowing
// exponents far past a double's range.
TEST(DecimalTextTest, ReadsTheNumberReadersGrammarWithAWideExponent) {
    // Bad texts fail at the position the number reader names.
    for (const char* bad : {"", "   ", "abc", "12x4", "  12x", "-", "1 ", "1e", "1e+", "e", "1..2",
                            "0x10", "1e5.0", "\xff"}) {
        // Every one of these texts must be refused, and errorPos must match ParseReal's position
        // for the same text.
        const DecimalParse parsed = ParseDecimal(bad);
        EXPECT_FALSE(parsed.number.has_value()) << bad;
        EXPECT_EQ(parsed.errorPos, ParseReal(bad).errorPos) << bad;
    }
    // Exponents far beyond the bound are refused as such, without overflow.
    for (const char* huge :
         {"1E+999999999", "1e-99999999999999999999999999", "1E+10000001", "0.000001E+10000007"}) {
        // Refused with exponentTooLarge set rather than as a syntax error; the second text has
        // more exponent digits than a 64-bit integer holds, so reading it must not overflow.
        const DecimalParse parsed = ParseDecimal(huge);
        EXPECT_FALSE(parsed.number.has_value()) << huge;
        EXPECT_TRUE(parsed.exponentTooLarge) << huge;
    }
    // Digits may move the exponent back inside the bound; zero has no exponent at all.
    EXPECT_TRUE(ParseDecimal("0.001E+10000002").number.has_value());
    // Zero stays zero whatever exponent is written, so it is never refused as too large.
    EXPECT_TRUE(ParseDecimal("0E+99999999999").number.has_value());
}

// A location text as other programs and we write it, CRLF, byte order mark and all.
TEST(LocationTextTest, ReadsKeysValuesAndIgnoresWhatIsNotOurs) {
    // The text opens with a UTF-8 byte order mark, mixes key case and spacing, uses CRLF line ends
    // and has no line end after the last line.
    const std::string text = "\xEF\xBB\xBF"
                             "Re: -1.7499999999999999999999999999\r\n"
                             "  im :\t0.00000000000000000000123 \r\n"
                             "ZOOM: 5.2E401\r\n"
                             "Iterations: 20000000\r\n"
                             "Colors: 195,192,201,41,73,107\r\n" // another program's palette
                             "SmoothMethod: 1\r\n"
                             "a line without a colon\r\n"
                             "\r\n"
                             "Width: 640\r\n"
                             "Bailout:\r\n"
                             "Optimization: Turbo\r\n"
                             "Gradient: 0=000000;1=ffffff\r\n"
                             "JuliaRe: -0.8";
    // Keys are matched without regard to case and values are trimmed of spaces and tabs; the line
    // without a colon and the SmoothMethod line are passed over rather than refused.
    const Location location = Accepted(ParseLocationText(text));
    EXPECT_EQ(location.re, "-1.7499999999999999999999999999");
    EXPECT_EQ(location.im, "0.00000000000000000000123");
    EXPECT_EQ(location.zoom, "5.2E401");
    EXPECT_EQ(location.iterations, "20000000");
    // A list of numbers is not a scheme name, so Colors is left empty rather than refusing the
    // whole text.
    EXPECT_EQ(location.colors, "");
    EXPECT_EQ(location.width, "640");
    // An empty Bailout is accepted as empty, while the next test shows that an empty Im is
    // refused.
    EXPECT_EQ(location.bailout, "");
    EXPECT_EQ(location.optimization, "Turbo");
    EXPECT_EQ(location.gradient, "0=000000;1=ffffff");
    EXPECT_EQ(location.juliaRe, "-0.8");
}

TEST(LocationTextTest, RefusesBadAndHostileTextsNamingKeyAndLine) {
    const std::string good = "Re: -0.75\nIm: 0.1\nZoom: 1.6\n";
    const struct {
        std::string text;
        std::string message;
    } cases[] = {
        {"Im: 0\nZoom: 1\n", "The location text has no Re."},
        {"Re: 0\nZoom: 1\n", "The location text has no Im."},
        {"Re: 0\nIm: 0\n", "The location text has no Zoom."},
        {"", "The location text has no Re."},
        {"Re: -0.7x5\nIm: 0\nZoom: 1\n",
         "Line 1: the Re value is not a valid number (character 5)."},
        {"Re: 0\nIm:\nZoom: 1\n", "Line 2: the Im value is empty."},
        {"Re: 0\nIm: 1e400\nZoom: 1\n",
         "Line 2: the Im value is not a valid number (character 1)."},
        {"Re: 0\r\nIm: 0\r\n\r\nZoom: 0\r\n", "Line 4: the Zoom value is not a positive number."},
        {good + "Zoom: -1.6\n", "Line 4: the Zoom value is not a positive number."},
        {"Re: 0\nIm: 0\nZoom: 1E+999999999\n",
         "Line 3: the Zoom value lies outside 1E-1000000 to 1E+1000000."},
        {"Re: 0\nIm: 0\nZoom: 1E-1000001\n",
         "Line 3: the Zoom value lies outside 1E-1000000 to 1E+1000000."},
        {"Re: 0\nIm: 0\nZoom: 2^100\n",
         "Line 3: the Zoom value is not a valid number (character 2)."},
        {good + "Iterations: 1e6\n", "Line 4: the Iterations value is not a whole number."},
        {good + "Width: 1234567890123456789\n", "Line 4: the Width value is not a whole number."},
        {good + "Bailout: four\n",
         "Line 4: the Bailout value is not a valid number (character 1)."},
        {good + "re: -0.75\n", "Line 4: Re appears a second time (first on line 1)."},
        {good + "Iterations: 5\nIterations: 6\n",
         "Line 5: Iterations appears a second time (first on line 4)."},
        {good + std::string("Colors: Sta\0ndard\n", 18),
         "Line 4 holds binary data: this is not a location text."},
        {"Re: 0\nIm: " + std::string(kMaxCentreTextLength, '1') + "1\nZoom: 1\n",
         "Line 2: the Im value is longer than 200000 characters."},
        {"Re: 0\nIm: 0\nZoom: 1." + std::string(kMaxZoomTextLength, '1') + "\n",
         "Line 3: the Zoom value is longer than 4096 characters."},
        {good + "Gradient: " + std::string(kMaxRawTextLength + 1, 'a'),
         "Line 4: the Gradient value is longer than 65536 characters."},
        {good + std::string(kMaxLocationTextBytes, ' '),
         "The location text is larger than 1048576 bytes."},
    };
    // Only the first 80 characters of the text go into the failure message, because some cases run
    // to hundreds of thousands.
    for (const auto& c : cases)
        EXPECT_EQ(Error(ParseLocationText(c.text)), c.message) << c.text.substr(0, 80);
}

// The limits are inclusive: Re is "-0." plus kMaxCentreTextLength - 3 digits, exactly the longest
// allowed, and both ends of the zoom range are accepted.
TEST(LocationTextTest, TakesTheLongestCentresAndTheDeepestZoom) {
    const std::string digits(kMaxCentreTextLength - 3, '7');
    const std::string text = "Re: -0." + digits + "\nIm: 0." + digits + "\nZoom: 1E+1000000\n";
    const Location location = Accepted(ParseLocationText(text));
    EXPECT_EQ(location.re.size(), kMaxCentreTextLength);
    EXPECT_EQ(location.im.size(), kMaxCentreTextLength - 1);
    EXPECT_EQ(location.zoom, "1E+1000000");
    // Also shows that the space after the colon and the final line end can both be left out.
    EXPECT_EQ(Accepted(ParseLocationText("Re:0\nIm:0\nZoom:1E-1000000")).zoom, "1E-1000000");
}

// Junk of every kind is read or refused, never more.
TEST(LocationTextTest, RandomBytesAreReadOrRefusedWithAMessage) {
    // A fixed seed; random joins of up to 39 pieces make texts that are often nearly valid, with
    // keys, separators, signs and exponents in every order.
    std::mt19937 random(5);
    const std::string pieces[] = {
        "Re", "Im", "Zoom", ":", "\n", "\r\n", " ",          "1",
        "E+", "-",  ".",    "9", "\0", "\xff", "Iterations", "Colors: Standard"};
    for (int k = 0; k < 2000; ++k) {
        std::string text;
        for (int n = static_cast<int>(random() % 40); n > 0; --n)
            text += pieces[random() % std::size(pieces)];
        const auto result = ParseLocationText(text);
        // An accepted text must give a Location that LocationProblem finds nothing wrong with, and
        // writing it out and reading it again must give an equal Location.
        if (const auto* location = std::get_if<Location>(&result)) {
            EXPECT_EQ(LocationProblem(*location), "") << text;
            EXPECT_EQ(Accepted(ParseLocationText(FormatLocationText(*location))), *location);
        } else {
            // A refused text must always have a message, and the message must be a whole sentence
            // ending in a full stop.
            const std::string& message = std::get<std::string>(result);
            EXPECT_FALSE(message.empty());
            EXPECT_EQ(message.back(), '.') << message;
        }
    }
}

// Gives every member shown a value, including a zoom of 2.5E+4999, far beyond a double, so round
// trips fail if any member is dropped or reformatted.
Location FullLocation() {
    Location l;
    l.re = "-1.76877851023801";
    l.im = "-0.00173889944794";
    l.zoom = "2.5E+4999";
    l.iterations = "20000000";
    l.width = "640";
    l.height = "360";
    l.aspectRatio = "1";
    l.bailout = "4";
    l.colors = "Grey and Pink";
    l.optimization = "None";
    l.priority = "Very Hight";
    l.smoothColours = "On";
    l.gradient = "0=1d2b53;0.5=ffa300";
    l.density = "40";
    l.densityMode = "Logarithmic";
    l.offset = "0.25";
    l.interiorColour = "000000";
    l.autoIterations = "Off";
    l.julia = "On";
    l.juliaRe = "-0.8";
    l.juliaIm = "0.156";
    return l;
}

// rfind at position 0 checks that the text starts with the Re line followed by the Im line, for
// both line-end styles, and parsing must give back the equal Location.
TEST(LocationTextTest, WritesWhatItReadsBack) {
    const Location full = FullLocation();
    for (const char* newline : {"\n", "\r\n"}) {
        const std::string text = FormatLocationText(full, newline);
        EXPECT_EQ(text.rfind(std::string("Re: -1.76877851023801") + newline + "Im: -0.0017", 0),
                  0u);
        EXPECT_EQ(Accepted(ParseLocationText(text)), full);
    }
    // With the default line end the writer uses "\n", trims the spaces around values and keeps
    // "-0" as written.
    const Location bare = View(" 0.25", "-0 ", "1");
    EXPECT_EQ(FormatLocationText(bare), "Re: 0.25\nIm: -0\nZoom: 1\n");
}

// Each case breaks one member of a full location through a pointer to member; LocationProblem must
// name it with the same wording the text reader uses, without a line number.
TEST(LocationTextTest, ProblemNamesWhatWouldNotReadBack) {
    const struct {
        std::string Location::*member;
        const char* value;
        const char* problem;
    } cases[] = {
        {&Location::re, "", "The location has no Re."},
        {&Location::zoom, "0", "The Zoom value is not a positive number."},
        {&Location::im, "1\n2", "The Im value holds a line break or a zero byte."},
        {&Location::colors, "Mauve", "The Colors value is not a name the program knows."},
        {&Location::iterations, "12.5", "The Iterations value is not a whole number."},
    };
    EXPECT_EQ(LocationProblem(FullLocation()), "");
    for (const auto& c : cases) {
        Location l = FullLocation();
        // Assigns through the member pointer, so one loop covers members of every kind.
        l.*(c.member) = c.value;
        EXPECT_EQ(LocationProblem(l), c.problem) << c.value;
    }
}

// Each test gets its own directory under the system temporary directory, named after the process
// id and the test, so separate runs do not share files; TearDown removes it with everything in it.
class LocationFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() /
                ("zentrova-location-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string Path(const char* name) const { return (m_dir / name).string(); }
    // Reads in binary mode so CRLF line ends survive and the comparison is byte for byte.
    std::string Contents(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path m_dir;
};

// WriteLocationFile returns an empty string on success, and the file holds exactly the CRLF form
// of the text.
TEST_F(LocationFileTest, WritesCrLfLinesAndReadsThemBack) {
    const std::string path = Path("view.kfr");
    ASSERT_EQ(WriteLocationFile(path, FullLocation()), "");
    EXPECT_EQ(Contents(path), FormatLocationText(FullLocation(), "\r\n"));
    EXPECT_EQ(Accepted(ReadLocationFile(path)), FullLocation());
}

// A location that LocationProblem refuses is not written at all: the message comes back and no
// file is created.
TEST_F(LocationFileTest, RefusesWhatItCannotWriteOrRead) {
    Location bad = FullLocation();
    bad.zoom = "-1";
    const std::string path = Path("bad.kfr");
    EXPECT_EQ(WriteLocationFile(path, bad), "The Zoom value is not a positive number.");
    EXPECT_FALSE(fs::exists(path));

    // A missing file and a directory fail with different message prefixes; only the start of each
    // message is checked.
    EXPECT_EQ(Error(ReadLocationFile(Path("missing.kfr"))).rfind("cannot read the file: ", 0), 0u);
    EXPECT_EQ(Error(ReadLocationFile(m_dir.string())).rfind("not a location file: ", 0), 0u);
    const std::string big = Path("big.kfr");
    // The three key lines plus kMaxLocationTextBytes line ends make a file past the size limit,
    // refused before its lines are read.
    std::ofstream(big) << "Re: 0\nIm: 0\nZoom: 1\n" << std::string(kMaxLocationTextBytes, '\n');
    EXPECT_EQ(Error(ReadLocationFile(big)),
              "the file is larger than 1048576 bytes, more than a location text holds");
    const std::string record = Path("record.mnd");
    std::ofstream(record, std::ios::binary) << std::string("\x05-0.75\0\0\0:", 10);
    EXPECT_EQ(Error(ReadLocationFile(record)),
              "Line 1 holds binary data: this is not a location text.");
}

// The Parameters window's texts from a location and back.
TEST(LocationFieldsTest, FillsGivenFieldsAndKeepsTheOthers) {
    // Only the members the location gives change: zoom 1E+5000 becomes magnitude 2.5E+4999, a
    // quarter of it, and everything else stays as DefaultFields had it.
    Location l = View("-1.25", "0.5", "1E+5000");
    l.iterations = "50000";
    const StartFields fields = FieldsOfLocation(l, DefaultFields());
    StartFields expected = DefaultFields();
    expected.realPart = "-1.25";
    expected.imagPart = "0.5";
    expected.magnitude = "2.5E+4999";
    expected.iterations = "50000";
    EXPECT_EQ(fields, expected);

    // With a full location, the geometry, scheme, optimisation and priority texts are taken from
    // it as well.
    const StartFields all = FieldsOfLocation(FullLocation(), DefaultFields());
    EXPECT_EQ(all.width, "640");
    EXPECT_EQ(all.height, "360");
    EXPECT_EQ(all.colors, "Grey and Pink");
    EXPECT_EQ(all.optimization, "None");
    EXPECT_EQ(all.priority, "Very Hight");
}

// Centres of 100002 characters and a zoom beyond a double must survive text, location, fields and
// back, so the fields carry text rather than doubles. The members cleared below are left empty, so
// the equality covers the centre, zoom and the window's fields.
TEST(LocationFieldsTest, OurOwnLocationsRoundTrip) {
    Location deep = FullLocation();
    deep.re = "-1." + std::string(100000, '3');
    deep.im = "0." + std::string(100000, '6');
    deep.smoothColours = deep.gradient = deep.density = deep.densityMode = deep.offset = "";
    deep.interiorColour = deep.autoIterations = deep.julia = deep.juliaRe = deep.juliaIm = "";
    Location shallow = deep;
    shallow.re = "-0.75";
    shallow.im = "0.1";
    shallow.zoom = "1.6";
    for (const Location& l : {deep, shallow}) {
        const std::string text = FormatLocationText(l, "\r\n");
        const Location read = Accepted(ParseLocationText(text));
        const Location saved = Accepted(LocationOfFields(FieldsOfLocation(read, DefaultFields())));
        EXPECT_EQ(saved, l);
        EXPECT_EQ(FormatLocationText(saved, "\r\n"), text);
    }
}

// The record's texts are padded as a record holds them, with a leading space and a four-digit
// exponent; magnitudo 1.6E+11 times four gives zoom 640000000000.
TEST(LocationFieldsTest, ARecordsViewSurvivesTheLocationText) {
    FractalRecord record;
    const StartFields fields = DefaultFields();
    record.RealPart.Assign(" 1.23456789012345E-0001");
    record.ImaginaryPart.Assign("-0.6");
    record.Magnitudo.Assign(" 1.60000000000000E+0011");
    record.Iteractions.Assign(fields.iterations);
    record.Optimization.Assign(fields.optimization);
    record.Colors.Assign("Sunset");
    record.Width.Assign("320");
    record.Height.Assign("200");
    record.AspectRatio.Assign("1.5");
    record.Bailout.Assign("16");
    record.Priority.Assign("Low");
    const Location l = Accepted(LocationOfRecord(record));
    EXPECT_EQ(l.zoom, "640000000000");
    // Re keeps the record's text trimmed but with its exponent as written, not rewritten in
    // shortest form.
    EXPECT_EQ(l.re, "1.23456789012345E-0001");
    const Location read = Accepted(ParseLocationText(FormatLocationText(l)));
    // The same start values (centre, magnitude, geometry, limits) as the record's own texts.
    const StartCheck direct = CheckStartFields(FieldsOfRecord(record));
    const StartCheck viaText = CheckStartFields(FieldsOfLocation(read, DefaultFields()));
    ASSERT_TRUE(direct.values && viaText.values);
    EXPECT_EQ(viaText.values->view, direct.values->view);
    EXPECT_EQ(viaText.values->geometry, direct.values->geometry);
    EXPECT_EQ(viaText.values->maxIter, direct.values->maxIter);
    EXPECT_EQ(viaText.values->bailout, direct.values->bailout);
    // Scheme and priority come from the location, not from DefaultFields.
    EXPECT_EQ(viaText.fields.colors, "Sunset");
    EXPECT_EQ(viaText.fields.priority, "Low");
}

// Messages name the Magnitude text only when it is not a number; once it reads, the refusal speaks
// of the Zoom it makes, so 1E+999999999, four times over, lies outside the zoom range.
TEST(LocationFieldsTest, RefusesFieldsThatMakeNoLocation) {
    StartFields f = DefaultFields();
    f.magnitude = "0";
    EXPECT_EQ(Error(LocationOfFields(f)), "The Zoom value is not a positive number.");
    f.magnitude = "0.4x";
    EXPECT_EQ(Error(LocationOfFields(f)),
              "The Magnitude text is not a valid number (character 4).");
    f.magnitude = "1E+999999999";
    EXPECT_EQ(Error(LocationOfFields(f)), "The Zoom value lies outside 1E-1000000 to 1E+1000000.");
    f = DefaultFields();
    f.imagPart = "i";
    EXPECT_EQ(Error(LocationOfFields(f)), "The Im value is not a valid number (character 1).");
    f = DefaultFields();
    f.colors = "Mauve"; // drew as Standard: the location leaves the scheme to the reader
    EXPECT_EQ(Accepted(LocationOfFields(f)).colors, "");
}

// Zoom Z shows 4/Z units of the imaginary axis, centred on Re + i Im, with Im growing upward.
TEST(LocationFieldsTest, TheViewIsTheOneOtherProgramsShow) {
    // Zoom 8 shows 4 / 8 = 0.5 units of the imaginary axis over 100 rows, so StepIm is 0.005.
    Location l = View("0.3", "0.6", "8");
    l.iterations = "1000";
    StartFields base = DefaultFields();
    base.width = "200";
    base.height = "100";
    const StartCheck check = CheckStartFields(FieldsOfLocation(l, base));
    ASSERT_TRUE(check.values.has_value());
    const ViewGeometry& g = check.values->geometry;
    EXPECT_DOUBLE_EQ(100 * g.StepIm, 4.0 / 8.0);
    // Column 100 of 200 and row 50 of 100 are the centre pixel.
    EXPECT_DOUBLE_EQ(PixelToRe(g, 100), 0.3);
    EXPECT_DOUBLE_EQ(PixelToIm(g, 50), 0.6);
    // Rows run downward while Im grows upward: the top row is about 0.6 + 50 * 0.005 = 0.85, above
    // 0.84, and row 99 is about 0.6 - 49 * 0.005 = 0.355, below 0.36.
    EXPECT_GT(PixelToIm(g, 0), 0.6 + 0.24); // the top row is a quarter of the height above
    EXPECT_LT(PixelToIm(g, 99), 0.6 - 0.24);
    // The centre pixel is the point the location names, counted as c = 0.3 + 0.6i.
    const KernelLimits limits{1000, 4.0};
    // The centre pixel is rebuilt from origin and step, and the sums must land close enough to c
    // that the escape counts agree.
    const double re = g.OriginRe + 100 * g.StepRe;
    const double im = g.OriginIm + 50 * g.StepIm;
    EXPECT_EQ(EscapeCount(re, im, limits), EscapeCount(0.3, 0.6, limits));
    // The point escapes before the limit, so the equality above is not two counts that merely both
    // reached 1000.
    EXPECT_LT(EscapeCount(0.3, 0.6, limits), 1000);
}

// RecordMisfit is empty when a parameter file can hold the view and a message when it cannot, and
// FitsRecord must agree. The record limit is 255 characters: "-0." plus 252 ones fits, plus 254 is
// 257 and does not. The magnitudo, a quarter of the zoom, is what must fit a double: 7E+308 gives
// 1.75E+308 and fits, 8E+308 gives 2E+308 and does not. A 302-character zoom gives a 304-character
// magnitudo text.
TEST(LocationFieldsTest, SaysWhenARecordCannotHoldTheView) {
    const struct {
        std::string Location::*member;
        std::string value;
        std::string misfit;
    } cases[] = {
        {&Location::zoom, "1.6", ""},
        {&Location::zoom, "7E+308", ""},
        {&Location::re, "-0." + std::string(252, '1'), ""},
        {&Location::re, "-0." + std::string(254, '1'),
         "The Re text has 257 characters; a parameter file holds at most 255."},
        {&Location::im, std::string(300, '1'),
         "The Im text has 300 characters; a parameter file holds at most 255."},
        {&Location::zoom, "1E+5000",
         "The magnification 2.5E+4999 lies beyond the numbers a parameter file holds."},
        {&Location::zoom, "8E+308",
         "The magnification 2E+308 lies beyond the numbers a parameter file holds."},
        {&Location::zoom, "1E-400",
         "The magnification 2.5E-401 lies beyond the numbers a parameter file holds."},
        {&Location::zoom, "1." + std::string(300, '1'),
         "The Magnitudo text has 304 characters; a parameter file holds at most 255."},
    };
    for (const auto& c : cases) {
        Location l = View("-0.75", "0", "1.6");
        l.*(c.member) = c.value;
        EXPECT_EQ(RecordMisfit(l), c.misfit) << c.value;
        EXPECT_EQ(FitsRecord(l), c.misfit.empty());
    }
}

// Here the magnitude text is checked as typed, so the messages quote 1E+5000 and 1e-400 unchanged;
// priority at 255 characters fits, and colours at 256 do not.
TEST(LocationFieldsTest, SaysWhenARecordCannotHoldTheStartTexts) {
    const struct {
        std::string StartFields::*field;
        std::string value;
        std::string misfit;
    } cases[] = {
        {&StartFields::magnitude, " 1.60000000000000E+0011", ""},
        {&StartFields::magnitude, "1E+5000",
         "The magnification 1E+5000 lies beyond the numbers a parameter file holds."},
        {&StartFields::magnitude, "1e-400",
         "The magnification 1e-400 lies beyond the numbers a parameter file holds."},
        {&StartFields::realPart, "-0." + std::string(300, '1'),
         "The Re text has 303 characters; a parameter file holds at most 255."},
        {&StartFields::colors, std::string(256, 'c'),
         "The Colors text has 256 characters; a parameter file holds at most 255."},
        {&StartFields::priority, std::string(255, 'p'), ""},
    };
    for (const auto& c : cases) {
        StartFields f = DefaultFields();
        f.*(c.field) = c.value;
        EXPECT_EQ(RecordMisfit(f), c.misfit) << c.value;
    }
}

// Views as people paste them.
TEST(PastedViewTest, ReadsTheFormsPeoplePost) {
    // Commas, spaces, line breaks, key: value, key=value, semicolons and leading words all give
    // the same view. A fourth number is the iteration count, empty when absent. In the multibyte
    // case the bytes before 0.75 read as its minus sign and those after the commas as spaces.
    const struct {
        const char* text;
        const char* re;
        const char* im;
        const char* zoom;
        const char* iterations;
    } cases[] = {
        {"-0.75, 0.1, 1e5", "-0.75", "0.1", "1e5", ""},
        {"  -0.75 0.1 1e5\n", "-0.75", "0.1", "1e5", ""},
        {"-0.75,0.1,1E+5000,20000", "-0.75", "0.1", "1E+5000", "20000"},
        {"-0.75\n0.1\n4", "-0.75", "0.1", "4", ""},
        {"Re: -0.75 Im: 0.1 Zoom: 1e5", "-0.75", "0.1", "1e5", ""},
        {"re=-0.75, im=0.1, zoom=1e5, iterations=500", "-0.75", "0.1", "1e5", "500"},
        {"Here it is: Re:-0.75; Im:0.1; Zoom:16", "-0.75", "0.1", "16", ""},
        {"\xE2\x88\x92"
         "0.75,\xC2\xA0"
         "0.1,\xC2\xA0"
         "4",
         "-0.75", "0.1", "4", ""},
        {"My view\r\nRe: -1.5\r\nIm: 0\r\nZoom: 2\r\nIterations: 300\r\n", "-1.5", "0", "2", "300"},
    };
    for (const auto& c : cases) {
        const Location l = Accepted(ParsePastedView(c.text));
        EXPECT_EQ(l.re, c.re) << c.text;
        EXPECT_EQ(l.im, c.im) << c.text;
        EXPECT_EQ(l.zoom, c.zoom) << c.text;
        EXPECT_EQ(l.iterations, c.iterations) << c.text;
    }
}

// Plain numbers are taken in the order re, im, zoom, iterations, so a single number lacks Im. A
// keyed text with line breaks reports line numbers as the location text does, counting the two
// leading blank lines.
TEST(PastedViewTest, NamesWhatIsMissingOrWrong) {
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"", "The pasted text is empty."},
        {" \n\t, ", "The pasted text is empty."},
        {"-0.75, 0.1", "The pasted text has no Zoom."},
        {"-0.75", "The pasted text has no Im."},
        {"Re: -0.75 Zoom: 5", "The pasted text has no Im."},
        {"Re: -0.75 Im: 0.1", "The pasted text has no Zoom."},
        {"Re: -0.75 Im: 0.1 Zoom:", "The pasted Zoom value is empty."},
        {"-0.75, 0.1, 0", "The pasted Zoom value is not a positive number."},
        {"-0.75, 0.1i, 4", "The pasted Im value is not a valid number (character 4)."},
        {"hello", "The pasted Re value is not a valid number (character 1)."},
        {"-0.75, 0.1, 4, 100.5", "The pasted Iterations value is not a whole number."},
        {"1 2 3 4 5",
         "The pasted text has more than four numbers: re, im, zoom and iterations were "
         "expected."},
        {"Re: 1 Re: 2 Im: 0 Zoom: 1", "The pasted text gives Re a second time."},
        {"\n\nRe: 0\nIm: 0\nZoom: 1E+2000000\n",
         "Line 5: the Zoom value lies outside 1E-1000000 to 1E+1000000."},
        {"Re: 0\nIm: 0\n", "The pasted text has no Zoom."},
        {std::string(kMaxLocationTextBytes + 1, '1'),
         "The pasted text is larger than 1048576 bytes."},
    };
    // Only the first 80 characters of each text go into the failure message, because the last case
    // is over a megabyte long.
    for (const auto& c : cases)
        EXPECT_EQ(Error(ParsePastedView(c.text)), c.message) << c.text.substr(0, 80);
}

} // namespace
