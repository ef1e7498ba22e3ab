#include "deep/deep_depth.h"
#include "deep/deep_text.h"
#include "deep/mp_text.h"
#include "model/fractal_record.h"
#include "model/number_text.h"
#include "navigation/sci_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using namespace zentrova::deep;

constexpr mpfr_prec_t kBits = 1200;

MpReal Read(const std::string& text) {
    int pos = -1;
    std::optional<MpReal> value = ReadMpReal(text, kBits, &pos);
    EXPECT_TRUE(value) << text;
    EXPECT_EQ(pos, 0) << text;
    return value ? std::move(*value) : MpReal(kBits);
}

TEST(DeepText, ReadsEveryTextTheStandardReaderReadsWithTheSameErrors) {
    const char* texts[] = {"",   "   ",   "abc", "12x4",    "  12x",  "-",      "1 ",
                           "1e", "1e+",   "e",   "1e4999",  "-1e400", ".",      "-.",
                           "e5", "  +.5", "12.", "1.5E-03", "-0",     "1e-400", "007.50"};
    for (const char* text : texts) {
        const zentrova::RealParse standard = zentrova::ParseReal(text);
        int pos = -1;
        const std::optional<MpReal> deep = ReadMpReal(text, kBits, &pos);
        EXPECT_EQ(pos, standard.errorPos) << '"' << text << '"';
        ASSERT_EQ(deep.has_value(), standard.ok()) << '"' << text << '"';
        if (!deep)
            continue;
        if (standard.value != 0.0) { // 1e-400 reads as 0 in doubles, not in full precision
            EXPECT_EQ(mpfr_get_d(deep->get(), MPFR_RNDN), standard.value) << '"' << text << '"';
        }
        EXPECT_EQ(mpfr_signbit(deep->get()) != 0, std::signbit(standard.value)) << text;
    }
}

TEST(DeepText, KeepsEveryDigitOfALongTextAndWritesItBack) {
    // 240 significant digits: far more than any double, all of them kept.
    std::string digits = "1.";
    for (int k = 0; k < 239; ++k)
        digits += static_cast<char>('0' + (k * 7 + 3) % 10);
    const std::string text = "-" + digits + "E-0001";
    const MpReal value = Read(text);
    const std::string written = MpToSciText(value, 240);
    EXPECT_EQ(written, text);
    EXPECT_EQ(written.size(), 248u);
    // Read back, it is the same number.
    EXPECT_EQ(mpfr_cmp(Read(written).get(), value.get()), 0);
    // The last digit counts: one unit in it changes the value.
    std::string other = text;
    other[240] = other[240] == '9' ? '8' : static_cast<char>(other[240] + 1);
    EXPECT_NE(mpfr_cmp(Read(other).get(), value.get()), 0);
}

TEST(DeepText, WritesTheStandardScientificFormLonger) {
    struct Case {
        const char* text;
        int digits;
        const char* expected;
    };
    const Case cases[] = {
        {"0.1", 15, " 1.00000000000000E-0001"},
        {"-0.75", 15, "-7.50000000000000E-0001"},
        {"0", 15, " 0.00000000000000E+0000"},
        {"-0", 15, "-0.00000000000000E+0000"},
        {"-0.75", 20, "-7.5000000000000000000E-0001"},
        {"123456789", 3, " 1.23E+0008"},
        {"0.99999", 3, " 1.00E+0000"}, // rounding carries into the exponent
        {"-9.6e-301", 1, "-1.E-0300"}, // one digit: the point is still written
        {"1.25", 2, " 1.2E+0000"},     // a tie goes to the even digit
        {"1.35", 2, " 1.4E+0000"},
        {"2.5e-3000", 4, " 2.500E-3000"}, // beyond double's range, kept
    };
    for (const Case& c : cases)
        EXPECT_EQ(MpToSciText(Read(c.text), c.digits), c.expected) << c.text;
    // At 15 digits it writes what the standard formatter writes for these values.
    for (const double v : {0.1, -0.75, 1.0 / 3.0, -1.375, 0.625, 6.02214076e23, 1e-300}) {
        MpReal exact(kBits);
        mpfr_set_d(exact.get(), v, MPFR_RNDN);
        EXPECT_EQ(MpToSciText(exact, 15), zentrova::FloatToSciText(v)) << v;
    }
}

TEST(DeepText, DigitsFollowTheMagnitude) {
    // 15 at shallow views; then one more per factor of ten, so the last digit stays within a
    // hundredth of a pixel.
    EXPECT_EQ(CentreDigitsNeeded(0, 0.4, 1.0, 256), kMinCentreDigits);
    EXPECT_EQ(CentreDigitsNeeded(0, 3e8, 1.0, 1000), 15);  // step 3.3e-12
    EXPECT_EQ(CentreDigitsNeeded(0, 3e9, 1.0, 1000), 16);  // step 3.3e-13
    EXPECT_EQ(CentreDigitsNeeded(0, 3e20, 1.0, 500), 27);  // step 6.7e-24
    EXPECT_EQ(CentreDigitsNeeded(0, 3e21, 1.0, 500), 28);  // step 6.7e-25
    EXPECT_EQ(CentreDigitsNeeded(-1, 3e21, 1.0, 500), 27); // a smaller coordinate needs fewer
    EXPECT_EQ(CentreDigitsNeeded(0, 3e21, 0.1, 500), 29);  // the narrower step decides
    EXPECT_EQ(CentreDigitsNeeded(0, 0.0, 1.0, 500), kMinCentreDigits);
}

TEST(DeepText, PressPointAtTheDefaultViewIsTheStandardOne) {
    const DeepCentreView view{"-0.75", "0", 0.4, 1.0, 256, 256};
    const DeepCentreTexts texts = DeepPixelCentre(view, 64, 64, 1.6);
    ASSERT_TRUE(texts.ok());
    EXPECT_EQ(texts.realText, "-1.37500000000000E+0000");
    EXPECT_EQ(texts.imagText, " 6.25000000000000E-0001");
    // Row 128 is the centre row: the displayed imaginary part is 0.
    EXPECT_EQ(DeepPixelCentre(view, 128, 128, 1.6).imagText, " 0.00000000000000E+0000");
}

// The exact point of pixel (x, y) of `view` in full precision.
void ExactPixel(const DeepCentreView& view, int x, int y, MpReal& re, MpReal& im) {
    const DeepSteps steps = DeepPixelSteps(view.magnitude, view.aspect, view.height);
    MpReal offset(kBits);
    mpfr_set_ld(offset.get(), (x - view.width / 2.0L) * steps.re, MPFR_RNDN);
    mpfr_add(re.get(), Read(view.realText).get(), offset.get(), MPFR_RNDN);
    mpfr_set_ld(offset.get(), (y - view.height / 2.0L) * steps.im, MPFR_RNDN);
    mpfr_sub(im.get(), Read(view.imagText).get(), offset.get(), MPFR_RNDN);
}

// |a - b| in units of the smallest pixel step of a view of `magnitude`.
double InSteps(const MpReal& a, const MpReal& b, double magnitude, const DeepCentreView& view) {
    const DeepSteps steps = DeepPixelSteps(magnitude, view.aspect, view.height);
    MpReal d(kBits);
    mpfr_sub(d.get(), a.get(), b.get(), MPFR_RNDN);
    return static_cast<double>(std::fabs(mpfr_get_ld(d.get(), MPFR_RNDN)) /
                               std::fmin(std::fabs(steps.re), std::fabs(steps.im)));
}

TEST(DeepText, ZoomsKeepTheirPointsToAHundredthOfAPixel) {
    const DeepCentreView view{
        "-1.065047631984963839946140722099997849738366776536843315531519256955566581600573171514"
        "078347595621496375515E+0000",
        "-2.55453787321023444817234268183688913701504519574712559206558451183899669918454484194"
        "776393950384768308013E-0001",
        5.5993618554445108e+100,
        0.75,
        1024,
        768};
    for (const double factor : {4.0, 1000.0, 1e10}) {
        const double magnitude = view.magnitude * factor;
        MpReal re(kBits), im(kBits);
        ExactPixel(view, 100, 700, re, im);

        // A press (or a band's centre): the pixel's point becomes the centre.
        const DeepCentreTexts press = DeepPixelCentre(view, 100, 700, magnitude);
        ASSERT_TRUE(press.ok());
        EXPECT_LE(InSteps(Read(press.realText), re, magnitude, view), 0.01) << factor;
        EXPECT_LE(InSteps(Read(press.imagText), im, magnitude, view), 0.01) << factor;
        EXPECT_LE(press.realText.size(), 255u);

        // A wheel: the pixel keeps its point.
        const DeepCentreTexts wheel = DeepZoomAboutPixel(view, 100, 700, magnitude);
        ASSERT_TRUE(wheel.ok());
        const DeepCentreView zoomed{wheel.realText, wheel.imagText, magnitude,
                                    view.aspect,    view.width,     view.height};
        MpReal re2(kBits), im2(kBits);
        ExactPixel(zoomed, 100, 700, re2, im2);
        EXPECT_LE(InSteps(re2, re, magnitude, view), 0.02) << factor;
        EXPECT_LE(InSteps(im2, im, magnitude, view), 0.02) << factor;
    }
}

TEST(DeepText, ATextLongerThanTheRecordHoldsIsRefused) {
    // 100 rows: with a step of 2e-244 the real part (about 1) needs 247 digits, 255 characters,
    // and the imaginary part (about 0.5) one digit less; a step of 2e-245 needs one more.
    const DeepCentreView view{"-1.5", "0.5", 1e240, 1.0, 100, 100};
    const DeepCentreTexts fits = DeepPixelCentre(view, 10, 20, 5e241);
    ASSERT_TRUE(fits.ok());
    EXPECT_EQ(fits.realText.size(), 255u);
    EXPECT_EQ(fits.imagText.size(), 254u);
    const DeepCentreTexts tooLong = DeepPixelCentre(view, 10, 20, 5e242);
    EXPECT_EQ(tooLong.error, DeepTextError::TooLong);
    EXPECT_TRUE(tooLong.realText.empty());

    // What fits goes into the record's text field whole and reads back to the same value.
    zentrova::ShortString field;
    field.Assign(fits.realText);
    EXPECT_EQ(field.Str(), fits.realText);
    EXPECT_EQ(mpfr_cmp(Read(field.Str()).get(), Read(fits.realText).get()), 0);
}

TEST(DeepText, BadTextsAndViewsAreReported) {
    const DeepCentreTexts badRe = DeepPixelCentre({"1.2.3", "0", 1e20, 1.0, 64, 48}, 0, 0, 4e20);
    EXPECT_EQ(badRe.error, DeepTextError::RealPart);
    EXPECT_EQ(badRe.errorPos, 4);
    const DeepCentreTexts badIm = DeepZoomAboutPixel({"1", "x", 1e20, 1.0, 64, 48}, 0, 0, 4e20);
    EXPECT_EQ(badIm.error, DeepTextError::ImaginaryPart);
    EXPECT_EQ(badIm.errorPos, 1);
    EXPECT_EQ(DeepPixelCentre({"1", "0", 0.0, 1.0, 64, 48}, 0, 0, 4e20).error,
              DeepTextError::BadView);
}

// The point of pixel (x, y) of a view whose magnitude is a text, exactly.
void ExactTextPixel(const DeepCentreView& view, const std::string& magnitude, int x, int y,
                    mpfr_prec_t bits, MpReal& re, MpReal& im, MpReal& step) {
    DeepViewParams params;
    params.magnitudeText = magnitude;
    params.aspect = view.aspect;
    params.height = view.height;
    const DeepWideSteps steps = DeepStepsOf(params);
    ASSERT_TRUE(steps.ok);
    ASSERT_EQ(steps.re, steps.im); // aspect 1
    mpfr_set_ld(step.get(), steps.im.Mantissa(), MPFR_RNDN);
    mpfr_mul_2si(step.get(), step.get(), static_cast<long>(steps.im.Exponent()), MPFR_RNDN);
    re = std::move(*ReadMpRealAnyExponent(view.realText, bits, nullptr));
    im = std::move(*ReadMpRealAnyExponent(view.imagText, bits, nullptr));
    MpReal offset(bits);
    mpfr_mul_d(offset.get(), step.get(), x - view.width / 2.0, MPFR_RNDN);
    mpfr_add(re.get(), re.get(), offset.get(), MPFR_RNDN);
    mpfr_mul_d(offset.get(), step.get(), -(y - view.height / 2.0), MPFR_RNDN);
    mpfr_add(im.get(), im.get(), offset.get(), MPFR_RNDN);
}

// |a - b| in steps.
double Apart(const MpReal& a, const MpReal& b, const MpReal& step) {
    MpReal d(a.Precision());
    mpfr_sub(d.get(), a.get(), b.get(), MPFR_RNDN);
    mpfr_div(d.get(), d.get(), step.get(), MPFR_RNDN);
    return std::fabs(mpfr_get_d(d.get(), MPFR_RNDN));
}

TEST(DeepText, ZoomsBeyondDoublesKeepTheirPoints) {
    constexpr mpfr_prec_t bits = 20000;
    DeepCentreView view{"0", "1", 0.0, 1.0, 64, 48};
    std::string magnitude = "1E+5000";
    for (int zoom = 0; zoom < 3; ++zoom) {
        const std::string next = DeepScaledMagnitude(magnitude, 8.0);
        MpReal re(bits), im(bits), step(64);
        ExactTextPixel(view, magnitude, 10, 40, bits, re, im, step);
        const DeepCentreTexts wheel =
            DeepZoomAboutPixel(view, 10, 40, DeepZoomTarget{magnitude, next});
        ASSERT_TRUE(wheel.ok()) << zoom;
        // The imaginary part (about 1) needs some 5000 digits: far more than a record holds.
        EXPECT_GT(wheel.imagText.size(), 5000u);
        EXPECT_LT(wheel.imagText.size(), 5030u);
        const DeepCentreView zoomed{wheel.realText, wheel.imagText, 0.0, 1.0, 64, 48};
        MpReal re2(bits), im2(bits), step2(64);
        ExactTextPixel(zoomed, next, 10, 40, bits, re2, im2, step2);
        EXPECT_LE(Apart(re2, re, step2), 0.02) << zoom;
        EXPECT_LE(Apart(im2, im, step2), 0.02) << zoom;

        // A press: the pixel's point becomes the centre.
        const DeepCentreTexts press =
            DeepPixelCentre(view, 10, 40, DeepZoomTarget{magnitude, next});
        ASSERT_TRUE(press.ok());
        EXPECT_LE(Apart(*ReadMpRealAnyExponent(press.realText, bits, nullptr), re, step2), 0.01);
        EXPECT_LE(Apart(*ReadMpRealAnyExponent(press.imagText, bits, nullptr), im, step2), 0.01);

        // A limit on the length is kept: refused, never cut.
        EXPECT_EQ(DeepPixelCentre(view, 10, 40, DeepZoomTarget{magnitude, next, 1000}).error,
                  DeepTextError::TooLong);
        view = zoomed;
        magnitude = next;
    }
    EXPECT_EQ(magnitude, "5.1200000000000000E+5002");
}

TEST(DeepText, ScaledMagnitudesGoBeyondDoubles) {
    struct Case {
        const char* magnitude;
        double factor;
        const char* expected;
    };
    const Case cases[] = {
        {"1E+5000", 2.0, "2.0000000000000000E+5000"},
        {"1.5e308", 10.0, "1.5000000000000000E+0309"},
        {"9.9E+9999", 10.0, "9.9000000000000000E+10000"},
        {"4E+400", 0.25, "1.0000000000000000E+0400"},
        {"0.5", 1e10, "5.0000000000000000E+0009"},
        {"1E+5x", 2.0, ""},
        {"1E+5000", 0.0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DeepScaledMagnitude(c.magnitude, c.factor), c.expected) << c.magnitude;
}

} // namespace
