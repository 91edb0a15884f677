// The command line of lambro-batch: what each option sets, and the one-line refusals.
#include "shell/batch_options.h"

#include <gtest/gtest.h>

namespace lambro {
namespace {

// Fails the current test through EXPECT_TRUE if parsing is refused, and returns the options either
// way.
BatchOptions Parsed(std::vector<std::string> args) {
    BatchOptions options;
    const Outcome outcome = ParseBatchOptions(args, options);
    EXPECT_TRUE(outcome.ok()) << outcome.failure;
    return options;
}

TEST(BatchOptions, MethodsAndTheirViews) {
    // With no method word the method is powder, and powder shows the film view.
    EXPECT_EQ(Parsed({"quartz"}).method, PowderMethod);
    EXPECT_EQ(Parsed({"quartz"}).powder_view, PowderViewFilm);
    const BatchOptions plot = Parsed({"quartz", "diffractogram"});
    EXPECT_EQ(plot.method, PowderMethod);
    EXPECT_EQ(plot.powder_view, PowderViewDiffractogram);
    EXPECT_EQ(Parsed({"q", "laue"}).method, LaueMethod);
    EXPECT_EQ(Parsed({"q", "precession"}).method, PrecessionMethod);
    EXPECT_EQ(Parsed({"q", "weissenberg"}).method, WeissenbergMethod);
}

TEST(BatchOptions, PhotographOptions) {
    // Every photograph option in one command line; --zoom 7 lies above the allowed range.
    const BatchOptions o = Parsed({"q", "laue", "--back", "--orient", "1 2 3", "--zoom", "7",
                                   "--mirror", "--indices", "--reverse", "--png", "x.png"});
    EXPECT_FALSE(o.pattern.LaueTransmission);
    EXPECT_EQ(o.orientation, "1 2 3");
    EXPECT_EQ(o.pattern.PatternZoom, 5.0f); // held in 0.2..5 as on the screen
    EXPECT_TRUE(o.pattern.MirrorPattern);
    EXPECT_TRUE(o.pattern.PsWithIndices);
    EXPECT_TRUE(o.pattern.ReverseColours);
    EXPECT_EQ(o.png_file, "x.png");
    EXPECT_EQ(Parsed({"q", "precession", "--zoom", "0.1"}).pattern.PatternZoom, 0.2f);
    // Square and round brackets are kept in the orientation string as given, not converted.
    EXPECT_EQ(Parsed({"q", "precession", "--orient", "[1 -1 0]"}).orientation, "[1 -1 0]");
    EXPECT_EQ(Parsed({"q", "laue", "--orient", "(1 1 1)"}).orientation, "(1 1 1)");
}

TEST(BatchOptions, PowderAndDiffractogramOptions) {
    const BatchOptions film =
        Parsed({"q", "powder", "--straumanis", "--label-min", "25", "--ppf", "--2tl", "--2tp"});
    EXPECT_FALSE(film.pattern.DebyeSymmetric);
    EXPECT_EQ(film.profile.label_minimum, 25.0f);
    EXPECT_TRUE(film.ppf && film.two_theta_lines && film.two_theta_profile);

    const BatchOptions plot =
        Parsed({"q", "diffractogram", "--window", "20", "40", "--scale", "3", "--display",
                "profile", "--profile", "pseudo-voigt", "--eta", "0.25", "--asymmetry", "0.1",
                "--variable-slit", "--labels", "2theta"});
    EXPECT_EQ(plot.profile.window_start, 20.0f);
    EXPECT_EQ(plot.profile.window_end, 40.0f);
    EXPECT_EQ(plot.profile.height_scale, 3.0f);
    // The words map to numeric codes: profile to 1, pseudo-voigt to 3, 2theta to 4;
    // --variable-slit sets fixed_slit to 0.
    EXPECT_EQ(plot.profile.profile_display, 1);
    EXPECT_EQ(plot.profile.profile_function, 3);
    EXPECT_EQ(plot.profile.eta, 0.25f);
    EXPECT_EQ(plot.profile.asymmetry_on, 1);
    EXPECT_EQ(plot.profile.asymmetry, 0.1f);
    EXPECT_EQ(plot.profile.fixed_slit, 0);
    EXPECT_EQ(plot.profile.label_mode, 4);

    struct Fwhm {
        std::vector<std::string> args;
        int mode;
        float a, b, c;
    } fwhm[] = {
        {{"--fwhm", "0.3"}, 1, 0.3f, 0, 0},
        {{"--fwhm-theta", "0.25", "60"}, 2, 0.25f, 60, 0},
        {{"--fwhm-uvw", "0.1", "-0.02", "0.03"}, 3, 0.1f, -0.02f, 0.03f},
    };
    for (const Fwhm& f : fwhm) {
        std::vector<std::string> args = {"q", "diffractogram"};
        args.insert(args.end(), f.args.begin(), f.args.end());
        const ProfileOptions p = Parsed(args).profile;
        EXPECT_EQ(p.fwhm_mode, f.mode);
        // Rows are indexed by fwhm_mode, and row 0 is never used; each row holds the fields that
        // mode reads, padded with zeros. For --fwhm-theta 0.25 60 the mode is 2, and row 2 gives
        // reference_fwhm 0.25 and reference_angle 60.
        const float values[4][3] = {{0, 0, 0},
                                    {p.fwhm_constant, 0, 0},
                                    {p.reference_fwhm, p.reference_angle, 0},
                                    {p.u, p.v, p.w}};
        EXPECT_EQ(values[f.mode][0], f.a);
        EXPECT_EQ(values[f.mode][1], f.b);
        EXPECT_EQ(values[f.mode][2], f.c);
    }
}

TEST(BatchOptions, Refusals) {
    struct Case {
        std::vector<std::string> args;
        const char* message;
    } cases[] = {
        {{}, "expects a cell file, a method and options (see --help)"},
        {{"--back"}, "expects a cell file, a method and options (see --help)"},
        {{"q", "rotation"},
         "unknown method \"rotation\": laue, precession, weissenberg, powder or diffractogram"},
        {{"q", "laue", "--fast"}, "unknown option \"--fast\" (see --help)"},
        {{"q", "precession", "--back"}, "--back does not belong to precession"},
        {{"q", "powder", "--window", "1", "2"}, "--window does not belong to powder"},
        {{"q", "laue", "--ppf"}, "--ppf does not belong to laue"},
        {{"q", "diffractogram", "--zoom", "2"}, "--zoom does not belong to diffractogram"},
        {{"q", "laue", "--zoom"}, "--zoom needs a value"},
        {{"q", "laue", "--zoom", "big"}, "--zoom needs a number, not \"big\""},
        {{"q", "diffractogram", "--window", "20"}, "--window needs a value"},
        {{"q", "diffractogram", "--fwhm-uvw", "1", "2", "1e99"},
         "--fwhm-uvw needs a number, not \"1e99\""},
        {{"q", "diffractogram", "--display", "bars"},
         "--display takes lines|profile, not \"bars\""},
        {{"q", "diffractogram", "--labels", "all"},
         "--labels takes none|hkl|d|2theta|intensity, not \"all\""},
        {{"q", "laue", "--orient", "1 2"}, "--orient \"1 2\": not 3 numbers, [u v w] or (h k l)"},
        {{"q", "precession", "--orient", "0 0 0"},
         "--orient \"0 0 0\": all three numbers are zero"},
        {{"q", "weissenberg", "--orient", "[1 a 0]"},
         "--orient \"[1 a 0]\": \"a\" is not a number"},
        {{"q", "laue", "--orient", "1.25 2.5 3.75"},
         "--orient \"1.25 2.5 3.75\": more than 10 characters"},
        {{"q", "laue", "--orient"}, "--orient needs a value"},
    };
    // The failure text must match exactly, so each refusal is a single fixed line.
    for (const Case& c : cases) {
        BatchOptions options;
        EXPECT_EQ(ParseBatchOptions(c.args, options).failure, c.message);
    }
}

} // namespace
} // namespace lambro
