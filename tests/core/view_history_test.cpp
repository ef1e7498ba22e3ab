#include "navigation/view_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace zentrova;

// A view told apart by its magnitude text, with a picture of w x h pixels (none when w is 0).
ViewEntry View(const std::string& magnitude, int w = 10, int h = 10) {
    ViewEntry e;
    e.texts.magnitude = magnitude;
    e.record.Magnitudo.Assign(magnitude);
    if (w > 0)
        e.picture = Picture(w, h);
    return e;
}

std::string Shown(const ViewEntry* e) {
    return e ? e->texts.magnitude : std::string("(none)");
}

// Which views still hold their picture, oldest first.
std::vector<bool> Kept(const ViewHistory& h) {
    std::vector<bool> kept;
    for (std::size_t i = 0; i < h.Size(); ++i)
        kept.push_back(h.At(i).picture.has_value());
    return kept;
}

TEST(ViewHistory, BackAndForwardStepThroughTheViewsInOrder) {
    ViewHistory h(1 << 20);
    EXPECT_FALSE(h.CanGoBack());
    EXPECT_FALSE(h.CanGoForward());
    EXPECT_EQ(h.Current(), nullptr);
    EXPECT_EQ(h.Back(), nullptr);
    for (const char* m : {"1", "2", "3"})
        h.Add(View(m));
    EXPECT_EQ(Shown(h.Current()), "3");
    EXPECT_FALSE(h.CanGoForward());
    EXPECT_EQ(Shown(h.Back()), "2");
    EXPECT_EQ(Shown(h.Back()), "1");
    EXPECT_FALSE(h.CanGoBack());
    EXPECT_EQ(h.Back(), nullptr); // nowhere to go: stays on the first view
    EXPECT_EQ(Shown(h.Current()), "1");
    EXPECT_EQ(Shown(h.Forward()), "2");
    EXPECT_EQ(Shown(h.Forward()), "3");
    EXPECT_EQ(h.Forward(), nullptr);
    EXPECT_EQ(Shown(h.Current()), "3");
}

TEST(ViewHistory, ANewViewAfterGoingBackDropsTheForwardViews) {
    ViewHistory h(1 << 20);
    for (const char* m : {"1", "2", "3", "4"})
        h.Add(View(m));
    h.Back();
    h.Back(); // on "2"
    h.Add(View("5"));
    ASSERT_EQ(h.Size(), 3u);
    EXPECT_EQ(Shown(&h.At(0)), "1");
    EXPECT_EQ(Shown(&h.At(1)), "2");
    EXPECT_EQ(Shown(&h.At(2)), "5");
    EXPECT_FALSE(h.CanGoForward());
    // The dropped pictures no longer count.
    EXPECT_EQ(h.PictureBytes(), 3u * 400u);
    EXPECT_EQ(Shown(h.Back()), "2");
}

TEST(ViewHistory, TheCapDropsTheOldestPicturesAndKeepsTheirViews) {
    // Room for two 10 x 10 pictures (400 bytes each), not three.
    ViewHistory h(1000);
    h.Add(View("1"));
    h.Add(View("2", 0)); // a view without a picture takes no room
    h.Add(View("3"));
    EXPECT_EQ(Kept(h), (std::vector<bool>{true, false, true}));
    h.Add(View("4"));
    EXPECT_EQ(Kept(h), (std::vector<bool>{false, false, true, true}));
    EXPECT_EQ(h.PictureBytes(), 800u);
    EXPECT_EQ(h.Size(), 4u);
    EXPECT_EQ(Shown(h.Back()), "3");
    EXPECT_EQ(Shown(h.Back()), "2");
    EXPECT_EQ(Shown(h.Back()), "1");
    EXPECT_FALSE(h.Current()->picture.has_value());

    // A view redrawn gets its picture back; the picture kept longest makes room for it.
    h.SetPicture(0, Picture(10, 10));
    EXPECT_EQ(Kept(h), (std::vector<bool>{true, false, false, true}));
    h.SetPicture(1, Picture(10, 10));
    EXPECT_EQ(Kept(h), (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(h.PictureBytes(), 800u);

    // A smaller cap drops pictures at once; a picture larger than the whole cap is not kept.
    h.SetPictureCap(500);
    EXPECT_EQ(Kept(h), (std::vector<bool>{false, true, false, false}));
    h.Add(View("big", 20, 20));
    EXPECT_EQ(Kept(h).back(), false);
    EXPECT_LE(h.PictureBytes(), 500u);
}

// A smooth drawing's counts count against the cap beside its picture and go with it.
TEST(ViewHistory, CountsAreKeptAndDroppedWithTheirPicture) {
    ViewHistory h(2000);
    ViewEntry smooth = View("1");
    smooth.counts = CountPlane(10, 10);
    h.Add(smooth);
    EXPECT_EQ(h.PictureBytes(), 800u);
    ViewEntry orphan = View("2", 0);
    orphan.counts = CountPlane(10, 10); // counts without a picture are not kept
    h.Add(orphan);
    EXPECT_FALSE(h.At(1).counts.has_value());
    EXPECT_EQ(h.PictureBytes(), 800u);
    h.Add(View("3"));
    h.Add(View("4"));
    h.Add(View("5"));
    EXPECT_EQ(h.PictureBytes(), 2000u);
    h.Add(View("6")); // over the cap: the oldest picture goes, and its counts with it
    EXPECT_FALSE(h.At(0).picture.has_value());
    EXPECT_FALSE(h.At(0).counts.has_value());
    EXPECT_EQ(h.PictureBytes(), 1600u);
    // Redrawn with smooth colours: picture and counts again.
    h.SetPicture(1, Picture(10, 10), CountPlane(10, 10));
    EXPECT_TRUE(h.At(1).counts.has_value());
    EXPECT_EQ(h.PictureBytes(), 2000u);
}

TEST(ViewHistory, TheOldestViewsGoBeyondTheLimitOfViews) {
    ViewHistory h(1 << 20, 3);
    for (const char* m : {"1", "2", "3", "4", "5"})
        h.Add(View(m));
    ASSERT_EQ(h.Size(), 3u);
    EXPECT_EQ(Shown(&h.At(0)), "3");
    EXPECT_EQ(Shown(h.Current()), "5");
    EXPECT_EQ(h.PictureBytes(), 3u * 400u);
}

} // namespace
