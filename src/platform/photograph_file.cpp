/*
 * Reads a photograph file into an 8-bit grey image and can report an image's size from its header
 * alone. The decoders in SDL2, SDL2_image and libtiff are opened with dlopen on first use and
 * bound into one static table. When any library or function in that table is missing, reading
 * returns a message that names it. ReadPhotographFile first peeks at the size (PNG IHDR, JPEG
 * start-of-frame, TIFF tags) so that an oversized image is refused before it is decoded. It then
 * tries the 16-bit grey TIFF path with percentile scaling, and otherwise hands a PNG, JPEG or TIFF
 * to SDL2_image and turns its colours into luminance. Errors come back as messages built from the
 * shown name; an empty string means the image was read.
 */
#include "platform/photograph_file.h"

#include <SDL_image.h>
#include <dlfcn.h>
#include <tiffio.h>

#include <algorithm>
#include <array>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <memory>

namespace lambro {

namespace {

// The decoders, loaded when the first photograph is read: a program run without one (a
// batch run, most screens) loads and binds none of SDL2, SDL2_image, libtiff and the image
// libraries under them (linked, SDL2 brought 60 shared libraries to every batch start).
struct ImageLibraries {
    // Each pointer is filled by name from the opened libraries and stays null when it cannot be
    // bound; callers check missing before calling any of them.
    SDL_RWops* (*RWFromFile)(const char*, const char*) = nullptr;
    int (*IsPng)(SDL_RWops*) = nullptr;
    int (*IsJpg)(SDL_RWops*) = nullptr;
    int (*IsTif)(SDL_RWops*) = nullptr;
    SDL_Surface* (*LoadRW)(SDL_RWops*, int) = nullptr;
    SDL_Surface* (*ConvertSurfaceFormat)(SDL_Surface*, Uint32, Uint32) = nullptr;
    void (*FreeSurface)(SDL_Surface*) = nullptr;
    TIFF* (*TiffOpen)(const char*, const char*) = nullptr;
    void (*TiffClose)(TIFF*) = nullptr;
    int (*TiffGetField)(TIFF*, std::uint32_t, ...) = nullptr;
    int (*TiffGetFieldDefaulted)(TIFF*, std::uint32_t, ...) = nullptr;
    int (*TiffIsTiled)(TIFF*) = nullptr;
    tmsize_t (*TiffScanlineSize)(TIFF*) = nullptr;
    int (*TiffReadScanline)(TIFF*, void*, std::uint32_t, std::uint16_t) = nullptr;
    TIFFErrorHandler (*TiffSetErrorHandler)(TIFFErrorHandler) = nullptr;
    TIFFErrorHandler (*TiffSetWarningHandler)(TIFFErrorHandler) = nullptr;
    std::string missing; // the library or function that could not be had; "" when loaded
};

// A null library handle gives a null function. Only the first failure is kept in missing, so a
// library that did not open (recorded before any Bind) wins over the functions that then fail to
// bind from it.
template <typename Function>
void Bind(void* library, const char* name, Function& f, std::string& missing) {
    f = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
    if (!f && missing.empty()) missing = name;
}

ImageLibraries LoadImageLibraries() {
    ImageLibraries l;
    // RTLD_NOW resolves every symbol at open and RTLD_LOCAL keeps them out of the global
    // namespace. The handles are never closed, so the bound pointers stay valid for the whole
    // process.
    void* image = dlopen("libSDL2_image-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* sdl = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    void* tiff = dlopen("libtiff.so.6", RTLD_NOW | RTLD_LOCAL);
    if (!image) l.missing = "libSDL2_image-2.0.so.0";
    if (!sdl && l.missing.empty()) l.missing = "libSDL2-2.0.so.0";
    if (!tiff && l.missing.empty()) l.missing = "libtiff.so.6";
    Bind(sdl, "SDL_RWFromFile", l.RWFromFile, l.missing);
    Bind(image, "IMG_isPNG", l.IsPng, l.missing);
    Bind(image, "IMG_isJPG", l.IsJpg, l.missing);
    Bind(image, "IMG_isTIF", l.IsTif, l.missing);
    Bind(image, "IMG_Load_RW", l.LoadRW, l.missing);
    Bind(sdl, "SDL_ConvertSurfaceFormat", l.ConvertSurfaceFormat, l.missing);
    Bind(sdl, "SDL_FreeSurface", l.FreeSurface, l.missing);
    Bind(tiff, "TIFFOpen", l.TiffOpen, l.missing);
    Bind(tiff, "TIFFClose", l.TiffClose, l.missing);
    Bind(tiff, "TIFFGetField", l.TiffGetField, l.missing);
    Bind(tiff, "TIFFGetFieldDefaulted", l.TiffGetFieldDefaulted, l.missing);
    Bind(tiff, "TIFFIsTiled", l.TiffIsTiled, l.missing);
    Bind(tiff, "TIFFScanlineSize", l.TiffScanlineSize, l.missing);
    Bind(tiff, "TIFFReadScanline", l.TiffReadScanline, l.missing);
    Bind(tiff, "TIFFSetErrorHandler", l.TiffSetErrorHandler, l.missing);
    Bind(tiff, "TIFFSetWarningHandler", l.TiffSetWarningHandler, l.missing);
    return l;
}

// A function-local static is built once, on the first call, and a failed load is remembered too: a
// later call never tries dlopen again.
const ImageLibraries& Libraries() {
    static const ImageLibraries loaded = LoadImageLibraries();
    return loaded;
}

std::uint32_t BigEndian32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

// PNG: the IHDR chunk right after the signature holds width and height.
bool PeekPng(std::ifstream& in, int& width, int& height) {
    // Twenty-four bytes cover the 8-byte signature, the IHDR chunk's 4-byte length and 4-byte
    // type, then the 4-byte width and 4-byte height.
    std::array<unsigned char, 24> head{};
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return false;
    static constexpr unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(std::begin(Signature), std::end(Signature), head.begin())) return false;
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return false;
    const std::uint32_t w = BigEndian32(&head[16]), h = BigEndian32(&head[20]);
    // Clamping to INT_MAX keeps an absurd width positive, so it fails the caller's size check
    // instead of turning negative.
    width = static_cast<int>(std::min<std::uint32_t>(w, 0x7fffffff));
    height = static_cast<int>(std::min<std::uint32_t>(h, 0x7fffffff));
    return true;
}

// JPEG: the markers are walked up to the first start-of-frame, which holds the size.
bool PeekJpeg(std::ifstream& in, int& width, int& height) {
    in.seekg(0);
    // A JPEG must begin with FF D8; anything else is not taken for one.
    if (in.get() != 0xFF || in.get() != 0xD8) return false;
    // The walk stops after 4096 markers, so a corrupt stream without a frame header cannot loop
    // for long.
    for (int markers = 0; markers < 4096; ++markers) {
        int c = in.get();
        while (c == 0xFF) c = in.get(); // fill bytes
        if (!in) return false;
        const int marker = c;
        // Start-of-image, TEM and the restart markers RST0 to RST7 have no length field, so
        // nothing follows them to skip.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) continue;
        const int hi = in.get(), lo = in.get();
        if (!in) return false;
        // The segment length counts its own two bytes, which is why the skip below moves length -
        // 2.
        const int length = (hi << 8) | lo;
        if (length < 2) return false;
        // C0 to CF are the start-of-frame markers except C4 (DHT), C8 (JPG) and CC (DAC). The
        // frame begins with a precision byte, then a 2-byte height and a 2-byte width.
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            std::array<unsigned char, 5> f{};
            if (!in.read(reinterpret_cast<char*>(f.data()), f.size())) return false;
            height = (f[1] << 8) | f[2];
            width = (f[3] << 8) | f[4];
            return true;
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return false;
}

// libtiff's warnings and errors are not printed; the caller says what went wrong.
void QuietTiff(const char*, const char*, va_list) {}

struct TiffCloser {
    void operator()(TIFF* tif) const { Libraries().TiffClose(tif); }
};
using TiffFile = std::unique_ptr<TIFF, TiffCloser>;

// Returns null when the libraries are missing or the open fails. The quiet handlers are installed
// before every open, so libtiff never prints anything.
TiffFile OpenTiff(const std::string& hostPath) {
    if (!Libraries().missing.empty()) return nullptr;
    Libraries().TiffSetErrorHandler(QuietTiff);
    Libraries().TiffSetWarningHandler(QuietTiff);
    return TiffFile(Libraries().TiffOpen(hostPath.c_str(), "r"));
}

bool IsTiff(std::ifstream& in) {
    std::array<char, 4> head{};
    in.seekg(0);
    if (!in.read(head.data(), head.size())) return false;
    // Accepts both byte orders ("II" little-endian, "MM" big-endian) with version 42 for classic
    // TIFF or 43 for BigTIFF.
    return (head[0] == 'I' && head[1] == 'I' && head[2] == 42 && head[3] == 0) ||
           (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 42) ||
           (head[0] == 'I' && head[1] == 'I' && head[2] == 43 && head[3] == 0) ||
           (head[0] == 'M' && head[1] == 'M' && head[2] == 0 && head[3] == 43);
}

// A 16-bit grey TIFF in strips: its levels scaled to 8 bits from the 0.01st to the 99.99th
// percentile (so that a few dead or saturated pixels do not take the range from the rest);
// SDL2_image would keep only the high byte of every level. False when the file is not such
// a TIFF; failure set when it is one that cannot be read.
bool ReadSixteenBitTiff(const std::string& hostPath, GreyImage& image, bool& failed) {
    failed = false;
    TiffFile tif = OpenTiff(hostPath);
    if (!tif) return false;
    // These starting values stand in for absent tags. With no bits-per-sample tag, bits stays 0,
    // so the file is not taken as 16-bit.
    std::uint16_t bits = 0, samples = 1, photometric = PHOTOMETRIC_MINISBLACK;
    std::uint32_t width = 0, height = 0;
    Libraries().TiffGetField(tif.get(), TIFFTAG_BITSPERSAMPLE, &bits);
    Libraries().TiffGetFieldDefaulted(tif.get(), TIFFTAG_SAMPLESPERPIXEL, &samples);
    Libraries().TiffGetField(tif.get(), TIFFTAG_PHOTOMETRIC, &photometric);
    Libraries().TiffGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &width);
    Libraries().TiffGetField(tif.get(), TIFFTAG_IMAGELENGTH, &height);
    // Only single-sample, 16-bit, strip-organised grey files take this path. Returning false lets
    // SDL2_image try any other TIFF.
    if (bits != 16 || samples != 1 || Libraries().TiffIsTiled(tif.get()) ||
        (photometric != PHOTOMETRIC_MINISBLACK && photometric != PHOTOMETRIC_MINISWHITE))
        return false;
    const std::size_t count = std::size_t{width} * height;
    std::vector<std::uint16_t> raw(count);
    // The line buffer is sized from libtiff's own scanline size in 16-bit units, plus one spare,
    // so each ReadScanline has room for a full row.
    std::vector<std::uint16_t> line(
        static_cast<std::size_t>(Libraries().TiffScanlineSize(tif.get())) / 2 + 1);
    for (std::uint32_t y = 0; y < height; ++y) {
        // Once the file is known to be a 16-bit grey TIFF, a read error is a failure. The function
        // returns true with failed set so the caller does not fall back to SDL2_image.
        if (Libraries().TiffReadScanline(tif.get(), line.data(), y, 0) < 0) {
            failed = true;
            return true;
        }
        std::copy_n(line.begin(), width, raw.begin() + std::ptrdiff_t(std::size_t{y} * width));
    }
    // Inverting a min-is-white image makes 0 black, as for min-is-black, before the histogram is
    // built.
    if (photometric == PHOTOMETRIC_MINISWHITE)
        for (std::uint16_t& v : raw) v = static_cast<std::uint16_t>(65535 - v);
    std::vector<std::size_t> histogram(65536, 0);
    for (std::uint16_t v : raw) ++histogram[v];
    // The first level at which more than the given number of pixels lie.
    auto levelAbove = [&](std::size_t pixels) {
        std::size_t seen = 0;
        int level = 0;
        for (; level < 65535; ++level) {
            seen += histogram[static_cast<std::size_t>(level)];
            if (seen > pixels) break;
        }
        return level;
    };
    const int low = levelAbove(count / 10000);
    int high = levelAbove(count - count / 10000 - 1);
    // In a flat image low equals high. Making the span at least 1 keeps the division below finite
    // and sends every pixel to 0.
    if (high <= low) high = low + 1;
    image.width = static_cast<int>(width);
    image.height = static_cast<int>(height);
    image.levels.resize(count);
    const double span = high - low;
    for (std::size_t i = 0; i < count; ++i) {
        // Example: with low 1000 and high 3000, a raw value of 2000 gives t = 0.5, which becomes
        // 128 after rounding. Values under low clamp to 0 and values over high clamp to 255.
        const double t = std::clamp((raw[i] - low) / span, 0.0, 1.0);
        image.levels[i] = static_cast<std::uint8_t>(t * 255.0 + 0.5);
    }
    return true;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { Libraries().FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

} // namespace

// Tries PNG, then JPEG, then TIFF. clear() resets the fail bits a failed read leaves, because
// seekg on a failed stream does nothing. Any other format returns false, and the caller then
// decodes without a size check beforehand.
bool PeekImageSize(const std::string& hostPath, int& width, int& height) {
    std::ifstream in(hostPath, std::ios::binary);
    if (!in) return false;
    if (PeekPng(in, width, height)) return true;
    in.clear();
    if (PeekJpeg(in, width, height)) return true;
    in.clear();
    if (IsTiff(in)) {
        TiffFile tif = OpenTiff(hostPath);
        std::uint32_t w = 0, h = 0;
        if (!tif || !Libraries().TiffGetField(tif.get(), TIFFTAG_IMAGEWIDTH, &w) ||
            !Libraries().TiffGetField(tif.get(), TIFFTAG_IMAGELENGTH, &h))
            return false;
        width = static_cast<int>(std::min<std::uint32_t>(w, 0x7fffffff));
        height = static_cast<int>(std::min<std::uint32_t>(h, 0x7fffffff));
        return true;
    }
    return false;
}

std::string ReadPhotographFile(const std::string& hostPath, const std::string& shownName,
                               GreyImage& image) {
    {
        std::ifstream in(hostPath, std::ios::binary);
        if (!in) return "Cannot open " + shownName + " !";
    }
    const std::string tooLarge = shownName + ": more than " + std::to_string(MaxPhotographSide) +
                                 " x " + std::to_string(MaxPhotographSide) + " pixels !";
    const std::string undecodable = "Cannot decode " + shownName + " !";
    // The missing-library check comes after the open check, so a file that is absent still reports
    // "Cannot open".
    if (!Libraries().missing.empty())
        return "Cannot decode " + shownName + ": " + Libraries().missing + " is missing !";
    int width = 0, height = 0;
    // Refusing an oversized image here avoids decoding it at all. When no size can be peeked, the
    // same limit is applied after decoding, at the check on decoded->w and decoded->h.
    if (PeekImageSize(hostPath, width, height)) {
        if (width > MaxPhotographSide || height > MaxPhotographSide) return tooLarge;
        if (width < 1 || height < 1) return undecodable;
    }
    GreyImage read;
    bool failed = false;
    if (ReadSixteenBitTiff(hostPath, read, failed)) {
        if (failed) return undecodable;
        image = std::move(read);
        return "";
    }
    // Only the photographs' formats go to SDL2_image: its other decoders (SVG, XCF, ...) have
    // no business here, and some keep memory when they fail.
    SDL_RWops* file = Libraries().RWFromFile(hostPath.c_str(), "rb");
    if (!file) return undecodable;
    // Only PNG, JPEG and TIFF are passed to SDL2_image. The file is closed here because it is
    // never handed to IMG_Load_RW.
    if (!Libraries().IsPng(file) && !Libraries().IsJpg(file) && !Libraries().IsTif(file)) {
        file->close(file);
        return undecodable;
    }
    // The 1 hands ownership of the file to IMG_Load_RW, which closes it itself.
    Surface decoded(Libraries().LoadRW(file, 1));
    if (!decoded || decoded->w < 1 || decoded->h < 1) return undecodable;
    if (decoded->w > MaxPhotographSide || decoded->h > MaxPhotographSide) return tooLarge;
    // RGBA32 lays out the bytes as red, green, blue, alpha in memory on any host, so p[0] to p[2]
    // below are always red, green and blue. Rows are stepped by pitch, not by width.
    Surface rgba(Libraries().ConvertSurfaceFormat(decoded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba) return undecodable;
    read.width = rgba->w;
    read.height = rgba->h;
    read.levels.resize(std::size_t(read.width) * std::size_t(read.height));
    for (int y = 0; y < read.height; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + std::ptrdiff_t(y) * rgba->pitch;
        for (int x = 0; x < read.width; ++x) {
            const std::uint8_t* p = row + 4 * x;
            // Luminance of the colour (ITU-R BT.601 weights), in whole levels.
            const int level = (299 * p[0] + 587 * p[1] + 114 * p[2] + 500) / 1000;
            read.levels[std::size_t(y) * std::size_t(read.width) + std::size_t(x)] =
                static_cast<std::uint8_t>(level);
        }
    }
    // The result is moved into image only on success, so on every error path the caller's image is
    // left untouched.
    image = std::move(read);
    return "";
}

} // namespace lambro
