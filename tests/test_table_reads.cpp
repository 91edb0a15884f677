// Tables kept between reads (many structures in one run): read once, read again when the file
// has changed, never kept when it cannot be read. A program of its own: once kept, tables stay
// kept for the whole process.
#include "platform/dos_files.h"
#include "support/temp_workdir.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace lambro;
using lambro::testing::TempWorkdir;

TEST(TableReads, KeptUntilTheFileChanges) {
    TempWorkdir dir;
    dir.MakeProgramDirectories();
    dir.WriteFile("SYSTEM/lb.sgr", "first\r\nsecond\r\n");
    // Before tables are kept, every read is a read of its own.
    const auto plain = ReadTableLines("system\\lb.sgr");
    ASSERT_TRUE(plain);
    EXPECT_NE(ReadTableLines("system\\lb.sgr"), plain);

    KeepTableReads();
    const auto kept = ReadTableLines("system\\lb.sgr");
    ASSERT_TRUE(kept);
    EXPECT_EQ(*kept, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(ReadTableLines("SYSTEM\\LB.SGR"), kept); // the same file under its other name

    // Another content (another size), another file put in its place: read again.
    dir.WriteFile("SYSTEM/lb.sgr", "first\r\nsecond\r\nthird\r\n");
    const auto grown = ReadTableLines("system\\lb.sgr");
    ASSERT_TRUE(grown);
    EXPECT_EQ(grown->size(), 3u);
    dir.WriteFile("SYSTEM/new.sgr", "other\r\n");
    std::filesystem::rename(dir.path() / "SYSTEM/new.sgr", dir.path() / "SYSTEM/lb.sgr");
    const auto replaced = ReadTableLines("system\\lb.sgr");
    ASSERT_TRUE(replaced);
    EXPECT_EQ(*replaced, std::vector<std::string>{"other"});

    // Gone: nothing, however it was kept.
    std::filesystem::remove(dir.path() / "SYSTEM/lb.sgr");
    EXPECT_FALSE(ReadTableLines("system\\lb.sgr"));
}
