// The start's field checks and clamps, as pure steps.
#include "render/start_checks.h"

#include <gtest/gtest.h>

#include <string>

namespace zentrova {
namespace {

// The default texts of the Parameters window.
StartFields Defaults() {
    // Every test copies these texts and changes only the fields it is about, so any clamp or error
    // can come only from those fields.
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

// Builds the text of a Field error: the field's line, a newline, then the 1-based position of the
// character the parse stopped at. For example, "12x4" gives position 3.
std::string FieldMessage(const std::string& line, int pos) {
    return line + "\nDigit number " + std::to_string(pos);
}

// With the defaults nothing is clamped, so the fields come back unchanged and the values are
// parsed straight from them. The expected origin is each centre coordinate less 1.25, which is
// half of 1/0.4: -0.75 - 1.25 = -2 and 0 - 1.25 = -1.25.
TEST(StartChecksTest, DefaultsGiveTheDefaultView) {
    const StartCheck c = CheckStartFields(Defaults());
    ASSERT_FALSE(c.error);
    ASSERT_TRUE(c.values);
    EXPECT_EQ(c.fields, Defaults());
    const StartValues& v = *c.values;
    EXPECT_EQ(v.maxIter, 100);
    EXPECT_EQ(v.view.CenterRe, -0.75);
    EXPECT_EQ(v.view.CenterIm, 0.0);
    EXPECT_EQ(v.view.MagnitudeValue, 0.4);
    EXPECT_EQ(v.view.AspectValue, 1.0);
    EXPECT_EQ(v.view.ImageWidth, 256);
    EXPECT_EQ(v.view.ImageHeight, 256);
    EXPECT_EQ(v.bailout, 4.0);
    EXPECT_EQ(v.refreshInterval, 1e-05);
    EXPECT_EQ(v.geometry, DeriveViewGeometry(v.view));
    EXPECT_EQ(v.geometry.OriginRe, -2.0);
    EXPECT_EQ(v.geometry.OriginIm, -1.25);
}

// A value of 0 marks an expected NotInteger failure. No clamped result can be 0, because
// iterations, width and height all clamp up to at least 20.
struct IntFieldCase {
    std::string text;
    std::string written; // text after the clamp
    int value;           // 0: the integer conversion fails
};

// The number is clamped to [20, 16000] first, and only the text that was written back must pass
// the integer check. "19.9" is below 20, so it is rewritten as "20" and passes. "20.5", "100.5",
// "1e3" and "50.0" lie in range, stay as typed and then fail. "1e9" and "1e-3" are rewritten to
// the limits. A leading blank or a "+" still passes.
TEST(StartChecksTest, IterationsClampAndIntegerCheck) {
    const IntFieldCase cases[] = {
        {"16001", "16000", 16000}, {"19", "20", 20},
        {"19.9", "20", 20},        {"16000.5", "16000", 16000},
        {"20.5", "20.5", 0},       {"100.5", "100.5", 0},
        {"1e3", "1e3", 0},         {"50.0", "50.0", 0},
        {"1e9", "16000", 16000},   {"-5", "20", 20},
        {"  300", "  300", 300},   {"+20", "+20", 20},
        {"16000", "16000", 16000}, {"20", "20", 20},
        {"1e-3", "20", 20},
    };
    for (const IntFieldCase& c : cases) {
        SCOPED_TRACE(c.text);
        StartFields f = Defaults();
        f.iterations = c.text;
        const StartCheck r = CheckStartFields(f);
        EXPECT_EQ(r.fields.iterations, c.written);
        // The error quotes the text as written after the clamp, not the parsed number.
        if (c.value == 0) {
            ASSERT_TRUE(r.error);
            EXPECT_EQ(r.error->kind, StartError::Kind::NotInteger);
            EXPECT_EQ(r.error->message, "'" + c.written + "' is not a valid integer value");
            // Any failure leaves the values empty, so nothing half-checked reaches a drawing.
            EXPECT_FALSE(r.values);
        } else {
            ASSERT_FALSE(r.error);
            ASSERT_TRUE(r.values);
            EXPECT_EQ(r.values->maxIter, c.value);
        }
    }
}

// With Deep Zoom the same steps run up to 100000000 instead of 16000.
TEST(StartChecksTest, DeepZoomRaisesTheIterationLimit) {
    // Deep Zoom raises only the upper limit, to 100000000. The lower limit stays 20, and an
    // in-range fraction such as "500000.5" still fails the integer check.
    const IntFieldCase cases[] = {
        {"16001", "16001", 16001},
        {"1000001", "1000001", 1000001},
        {"100000000", "100000000", 100000000},
        {"100000001", "100000000", 100000000},
        {"1e9", "100000000", 100000000},
        {"19", "20", 20},
        {"500000.5", "500000.5", 0},
    };
    for (const IntFieldCase& c : cases) {
        SCOPED_TRACE(c.text);
        StartFields f = Defaults();
        f.iterations = c.text;
        // The only option set here is the one that enables Deep Zoom, giving the higher limit.
        const StartCheck r = CheckStartFields(f, StartOptions{true});
        EXPECT_EQ(r.fields.iterations, c.written);
        // Values are present exactly when the case expects a number, so failures and successes are
        // checked in one line.
        EXPECT_EQ(r.values.has_value(), c.value != 0);
        if (r.values) {
            EXPECT_EQ(r.values->maxIter, c.value);
        }
        // The standard limit without it.
        if (c.value > 16000) {
            // The same text without Deep Zoom is clamped and then passes, so the values exist and
            // hold 16000.
            EXPECT_EQ(CheckStartFields(f).values->maxIter, 16000);
        }
    }
}

// Width and height share the clamp [20, 2000] and the integer check. Each case runs once per side
// while the other side keeps its default. For example, "2000.5" is rewritten as "2000", but
// "640.0" is in range, stays as typed and fails.
TEST(StartChecksTest, WidthAndHeightClamp) {
    const IntFieldCase cases[] = {
        {"2001", "2000", 2000}, {"10", "20", 20},      {"19.5", "20", 20}, {"2000.5", "2000", 2000},
        {"640", "640", 640},    {"640.0", "640.0", 0}, {"-1", "20", 20},
    };
    for (const IntFieldCase& c : cases) {
        for (int side = 0; side < 2; ++side) {
            SCOPED_TRACE(c.text + (side == 0 ? " width" : " height"));
            StartFields f = Defaults();
            (side == 0 ? f.width : f.height) = c.text;
            const StartCheck r = CheckStartFields(f);
            EXPECT_EQ(side == 0 ? r.fields.width : r.fields.height, c.written);
            if (c.value == 0) {
                ASSERT_TRUE(r.error);
                EXPECT_EQ(r.error->kind, StartError::Kind::NotInteger);
                EXPECT_EQ(r.error->message, "'" + c.written + "' is not a valid integer value");
            } else {
                ASSERT_TRUE(r.values);
                EXPECT_EQ(side == 0 ? r.values->view.ImageWidth : r.values->view.ImageHeight,
                          c.value);
            }
        }
    }
}

// The bailout is a real number, so there is no integer check. Only the lower bound is clamped:
// anything below 1, "0.999" included, is written back as "1". Values up to 1000 are kept as typed.
TEST(StartChecksTest, Bailout) {
    struct Case {
        std::string text, written;
        double value;
    };
    const Case cases[] = {
        {"0.5", "1", 1.0}, {"1000", "1000", 1000.0}, {"-3", "1", 1.0},
        {"1", "1", 1.0},   {"4", "4", 4.0},          {"0.999", "1", 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        StartFields f = Defaults();
        f.bailout = c.text;
        const StartCheck r = CheckStartFields(f);
        EXPECT_EQ(r.fields.bailout, c.written);
        ASSERT_TRUE(r.values);
        EXPECT_EQ(r.values->bailout, c.value);
    }
}

// Only the exact texts "Very Hight", "Hight", "Medium", "Low" and "Background" pick their own
// interval. Any difference in case, spelling or a trailing blank gives 1e-05, the same as "Hight".
TEST(StartChecksTest, RefreshIntervals) {
    EXPECT_EQ(RefreshIntervalFor("Very Hight"), 4e-05);
    EXPECT_EQ(RefreshIntervalFor("Hight"), 1e-05);
    EXPECT_EQ(RefreshIntervalFor("Medium"), 5e-06);
    EXPECT_EQ(RefreshIntervalFor("Low"), 3e-06);
    EXPECT_EQ(RefreshIntervalFor("Background"), 0.0);
    EXPECT_EQ(RefreshIntervalFor("background"), 1e-05);
    EXPECT_EQ(RefreshIntervalFor("High"), 1e-05);
    EXPECT_EQ(RefreshIntervalFor(""), 1e-05);
    EXPECT_EQ(RefreshIntervalFor("Hight "), 1e-05);

    // The priority field is carried through the check into values->refreshInterval, so a
    // Background start gets an interval of 0.
    StartFields f = Defaults();
    f.priority = "Background";
    EXPECT_EQ(CheckStartFields(f).values->refreshInterval, 0.0);
    f.priority = "Low";
    EXPECT_EQ(CheckStartFields(f).values->refreshInterval, 3e-06);
}

// The stored view holds the negated imaginary part, while the field text is left exactly as typed.
TEST(StartChecksTest, ImaginaryPartIsStoredNegated) {
    StartFields f = Defaults();
    f.imagPart = "0.5";
    const StartCheck r = CheckStartFields(f);
    ASSERT_TRUE(r.values);
    EXPECT_EQ(r.values->view.CenterIm, -0.5);
    EXPECT_EQ(r.fields.imagPart, "0.5");
}

// Position examples: leading blanks count ("  12x" gives 5); an empty text gives 1; "-" gives 2,
// one past its only character. An out-of-range number such as "1e400" is reported as a Field error
// rather than being clamped.
TEST(StartChecksTest, FieldErrorsNameTheFieldAndPosition) {
    struct Case {
        // A pointer to a member lets one table drive every text field of StartFields.
        std::string StartFields::*field;
        std::string text;
        std::string line;
        int pos;
    };
    const Case cases[] = {
        {&StartFields::iterations, "abc", "Error in Iterations field.", 1},
        {&StartFields::iterations, "", "Error in Iterations field.", 1},
        {&StartFields::iterations, "12x4", "Error in Iterations field.", 3},
        {&StartFields::iterations, "  12x", "Error in Iterations field.", 5},
        {&StartFields::realPart, "-0.7.5", "Error in Real Part of Center field.", 5},
        {&StartFields::imagPart, "i", "Error in Imaginary Part of Center field.", 1},
        {&StartFields::magnitude, "0,4", "Error in Magnitude field.", 2},
        {&StartFields::width, "256px", "Error in Width field.", 4},
        {&StartFields::height, "-", "Error in Height field.", 2},
        {&StartFields::bailout, "4x", "Error in Bailout field.", 2},
        {&StartFields::aspect, "1:1", "Error in Aspect field.", 2},
        {&StartFields::realPart, "1e400", "Error in Real Part of Center field.", 1},
        {&StartFields::magnitude, "1e4999", "Error in Magnitude field.", 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line + " " + c.text);
        StartFields f = Defaults();
        // Only the field under test is set, so the error must name that field.
        f.*c.field = c.text;
        const StartCheck r = CheckStartFields(f);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->kind, StartError::Kind::Field);
        EXPECT_EQ(r.error->message, FieldMessage(c.line, c.pos));
        EXPECT_FALSE(r.values);
        // The bad field is never rewritten, and the default fields need no clamp, so the returned
        // fields equal the input.
        EXPECT_EQ(r.fields, f); // nothing to clamp
    }
}

// Every field starts bad. Each round mends the field that was just reported, so the next one in
// the check's order must be reported: Iterations, Real Part, Imaginary Part, Magnitude, Width,
// Height, Bailout, Aspect.
TEST(StartChecksTest, TheFirstBadFieldInTheStartsOrderWins) {
    StartFields all = Defaults();
    all.iterations = "i";
    all.realPart = "r";
    all.imagPart = "m";
    all.magnitude = "g";
    all.width = "w";
    all.height = "h";
    all.bailout = "b";
    all.aspect = "a";
    const char* lines[] = {
        "Error in Iterations field.",
        "Error in Real Part of Center field.",
        "Error in Imaginary Part of Center field.",
        "Error in Magnitude field.",
        "Error in Width field.",
        "Error in Height field.",
        "Error in Bailout field.",
        "Error in Aspect field.",
    };
    std::string StartFields::*order[] = {
        &StartFields::iterations, &StartFields::realPart, &StartFields::imagPart,
        &StartFields::magnitude,  &StartFields::width,    &StartFields::height,
        &StartFields::bailout,    &StartFields::aspect,
    };
    StartFields f = all;
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(lines[k]);
        const StartCheck r = CheckStartFields(f);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->message, FieldMessage(lines[k], 1));
        // The limit the colour table is built for is known once the Iterations field passed.
        EXPECT_EQ(r.maxIter.has_value(), k > 0);
        f.*order[k] = Defaults().*order[k]; // mend this one; the next bad field shows
    }
    // With all eight fields mended, the check succeeds.
    EXPECT_TRUE(CheckStartFields(f).values);
}

// The integer check of a field runs right after that field is parsed, not after all fields. So a
// fractional Iterations value is reported before a bad Real Part.
TEST(StartChecksTest, IntegerFailureOfIterationsComesBeforeARealPartError) {
    StartFields f = Defaults();
    f.iterations = "100.5";
    f.realPart = "x";
    const StartCheck r = CheckStartFields(f);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->kind, StartError::Kind::NotInteger);
    EXPECT_EQ(r.error->message, "'100.5' is not a valid integer value");

    // A width that fails its integer check comes after a magnitude error...
    f = Defaults();
    f.magnitude = "?";
    f.width = "50.0";
    // Magnitude is parsed before Width, so its error comes first even though Width would also
    // fail.
    EXPECT_EQ(CheckStartFields(f).error->message, FieldMessage("Error in Magnitude field.", 1));
    // ...and before a height error.
    f = Defaults();
    f.width = "50.0";
    f.height = "?";
    EXPECT_EQ(CheckStartFields(f).error->kind, StartError::Kind::NotInteger);
}

// Clamps made by the steps that ran before the failure are kept in r.fields. maxIter is also set
// from the clamped Iterations, even though the values stay empty.
TEST(StartChecksTest, ClampsSurviveALaterFailure) {
    StartFields f = Defaults();
    f.iterations = "16001";
    f.width = "2001";
    f.height = "10";
    f.bailout = "0.5";
    f.aspect = "wide";
    const StartCheck r = CheckStartFields(f);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, FieldMessage("Error in Aspect field.", 1));
    EXPECT_FALSE(r.values);
    EXPECT_EQ(r.fields.iterations, "16000");
    // maxIter here holds a 16-bit integer, which 16000 fits.
    EXPECT_EQ(r.maxIter, std::int16_t{16000});
    EXPECT_EQ(r.fields.width, "2000");
    EXPECT_EQ(r.fields.height, "20");
    EXPECT_EQ(r.fields.bailout, "1");
    EXPECT_EQ(r.fields.aspect, "wide");

    // The clamp of the failing step itself is kept too: 20.5 stays, 19 becomes "20" and then
    // the height fails.
    f = Defaults();
    // "19" is clamped to "20" before Height fails, and that rewrite survives the failure.
    f.iterations = "19";
    f.height = "20.5";
    const StartCheck s = CheckStartFields(f);
    ASSERT_TRUE(s.error);
    EXPECT_EQ(s.error->message, "'20.5' is not a valid integer value");
    EXPECT_EQ(s.fields.iterations, "20");
}

// Magnitudes that parse to zero, negative zero or a value as small as 1e-320 fail with the
// Magnitude field's geometry message rather than a position message.
TEST(StartChecksTest, GeometryMustBeFinite) {
    StartFields f = Defaults();
    for (const char* magnitude : {"0", "-0", ".", "1e-320"}) {
        SCOPED_TRACE(magnitude);
        f.magnitude = magnitude;
        const StartCheck r = CheckStartFields(f);
        ASSERT_TRUE(r.error);
        EXPECT_EQ(r.error->kind, StartError::Kind::Field);
        EXPECT_EQ(r.error->message, "Error in Magnitude field.\nThe magnitude must not be zero "
                                    "and must give a finite picture height.");
        EXPECT_FALSE(r.values);
    }

    // A finite pixel height but an aspect that makes the width infinite.
    f = Defaults();
    // A magnitude of 1e-300 still gives a finite height, but an aspect of 1e300 makes the width
    // overflow, so the Aspect field is the one blamed.
    f.magnitude = "1e-300";
    f.aspect = "1e300";
    StartCheck r = CheckStartFields(f);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message,
              "Error in Aspect field.\nThe aspect ratio gives a picture of no finite width.");

    // Finite steps but an origin beyond the range of a double.
    f = Defaults();
    // With a wide picture and a centre near the lowest double, each step is finite but the origin
    // falls outside a double's range.
    f.magnitude = "1e-306";
    f.width = "2000";
    f.height = "20";
    f.realPart = "-1.7e308";
    r = CheckStartFields(f);
    ASSERT_TRUE(r.error);
    EXPECT_EQ(r.error->message, "Error in Magnitude field.\nThe magnitude gives a picture beyond "
                                "the range of real numbers.");

    // Negative magnitudes and aspects are fine: they mirror the picture.
    f = Defaults();
    // The sign of the magnitude and aspect is kept. The geometry stays finite and StepIm becomes
    // negative.
    f.magnitude = "-0.4";
    f.aspect = "-1";
    r = CheckStartFields(f);
    ASSERT_TRUE(r.values);
    EXPECT_TRUE(r.values->geometry.IsFinite());
    EXPECT_LT(r.values->geometry.StepIm, 0.0);
}

} // namespace
} // namespace zentrova
