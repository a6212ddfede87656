/*
 * Checks that readContentFile hands back a regular file's bytes unchanged and turns down
 * everything else with an error that starts with the path. The fixture lays out one entry of each
 * kind in a temporary folder, and a table of cases reads them under different limits. A last test
 * compares the default limit with the content folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "platform/ContentFile.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

// The length is given because a plain literal would end at the NUL: 8 bytes of JSON, the NUL and 4
// bytes of tail make 13.
const std::string kPlain("{\"a\": 1}\0tail", 13);

class ContentFiles : public ::testing::Test {
protected:
    ContentFiles() {
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        dir = fs::temp_directory_path() / ("fps_content_file_" + std::to_string(::getpid()));
        fs::create_directories(dir / "folder");
        std::ofstream(dir / "plain.json", std::ios::binary) << kPlain;
        std::ofstream(dir / "empty.json");
        std::ofstream(dir / "ten.json") << "0123456789";
        ::mkfifo((dir / "pipe.json").c_str(), 0600);
        fs::create_symlink("/dev/zero", dir / "zero.json");
        fs::create_symlink(dir / "plain.json", dir / "link.json");
    }
    // remove_all deletes the links themselves and does not follow them, so /dev/zero is untouched.
    ~ContentFiles() override { fs::remove_all(dir); }
    fs::path dir;
};

struct ReadCase {
    const char* name;
    const char* file;
    // Largest size in bytes that is still read: ten bytes pass a limit of 10 and fail a limit of
    // 9.
    std::size_t limit;
    bool reads;
    std::string expected;  // the text read, or a part of the error
};

class ContentFileKinds : public ContentFiles, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ContentFileKinds, AreReadOnlyWhenRegularAndWithinTheLimit) {
    const ReadCase& c = GetParam();
    const std::string path = (dir / c.file).string();
    // Starts with old text to show that a failed read empties the output.
    std::string out = "stale", error;
    const bool ok = readContentFile(path, c.limit, out, error);
    if (c.reads) {
        ASSERT_TRUE(ok) << error;
        EXPECT_EQ(out, c.expected);
    } else {
        EXPECT_FALSE(ok);
        EXPECT_TRUE(out.empty());
        EXPECT_EQ(error.rfind(path + ": cannot be read: ", 0), 0u) << error;
        EXPECT_NE(error.find(c.expected), std::string::npos) << error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentFileKinds,
    ::testing::Values(
        // A NUL byte is content like any other; the readers refuse it with its line.
        ReadCase{"Plain", "plain.json", kMaxContentFileBytes, true, kPlain},
        ReadCase{"LinkToAPlainFile", "link.json", kMaxContentFileBytes, true, kPlain},
        ReadCase{"Empty", "empty.json", kMaxContentFileBytes, true, ""},
        ReadCase{"ExactlyAtTheLimit", "ten.json", 10, true, "0123456789"},
        ReadCase{"OneByteOverTheLimit", "ten.json", 9, false, "10 bytes, over the limit of 9 bytes"},
        ReadCase{"Missing", "missing.json", kMaxContentFileBytes, false, "No such file or directory"},
        ReadCase{"Folder", "folder", kMaxContentFileBytes, false, "not a regular file (a folder)"},
        // Opening a FIFO for reading would wait for a writer; reading /dev/zero would never end.
        ReadCase{"Fifo", "pipe.json", kMaxContentFileBytes, false, "not a regular file (a FIFO)"},
        ReadCase{"LinkToDevZero", "zero.json", kMaxContentFileBytes, false, "not a regular file (a character device)"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ContentFileLimit, LeavesRoomForTheLargestShippedFile) {
    std::uintmax_t largest = 0;
    for (const auto& entry : fs::recursive_directory_iterator(FPS_CONTENT_DIR))
        if (entry.is_regular_file()) largest = std::max(largest, entry.file_size());
    ASSERT_GT(largest, 0u);
    // The limit must exceed sixteen times the largest file, so content can grow a good deal before
    // it is refused.
    EXPECT_GT(kMaxContentFileBytes, 16 * largest);
}

}  // namespace
}  // namespace fps::test
