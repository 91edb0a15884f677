#include "diffraction/configuration.h"

#include <cmath>
#include <string_view>

#include "base/number_reading.h"
#include "base/text_format.h"
#include "diffraction/orientation_text.h"
#include "diffraction/setting_ranges.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {

constexpr long Int16Min = -32768;
constexpr long Int16Max = 32767;

// The configuration file as messages name it.
constexpr const char* FileName = "LAMBRO.CFG";

// Reads the configuration's lines one after the other; a line past the end is missing.
// The first line it cannot take (longer than 255 characters, or holding a number beyond a
// Single) ends the reading with a failure naming that line.
class LineReader {
  public:
    explicit LineReader(const std::vector<std::string>& lines) : lines_(lines) {}

    // The next line, or nothing when the file has ended or the reading has failed.
    const std::string* Next() {
        if (!failure_.empty() || next_ >= lines_.size()) return nullptr;
        const std::string& line = lines_[next_++];
        if (line.size() > MaxTextLength) {
            Fail(OverlongLineReason);
            return nullptr;
        }
        return &line;
    }

    // Ends the reading with reason, naming the line read last.
    void Fail(const std::string& reason) {
        if (failure_.empty()) failure_ = LineMessage(FileName, next_, reason);
    }

    const std::string& failure() const { return failure_; }

    // The whole number at the start of the next line into value when it lies in lo..hi.
    void Whole(int& value, long lo = Int16Min, long hi = Int16Max) {
        const std::string* line = Next();
        if (!line) return;
        auto words = SplitWords(*line);
        if (words.empty()) return;
        auto number = WholeNumberOf(words.front());
        if (number && *number >= lo && *number <= hi) value = static_cast<int>(*number);
    }

    // The real number at the start of the next line into value; a number beyond a Single
    // is refused, and so is one outside range when a range is given.
    void Real(float& value, const char* name, const ValueRange* range = nullptr) {
        const std::string* line = Next();
        if (!line) return;
        auto words = SplitWords(*line);
        if (words.empty()) return;
        if (ReadSingle(words.front(), value) == SingleStatus::OutOfRange)
            Fail(std::string(name) + " out of range");
        else if (range && !InRange(value, *range))
            Fail(OutOfRangeMessage(name, *range));
    }

    // A whole number that must lie in range: one outside it is refused (a line without a
    // number keeps the value, as for every whole number).
    void WholeIn(int& value, const char* name, ValueRange range) {
        const std::string* line = Next();
        if (!line) return;
        auto words = SplitWords(*line);
        if (words.empty()) return;
        const std::optional<long> number = WholeNumberOf(words.front());
        if (!number) return;
        if (*number >= range.low && *number <= range.high)
            value = static_cast<int>(*number);
        else
            Fail(OutOfRangeMessage(name, range));
    }

    // A flag: 1 is true, any other whole number false.
    void Flag(bool& value) {
        const std::string* line = Next();
        if (!line) return;
        auto words = SplitWords(*line);
        if (words.empty()) return;
        if (auto whole = WholeNumberOf(words.front())) value = *whole == 1;
    }

    // The first ten characters of the next line without blanks around them; a text the
    // orientation reader refuses ("1 x 0", "0 0 0", "[1 0 0") ends the reading.
    void Orientation(std::string& value, const char* name) {
        const std::string* line = Next();
        if (!line) return;
        value = TrimBlanks(line->substr(0, 10));
        OrientationText read;
        if (Outcome outcome = ReadOrientationText(value, read); !outcome.ok())
            Fail(std::string(name) + ": " + outcome.failure);
    }

  private:
    const std::vector<std::string>& lines_;
    std::size_t next_ = 0;
    std::string failure_;
};

} // namespace

std::vector<std::string> DefaultConfigurationLines() {
    return {
        "5          h",
        "5          k",
        "5          l",
        "0.5        f_min",
        "0          tt_min",
        "180        tt_max",
        "0          d_min",
        "20         d_max",
        "0          theta_or_d",
        "30         voltage",
        "30         laue_fsd",
        "57.3       debye_fsd",
        "57.3       osc_fsd",
        "60         weiss_fsd",
        "30         prec_fsd",
        "1 0 0      laue_orient_s",
        "1 0 0      osc_orient_s",
        "1 0 0      weiss_orient_s",
        "1 0 0      prec_orient_s",
        "180        osc_angle",
        "30         prec_angle",
        "0          weiss_ord",
        "0          prec_ord",
        "1          with_intensity",
        "0          Ka_split ",
        "Cu",
        "Cu",
        "Cu",
        "Cu",
        "33.333333  centimeter",
    };
}

std::vector<std::string> SavedConfigurationLines(const ExperimentSettings& s) {
    std::vector<std::string> lines = {
        std::to_string(s.h_max),
        std::to_string(s.k_max),
        std::to_string(s.l_max),
        ScientificText(s.f_min),
        ScientificText(s.tt_min),
        ScientificText(s.tt_max),
        ScientificText(s.d_min),
        ScientificText(s.d_max),
        std::to_string(s.theta_or_d),
        std::to_string(s.voltage),
        std::to_string(s.laue_fsd),
        ScientificText(s.debye_fsd),
        ScientificText(s.osc_fsd),
        ScientificText(s.weiss_fsd),
        std::to_string(s.prec_fsd),
        s.laue_orient_s,
        s.osc_orient_s,
        s.weiss_orient_s,
        s.prec_orient_s,
        std::to_string(s.osc_angle),
        std::to_string(s.prec_angle),
        std::to_string(s.weiss_ord),
        std::to_string(s.prec_ord),
        s.with_intensity ? "1" : "0",
        s.Ka_split ? "1" : "0",
    };
    for (int m = 2; m <= 5; ++m) {
        const std::string& anode = s.anode[static_cast<std::size_t>(m)];
        lines.push_back(anode);
        if (anode == "User")
            lines.push_back(ScientificText(s.user_ka1) + ScientificText(s.user_ka2) +
                            ScientificText(s.user_ratio));
    }
    lines.push_back(ScientificText(s.centimeter));
    return lines;
}

Outcome ParseConfiguration(const std::vector<std::string>& lines, Configuration& result) {
    Configuration config;
    ExperimentSettings& s = config.settings;
    LineReader in(lines);
    in.Whole(s.h_max);
    in.Whole(s.k_max);
    in.Whole(s.l_max);
    in.Real(s.f_min, "f_min");
    in.Real(s.tt_min, "tt_min");
    in.Real(s.tt_max, "tt_max");
    in.Real(s.d_min, "d_min");
    in.Real(s.d_max, "d_max");
    in.Whole(s.theta_or_d, 0, 255);
    in.Whole(s.voltage, 1, Int16Max); // the Laue wavelength divides by it
    in.WholeIn(s.laue_fsd, "laue_fsd", CameraSizeRange);
    in.Real(s.debye_fsd, "debye_fsd", &CameraSizeRange);
    in.Real(s.osc_fsd, "osc_fsd");
    in.Real(s.weiss_fsd, "weiss_fsd", &CameraSizeRange);
    in.WholeIn(s.prec_fsd, "prec_fsd", CameraSizeRange);
    in.Orientation(s.laue_orient_s, "laue_orient_s");
    in.Orientation(s.osc_orient_s, "osc_orient_s");
    in.Orientation(s.weiss_orient_s, "weiss_orient_s");
    in.Orientation(s.prec_orient_s, "prec_orient_s");
    in.Whole(s.osc_angle);
    in.Whole(s.prec_angle);
    in.Whole(s.weiss_ord);
    in.Whole(s.prec_ord);
    in.Flag(s.with_intensity);
    in.Flag(s.Ka_split);
    for (int m = 2; m <= 5; ++m) {
        std::string& anode = s.anode[static_cast<std::size_t>(m)];
        if (const std::string* line = in.Next()) {
            std::string text = line->substr(0, 4);
            anode = RadiationEntryOf(text) != 0 ? text : "Cu";
            if (text == "User") {
                // The user radiation follows: K-alpha-1, K-alpha-2, ratio; the last such
                // line counts.
                if (const std::string* values = in.Next()) {
                    std::size_t pos = 0;
                    float* fields[3] = {&s.user_ka1, &s.user_ka2, &s.user_ratio};
                    const char* names[3] = {"user_ka1", "user_ka2", "user_ratio"};
                    for (int i = 0; i < 3; ++i) {
                        SingleStatus read = ScanSingle(*values, pos, *fields[i]);
                        if (read == SingleStatus::OutOfRange)
                            in.Fail(std::string(names[i]) + " out of range");
                        if (read != SingleStatus::Read) break;
                    }
                    if (!std::isfinite(KAlphaWavelength(s.user_ka1, s.user_ka2)))
                        in.Fail("User wavelength out of range");
                }
            }
        }
    }
    // A "User" anode whose radiation has no wavelength above 0 (values never entered, or
    // not above 0) names no radiation either: it gives "Cu", as the voltage 0 gives 30 kV.
    for (int m = 2; m <= 5; ++m) {
        std::string& anode = s.anode[static_cast<std::size_t>(m)];
        const float lambda = KAlphaWavelength(s.user_ka1, s.user_ka2);
        if (anode == "User" && !(lambda > 0)) anode = "Cu";
    }
    config.radiation = MakeRadiationTable(s.user_ka1, s.user_ka2, s.user_ratio);
    SetWavelengths(config.wavelength, config.radiation, s);
    in.Real(s.centimeter, "centimeter", &CentimeterRange);
    if (!in.failure().empty()) return Failed(in.failure());
    result = config;
    return Succeeded();
}

Configuration DefaultConfiguration() {
    Configuration config;
    config.settings = DefaultExperimentSettings();
    const ExperimentSettings& s = config.settings;
    config.radiation = MakeRadiationTable(s.user_ka1, s.user_ka2, s.user_ratio);
    config.wavelength = MethodWavelengths{};
    SetWavelengths(config.wavelength, config.radiation, s);
    return config;
}

Outcome WriteDefaultConfiguration() {
    if (!WriteTextLines(ConfigurationFile, DefaultConfigurationLines()))
        return Failed("system\\lambro.cfg could not be written");
    return Succeeded();
}

Outcome ReadConfiguration(Configuration& config, const std::function<void()>& announceDefaultFile) {
    std::vector<std::string> lines;
    if (!ReadWholeTextLines(ConfigurationFile, lines)) {
        if (!WriteDefaultConfiguration().ok() || !ReadWholeTextLines(ConfigurationFile, lines))
            return Failed("cannot create SYSTEM\\LAMBRO.CFG!");
        if (announceDefaultFile) announceDefaultFile();
    }
    return ParseConfiguration(lines, config);
}

Outcome SaveConfiguration(const ExperimentSettings& settings) {
    if (!WriteTextLines(ConfigurationFile, SavedConfigurationLines(settings)))
        return Failed("system\\lambro.cfg could not be written");
    return Succeeded();
}

} // namespace lambro
