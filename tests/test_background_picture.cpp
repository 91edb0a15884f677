// The background picture SYSTEM\PIC that the build draws: three band files in the capture
// format with the heights of a screen snapshot, holding a picture rather than a blank area.
#include "platform/canvas.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

namespace lambro {
namespace {

std::vector<std::uint8_t> Band(int k) {
    const auto path =
        std::filesystem::path(LAMBRO_BINARY_DIR) / "data" / "SYSTEM" / ("PIC_" + std::to_string(k));
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << path << " was not drawn by the build";
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(BackgroundPicture, ThreeBandsInTheCaptureFormat) {
    const int heights[3] = {161, 160, 159};
    for (int k = 1; k <= 3; ++k) {
        const auto band = Band(k);
        ASSERT_GE(band.size(), 4u);
        EXPECT_EQ(band[0] | band[1] << 8, 639) << "band " << k;
        EXPECT_EQ(band[2] | band[3] << 8, heights[k - 1] - 1) << "band " << k;
        EXPECT_EQ(band.size(), 4u + 320u * heights[k - 1]) << "band " << k;
    }
}

TEST(BackgroundPicture, IsAPictureWorthLookingAt) {
    Canvas c = MakeCanvas(ScreenWidth, ScreenHeight);
    PutImage(c, 0, 0, Band(1), PutMode::Copy);
    PutImage(c, 0, 161, Band(2), PutMode::Copy);
    PutImage(c, 0, 321, Band(3), PutMode::Copy);
    // the part the main menu shows above its buttons: viewport rows 0 to 380
    std::map<int, int> count;
    for (int y = 0; y <= 380; ++y)
        for (int x = 0; x < ScreenWidth; ++x) ++count[PixelAt(c, x, y)];
    EXPECT_GE(count.size(), 8u) << "colours used";
    for (const auto& [colour, n] : count)
        EXPECT_LT(n, ScreenWidth * 381 * 9 / 10) << "colour " << colour << " takes over";
    // every quarter of the picture has something drawn in it
    for (int qy = 0; qy < 2; ++qy)
        for (int qx = 0; qx < 2; ++qx) {
            int drawn = 0;
            for (int y = qy * 190; y < qy * 190 + 190; ++y)
                for (int x = qx * 320; x < qx * 320 + 320; ++x) drawn += PixelAt(c, x, y) != 0;
            EXPECT_GT(drawn, 2000) << "quarter " << qx << "," << qy;
        }
}

} // namespace
} // namespace lambro
