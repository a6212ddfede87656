// Every reader of content files meets a FIFO where its file should be: an error naming the path,
// and the game goes on (a reader that opened it to wait for a writer would hold the test for good).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/animation/AnimationLibrary.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/WavReader.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/ui/SpriteLibrary.h"
#include "platform/Log.h"

namespace fps::test {
namespace {

namespace fs = std::filesystem;

struct ReaderCase {
    const char* name;
    const char* file;  // made a FIFO in a fresh folder
    std::function<void(const fs::path& dir, Log& log)> read;
    const char* after;  // what the error says after the reason
};

class ContentReaders : public ::testing::TestWithParam<ReaderCase> {
protected:
    ContentReaders() {
        dir = fs::temp_directory_path() / ("fps_reader_fifo_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        log.enableCapture(true);
    }
    ~ContentReaders() override { fs::remove_all(dir); }
    fs::path dir;
    Log log;
};

TEST_P(ContentReaders, RefuseAFifoWithItsPath) {
    const ReaderCase& c = GetParam();
    ASSERT_EQ(::mkfifo((dir / c.file).c_str(), 0600), 0);
    c.read(dir, log);
    const std::string expected = (dir / c.file).string() + ": cannot be read: not a regular file (a FIFO)" + c.after;
    EXPECT_TRUE(log.hasContaining(expected)) << expected << "\nfirst: "
                                             << (log.captured().empty() ? "" : log.captured().front().text);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentReaders,
    ::testing::Values(
        ReaderCase{"Layers", "layers.json",
                   [](const fs::path& dir, Log& log) {
                       LayerMatrix m = LayerMatrix::load((dir / "layers.json").string(), log);
                       EXPECT_TRUE(m.collides(3, 4)) << "every layer collides with every layer";
                   },
                   "; every layer collides with every layer"},
        ReaderCase{"Clips", "clips.json",
                   [](const fs::path& dir, Log& log) { EXPECT_FALSE(ClipLibrary(log).loadFolder(dir)); },
                   "; only WAV clips are available"},
        ReaderCase{"Animation", "Walk.json",
                   [](const fs::path& dir, Log& log) {
                       AnimationLibrary library(log);
                       library.setDirectory(dir.string());
                       EXPECT_FALSE(library.clip("Walk"));
                   },
                   " (no animation 'Walk')"},
        ReaderCase{"Wav", "shot.wav",
                   [](const fs::path& dir, Log& log) {
                       std::string error;
                       EXPECT_FALSE(WavReader::read(dir / "shot.wav", "shot", error));
                       log.error(error);
                   },
                   ""},
        ReaderCase{"Sprite", "icon.png",
                   [](const fs::path& dir, Log& log) {
                       // Listed while a plain file, swapped for a FIFO before it is first drawn.
                       fs::remove(dir / "icon.png");
                       std::ofstream(dir / "icon.png") << "png";
                       SpriteLibrary sprites(log);
                       ASSERT_TRUE(sprites.loadFolder(dir));
                       fs::remove(dir / "icon.png");
                       ASSERT_EQ(::mkfifo((dir / "icon.png").c_str(), 0600), 0);
                       EXPECT_TRUE(sprites.sprite("icon")) << "a placeholder";
                   },
                   "; sprite 'icon' shows a placeholder instead"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fps::test
