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
        {"1 1 1", 1, true},  {"1 1 1", 0, false}, {"1 1 0", 2, true},
        {"0 0 1", 2, false}, {"1 1 0", -1, true}, {"0 1 0", -3, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LevelOrderMustReset(c.orientation, c.order), c.reset)
            << c.orientation << " " << c.order;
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
