// The photograph column beside the others menu on the simulation screen, driven through its
// click loop: a picture of PHOTO picked from the file list, its pixel size and beam centre
// typed, drawn in grey under the spots and hidden again; a broken picture or a centre out of
// range brings the error box and keeps the photograph shown before.
#include "diffraction/diffraction_method.h"
#include "patterns/spot_drawing.h"
#include "platform/canvas_png.h"
#include "platform/platform.h"
#include "state/program_state.h"
#include "support/screen_fixture.h"
#include "ui/simulation_loop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace lambro {
namespace {

using testing::CentredShadowTextX;
using testing::ShowsText;
using testing::Tap;

constexpr int Top = 25;
constexpr int Others = 6, Quit = 8;

void Bar(int code) { Tap(10 + 77 * (code - 1) + 37, 50); }
int RowY(int r) { return 63 + 15 * r + 7; }
void PhotoRow(int r) { Tap(330, RowY(r)); }
void Type(const std::string& text) {
    QueueText(text);
    QueueKey(13);
}
// The n-th name (from 1) of a file list of one row (up to six names), one column each.
void PickName(int n) { Tap(60 + 150 * (n - 1), 99); }

// Film pixels in the greys of a measured photograph (dark and light grey).
int GreyFilmPixels() {
    int greys = 0;
    for (int y = FilmTop; y < FilmTop + FilmHeight; ++y)
        for (int x = FilmLeft; x < FilmLeft + FilmWidth; ++x) {
            const int colour = PixelAt(Screen(), x, y);
            greys += colour == 7 || colour == 8;
        }
    return greys;
}

class PhotographScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        testing::PrepareProgramWorkdir(dir);
        testing::StartScreenTest(Top);
        ASSERT_EQ(testing::LoadCellFromText(dir, "nacl.cel", testing::NaClCell), "");
        std::filesystem::create_directories(dir.path() / "PHOTO");
        // A. PNG: a white disc on black, 200 x 100 pixels.
        Canvas picture = MakeCanvas(200, 100);
        SetViewport(picture, 0, 0, 199, 99, true);
        SetFillColour(picture, 15);
        FillEllipse(picture, 150, 50, 20, 20);
        ASSERT_TRUE(WriteCanvasPng(picture, (dir.path() / "PHOTO" / "A.PNG").string()));
        dir.WriteFile("PHOTO/B.PNG", "no picture");
    }
    testing::TempWorkdir dir;
};

TEST_F(PhotographScreen, APictureOfPhotoLiesUnderTheSpotsUntilHidden) {
    RunSimulation(LaueMethod, false);
    EXPECT_EQ(GreyFilmPixels(), 0);
    Bar(Others);
    PhotoRow(0);
    PickName(1); // A.PNG
    Type("0.3"); // one picture pixel a film pixel
    Type("50");  // the film centre at picture x 50: the disc 100 pixels right of it
    Type("");    // y: the picture's middle, 49.5, as offered
    Bar(Others);
    PhotoRow(1); // "photo on/off"
    Bar(Quit);
    // The disc's light grey lies in the film around (400, 200); stop before it is hidden.
    int greysShown = 0;
    SetIdleLimit(5000);
    {
        // Run the loop up to the second "others": the first commands load the photograph.
        while (PendingInputs() > 0 && !Simulation.LauePhotograph) {
            int buttons = 0;
            SimulationCommand(NextCommand(buttons), buttons);
        }
    }
    ASSERT_TRUE(Simulation.LauePhotograph.has_value());
    const MeasuredPhotograph& photo = *Simulation.LauePhotograph;
    EXPECT_EQ(photo.name, "PHOTO\\A.PNG");
    EXPECT_FLOAT_EQ(photo.placement.pixel_mm, 0.3f);
    EXPECT_FLOAT_EQ(photo.placement.centre_x, 50.0f);
    EXPECT_FLOAT_EQ(photo.placement.centre_y, 49.5f);
    greysShown = GreyFilmPixels();
    SaveScreenshot("laue_photograph_screen.png");
    EXPECT_GT(greysShown, 1000);
    EXPECT_EQ(PixelAt(Screen(), FilmLeft + 400, FilmTop + 200), 7); // the disc's middle
    EXPECT_EQ(PixelAt(Screen(), FilmLeft + 200, FilmTop + 200), 0); // the picture's black
    SimulationLoop();                                               // "photo on/off", then "quit"
    EXPECT_EQ(PendingInputs(), 0);
    EXPECT_FALSE(Simulation.LauePhotograph->shown);
    EXPECT_EQ(GreyFilmPixels(), 0);
}

TEST_F(PhotographScreen, ABrokenPictureOrACentreOutOfRangeKeepsThePrevious) {
    RunSimulation(LaueMethod, false);
    Bar(Others);
    PhotoRow(0);
    PickName(1);
    Type("0.3");
    Type("50");
    Type("49.5");
    // A centre out of range: the error box, then a key.
    Bar(Others);
    PhotoRow(0);
    PickName(1);
    Type("0.3");
    Type("401"); // beyond twice the width
    Type("49.5");
    QueueKey(27);
    // A picture that cannot be decoded: the error box waits for a key.
    Bar(Others);
    PhotoRow(0);
    PickName(2); // B.PNG
    EXPECT_THROW(SimulationLoop(), InputExhausted);
    const std::string message = "Cannot decode PHOTO\\B.PNG !";
    EXPECT_TRUE(ShowsText(CentredShadowTextX(120, 520, message), Top + 315, 11, message));
    ASSERT_TRUE(Simulation.LauePhotograph.has_value());
    EXPECT_EQ(Simulation.LauePhotograph->name, "PHOTO\\A.PNG");
    EXPECT_FLOAT_EQ(Simulation.LauePhotograph->placement.centre_x, 50.0f);
    EXPECT_GT(GreyFilmPixels(), 1000);
    // The other films have none.
    EXPECT_FALSE(Simulation.PrecessionPhotograph.has_value());
}

} // namespace
} // namespace lambro
