// Save files survive a power loss: the new content is forced to disk before the rename makes it the
// file, and the rename is forced after. The test sees the calls through its own fsync and rename,
// which stand in for the C library's in this test program and pass every call on.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "EngineFixture.h"

namespace {
std::vector<std::string>* trace = nullptr;

std::string PathOfFd(int fd) {
    char buf[4096];
    ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), buf, sizeof buf - 1);
    return n < 0 ? "?" : std::string(buf, static_cast<size_t>(n));
}
}  // namespace

extern "C" int fsync(int fd) {
    if (trace) trace->push_back("fsync " + PathOfFd(fd));
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) noexcept {
    if (trace) trace->push_back(std::string("rename ") + from + " " + to);
#ifdef SYS_renameat
    return static_cast<int>(::syscall(SYS_renameat, AT_FDCWD, from, AT_FDCWD, to));
#else
    return static_cast<int>(::syscall(SYS_renameat2, AT_FDCWD, from, AT_FDCWD, to, 0));
#endif
}

namespace {
namespace fs = std::filesystem;
using namespace engine;

class DurableWriteTest : public EngineTest {
  protected:
    fs::path dir;
    std::vector<std::string> calls;
    void SetUp() override {
        EngineTest::SetUp();
        dir = fs::canonical(fs::temp_directory_path()) / ("durable-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        SaveFiles::SetDataDirectory(dir);
    }
    void TearDown() override {
        trace = nullptr;
        SaveFiles::UseMemoryBackend();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
};

// The temporary file is the one synced and renamed, a name of its own beside the file each time.
TEST_F(DurableWriteTest, TheContentIsSyncedBeforeTheRenameAndTheDirectoryAfter) {
    const std::string file = (dir / "save.json").string();
    trace = &calls;
    std::string previous;
    for (int round = 0; round < 2; ++round) {
        if (round == 0)
            ASSERT_TRUE(SaveFiles::Save("HomeHealth", 40));
        else
            ASSERT_TRUE(SaveFiles::SaveMany("save", [](SaveFiles::Batch& b) { b.Save("HomeHealth", 30); }));
        ASSERT_EQ(calls.size(), 3u);
        const std::string name = calls[0].substr(std::string("fsync ").size());
        EXPECT_TRUE(IsTemporaryOf(name, file)) << name;
        EXPECT_NE(name, previous);
        EXPECT_EQ(calls[1], "rename " + name + " " + file);
        EXPECT_EQ(calls[2], "fsync " + dir.string());
        previous = name;
        calls.clear();
    }
}

}  // namespace
