// Output files named from outside: only a regular file is written, whole or cut back to nothing;
// anything else is refused without being opened or waited on.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/file.h"

namespace {
namespace fs = std::filesystem;

// Each test gets an empty directory named after the process id, so test processes running at once
// do not share files.
class OutputFileTest : public ::testing::Test {
  protected:
    fs::path dir = fs::temp_directory_path() / ("output-file-" + std::to_string(::getpid()));
    void SetUp() override {
        // All tests of one process share that name, so leftovers go first; a missing directory is
        // no error here.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    static std::string Read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(OutputFileTest, ARegularFileIsWrittenWholeThroughALink) {
    // The temporary stream closes at the end of the statement, so the 24 characters are in the
    // file before "short" replaces them; without truncation a tail would remain.
    std::ofstream(dir / "old") << "a longer earlier content";
    fs::create_symlink(dir / "old", dir / "link");
    std::string why;
    for (const char* name : {"new", "old", "link"}) {
        ASSERT_TRUE(engine::WriteOutputFile(dir / name, "short", why)) << name << ": " << why;
        EXPECT_EQ(Read(dir / name), "short") << name;
    }
    // Writing through the link must change its target, not put a regular file in the link's place.
    EXPECT_TRUE(fs::is_symlink(dir / "link"));
}

TEST_F(OutputFileTest, WhatIsNotARegularFileIsRefusedWithoutWaiting) {
    // Nobody reads this FIFO, so a plain blocking open for writing would hang the test.
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "sub");
    const struct {
        fs::path path;
        const char* reason;
    } cases[] = {
        {dir / "fifo", "it is a FIFO, not a regular file"},
        {dir / "sub", "it is a directory, not a regular file"},
        {"/dev/full", "it is a character device, not a regular file"},
        {dir / "missing" / "file", "No such file or directory"},
    };
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(engine::WriteOutputFile(c.path, "x", why)) << c.path;
        EXPECT_EQ(why, c.reason) << c.path;
    }
    std::string why;
    EXPECT_FALSE(engine::CanWriteOutputFile(dir / "fifo", why));
    EXPECT_TRUE(engine::CanWriteOutputFile(dir / "not-yet", why));
    // Asking must not create the file.
    EXPECT_FALSE(fs::exists(dir / "not-yet"));
}

// A write cut short (here by a file-size limit) leaves no partial file behind.
TEST_F(OutputFileTest, AFailedWriteLeavesNothingOfIt) {
    std::ofstream(dir / "out") << "earlier";
    struct rlimit before {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &before), 0);
    // Left at its default, SIGXFSZ would end the process; ignored, the write past the limit fails
    // with EFBIG, whose text is checked below.
    auto handler = std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered, so the saved value can be restored without privileges.
    struct rlimit small = before;
    small.rlim_cur = 4;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string why;
    bool ok = engine::WriteOutputFile(dir / "out", std::string(100, 'x'), why);
    ::setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, handler);
    EXPECT_FALSE(ok);
    EXPECT_EQ(why, "File too large");
    EXPECT_EQ(fs::file_size(dir / "out"), 0u);
}

}  // namespace
