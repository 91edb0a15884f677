// The title bar: panels, texts and stars where they belong, the same stars at every start,
// the viewport it leaves; and the random numbers behind the stars.
#include "base/random_below.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "shell/title_bar.h"
#include "support/screen_fixture.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

using namespace lambro;

namespace {

int At(int x, int y) { return PixelAt(Screen(), x, y); }

void DrawFresh() {
    lambro::testing::StartScreenTest();
    DrawTitleBar();
}

} // namespace

TEST(RandomBelow, FollowsTheLinearCongruentialGeneratorFromSeedZero) {
    RandomSeed = 0;
    // seeds 1, 134775814, 3698175007, 870078620: floor(seed * n / 2^32)
    const int n[] = {437, 13, 14, 437};
    const int expected[] = {0, 0, 12, 88};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(RandomBelow(n[i]), expected[i]) << i;
    EXPECT_EQ(RandomSeed, 870078620u);
    for (int i = 0; i < 1000; ++i) {
        const int v = RandomBelow(7);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 7);
    }
}

TEST(TitleBar, PanelsTextsStarsAndTheViewportItLeaves) {
    DrawFresh();
    SaveScreenshot("title_bar.png");
    EXPECT_EQ(At(320, 300), 8); // the flood fill painted the cleared screen dark grey
    EXPECT_EQ(At(0, 0), 2);     // green outlines of the three panels
    EXPECT_EQ(At(100, 0), 2);
    EXPECT_EQ(At(539, 0), 2);
    EXPECT_EQ(At(639, 15), 2);
    EXPECT_EQ(At(642, 18), 0); // off-screen reads as 0
    EXPECT_EQ(At(50, 17), 0);  // the shadow under the date panel
    EXPECT_EQ(At(50, 19), 8);
    // Texts: "Sep./98" and "EXIT" in green, the name in white, inside their panels.
    auto count = [](int colour, int x1, int x2, int y1, int y2) {
        int n = 0;
        for (int y = y1; y <= y2; ++y)
            for (int x = x1; x <= x2; ++x) n += At(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(2, 20, 80, 4, 11), 20);
    EXPECT_GT(count(2, 560, 620, 4, 11), 20);
    EXPECT_GT(count(15, 250, 390, 4, 11), 40);
    EXPECT_EQ(count(15, 0, 99, 0, 21), 0);
    // Stars: coloured pixels 1-14 inside the middle panel only.
    int stars = 0;
    for (int y = 1; y <= 13; ++y)
        for (int x = 101; x <= 537; ++x) {
            const int p = At(x, y);
            stars += p >= 1 && p <= 14 && p != 2;
        }
    EXPECT_GT(stars, 100);
    const Viewport v = GetViewport();
    EXPECT_EQ(v.x1, 0);
    EXPECT_EQ(v.y1, 22);
    EXPECT_EQ(v.x2, 639);
    EXPECT_EQ(v.y2, 479);
    EXPECT_TRUE(v.clip);
}

TEST(TitleBar, TheStarsAreTheSameAtEveryStart) {
    DrawFresh();
    const auto first = Screen().pixels;
    DrawFresh();
    EXPECT_EQ(Screen().pixels, first);
    // The first star: x = RandomBelow(437) = 0, y = RandomBelow(13) = 0, colour 1 + 12 = 13.
    EXPECT_EQ(At(101, 1), 13);
}
