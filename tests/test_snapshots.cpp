// Screen snapshots in band files and the small text-file operations, with their failures
// shown in the error box.
#include "platform/dos_files.h"
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/screen_fixture.h"
#include "support/temp_workdir.h"
#include "ui/snapshots.h"
#include "ui/text_files.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

using namespace lambro;
using lambro::testing::TempWorkdir;

namespace {

// Each test runs in its own temporary work directory on a fresh screen; tests that expect an error
// box script Tap(5, 5) first so the box can close.
class SnapshotTest : public ::testing::Test {
  protected:
    void SetUp() override { lambro::testing::StartScreenTest(); }
    // If a box that should have opened did not, its scripted tap is left pending and the test
    // fails here.
    void TearDown() override { EXPECT_EQ(PendingInputs(), 0) << "scripted input left unused"; }
    TempWorkdir dir_;
};

// Same seed, same picture; each pixel gets a colour from 0 to 15.
void PaintNoise(unsigned seed) {
    std::mt19937 rng(seed);
    for (auto& p : Screen().pixels) p = static_cast<std::uint8_t>(rng() % 16);
}

// Looks for colours 8 and 7 at two fixed pixels; callers first fill the screen with colour 1, so a
// match comes from the drawn box.
bool ErrorBoxShown() {
    return PixelAt(Screen(), 125, 330) == 8 && PixelAt(Screen(), 118, 298) == 7;
}

} // namespace

// Three bands of 161, 160 and 159 rows cover the 480 rows. Each file starts with two little-endian
// words, width - 1 and height - 1, followed by (w + 2) / 2 bytes per row. For w = 639 that is 320
// bytes a row, so band 1 holds 320 * 161 = 51520 bytes after its 4-byte header.
TEST_F(SnapshotTest, BandFilesHaveTheSizesTheirHeaderWordsSay) {
    PaintNoise(1);
    SaveScreen("tmp");
    const struct {
        const char* name;
        int height;
    } bands[] = {{"tmp_1", 161}, {"tmp_2", 160}, {"tmp_3", 159}};
    for (const auto& b : bands) {
        const std::string bytes = dir_.ReadFile(b.name);
        ASSERT_GE(bytes.size(), 4u) << b.name;
        const int w = static_cast<unsigned char>(bytes[0]) | static_cast<unsigned char>(bytes[1])
                                                                 << 8;
        const int h = static_cast<unsigned char>(bytes[2]) | static_cast<unsigned char>(bytes[3])
                                                                 << 8;
        EXPECT_EQ(w, 639) << b.name;
        EXPECT_EQ(h, b.height - 1) << b.name;
        EXPECT_EQ(bytes.size(), 4u + static_cast<std::size_t>((w + 2) / 2) * (h + 1)) << b.name;
    }
    EXPECT_EQ(dir_.ReadFile("tmp_1").size(), 4u + 51520u);
}

TEST_F(SnapshotTest, SaveAndRestoreUnderOneViewportGiveBackTheSamePicture) {
    for (bool menuViewport : {false, true}) {
        SetViewport(0, menuViewport ? 22 : 0, 639, 479, true);
        PaintNoise(2);
        const auto picture = Screen().pixels;
        SaveScreen("tmp");
        PaintNoise(3);
        RestoreScreen("tmp");
        // Rows above the viewport are not part of the snapshot.
        const std::size_t from = menuViewport ? 22u * 640u : 0u;
        // With the viewport at row 22 the comparison starts at pixel 22 * 640 = 14080.
        EXPECT_TRUE(std::equal(picture.begin() + static_cast<long>(from), picture.end(),
                               Screen().pixels.begin() + static_cast<long>(from)))
            << (menuViewport ? "menu viewport" : "whole screen");
    }
}

// The snapshot is taken with the viewport at row 0 and restored with it at row 22, so screen row y
// shows snapshot row y - 22 and rows 0..21 keep the black fill; every seventh column is checked.
TEST_F(SnapshotTest, RestoringUnderTheMenuViewportLands22PixelsLower) {
    PaintNoise(4);
    const Canvas taken = Screen();
    SaveScreen("pic"); // taken with the whole screen as viewport
    FillBar(0, 0, 639, 479, 0);
    SetViewport(0, 22, 639, 479, true);
    RestoreScreen("pic");
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; x += 7) {
            const int expected = y < 22 ? 0 : PixelAt(taken, x, y - 22);
            ASSERT_EQ(PixelAt(Screen(), x, y), expected) << x << "," << y;
        }
}

TEST_F(SnapshotTest, DeleteScreenFilesRemovesAllThree) {
    SaveScreen("vf");
    EXPECT_TRUE(FileExists("vf_3"));
    DeleteScreenFiles("vf");
    for (int k = 1; k <= 3; ++k) EXPECT_FALSE(FileExists(BandFileName("vf", k)));
    DeleteScreenFiles("vf"); // nothing left: harmless
}

// tmp_2 is missing, so band 3 (rows 321..479) is never painted and (5, 400) keeps the colour-1
// fill.
TEST_F(SnapshotTest, AMissingBandIsNamedInTheErrorBoxAndTheRestAbandoned) {
    PaintNoise(5);
    SaveScreen("tmp");
    RemoveFile("tmp_2");
    FillBar(0, 0, 639, 479, 1);
    // No tap is scripted, so the box waits; the short idle limit turns that wait into
    // InputExhausted, and the long limit is put back afterwards.
    SetIdleLimit(3000);
    EXPECT_THROW(RestoreScreen("tmp"), InputExhausted); // the error box waits
    SetIdleLimit(600000);
    SaveScreenshot("missing_band.png");
    EXPECT_TRUE(ErrorBoxShown());
    EXPECT_EQ(PixelAt(Screen(), 5, 400), 1); // band 3 was not painted
    ClearRegionSlots();
    // The second restore fails the same way; this tap closes its box and the call returns.
    lambro::testing::Tap(5, 5);
    RestoreScreen("tmp"); // the box closes with the click; the program goes on
}

TEST_F(SnapshotTest, ADamagedBandFileIsReportedNotDrawn) {
    // bad_1 holds four header bytes and one body byte, and no other band exists; the tap closes
    // the report box.
    dir_.WriteFile("bad_1", std::string("\x7f\x02\x9f\x00\x01", 5));
    lambro::testing::Tap(5, 5);
    RestoreScreen("bad");
    EXPECT_FALSE(FileExists("bad_2"));
}

TEST_F(SnapshotTest, ASnapshotThatCannotBeWrittenIsReported) {
    // NODIR does not exist in the work directory, so no band can be written; the tap closes the
    // report box.
    lambro::testing::Tap(5, 5);
    SaveScreen("NODIR\\tmp");
    EXPECT_FALSE(FileExists("NODIR\\tmp_1"));
}

TEST_F(SnapshotTest, ReplaceLineReplacesOneLineAndBeyondTheEndChangesNothing) {
    dir_.WriteFile("REPORT/a.out", "one\r\ntwo\r\nthree\r\n");
    ReplaceLine(2, "report\\A.OUT", "TWO");
    EXPECT_EQ(dir_.ReadFile("REPORT/a.out"), "one\r\nTWO\r\nthree\r\n");
    for (int n : {0, 5}) {
        ReplaceLine(n, "REPORT\\a.out", "xx");
        EXPECT_EQ(dir_.ReadFile("REPORT/a.out"), "one\r\nTWO\r\nthree\r\n") << n;
    }
    EXPECT_FALSE(FileExists("tmp.tmp"));
    dir_.WriteFile("lf.txt", "a\nb"); // LF ends, last line without end
    ReplaceLine(1, "lf.txt", "A");
    EXPECT_EQ(dir_.ReadFile("lf.txt"), "A\r\nb\r\n");
}

TEST_F(SnapshotTest, ReadLineAtCountsFromOne) {
    dir_.WriteFile("v.txt", "first\r\nsecond\r\n");
    dir_.WriteFile("empty.txt", "");
    const struct {
        const char* file;
        int n;
        const char* line;
    } cases[] = {{"v.txt", 1, "first"},
                 {"v.txt", 2, "second"},
                 {"v.txt", 3, ""},
                 {"empty.txt", 1, ""},
                 {"V.TXT", 0, "first"}};
    for (const auto& c : cases) EXPECT_EQ(ReadLineAt(c.file, c.n), c.line) << c.file << c.n;
}

// The unterminated last line gets CRLF; a missing source opens the error box and the destination
// is never created.
TEST_F(SnapshotTest, CopyTextFileEndsTheLastLineAndReportsAMissingSource) {
    dir_.WriteFile("src.txt", "a\r\nlast");
    CopyTextFile("SRC.TXT", "dst.txt");
    EXPECT_EQ(dir_.ReadFile("dst.txt"), "a\r\nlast\r\n");
    FillBar(0, 0, 639, 479, 1);
    SetIdleLimit(3000);
    EXPECT_THROW(CopyTextFile("missing.txt", "dst2.txt"), InputExhausted);
    SetIdleLimit(600000);
    SaveScreenshot("copy_error.png");
    EXPECT_TRUE(ErrorBoxShown()) << PixelAt(Screen(), 125, 330) << " "
                                 << PixelAt(Screen(), 118, 298);
    ClearRegionSlots();
    EXPECT_FALSE(FileExists("dst2.txt"));
}

// Each call opens its own error box, so each gets its own tap; neither call creates the file.
TEST_F(SnapshotTest, AMissingFileInReplaceOrReadIsReportedAndTheProgramGoesOn) {
    lambro::testing::Tap(5, 5);
    ReplaceLine(1, "nofile.txt", "x");
    EXPECT_FALSE(FileExists("nofile.txt"));
    lambro::testing::Tap(5, 5);
    EXPECT_EQ(ReadLineAt("nofile.txt", 1), "");
}

// The second call finds nothing and must return without a box, since no tap is scripted.
TEST_F(SnapshotTest, DeleteIfExistsIgnoresAMissingFile) {
    dir_.WriteFile("view.tmp", "x\r\n");
    DeleteIfExists("VIEW.TMP");
    EXPECT_FALSE(FileExists("view.tmp"));
    DeleteIfExists("view.tmp");
}
