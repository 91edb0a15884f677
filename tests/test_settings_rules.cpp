// Rules of the settings dialog: principal axes, the layer-order reset, the anode walk
// through the radiation table, and the voltage limit.
#include "ui/settings_rules.h"

#include <gtest/gtest.h>

using namespace lambro;

TEST(SettingsRules, PrincipalAxisHasAtMostOneNonZeroIndex) {
    struct Case {
        const char* text;
        int non_zero;
        const char* axis_after_check;
    } cases[] = {
        {"0 0 1", 1, "0 0 1"},
        {"0 2 0", 1, "0 2 0"},
        {"1 1 0", 2, "0 0 1"},
        {"1 1 1", 3, "0 0 1"},
        {"-1 0 0", 1, "-1 0 0"},
        {"  0   0  3", 1, "  0   0  3"},
        {"", 0, ""},
        {"2", 1, "2"},
        {"X 1 1", 2, "0 0 1"},
        {"1.5 0 0", 1, "1.5 0 0"},
        {"1 1X 0", 1, "1 1X 0"},
        {"0 0 0 5", 0, "0 0 0 5"},
        // A direction is a lattice row the crystal turns about; a plane normal counts as
        // its three numbers.
        {"[1 1 0]", 2, "[1 1 0]"},
        {"[1 -1 2]", 3, "[1 -1 2]"},
        {"(0 0 1)", 1, "(0 0 1)"},
        {"(1 1 0)", 2, "0 0 1"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NonZeroIndexCount(c.text), c.non_zero) << c.text;
        EXPECT_EQ(CheckedRotationAxis(c.text), c.axis_after_check) << c.text;
    }
}

TEST(SettingsRules, LevelOrderIsResetOnlyForANonZeroOrderOffAPrincipalAxis) {
    struct Case {
        const char* orientation;
        int order;
        bool reset;
    } cases[] = {
        {"1 1 1", 1, true},
        {"1 1 1", 0, false},
        {"1 1 0", 2, true},
        {"0 0 1", 2, false},
        {"1 1 0", -1, true},
        {"0 1 0", -3, false},
        // A direction has its layers h u + k v + l w = L; a plane normal only the zero layer.
        {"[1 1 0]", 2, false},
        {"[1 1 1]", -1, false},
        {"(0 0 1)", 1, true},
        {"(1 1 1)", 0, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelOrderMustReset(c.orientation, c.order), c.reset)
            << c.orientation << " " << c.order;
}

// A typed orientation is taken when the orientation reader takes it; otherwise the old
// text stays and the message says why, short enough for the error box.
TEST(SettingsRules, TypedOrientationsTheReaderRefusesLeaveTheOldText) {
    struct Case {
        const char* typed;
        const char* text;
        const char* message;
    } cases[] = {
        {"[1 1 0]", "[1 1 0]", ""},
        {"(1 1 1)", "(1 1 1)", ""},
        {"0.5 0 1", "0.5 0 1", ""},
        {"1 X 0", "0 0 1", "Orientation: \"X\" is not a number"},
        {"1 0", "0 0 1", "Orientation: not 3 numbers, [u v w] or (h k l)"},
        {"0 0 0", "0 0 1", "Orientation: all three numbers are zero"},
        {"[1 0 0", "0 0 1", "Orientation: \"[\" without \"]\""},
        {"1E39 1 1", "0 0 1", "Orientation: \"1E39\" is too large"},
    };
    for (const auto& c : cases) {
        const CheckedOrientation checked = CheckOrientationEdit(c.typed, "0 0 1");
        EXPECT_EQ(checked.text, c.text) << c.typed;
        EXPECT_EQ(checked.message, c.message) << c.typed;
        EXPECT_LE(checked.message.size(), 48u) << "wider than the error box: " << c.typed;
    }
}

TEST(SettingsRules, AnodeChoiceWalksTheTableAndStartsAgainAtCr) {
    int choice = 0; // no anode clicked since the start
    for (int expected = 1; expected <= 11; ++expected) {
        choice = NextAnodeChoice(choice);
        EXPECT_EQ(choice, expected);
    }
    EXPECT_EQ(NextAnodeChoice(11), 1);
    EXPECT_EQ(NextAnodeChoice(200), 1);
}

TEST(SettingsRules, VoltageMustBeAboveZero) {
    EXPECT_TRUE(VoltageAccepted(1));
    EXPECT_TRUE(VoltageAccepted(30));
    EXPECT_FALSE(VoltageAccepted(0));
    EXPECT_FALSE(VoltageAccepted(-20));
}
