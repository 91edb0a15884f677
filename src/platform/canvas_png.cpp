// PNG writing with zlib: signature, IHDR (palette image), PLTE, one IDAT, IEND.
#include "platform/canvas_png.h"
#include "platform/dos_files.h"
#include "platform/platform.h"

#include <zlib.h>

namespace lambro {

namespace {

// PNG stores every length, dimension and CRC as four bytes, most significant first.
void PutBigEndian(std::string& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<char>((v >> shift) & 0xFF));
}

// A chunk is the data length, the four-letter type, the data, then a CRC-32 over type and data
// together but not the length. type must point to at least four characters.
void PutChunk(std::string& out, const char* type, const std::string& data) {
    PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
    const std::string typed = std::string(type, 4) + data;
    out += typed;
    const auto crc =
        crc32(0L, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

} // namespace

bool WriteCanvasPng(const Canvas& canvas, const std::string& hostPath) {
    std::string header;
    PutBigEndian(header, static_cast<std::uint32_t>(canvas.width));
    PutBigEndian(header, static_cast<std::uint32_t>(canvas.height));
    header += std::string("\x08\x03\x00\x00\x00", 5); // 8 bits, palette, deflate, no interlace

    std::string plte;
    // Sixteen entries of three bytes each give 48 bytes, so pixel values index 0 to 15.
    for (int i = 0; i < 16; ++i) {
        std::uint8_t r, g, b;
        PaletteRgb(i, r, g, b);
        plte += static_cast<char>(r);
        plte += static_cast<char>(g);
        plte += static_cast<char>(b);
    }

    std::string raw;
    // Each row is one filter byte followed by one byte per pixel. For example, 640 by 480 gives
    // 641 * 480 = 307,680 bytes.
    raw.reserve(static_cast<std::size_t>(canvas.width + 1) * canvas.height);
    for (int y = 0; y < canvas.height; ++y) {
        raw.push_back('\0'); // filter: none
        const auto* row = &canvas.pixels[static_cast<std::size_t>(y) * canvas.width];
        raw.append(reinterpret_cast<const char*>(row), static_cast<std::size_t>(canvas.width));
    }
    // compressBound gives the worst-case size, so compress2 has room. It then sets packedSize to
    // the real length, which the resize trims to.
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(raw.data()), static_cast<uLong>(raw.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return false;
    packed.resize(packedSize);

    // The eight-byte signature, followed by the chunks in the order the format requires.
    std::string png = "\x89PNG\r\n\x1a\n";
    PutChunk(png, "IHDR", header);
    PutChunk(png, "PLTE", plte);
    PutChunk(png, "IDAT", packed);
    PutChunk(png, "IEND", "");
    // The result reaches the path only when completely written, and an absolute path is used as
    // given.
    return WriteFileBytes(hostPath, png);
}

} // namespace lambro
