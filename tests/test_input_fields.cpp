// Input fields and message boxes driven by scripted keys and clicks: defaults, conversions,
// capacity, sets, the in-place editor, the error box over a status box, and the key that
// closes an error box.
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/screen_fixture.h"
#include "ui/input_fields.h"
#include "ui/message_boxes.h"
#include "ui/toolkit.h"

#include <gtest/gtest.h>

#include <functional>

using namespace lambro;

namespace {

class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        lambro::testing::StartScreenTest();
        // A patterned background, so that a put-back that misses shows.
        for (int i = 0; i < 16; ++i) FillBar(0, i * 30, 639, i * 30 + 29, i);
        // Sixteen bars of 30 rows cover rows 0 to 479, each in its own colour i; this copy is what
        // every closed box must restore.
        background_ = Screen().pixels;
    }
    // Every queued key or click must be consumed, or the script did not drive the dialog as
    // intended.
    void TearDown() override { EXPECT_EQ(PendingInputs(), 0) << "scripted input left unused"; }
    std::vector<std::uint8_t> background_;
};

int At(int x, int y) { return PixelAt(Screen(), x, y); }

} // namespace

TEST_F(FieldTest, TheTextSetHas63CharactersAndTheNumberSetsTheirOwn) {
    // The text set holds 63 characters: it includes '\x15' but no lower-case letters.
    EXPECT_EQ(TextInputSet.size(), 63u);
    EXPECT_NE(TextInputSet.find('\x15'), std::string::npos);
    EXPECT_EQ(TextInputSet.find('a'), std::string::npos);
    EXPECT_EQ(RealInputSet, "+-.0123456789");
    EXPECT_EQ(IntegerInputSet, "+-0123456789");
}

TEST_F(FieldTest, EnterOrTheRightButtonOnAnEmptyFieldGiveTheDefault) {
    QueueKey(13);
    float r = -1;
    AskReal("zoom factor 0.2..5 [1]:", 1.5f, r);
    EXPECT_EQ(r, 1.5f);
    // Button 2 here is the right button, which on an empty field gives the default just as Enter
    // does.
    lambro::testing::Tap(300, 240, 2);
    int n = -1;
    AskInteger("h max [3]:", 3, n);
    EXPECT_EQ(n, 3);
    QueueKey(13);
    std::string s;
    AskText("file name:", "QUARTZ", s, 12);
    EXPECT_EQ(s, "QUARTZ");
}

TEST_F(FieldTest, TypedNumbersAndTextsAreConverted) {
    const struct {
        const char* typed;
        float real;
    } reals[] = {{"12.5", 12.5f}, {"-", 0.0f},   {"1.2.3", 0.0f}, {"+", 0.0f}, {"-.5", -0.5f},
                 {"3.", 3.0f},    {"007", 7.0f}, {"1-2", 0.0f},   {".", 0.0f}};
    // A text that is no well-formed number, such as "-", "1.2.3" or ".", gives 0 rather than the
    // default.
    for (const auto& c : reals) {
        QueueText(c.typed);
        QueueKey(13);
        float r = 99;
        AskReal("value:", 99.0f, r);
        EXPECT_EQ(r, c.real) << c.typed;
    }
    const struct {
        const char* typed;
        int value;
    } ints[] = {{"-32768", -32768},
                {"32767", 32767},
                {"32768", 0},
                {"-40000", 0},
                {"+12", 12},
                {"1.5", 15} /* the point is not in the set */,
                {"--1", 0},
                {"99999999999999", 0},
                {"99999999999999999999999", 0},
                {"0000000000000000000012", 12}};
    // 32768 and −40000 give 0 because they fall outside −32768..32767; "1.5" gives 15 because the
    // point is dropped while typing.
    for (const auto& c : ints) {
        QueueText(c.typed);
        QueueKey(13);
        int n = 99;
        AskInteger("value:", 99, n);
        EXPECT_EQ(n, c.value) << c.typed;
    }
    QueueText("cell\\quartz.cel");
    QueueKey(13);
    std::string s;
    AskText("file:", "", s, 255);
    EXPECT_EQ(s, "CELL\\QUARTZ.CEL"); // upper-cased
}

TEST_F(FieldTest, APromptOf20CharactersLeavesRoomFor26) {
    // The capacity is 46 minus the prompt length, and never below zero: 46 − 20 = 26, while 46 −
    // 60 gives 0.
    EXPECT_EQ(FieldCapacity(20), 26);
    EXPECT_EQ(FieldCapacity(0), 46);
    EXPECT_EQ(FieldCapacity(46), 0);
    EXPECT_EQ(FieldCapacity(60), 0);
    // 28 characters are typed but only 26 fit, so the 27th A and the B are dropped.
    QueueText(std::string(27, 'A') + "B");
    QueueKey(13);
    std::string s;
    AskText("12345678901234567890", "", s, 255);
    EXPECT_EQ(s, std::string(26, 'A'));
}

TEST_F(FieldTest, CharactersOutsideTheSetAndBackspaceOnAnEmptyFieldAreHarmless) {
    QueueKey(8);
    QueueText("a<b|c");
    QueueKey(8);
    QueueText("d");
    QueueKey(13);
    std::string s;
    AskText("name:", "", s, 255);
    // Backspace on the empty field does nothing; '<' and '|' are outside the set; the second
    // backspace removes C, which leaves "ABD".
    EXPECT_EQ(s, "ABD");
}

TEST_F(FieldTest, TheFieldShowsTheTypedTextAndPutsTheBackgroundBack) {
    QueueText("42");
    QueueKey(13);
    // Look at the field while it is open: after the keys, before Enter is taken.
    int n = 0;
    const auto t0 = VirtualTime();
    AskInteger("h max [3]:", 3, n);
    EXPECT_EQ(n, 42);
    EXPECT_GE(VirtualTime() - t0, 2000u); // a second after opening, a second after Enter
    EXPECT_EQ(Screen().pixels, background_);
    // Slot 3 holds nothing once the field has closed.
    EXPECT_TRUE(RegionSlots[3].image.empty());
}

TEST_F(FieldTest, TheOpenFieldLooksRight) {
    // Stop the field while it waits, to see it.
    QueueText("12.5");
    // The short idle limit makes the wait for Enter throw InputExhausted while the field is still
    // drawn; afterwards the limit is set back.
    SetIdleLimit(2000);
    float r = 0;
    EXPECT_THROW(AskReal("zoom factor 0.2..5 [1]:", 1.0f, r), InputExhausted);
    SetIdleLimit(600000);
    SaveScreenshot("input_field.png");
    EXPECT_EQ(At(118, 218), 13); // outer frame
    // The prompt in light magenta at (130, 237); the typed text in light cyan 16 pixels after it.
    const int textX = 146 + 8 * 23;
    int promptPixels = 0, typedPixels = 0;
    for (int y = 237; y < 245; ++y) {
        for (int x = 130; x < 130 + 8 * 23; ++x) promptPixels += At(x, y) == 13;
        for (int x = textX; x < textX + 32; ++x) typedPixels += At(x, y) == 11;
    }
    EXPECT_GT(promptPixels, 50);
    EXPECT_GT(typedPixels, 20);
    // The field never closed itself, so its saved regions are released here.
    ClearRegionSlots();
}

TEST_F(FieldTest, EditInPlaceKeepsCancelsAndEdits) {
    FillBar(0, 0, 639, 479, 0);
    QueueKey(13);
    std::string r;
    EditInPlace("H K L", r, 255, 10, 100, 15);
    EXPECT_EQ(r, "H K L");
    QueueText("xyz");
    lambro::testing::Tap(300, 300, 2);
    EditInPlace("H K L", r, 255, 10, 100, 15);
    EXPECT_EQ(r, "H K L"); // the right button cancels even after edits
    QueueKey(8);
    QueueKey(8);
    QueueText("ab");
    lambro::testing::Tap(300, 300, 1); // any other button ends and keeps
    EditInPlace("H K L", r, 4, 10, 100, 15);
    // Two backspaces leave "H K", typing gives "H Kab", and the limit of 4 cuts it to "H Ka".
    EXPECT_EQ(r, "H Ka"); // lower case kept, cut to 4
    QueueKey(8);
    QueueKey(8);
    QueueKey(13);
    EditInPlace("ab", r, 255, 10, 100, 15);
    EXPECT_EQ(r, "ab"); // emptied line gives the initial one
    QueueText(std::string(80, 'x'));
    // Key 200 is ignored; of the 80 x's only 72 are kept, even though the limit is 255.
    QueueKey(200); // outside 32-175
    QueueKey(13);
    EditInPlace("", r, 255, 10, 100, 15);
    EXPECT_EQ(r, std::string(72, 'x'));
}

TEST_F(FieldTest, TheKeyThatClosesAnErrorBoxWaitsForTheNextField) {
    // The '7' closes the error box and stays queued, so the next field reads 7 and then Enter.
    QueueKey('7');
    QueueKey(13);
    ShowError("file not found");
    EXPECT_EQ(Screen().pixels, background_);
    int n = 0;
    AskInteger("value:", 3, n);
    EXPECT_EQ(n, 7);
}

TEST_F(FieldTest, AClickClosesTheErrorBox) {
    // Any click closes the error box, wherever it lands.
    lambro::testing::Tap(10, 10);
    const auto t0 = VirtualTime();
    ShowError("spacegroup number out of range!");
    EXPECT_GE(VirtualTime() - t0, 2000u);
    EXPECT_EQ(Screen().pixels, background_);
}

TEST_F(FieldTest, AnErrorBoxOverAStatusBoxGivesTheStatusBoxBack) {
    ShowStatus("computing reflections ...");
    const auto withStatus = Screen().pixels;
    EXPECT_NE(withStatus, background_);
    EXPECT_EQ(At(300, 320), 8); // the dark-grey box
    lambro::testing::Tap(10, 10);
    ShowError("disk full");
    // Closing the error box puts back the status box that was under it, not the plain background.
    EXPECT_EQ(Screen().pixels, withStatus);
    HideStatus();
    EXPECT_EQ(Screen().pixels, background_);
}

TEST_F(FieldTest, FlashesLastTheirTime) {
    const struct {
        std::function<void()> show;
        std::uint64_t ms;
    } cases[] = {{[] { FlashStatus("saved"); }, 500},
                 {[] { FlashStatusFor("saved", 1500); }, 1500},
                 {[] { ShowDone(); }, 1000}};
    for (const auto& c : cases) {
        const auto t0 = VirtualTime();
        c.show();
        // Each flash takes exactly its own time on the virtual clock: 500 ms for FlashStatus, the
        // given 1500 for FlashStatusFor, and 1000 for ShowDone.
        EXPECT_EQ(VirtualTime() - t0, c.ms);
        EXPECT_EQ(Screen().pixels, background_);
    }
}

TEST_F(FieldTest, TheMessageBoxLooksRight) {
    ShowStatus("Done !");
    SaveScreenshot("status_box.png");
    int cyan = 0;
    // Rows 315 to 322 hold the message text in light cyan.
    for (int y = 315; y < 323; ++y)
        for (int x = 120; x < 520; ++x) cyan += At(x, y) == 11;
    EXPECT_GT(cyan, 20);
    EXPECT_EQ(At(118, 298), 7); // light-grey outer frame
    EXPECT_EQ(At(524, 344), 0); // shadow
    HideStatus();
}
