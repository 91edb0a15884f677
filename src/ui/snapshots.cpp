// Screen snapshots in three band files.
#include "ui/snapshots.h"
#include "platform/dos_files.h"
#include "platform/platform.h"
#include "ui/message_boxes.h"
#include "ui/mouse.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

namespace lambro {

namespace {

struct Band {
    int y1, y2;
};
// Full-width bands of rows 0-160, 161-320 and 321-479; band k goes to file base + "_" + (k + 1).
constexpr Band Bands[3] = {{0, 160}, {161, 320}, {321, 479}};

// The image bytes are passed as a string_view over the vector's own buffer.
bool WriteBytes(const std::string& dosName, const std::vector<std::uint8_t>& bytes) {
    return WriteFileBytes(
        dosName, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// The whole file is read; an end-of-file stop sets no bad bit, so a full read counts as success.
bool ReadBytes(const std::string& dosName, std::vector<std::uint8_t>& bytes) {
    if (!FileExists(dosName)) return false;
    std::ifstream in(HostPath(dosName), std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

} // namespace

std::string BandFileName(const std::string& base, int band) {
    return base + "_" + std::to_string(band);
}

void SaveScreen(const std::string& base) {
    MouseHide();
    for (int k = 0; k < 3; ++k) {
        const std::string name = BandFileName(base, k + 1);
        // The first band that fails stops the snapshot: the pointer comes back before the error
        // box, and files of earlier bands stay on disk.
        if (!WriteBytes(name, GetImage(0, Bands[k].y1, MaxX(), Bands[k].y2))) {
            MouseShow();
            ShowError(name + " cannot be written");
            return;
        }
    }
    MouseShow();
}

void RestoreScreen(const std::string& base) {
    MouseHide();
    for (int k = 0; k < 3; ++k) {
        const std::string name = BandFileName(base, k + 1);
        std::vector<std::uint8_t> image;
        std::string problem;
        if (!ReadBytes(name, image)) {
            problem = " does not exist";
        } else {
            try {
                // Damaged data surfaces as std::invalid_argument from PutImage; bands already
                // painted stay on screen.
                PutImage(0, Bands[k].y1, image, PutMode::Copy);
            } catch (const std::invalid_argument&) {
                problem = " is damaged";
            }
        }
        if (!problem.empty()) {
            MouseShow();
            ShowError(name + problem);
            return;
        }
    }
    MouseShow();
}

void DeleteScreenFiles(const std::string& base) {
    // Each name is removed unconditionally, without a FileExists check.
    for (int k = 1; k <= 3; ++k) RemoveFile(BandFileName(base, k));
}

} // namespace lambro
