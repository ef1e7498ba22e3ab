#include "deep/deep_depth.h"
#include "deep/deep_view.h"
#include "deep_ground_truth.h"
#include "render/kernel.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace zentrova::deep;
using zentrova::deep::testing::DeepCounts;
using zentrova::deep::testing::GroundTruthCounts;

// Views found by zooming along the boundary from the default view (bench/deep_find_view.cpp,
// seed 1), and one centred on the Misiurewicz point i, whose neighbourhood shows the
// boundary at every depth.
struct DeepCase {
    const char* name;
    const char* re;
    const char* im;
    double magnitude;
    int width;
    int height;
    std::int32_t maxIter;
};

const DeepCase kDepths[] = {
    {"e20", "-1.0650476319849638399472233E+0000", "-2.554537873210234448167913E-0001",
     2.3611832414348227e+20, 64, 48, 5000},
    {"e50", "-1.065047631984963839946140722099997849738366776536841417E+0000",
     "-2.55453787321023444817234268183688913701504519574713162E-0001", 1.4965776766268447e+50, 64,
     48, 10000},
    {"e100",
     "-1.065047631984963839946140722099997849738366776536843315531519256955566581600573171514078"
     "347595621496375515E+0000",
     "-2.554537873210234448172342681836889137015045195747125592065584511838996699184544841947763"
     "93950384768308013E-0001",
     5.5993618554445108e+100, 48, 36, 20000},
    {"e250_at_i", "0", "1", 1e250, 32, 24, 20000},
};

DeepViewParams ParamsOf(const DeepCase& c) {
    DeepViewParams p;
    p.realText = c.re;
    p.imagText = c.im;
    p.magnitude = c.magnitude;
    p.width = c.width;
    p.height = c.height;
    p.maxIter = c.maxIter;
    return p;
}

int Differing(const std::vector<std::int32_t>& a, const std::vector<std::int32_t>& b) {
    int differing = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        differing += a[i] != b[i];
    return differing;
}

// At most 0.1 % of the pixels may differ from the ground truth (a count decided by rounding).
void ExpectMatchesGroundTruth(const std::vector<std::int32_t>& truth,
                              const std::vector<std::int32_t>& deep, const std::string& what) {
    ASSERT_EQ(truth.size(), deep.size());
    const int differing = Differing(truth, deep);
    for (std::size_t i = 0; i < truth.size(); ++i)
        if (truth[i] != deep[i])
            std::cout << "  pixel " << i << " truth " << truth[i] << " deep " << deep[i] << "\n";
    std::cout << what << ": " << differing << " of " << truth.size()
              << " pixels differ from the ground truth\n";
    EXPECT_LE(differing * 1000, static_cast<int>(truth.size())) << what;
}

class DeepDepths : public ::testing::TestWithParam<DeepCase> {};

TEST_P(DeepDepths, CountsEqualTheGroundTruth) {
    const DeepViewParams params = ParamsOf(GetParam());
    const std::vector<std::int32_t> truth = GroundTruthCounts(params);
    // The view must show the boundary: many different counts, some escaped, none at the limit
    // only because the limit is low.
    const std::set<std::int32_t> distinct(truth.begin(), truth.end());
    EXPECT_GE(distinct.size(), 20u);

    DeepStats stats;
    ExpectMatchesGroundTruth(truth, DeepCounts(params, &stats), GetParam().name);
    EXPECT_GT(stats.skipped, 0u) << "deep views skip iterations";

    // The same pixels without skipping, and in the other float format.
    DeepViewParams plain = params;
    plain.options.skipping = false;
    DeepStats plainStats;
    ExpectMatchesGroundTruth(truth, DeepCounts(plain, &plainStats),
                             std::string(GetParam().name) + " without skipping");
    EXPECT_EQ(plainStats.skipped, 0u);
    if (params.magnitude < 1e130) {
        // Doubles: more pixels decided by rounding differ, but still only a few.
        DeepViewParams doubles = params;
        doubles.options.floats = DeepOptions::Floats::Double;
        const std::vector<std::int32_t> counts = DeepCounts(doubles);
        const int differing = Differing(truth, counts);
        std::cout << GetParam().name << " in doubles: " << differing << " of " << truth.size()
                  << " pixels differ from the ground truth\n";
        EXPECT_LE(differing * 100, static_cast<int>(truth.size()));
    }
}

INSTANTIATE_TEST_SUITE_P(Views, DeepDepths, ::testing::ValuesIn(kDepths),
                         [](const auto& param) { return std::string(param.param.name); });

} // namespace
