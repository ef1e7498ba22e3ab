// Zoom texts with Deep Zoom on beyond a record: magnitudes past a double's range, centre texts
// up to the length a location file holds.

#include "navigation/deep_zoom_texts.h"

#include <gtest/gtest.h>

#include <string>

using namespace zentrova;

namespace {

ViewParams SmallView() {
    ViewParams view;
    view.ImageWidth = 32;
    view.ImageHeight = 24;
    view.AspectValue = 1.0;
    view.MagnitudeValue = 1.0;
    return view;
}

} // namespace

// The standard text while both magnitudes are doubles; beyond, the view's text scaled.
TEST(DeepZoomTextsTest, MagnitudeBeyondADoubleIsScaledAsAText) {
    const struct {
        const char* view;
        const char* standard;
        double factor;
        const char* expected;
    } cases[] = {
        {"1e300", "4.00000000000000E+0300", 4.0, "4.00000000000000E+0300"},
        {"1e308", "INF", 4.0, "4.0000000000000000E+0308"},
        {"1E+5000", " 1.79769313486231E+0308", 2.0, "2.0000000000000000E+5000"},
        {"1E+5000", "", 0.25, "2.5000000000000000E+4999"},
        {"3.2000000000000000E+0308", "", 0.5, "1.6000000000000000E+0308"},
        {"abc", "abc", 4.0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.view);
        EXPECT_EQ(DeepZoomMagnitude(c.view, c.standard, c.factor), c.expected);
    }
    EXPECT_EQ(ZoomInFactor(6, 24), 2.0);
    EXPECT_EQ(ZoomInFactor(1, 24), 4.0);
    EXPECT_EQ(ZoomWindowFactor(6, 24), 4.0);
}

// Centre texts grow past 255 characters with the depth, up to the length a location holds.
TEST(DeepZoomTextsTest, CentreTextsGrowUpToALocationsLength) {
    DeepZoomView from{"-0.75", "0.1", "1E+1000", SmallView()};
    const deep::DeepCentreTexts deep = DeepZoomCentre(from, 3, 4, "4E+1000", false);
    ASSERT_TRUE(deep.ok());
    EXPECT_GT(deep.realText.size(), 1000u);
    EXPECT_LT(deep.realText.size(), 1020u);
    // A centre that needs more characters than a location holds is refused, never cut.
    from.magnitudeText = "1E+199990";
    EXPECT_EQ(DeepZoomCentre(from, 3, 4, "4E+199999", false).error, deep::DeepTextError::TooLong);
}
