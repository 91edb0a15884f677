// Measured photographs read from image files (PNG, JPEG and TIFF, by SDL2_image) into a plain
// grey image of 8-bit levels; 16-bit grey TIFF, as image plates and CCDs write it, is read
// with libtiff and scaled to 8 bits from its own range.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace lambro {

// A grey picture: width x height levels 0 (black) to 255 (white), row by row from the top.
struct GreyImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> levels;
    std::uint8_t at(int x, int y) const {
        return levels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                      static_cast<std::size_t>(x)];
    }
};

// The largest photograph taken, in pixels along either side.
inline constexpr int MaxPhotographSide = 16384;

// The width and height an image file's header states (PNG, JPEG, TIFF), without decoding its
// pixels; false for other formats or a header that cannot be read.
bool PeekImageSize(const std::string& hostPath, int& width, int& height);

// Reads the image file at hostPath into image (colours become their luminance). A file that
// cannot be opened or decoded, or whose header states more than 16384 pixels along a side
// (refused before its pixels are decoded), gives the message naming the file as shown and
// leaves image as it was; "" when the image was read.
std::string ReadPhotographFile(const std::string& hostPath, const std::string& shownName,
                               GreyImage& image);

} // namespace lambro
