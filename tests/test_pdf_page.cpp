// Saving pictures: the page converted to PDF by ps2pdf and written in place of its target,
// the message when ps2pdf is missing, the names of the saved files, the marks under the menu
// bar and the status text that names the files written.
#include "output/pdf_page.h"
#include "patterns/simulation_frame.h"
#include "platform/dos_files.h"
#include "support/temp_workdir.h"
#include "ui/screen_pattern.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

using namespace lambro;
using lambro::testing::TempWorkdir;

namespace {

// Writes this small page into PS of a temporary work directory and tests WritePageAsPdf on it,
// along with the file-name helpers and the status-text helpers. Checks that need Ghostscript are
// skipped when ps2pdf is not on PATH. PathFor empties PATH for one scope to force the
// missing-program message. Sorted directory listings after each conversion show that the target
// was replaced in place and that no temporary file remains.
const char* Page = "%!PS-Adobe-2.0\n%%BoundingBox 0 0 598 840\n"
                   "/Times-Roman findfont 12 scalefont setfont\n"
                   "100 700 moveto (quartz) show\n100 100 moveto 300 300 lineto stroke\n"
                   "showpage\n";

// A zero exit status from the shell's command -v means ps2pdf was found; the redirections need a
// POSIX shell.
bool HavePs2Pdf() { return std::system("command -v ps2pdf > /dev/null 2>&1") == 0; }

// The names in a directory (temporaries included).
std::vector<std::string> Entries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        names.push_back(e.path().filename().string());
    // Sorted because directory_iteration order is unspecified, so the listings compare equal on
    // any filesystem.
    std::sort(names.begin(), names.end());
    return names;
}

// PATH in force for one scope.
struct PathFor {
    std::string old;
    // PATH must already be set, since the saved copy is built from getenv's result. The destructor
    // restores it, so the checks after the scope find ps2pdf again.
    explicit PathFor(const std::string& path) : old(std::getenv("PATH")) {
        setenv("PATH", path.c_str(), 1);
    }
    ~PathFor() { setenv("PATH", old.c_str(), 1); }
};

} // namespace

TEST(PdfPage, ThePageBecomesADocumentInPlaceOfItsTarget) {
    if (!HavePs2Pdf()) GTEST_SKIP() << "ps2pdf (Ghostscript) is not installed";
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.WriteFile("PS/diff_sim.ps", Page);
    dir.WriteFile("PS/QUARTZ.PDF", "an older file");
    // The older content of QUARTZ.PDF is replaced, and the listing shows only the source and the
    // target remain.
    ASSERT_TRUE(WritePageAsPdf("PS\\diff_sim.ps", "PS\\QUARTZ.PDF").ok());
    const std::string pdf = dir.ReadFile("PS/QUARTZ.PDF");
    EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(pdf.find("/Type /Page"), std::string::npos);
    EXPECT_EQ(Entries(dir.path() / "PS"), (std::vector<std::string>{"QUARTZ.PDF", "diff_sim.ps"}));
}

TEST(PdfPage, FailuresNameTheirCauseAndLeaveTheTargetAsItWas) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    // No page to convert.
    Outcome none = WritePageAsPdf("PS\\missing.ps", "PS\\A.PDF");
    EXPECT_EQ(none.failure, "Cannot read PostScript file PS\\missing.ps");
    // ps2pdf not on the path: the message says so and the old file stays.
    dir.WriteFile("PS/diff_sim.ps", Page);
    dir.WriteFile("PS/A.PDF", "kept");
    std::filesystem::create_directory(dir.path() / "empty-bin");
    {
        // Inside the scope PATH names only an empty directory, so ps2pdf cannot be found.
        PathFor empty((dir.path() / "empty-bin").string());
        const Outcome missing = WritePageAsPdf("PS\\diff_sim.ps", "PS\\A.PDF");
        EXPECT_EQ(missing.failure, "ps2pdf is missing: install Ghostscript to save PDF files");
    }
    EXPECT_EQ(dir.ReadFile("PS/A.PDF"), "kept");
    // A page ps2pdf refuses: its complaint, nothing written.
    if (HavePs2Pdf()) {
        // Dividing by zero raises a PostScript error, so ps2pdf fails. Only the start of the
        // message is fixed, so it is checked by prefix.
        dir.WriteFile("PS/broken.ps", "%!PS\n1 0 div\n");
        const Outcome broken = WritePageAsPdf("PS\\broken.ps", "PS\\B.PDF");
        EXPECT_EQ(broken.failure.rfind("ps2pdf could not convert the page", 0), 0u)
            << broken.failure;
        EXPECT_FALSE(std::filesystem::exists(dir.path() / "PS" / "B.PDF"));
    }
    // No temporary is left behind.
    std::vector<std::string> expected = {"A.PDF", "diff_sim.ps"};
    // Any temporary left by the failed conversions would show up as an extra name beside
    // broken.ps.
    if (HavePs2Pdf()) expected = {"A.PDF", "broken.ps", "diff_sim.ps"};
    EXPECT_EQ(Entries(dir.path() / "PS"), expected);
}

TEST(PdfPage, SavedFilesAreNamedLikeThePages) {
    const struct {
        const char* typed;
        const char* pdf;
        const char* png;
    } cases[] = {
        {"quartz", "PS\\QUARTZ.PDF", "PS\\QUARTZ.PNG"},
        {"laue.ps", "PS\\LAUE.PDF", "PS\\LAUE.PNG"},
        {" DIFF_SIM.PDF ", "PS\\DIFF_SIM.PDF", "PS\\DIFF_SIM.PNG"},
        {"..\\lab\\fig1", "..\\LAB\\FIG1.PDF", "..\\LAB\\FIG1.PNG"},
    };
    // Typed names are trimmed and upper-cased, and a .ps or .pdf ending is dropped. They are
    // placed in PS unless they carry their own path, as "..\\lab\\fig1" does.
    for (const auto& c : cases) {
        EXPECT_EQ(PdfPageName(c.typed), c.pdf) << c.typed;
        EXPECT_EQ(PngPictureName(c.typed), c.png) << c.typed;
    }
}

// A mark appears only away from its start value: mirror off, zoom 1, colours not reversed, label
// minimum 10. Marks are joined by two blanks in a fixed order, with zoom given to two decimals and
// the label minimum to one.
TEST(StatusMarks, OnlyWhatDiffersFromTheStart) {
    const struct {
        StatusMarks marks;
        const char* text;
    } cases[] = {
        {{}, ""},
        {{true, 1.0f, false, 10.0f}, "mirror X"},
        {{false, 1.5f, false, 10.0f}, "zoom 1.50"},
        {{false, 1.0f, true, 10.0f}, "rev. col."},
        {{false, 1.0f, false, 5.0f}, "lab.min 5.0%"},
        {{true, 0.2f, true, 12.5f}, "mirror X  zoom 0.20  rev. col.  lab.min 12.5%"},
    };
    for (const auto& c : cases) EXPECT_EQ(StatusMarksText(c.marks), c.text);
}

TEST(StatusMarks, TheWrittenFilesAreNamedWithinTheBox) {
    EXPECT_EQ(WrittenFilesText({"ASCII\\nacl.2tp"}), "written: ASCII\\nacl.2tp");
    EXPECT_EQ(WrittenFilesText({"PS\\diff_sim.ps", "PS\\DIFF_SIM.PDF"}),
              "written: PS\\diff_sim.ps, PS\\DIFF_SIM.PDF");
    const std::string longName = "PS\\" + std::string(60, 'X') + ".PNG";
    const std::string text = WrittenFilesText({longName});
    // A text too long for the box is cut to 48 characters: "written: " (9) and "..." (3), then the
    // last 36 characters of the name, so the extension stays visible.
    EXPECT_EQ(text.size(), 48u);
    EXPECT_EQ(text.substr(0, 12), "written: ...");
    EXPECT_EQ(text.substr(text.size() - 8), "XXXX.PNG");
}
