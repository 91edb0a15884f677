/*
 * Stores the choice of intensity model as text lines in system\lambro.int. IntensityModelLines
 * turns a model into its single line and ParseIntensityModel turns lines back into a model.
 * ReadIntensityModel and SaveIntensityModel join the two to the file, and a missing or unreadable
 * file reads as Classic. IntensitySettingsOf pairs the model with the configuration's Ka_split.
 */
#include "diffraction/intensity_model.h"

#include <string_view>

#include "base/number_reading.h"
#include "base/text_format.h"
#include "platform/dos_files.h"

namespace lambro {

namespace {
// Used only as the file name in failure messages; the path that is read and written is
// IntensityModelFile.
constexpr const char* FileName = "LAMBRO.INT";
} // namespace

IntensitySettings IntensitySettingsOf(IntensityModel model, const ExperimentSettings& settings) {
    return {model, settings.Ka_split};
}

const char* IntensityModelName(IntensityModel model) {
    // Any value other than Exact is named as the classic model.
    return model == IntensityModel::Exact ? "exact" : "LAMBRO 1.1";
}

std::vector<std::string> IntensityModelLines(IntensityModel model) {
    return {model == IntensityModel::Exact ? "model exact" : "model classic"};
}

Outcome ParseIntensityModel(const std::vector<std::string>& lines, IntensityModel& model) {
    IntensityModel read = IntensityModel::Classic;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        auto fail = [&](const std::string& reason) {
            // i + 1 gives the line numbers counted from 1.
            return Failed(LineMessage(FileName, i + 1, reason));
        };
        if (lines[i].size() > MaxTextLength) return fail(OverlongLineReason);
        const std::vector<std::string_view> words = SplitWords(lines[i]);
        if (words.empty()) continue;
        // The key is upper-cased so any case matches, but the message quotes the word as it was
        // typed.
        const std::string key = UpperText(std::string(words[0]));
        if (key != "MODEL") return fail("unknown setting \"" + std::string(words[0]) + "\"");
        if (words.size() != 2) return fail("model needs one value, classic or exact");
        const std::string value = UpperText(std::string(words[1]));
        if (value == "CLASSIC")
            read = IntensityModel::Classic;
        else if (value == "EXACT")
            read = IntensityModel::Exact;
        else
            return fail("model \"" + std::string(words[1]) + "\" is neither classic nor exact");
    }
    model = read;
    return Succeeded();
}

Outcome ReadIntensityModel(IntensityModel& model) {
    std::vector<std::string> lines;
    // A file that exists but cannot be read is treated like a missing one and succeeds with
    // Classic.
    if (!FileExists(IntensityModelFile) || !ReadWholeTextLines(IntensityModelFile, lines)) {
        model = IntensityModel::Classic;
        return Succeeded();
    }
    return ParseIntensityModel(lines, model);
}

Outcome SaveIntensityModel(IntensityModel model) {
    if (!WriteTextLines(IntensityModelFile, IntensityModelLines(model)))
        return Failed("system\\lambro.int could not be written");
    return Succeeded();
}

} // namespace lambro
