/*
 * Reads a lambro-batch command line into one BatchOptions record and holds its --help text.
 * ParseBatchOptions takes the first word as the cell and an optional second as the method, then
 * looks each later word up in a table of option rules. A rule's scope bits must include the
 * method's bit, and its handler reads the values after it through a Values cursor that moves the
 * shared index on and keeps the first failure. Checks tying options together run once every word
 * is read.
 */
#include "shell/batch_options.h"

#include "base/number_reading.h"
#include "diffraction/orientation_text.h"
#include "patterns/measured_file.h"
#include "patterns/profile_option_ranges.h"
#include "state/current_photograph.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <sstream>

namespace lambro {

// The --help text; besides the rule table's options it lists --jobs, --timings and --import-cif,
// which this file does not read.
const char* BatchUsage =
    "Usage: lambro-batch CELL [METHOD] [OPTIONS]\n"
    "       lambro-batch [--jobs N] CELL... METHOD [OPTIONS]\n"
    "       lambro-batch --import-cif FILE.cif [NAME] [--force]\n"
    "\n"
    "Computes the reflections of a crystal structure and draws its pattern without a window.\n"
    "Runs in the current directory like lambro and uses the same sub-directories (CELL,\n"
    "SYSTEM, REPORT, PS, ASCII, PPF, DIFF), tables and configuration file SYSTEM\\lambro.cfg,\n"
    "which it reads and never saves (without one it takes the default settings).\n"
    "\n"
    "  CELL    a cell file in CELL, named as on lambro's command line: \".cel\" is appended\n"
    "          unless the name contains it (quartz gives CELL\\quartz.cel)\n"
    "  METHOD  laue, precession, weissenberg, powder (the Debye-Scherrer film; the default)\n"
    "          or diffractogram\n"
    "\n"
    "Laue, precession and Weissenberg photographs:\n"
    "  --back              Laue in back reflection (transmission without it)\n"
    "  --orient \"u v w\"    the orientation for this run (the configuration is not changed):\n"
    "                      \"u v w\" Cartesian (c along z, b in the y-z plane), \"[u v w]\" the\n"
    "                      direction u a + v b + w c, \"(h k l)\" the normal of the plane hkl\n"
    "  --turn \"X Y Z\"     the crystal turned after the orientation: X degrees about the\n"
    "                      screen's horizontal axis, then Y about the vertical, then Z about\n"
    "                      the beam (Laue) or camera axis, each within -360..360\n"
    "  --zoom Z            film scale, held in 0.2..5\n"
    "  --mirror            horizontal offsets negated (Laue and precession)\n"
    "  --indices           spots on the PostScript page carry their indices\n"
    "  --photo FILE        a measured photograph (PNG, JPEG, TIFF; 16-bit grey TIFF too) in\n"
    "                      grey under the spots, at most 16384 x 16384 pixels, with\n"
    "  --photo-pixel MM    the size of its pixels in mm (0.001..10) and\n"
    "  --photo-centre X Y  the pixel of the beam centre (Weissenberg: the start of the\n"
    "                      rotation axis on the centre line), its middle without the option\n"
    "Powder film and diffractogram:\n"
    "  --straumanis        the Straumanis mounting (Symmetric without it)\n"
    "  --label-min P       lines below P per cent get no label (P in 0..100)\n"
    "  --ppf, --2tl, --2tp the KORVA file, the 2theta-I lines, the 2theta-I profile\n"
    "Diffractogram:\n"
    "  --window A B        2theta window in degrees, 0 <= A < B <= 180\n"
    "  --scale S           pixels per per cent, S in 0.01..100\n"
    "  --display lines|profile                            --labels none|hkl|d|2theta|intensity\n"
    "  --profile gauss|lorentz|pseudo-voigt|bi-gauss\n"
    "  --eta E             Lorentzian part of the pseudo-Voigt function, E in 0..1\n"
    "  --asymmetry A       asymmetry on with parameter A in -10..10\n"
    "  --variable-slit     the variable slit (the fixed slit without it)\n"
    "  --fwhm C | --fwhm-theta H ANGLE | --fwhm-uvw U V W the line width model: C and H\n"
    "                      in 0.001..20 degrees, ANGLE in 0.1..179.9, U, V, W in -10..10\n"
    "  --observed FILE     a measured pattern (2theta, counts[, sigma]) drawn over the plot\n"
    "                      and fitted: scale, zero shift within -0.5..0.5 degrees and a flat\n"
    "                      background; prints FIT scale=.. zero=.. background=.. Rwp=..\n"
    "  --format NAME       the file's data format as xylib names it (text, csv, dbws,\n"
    "                      uxd, bruker_raw, philips_udf, rigaku_dat, ...); without it\n"
    "                      xylib guesses it from the name and the contents\n"
    "Every method:\n"
    "  --reverse           black on white\n"
    "  --png FILE          the whole 640 x 480 screen as a PNG picture\n"
    "  --pdf FILE          the PostScript page as a PDF document (Ghostscript's ps2pdf)\n"
    "  --intensities classic|exact  the intensity model for this run (SYSTEM\\lambro.int,\n"
    "                      which holds the program's choice, is not changed): exact adds the\n"
    "                      temperature factors and f' f'', keeps intensities unrounded, merges\n"
    "                      powder lines only by spacing and splits K-alpha with Ka_split\n"
    "  --timings           the seconds of each phase on standard error, and the line\n"
    "                      RESULT n_refl=<reflections> atoms=<atoms in the cell>\n"
    "                      t_sf=<seconds of the reflection computation>\n"
    "\n"
    "Writes the crystal report REPORT\\<name>.out with the reflection data appended, the\n"
    "3D-file DIFF\\<name>.hkl, the PostScript page PS\\diff_sim.ps (the diffractogram's too),\n"
    "the pattern file ASCII\\diff_sim.asc (Laue, film, diffractogram) and the exports asked\n"
    "for; prints one line naming the cell file, the method, the number of reflections and\n"
    "the files. Exit status 0 on success; on any error the message goes to standard error\n"
    "and the exit status is 1.\n"
    "\n"
    "Several structures: the cell names before the method (\"-\" reads more of them from\n"
    "standard input, one a line) are run with the same method and options, each in a worker\n"
    "process of its own, N at once (--jobs N, 1..256; by default one per processor). Each\n"
    "writes its own report, 3D-file and exports; the files every run writes (the page, the\n"
    "pattern file, --png, --pdf) are left by the last structure, as runs one by one leave them.\n"
    "The lines on standard output and the messages come in the order the names were given;\n"
    "a structure that fails leaves its files as they were and the others go on; the exit\n"
    "status is 1 when any failed. A cell file named twice is refused before anything runs.\n"
    "\n"
    "--import-cif writes the structure of a CIF file as the cell file CELL\\NAME.cel (NAME:\n"
    "the CIF's name without extension unless given); an existing cell file of that name that\n"
    "holds something else is replaced only with --force. Prints the warnings and one line\n"
    "with the space group, the setting and the atom counts.\n";

namespace {

// A typed method word with its method and powder view; ScopeOf looks at the view only for
// PowderMethod.
struct MethodWord {
    const char* word;
    DiffractionMethod method;
    int powder_view;
};
// powder and diffractogram share PowderMethod and differ only in the view.
constexpr MethodWord Methods[] = {
    {"laue", LaueMethod, PowderViewFilm},
    {"precession", PrecessionMethod, PowderViewFilm},
    {"weissenberg", WeissenbergMethod, PowderViewFilm},
    {"powder", PowderMethod, PowderViewFilm},
    {"diffractogram", PowderMethod, PowderViewDiffractogram},
};

// Which methods an option belongs to.
enum Scope : unsigned {
    // One bit per method, so a scope is the OR of the methods an option serves: Photographs is 7,
    // Powder 24, Every 31.
    Laue = 1,
    Precession = 2,
    Weissenberg = 4,
    Film = 8,
    Plot = 16,
    Photographs = Laue | Precession | Weissenberg,
    Powder = Film | Plot,
    Every = Photographs | Powder,
};

// Gives the chosen method's single bit; any method not named below counts as powder, split by the
// view into the film and the plot.
unsigned ScopeOf(const BatchOptions& o) {
    switch (o.method) {
    case LaueMethod: return Laue;
    case PrecessionMethod: return Precession;
    case WeissenbergMethod: return Weissenberg;
    default: return o.powder_view == PowderViewDiffractogram ? Plot : Film;
    }
}

// The values that follow an option, as the option's handler reads them.
struct Values {
    const std::vector<std::string>& args;
    std::size_t& at;
    const std::string& option;
    std::string failure;

    // Moves at onto the value, so the parse loop's own increment then steps past it; at the end of
    // args it records the failure and leaves at as it is.
    std::string Word() {
        if (at + 1 >= args.size()) {
            failure = option + " needs a value";
            return "";
        }
        return args[++at];
    }
    // A number, which must lie in range when one is given.
    float Real(std::optional<ValueRange> range = std::nullopt) {
        const std::string word = Word();
        if (!failure.empty()) return 0.0f;
        const std::optional<double> value = RealNumberOf(word);
        // The ±3.4e38 bound keeps the value within float's reach, so a value like 1e39, which a
        // float cannot hold, is refused as not a number.
        if (!value || !std::isfinite(*value) || *value > 3.4e38 || *value < -3.4e38) {
            failure = option + " needs a number, not \"" + word + "\"";
            return 0.0f;
        }
        const float single = static_cast<float>(*value);
        // The range is tested on the float, the value that is returned.
        if (range && !InRange(single, *range)) {
            failure = option + " " + word + ": must lie in " + RangeText(*range);
            return 0.0f;
        }
        return single;
    }
    // One of the named choices, as its index.
    int Choice(std::initializer_list<const char*> names) {
        const std::string word = Word();
        // Word's failure is tested first, so a missing value is reported as missing, not as a bad
        // choice.
        if (!failure.empty()) return 0;
        int index = 0;
        std::string list;
        for (const char* name : names) {
            // Returns the index in the order given: "exact" in {"classic", "exact"} is 1; a miss
            // runs through the whole list, so the message names every choice, "classic|exact".
            if (word == name) return index;
            list += (index ? "|" : "") + std::string(name);
            ++index;
        }
        failure = option + " takes " + list + ", not \"" + word + "\"";
        return 0;
    }
};

// The option's name, the scope bits of the methods it belongs to, and the handler that reads its
// values; a handler reports trouble only through Values::failure.
struct OptionRule {
    const char* name;
    unsigned scope;
    std::function<void(BatchOptions&, Values&)> apply;
};

const std::vector<OptionRule>& OptionRules() {
    // Built once, on the first call; ParseBatchOptions finds a rule by exact name, and no two
    // rules share one.
    static const std::vector<OptionRule> rules = {
        {"--back", Laue, [](BatchOptions& o, Values&) { o.pattern.LaueTransmission = false; }},
        {"--orient", Photographs,
         [](BatchOptions& o, Values& v) {
             const std::string text = v.Word();
             // A missing value stops here, leaving orientation unset.
             if (!v.failure.empty()) return;
             OrientationText read;
             // Only the text is stored; ReadOrientationText serves here as the check, and its
             // parsed result is dropped.
             if (text.size() > static_cast<std::size_t>(MaxOrientationTextLength))
                 v.failure = "--orient \"" + text + "\": more than 10 characters";
             else if (Outcome outcome = ReadOrientationText(text, read); !outcome.ok())
                 v.failure = "--orient \"" + text + "\": " + outcome.failure;
             else
                 o.orientation = text;
         }},
        {"--turn", Photographs,
         [](BatchOptions& o, Values& v) {
             const std::string text = v.Word();
             if (!v.failure.empty()) return;
             // The three angles come in one argument, split on whitespace: "90 0 45" gives {90, 0,
             // 45}; "90 0" fails on the missing third and "1 2 3 4" on the extra word.
             std::istringstream in(text);
             std::array<float, 3> angles{};
             std::string word, extra;
             for (float& angle : angles) {
                 const std::optional<double> value =
                     in >> word ? RealNumberOf(word) : std::optional<double>{};
                 // Written as a negated test so that NaN, which compares false with 360, is
                 // refused too.
                 if (!value || !(std::fabs(*value) <= 360.0)) {
                     v.failure =
                         "--turn \"" + text + "\": three angles in degrees, each within -360..360";
                     return;
                 }
                 angle = static_cast<float>(*value);
             }
             if (in >> extra) {
                 v.failure = "--turn \"" + text + "\": three angles in degrees, no more";
                 return;
             }
             o.turn = angles;
         }},
        {"--zoom", Photographs,
         [](BatchOptions& o, Values& v) {
             // Held, not refused: 10 becomes 5 and 0.1 becomes 0.2. A missing or bad value gives
             // 0, stored as 0.2, but the failure Real records ends the parse anyway.
             o.pattern.PatternZoom = std::clamp(v.Real(), 0.2f, 5.0f);
         }},
        {"--photo", Photographs, [](BatchOptions& o, Values& v) { o.photo_file = v.Word(); }},
        {"--photo-pixel", Photographs,
         [](BatchOptions& o, Values& v) { o.photo_pixel = v.Real(PhotoPixelRange); }},
        {"--photo-centre", Photographs,
         [](BatchOptions& o, Values& v) {
             // Both numbers are read before anything is stored, so a failed second leaves
             // photo_centre unset; neither is range-checked.
             std::array<float, 2> centre{};
             centre[0] = v.Real();
             if (v.failure.empty()) centre[1] = v.Real();
             if (v.failure.empty()) o.photo_centre = centre;
         }},
        {"--mirror", Photographs, [](BatchOptions& o, Values&) { o.pattern.MirrorPattern = true; }},
        {"--indices", Photographs,
         [](BatchOptions& o, Values&) { o.pattern.PsWithIndices = true; }},
        {"--reverse", Every, [](BatchOptions& o, Values&) { o.pattern.ReverseColours = true; }},
        {"--png", Every, [](BatchOptions& o, Values& v) { o.png_file = v.Word(); }},
        {"--pdf", Every, [](BatchOptions& o, Values& v) { o.pdf_file = v.Word(); }},
        {"--intensities", Every,
         [](BatchOptions& o, Values& v) {
             // Index 1 is exact; index 0, classic, is also what a failed Choice returns, but
             // failure is tested first.
             const int choice = v.Choice({"classic", "exact"});
             if (v.failure.empty())
                 o.intensities = choice == 1 ? IntensityModel::Exact : IntensityModel::Classic;
         }},
        {"--straumanis", Powder,
         [](BatchOptions& o, Values&) { o.pattern.DebyeSymmetric = false; }},
        {"--label-min", Powder,
         [](BatchOptions& o, Values& v) { o.profile.label_minimum = v.Real(LabelMinimumRange); }},
        {"--ppf", Powder, [](BatchOptions& o, Values&) { o.ppf = true; }},
        {"--2tl", Powder, [](BatchOptions& o, Values&) { o.two_theta_lines = true; }},
        {"--2tp", Powder, [](BatchOptions& o, Values&) { o.two_theta_profile = true; }},
        {"--window", Plot,
         [](BatchOptions& o, Values& v) {
             // Both ends lie in WindowRange and the start strictly below the end: "--window 30 30"
             // fails.
             o.profile.window_start = v.Real(WindowRange);
             if (v.failure.empty()) o.profile.window_end = v.Real(WindowRange);
             if (v.failure.empty() && !(o.profile.window_start < o.profile.window_end))
                 v.failure = "--window: the window must start below its end";
         }},
        {"--scale", Plot,
         [](BatchOptions& o, Values& v) { o.profile.height_scale = v.Real(HeightScaleRange); }},
        {"--display", Plot,
         [](BatchOptions& o, Values& v) {
             // lines stores 0, profile 1.
             o.profile.profile_display = static_cast<std::uint8_t>(v.Choice({"lines", "profile"}));
         }},
        {"--profile", Plot,
         [](BatchOptions& o, Values& v) {
             // Stored one above the index: gauss 1, lorentz 2, pseudo-voigt 3, bi-gauss 4.
             o.profile.profile_function = static_cast<std::uint8_t>(
                 1 + v.Choice({"gauss", "lorentz", "pseudo-voigt", "bi-gauss"}));
         }},
        {"--eta", Plot, [](BatchOptions& o, Values& v) { o.profile.eta = v.Real(EtaRange); }},
        {"--asymmetry", Plot,
         [](BatchOptions& o, Values& v) {
             // asymmetry_on is set before the value is read; a bad value still fails the whole
             // parse.
             o.profile.asymmetry_on = 1;
             o.profile.asymmetry = v.Real(AsymmetryRange);
         }},
        {"--variable-slit", Plot, [](BatchOptions& o, Values&) { o.profile.fixed_slit = 0; }},
        {"--fwhm", Plot,
         [](BatchOptions& o, Values& v) {
             // Each width option sets its own fwhm_mode (1, 2 or 3), so the last of --fwhm,
             // --fwhm-theta and --fwhm-uvw given decides the model; earlier values stay stored.
             o.profile.fwhm_mode = 1;
             o.profile.fwhm_constant = v.Real(FwhmRange);
         }},
        {"--fwhm-theta", Plot,
         [](BatchOptions& o, Values& v) {
             o.profile.fwhm_mode = 2;
             o.profile.reference_fwhm = v.Real(FwhmRange);
             // Two values, each against its own range, the second read only when the first was.
             if (v.failure.empty()) o.profile.reference_angle = v.Real(ReferenceAngleRange);
         }},
        {"--fwhm-uvw", Plot,
         [](BatchOptions& o, Values& v) {
             o.profile.fwhm_mode = 3;
             o.profile.u = v.Real(UvwRange);
             if (v.failure.empty()) o.profile.v = v.Real(UvwRange);
             if (v.failure.empty()) o.profile.w = v.Real(UvwRange);
         }},
        {"--observed", Plot, [](BatchOptions& o, Values& v) { o.observed_file = v.Word(); }},
        {"--format", Plot,
         [](BatchOptions& o, Values& v) {
             // Stored before the check; the check is skipped when the value was missing.
             o.observed_format = v.Word();
             if (v.failure.empty() && !MeasuredFormatKnown(o.observed_format))
                 v.failure = "--format: xylib knows no data format \"" + o.observed_format + "\"";
         }},
        {"--labels", Plot,
         [](BatchOptions& o, Values& v) {
             // Also one above the index: none 1, hkl 2, d 3, 2theta 4, intensity 5.
             o.profile.label_mode = static_cast<std::uint8_t>(
                 1 + v.Choice({"none", "hkl", "d", "2theta", "intensity"}));
         }},
    };
    return rules;
}

} // namespace

Outcome ParseBatchOptions(const std::vector<std::string>& args, BatchOptions& options) {
    // The first word is the cell; an empty word or one starting with "-" means none was given.
    if (args.empty() || args[0].empty() || args[0][0] == '-')
        return Failed("expects a cell file, a method and options (see --help)");
    // Reset so nothing from an earlier use of options survives.
    options = BatchOptions{};
    options.cell = args[0];
    std::size_t at = 1;
    // Only a second word not starting with "--" is the method, so "-x" is refused as an unknown
    // method; without one the defaults (powder film) stay, and "quartz --zoom 2" fails as --zoom
    // does not belong to powder.
    if (at < args.size() && args[at].rfind("--", 0) != 0) {
        const MethodWord* found = nullptr;
        for (const MethodWord& m : Methods)
            if (args[at] == m.word) found = &m;
        if (!found)
            return Failed("unknown method \"" + args[at] +
                          "\": laue, precession, weissenberg, powder or diffractogram");
        // method_word keeps the word as typed for the scope error's message.
        options.method_word = found->word;
        options.method = found->method;
        options.powder_view = found->powder_view;
        ++at;
    }
    // Every word after the method must name an option; the values after an option are taken by its
    // handler and never reach this lookup.
    for (; at < args.size(); ++at) {
        const std::string option = args[at];
        const auto& rules = OptionRules();
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&](const OptionRule& r) { return option == r.name; });
        if (rule == rules.end()) return Failed("unknown option \"" + option + "\" (see --help)");
        // The rule's scope must share a bit with the method's: --zoom (7) against the powder film
        // (8) gives 0 and is refused.
        if ((rule->scope & ScopeOf(options)) == 0)
            return Failed(option + " does not belong to " + options.method_word);
        // values holds at by reference, so the handler's reads carry the loop past the option's
        // values.
        Values values{args, at, option, ""};
        rule->apply(options, values);
        // The first failure a handler records ends the parse with its message.
        if (!values.failure.empty()) return Failed(values.failure);
    }
    // These checks wait for the last word, as the options may come in any order.
    if (!options.observed_format.empty() && options.observed_file.empty())
        return Failed("--format names the format of --observed's file, which is missing");
    // --photo-pixel or --photo-centre without --photo is refused rather than ignored.
    if (options.photo_file.empty() && (options.photo_pixel || options.photo_centre))
        return Failed("--photo-pixel and --photo-centre belong to --photo FILE");
    // A photograph needs its pixel size; its centre may be left out.
    if (!options.photo_file.empty() && !options.photo_pixel)
        return Failed("--photo needs --photo-pixel MM, the size of its pixels in mm");
    return Succeeded();
}

} // namespace lambro
