// Fuzzing the reader of measured photographs: the bytes written as a file and read as a
// picture (the header walk of PNG and JPEG, libtiff's 16-bit path, SDL2_image for the rest).
// The reader either refuses it with a message naming the file or gives a grey picture of at
// most 16384 x 16384 pixels, whose contrast and resampling onto the film stay in range.
// Headers stating more than 2048 x 2048 pixels but no more than the limit are skipped, so
// that a run does not spend its memory on pictures too large to fuzz.
#include "fuzz/fuzz_input.h"
#include "patterns/film_photograph.h"
#include "platform/photograph_file.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

using namespace lambro;
using lambro::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path =
        (std::filesystem::temp_directory_path() / ("lambro-fuzz-photo-" + std::to_string(getpid())))
            .string();
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    int width = 0, height = 0;
    if (PeekImageSize(path, width, height)) {
        const long long pixels = static_cast<long long>(width) * height;
        if (pixels > 2048LL * 2048 && width <= MaxPhotographSide && height <= MaxPhotographSide)
            return 0;
    }
    GreyImage image;
    const std::string failure = ReadPhotographFile(path, "PHOTO\\FUZZ.PNG", image);
    if (!failure.empty()) {
        Require(failure.find("PHOTO\\FUZZ.PNG") != std::string::npos, "the message names it");
        Require(image.width == 0 && image.levels.empty(), "a refused picture leaves nothing");
        return 0;
    }
    Require(image.width >= 1 && image.height >= 1 && image.width <= MaxPhotographSide &&
                image.height <= MaxPhotographSide,
            "a picture within the limit");
    Require(image.levels.size() ==
                static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height),
            "one level a pixel");
    const PhotographContrast contrast = ContrastOf(image);
    Require(0 <= contrast.low && contrast.low < contrast.high && contrast.high <= 255,
            "a contrast span within the levels");
    const std::vector<float> film = PhotographOnFilm(
        image, {0.1f, image.width / 2.0f, image.height / 2.0f}, {300.0f, 200.0f, 3.3333333f});
    for (float v : film) Require(v == -1.0f || (v >= 0.0f && v <= 255.0f), "levels on the film");
    return 0;
}
