// The mouse as the program sees it, driven by scripted input: clicks between polls, press
// counts, limits, the hide counter, the missing driver, the Hercules fix, WaitClick, and the
// scripted run that would hang.
#include "platform/headless.h"
#include "platform/platform.h"
#include "support/screen_fixture.h"
#include "ui/mouse.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lambro;

namespace {

// Drives the mouse layer through scripted input from the headless platform. The Queue calls append
// clicks, presses, moves, waits, keys and a window close, and MouseState, WaitClick and the key
// queries consume them while a virtual clock advances. The fixture restarts the screen test state
// before each test, which leaves the pointer hidden and the script empty. The tests pin the button
// mask and press counts, clamping to limits, the nesting hide counter, zeros when no driver is
// installed, the Hercules mode byte and its exit action, and how a used-up script or a closed
// window ends a wait with an exception.
class MouseTest : public ::testing::Test {
  protected:
    void SetUp() override { lambro::testing::StartScreenTest(); }
};

} // namespace

TEST_F(MouseTest, AClickBetweenTwoPollsIsReportedHeldExactlyOnce) {
    // A click is a press and a release queued together. The first poll sees the button held at the
    // click's place and the next poll sees it released, so a click between polls is not lost.
    QueueClick(100, 200);
    int buttons = -1, x = 0, y = 0;
    MouseState(buttons, x, y);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 100);
    EXPECT_EQ(y, 200);
    MouseState(buttons, x, y);
    EXPECT_EQ(buttons, 0);
}

TEST_F(MouseTest, AHeldButtonStaysHeldUntilReleased) {
    QueuePress(2);
    // The wait between press and release keeps the button reported as held across polls until the
    // virtual clock has passed it.
    QueueWait(50);
    QueueRelease(2);
    int buttons = 0, x = 0, y = 0;
    MouseState(buttons, x, y);
    EXPECT_EQ(buttons, 2);
    MouseState(buttons, x, y); // waiting: still held
    EXPECT_EQ(buttons, 2);
    while (PendingInputs() > 0) MouseState(buttons, x, y);
    EXPECT_EQ(buttons, 0);
    EXPECT_GE(VirtualTime(), 50u);
}

TEST_F(MouseTest, PressInformationCountsPressesSinceTheLastQueryOfThatButton) {
    QueueClick(10, 20);
    QueueClick(30, 40);
    // The third argument is a button mask: 2 is the second button, which MousePressInfo asks about
    // as index 1.
    QueueClick(50, 60, 2);
    int buttons = 0, x = 0, y = 0;
    while (PendingInputs() > 0) MouseState(buttons, x, y); // deliver all three
    int button = 0, count = 0;
    // On entry, button picks which button to ask about, and on return it holds the state of all
    // buttons. count is the number of presses of that button since its last query, and x, y give
    // the place of its latest press.
    MousePressInfo(button, count, x, y);
    EXPECT_EQ(button, 0); // state of all buttons now: none held
    EXPECT_EQ(count, 2);
    EXPECT_EQ(x, 30);
    EXPECT_EQ(y, 40);
    button = 0;
    // A query resets the count, so asking again gives 0.
    MousePressInfo(button, count, x, y);
    EXPECT_EQ(count, 0);
    button = 1;
    MousePressInfo(button, count, x, y);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(x, 50);
}

TEST_F(MouseTest, LimitsClampTheReportedPosition) {
    // The arguments are x minimum, x maximum, y minimum and y maximum, as the cases show: (0, 0)
    // clamps to (373, 262) and (639, 479) clamps to (483, 422).
    MouseLimit(373, 483, 262, 422);
    const struct {
        int x, y, ex, ey;
    } cases[] = {
        {0, 0, 373, 262}, {639, 479, 483, 422}, {400, 300, 400, 300}, {373, 500, 373, 422}};
    for (const auto& c : cases) {
        QueueMove(c.x, c.y);
        int buttons = 0, x = 0, y = 0;
        MouseState(buttons, x, y);
        EXPECT_EQ(x, c.ex) << c.x;
        EXPECT_EQ(y, c.ey) << c.y;
    }
    // MouseFullRange lifts the limits again, so the screen corner (639, 0) comes through.
    MouseFullRange();
    QueueMove(639, 0);
    int buttons = 0, x = 0, y = 0;
    MouseState(buttons, x, y);
    EXPECT_EQ(x, 639);
    EXPECT_EQ(y, 0);
    MouseXRange(200, 100); // reversed limits are taken in order
    MouseMoveTo(0, 0);
    MouseState(buttons, x, y);
    // With the limits given as 200 then 100, moving to 0 reports 100.
    EXPECT_EQ(x, 100);
}

TEST_F(MouseTest, HidesNestAndOneShowUndoesOneHide) {
    EXPECT_FALSE(PointerVisible()); // hidden after the reset
    MouseShow();
    EXPECT_TRUE(PointerVisible());
    MouseShow(); // showing a visible cursor keeps the counter at 0
    MouseHide();
    MouseHide();
    EXPECT_FALSE(PointerVisible());
    MouseShow();
    EXPECT_FALSE(PointerVisible());
    MouseShow();
    EXPECT_TRUE(PointerVisible());
}

TEST_F(MouseTest, WithoutADriverEveryQueryReadsZero) {
    // With no driver installed, each query zeroes its outputs, overwriting the -1 sentinels, and
    // consumes nothing from the script.
    ResetMouse(); // not installed
    QueueClick(100, 200);
    int buttons = -1, x = -1, y = -1;
    MouseState(buttons, x, y);
    EXPECT_EQ(buttons + x + y, 0);
    int button = 0, count = -1;
    MousePressInfo(button, count, x, y);
    EXPECT_EQ(button + count + x + y, 0);
    EXPECT_EQ(PendingInputs(), 1); // nothing asked the pointer
}

TEST_F(MouseTest, HerculesFixActsOnlyForAdapter7AndInstallsItsExitActionOnce) {
    const unsigned char before = VideoModeByte;
    // Adapter 9 is not the Hercules adapter, so the mode byte stays as it was.
    MouseHerculesFix(9, 0);
    EXPECT_EQ(VideoModeByte, before);
    MouseHerculesFix(HerculesAdapter, 0);
    EXPECT_EQ(VideoModeByte, 6);
    // A second call sets the byte again but adds no second exit action. The byte restored at exit
    // is the 6 left by the first call.
    MouseHerculesFix(HerculesAdapter, 1);
    EXPECT_EQ(VideoModeByte, 5);
    MouseShow();
    EXPECT_TRUE(PointerVisible());
    MouseRunExitActions(); // byte back (as saved by the last fix), then cursor hidden
    EXPECT_EQ(VideoModeByte, 6);
    EXPECT_FALSE(PointerVisible());
}

TEST_F(MouseTest, WaitClickReportsThePositionHalfASecondAfterThePress) {
    // WaitClick waits for a press, then rests for half a second of virtual time before reading the
    // pointer and buttons.
    QueueClick(45, 431);
    QueueClick(155, 431, 2); // the next click does not come while the pointer rests
    QueueClick(5, 5, 3);
    const auto start = VirtualTime();
    int x = 0, y = 0, buttons = 0;
    WaitClick(x, y, buttons);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 45);
    EXPECT_EQ(y, 431);
    EXPECT_GE(VirtualTime() - start, 500u);
    WaitClick(x, y, buttons);
    EXPECT_EQ(buttons, 2);
    EXPECT_EQ(x, 155);
    WaitClick(x, y, buttons);
    EXPECT_EQ(buttons, 3);
    EXPECT_EQ(x, 5);
    // A pointer that moves on during the pause is read where it is after the pause.
    QueuePress(1);
    QueueMove(60, 440);
    QueueRelease(1);
    // The move arrives during the rest, so the position read afterwards is the moved one rather
    // than the place of the press.
    WaitClick(x, y, buttons);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(x, 60);
    EXPECT_EQ(y, 440);
}

TEST_F(MouseTest, PointInRectExcludesTheBorders) {
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{145, 440, false}, {144, 440, true},  {45, 440, false}, {46, 431, true},
                 {100, 430, false}, {100, 460, false}, {100, 459, true}};
    // PointInRect takes x and y, then left, top, right and bottom, and is strict on every side: x
    // 45 and 145 and y 430 and 460 all count as outside.
    for (const auto& c : cases)
        EXPECT_EQ(PointInRect(c.x, c.y, 45, 430, 145, 460), c.inside) << c.x << "," << c.y;
}

TEST_F(MouseTest, WaitingWithTheScriptUsedUpFailsWithAScreenshotInsteadOfHanging) {
    // A short idle limit makes a wait on an empty script throw InputExhausted instead of blocking.
    // The limit is put back to 600000 at the end of the test.
    SetIdleLimit(5000);
    int x = 0, y = 0, buttons = 0;
    try {
        WaitClick(x, y, buttons);
        FAIL() << "WaitClick returned without input";
    } catch (const InputExhausted& e) {
        const std::string message = e.what();
        EXPECT_NE(message.find("script is used up"), std::string::npos) << message;
        // The message ends with the path of the saved screenshot, after the 9 characters of "saved
        // as ". The test checks that the file exists and then deletes it.
        const auto at = message.find("saved as ");
        ASSERT_NE(at, std::string::npos) << message;
        EXPECT_TRUE(std::filesystem::exists(message.substr(at + 9))) << message;
        std::filesystem::remove(message.substr(at + 9));
    }
    SetIdleLimit(600000);
}

TEST_F(MouseTest, EnterDoesNotEndWaitClickAndAnUnreadKeyHoldsBackTheScript) {
    SetIdleLimit(5000);
    // Key 13 is Enter. A queued key is not a click, and the click behind it is held back until the
    // key is read, so this wait runs out too.
    QueueKey(13);
    QueueClick(10, 10);
    int x = 0, y = 0, buttons = 0;
    try {
        WaitClick(x, y, buttons);
        FAIL() << "Enter ended WaitClick";
    } catch (const InputExhausted& e) {
        EXPECT_NE(std::string(e.what()).find("key that is waiting"), std::string::npos) << e.what();
    }
    EXPECT_TRUE(KeyWaiting());
    EXPECT_EQ(ReadKey(), 13);
    WaitClick(x, y, buttons); // the click comes through once the key is read
    EXPECT_EQ(buttons, 1);
    SetIdleLimit(600000);
}

TEST_F(MouseTest, ClosingTheWindowEndsEveryWait) {
    // Once the close request is consumed, WaitClick throws WindowClosed, the request flag stays
    // set, and KeyWaiting also throws from then on.
    QueueWindowClose();
    int x = 0, y = 0, buttons = 0;
    EXPECT_THROW(WaitClick(x, y, buttons), WindowClosed);
    EXPECT_TRUE(WindowCloseRequested());
    EXPECT_THROW(KeyWaiting(), WindowClosed);
}
