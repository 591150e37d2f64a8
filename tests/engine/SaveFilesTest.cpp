#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <sstream>

#include "EngineFixture.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

// An object that writes and reads its own fields, filled in place.
struct PlayerRecord : ISaveObject {
    int coins = 0;
    std::string name;
    nlohmann::json SaveFields() const override { return {{"coins", coins}, {"name", name}}; }
    void LoadFields(const nlohmann::json& j) override {
        coins = j.value("coins", 0);
        name = j.value("name", "");
    }
};

// Each test gets its own data directory; the store is pointed at it afresh to drop what it remembers.
class SaveFilesTest : public EngineTest {
  protected:
    fs::path dir;
    void SetUp() override {
        EngineTest::SetUp();
        static int n = 0;
        dir =
            fs::temp_directory_path() / ("persist-" + std::to_string(::getpid()) + "-" + std::to_string(n++));
        fs::remove_all(dir);
        fs::create_directories(dir);
        Reopen();
    }
    void TearDown() override {
        SaveFiles::UseMemoryBackend();
        PlayerPrefs::UseMemoryBackend();
        fs::remove_all(dir);
        EngineTest::TearDown();
    }
    void Reopen() {
        SaveFiles::SetDataDirectory(dir);
        PlayerPrefs::UseDirectory(dir);
    }
    fs::path FileOf(const std::string& name) const { return dir / (name + ".json"); }

    template <class T>
    void ExpectRoundTrip(const T& value, const T& other) {
        ASSERT_TRUE(SaveFiles::Save("k", value));
        Reopen();  // read back from disk, not from memory
        EXPECT_EQ(SaveFiles::Load("k", other), value);
    }
};

TEST_F(SaveFilesTest, EveryTypeRoundTripsThroughTheFile) {
    ExpectRoundTrip(42, 0);
    ExpectRoundTrip(-3.25f, 0.0f);
    ExpectRoundTrip(0.1f, 0.0f);
    ExpectRoundTrip(true, false);
    ExpectRoundTrip(std::string("夜晚 \"quoted\"\n"), std::string());
    ExpectRoundTrip(Vector3(1.5f, -2, 1e-3f), Vector3());
    ExpectRoundTrip(std::vector<std::string>{"床", "", "c"}, std::vector<std::string>{"x"});
    ExpectRoundTrip(nlohmann::json{{"a", {1, 2}}}, nlohmann::json());

    PlayerRecord saved;
    saved.coins = 7;
    saved.name = "女孩";
    ASSERT_TRUE(SaveFiles::Save("playerData", saved));
    Reopen();
    PlayerRecord asset;
    PlayerRecord* where = &asset;
    EXPECT_TRUE(SaveFiles::LoadInto("playerData", asset));
    EXPECT_EQ(where, &asset);
    EXPECT_EQ(asset.coins, 7);
    EXPECT_EQ(asset.name, "女孩");
}

TEST_F(SaveFilesTest, MissingKeyOrOtherTypeGivesTheDefault) {
    SaveFiles::Save("int", 5);
    SaveFiles::Save("float", 2.5f);
    SaveFiles::Save("string", "text");
    SaveFiles::Save("list", std::vector<std::string>{"a"});
    EXPECT_EQ(SaveFiles::Load("missing", 9), 9);
    EXPECT_EQ(SaveFiles::Load("int", 1.5f), 1.5f);
    EXPECT_EQ(SaveFiles::Load("float", 3), 3);
    EXPECT_EQ(SaveFiles::Load("string", false), false);
    EXPECT_EQ(SaveFiles::Load("list", std::string("d")), "d");
    EXPECT_EQ(SaveFiles::Load("int", Vector3(1, 2, 3)), Vector3(1, 2, 3));
    PlayerRecord r;
    r.coins = 4;
    EXPECT_FALSE(SaveFiles::LoadInto("int", r));
    EXPECT_EQ(r.coins, 4);
    // The same key in the other file is another entry.
    EXPECT_EQ(SaveFiles::Load("int", 0, "SaveFileAudo"), 0);
}

// A stored number that does not fit the type it is read as is read like a value of another type: the
// default, with a warning that names the file and the key.
TEST_F(SaveFilesTest, NumbersThatDoNotFitTheirTypeGiveTheDefault) {
    struct Case {
        const char* type;
        const char* value;
        bool fits;
    };
    const Case cases[] = {
        {"int", "99999999999", false},  {"int", "4294967306", false}, {"int", "-2147483649", false},
        {"int", "2147483647", true},    {"int", "-2147483648", true}, {"float", "1e39", false},
        {"float", "-1e39", false},      {"float", "3.4e38", true},    {"Vector3", "[0,1e39,0]", false},
        {"Vector3", "[0,1e5,0]", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " " + c.value);
        WriteText(FileOf("SaveFile"),
                  std::string(R"({"HomeHealth":{"type":")") + c.type + R"(","value":)" + c.value + "}}");
        Reopen();
        LogCapture log;
        bool read = false;
        if (std::string(c.type) == "int")
            read = SaveFiles::Load("HomeHealth", 7) != 7;
        else if (std::string(c.type) == "float")
            read = SaveFiles::Load("HomeHealth", 7.0f) != 7.0f;
        else
            read = SaveFiles::Load("HomeHealth", Vector3(7, 7, 7)) != Vector3(7, 7, 7);
        EXPECT_EQ(read, c.fits);
        EXPECT_EQ(log.Contains(LogLevel::Warning, "'SaveFile': the value of 'HomeHealth'"), !c.fits);
    }

    WriteText(dir / "prefs.json", R"({"frameRate":99999999999,"gameSettingshow":2})");
    LogCapture log;
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("frameRate"));
    EXPECT_EQ(PlayerPrefs::GetInt("gameSettingshow"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "frameRate"));
}

TEST_F(SaveFilesTest, KeysDeleteAndFilesDelete) {
    ASSERT_TRUE(SaveFiles::SaveMany("SaveFile", [](SaveFiles::Batch& b) {
        for (int i = 0; i < 7; ++i) b.Save("clock" + std::to_string(i), i);
    }));
    SaveFiles::Save("other", 1, "SaveFileAudo");
    Reopen();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(SaveFiles::Load("clock" + std::to_string(i), -1), i);
    EXPECT_TRUE(SaveFiles::KeyExists("clock3"));
    EXPECT_TRUE(SaveFiles::DeleteKey("clock3"));
    EXPECT_TRUE(SaveFiles::DeleteKey("never-there"));
    Reopen();
    EXPECT_FALSE(SaveFiles::KeyExists("clock3"));
    EXPECT_TRUE(SaveFiles::KeyExists("clock4"));
    EXPECT_TRUE(SaveFiles::DeleteFile("SaveFile"));
    EXPECT_FALSE(fs::exists(FileOf("SaveFile")));
    EXPECT_FALSE(SaveFiles::KeyExists("clock4"));
    EXPECT_TRUE(SaveFiles::KeyExists("other", "SaveFileAudo"));
}

TEST_F(SaveFilesTest, OnlyTheGameFileNamesAreAcceptedAndKeysNeverBecomePaths) {
    LogCapture log;
    for (const char* name : {"../SaveFile", "prefs", "SaveFile/x", "", "/tmp/SaveFile"}) {
        EXPECT_FALSE(SaveFiles::Save("k", 1, name)) << name;
        EXPECT_EQ(SaveFiles::Load("k", 3, name), 3) << name;
        EXPECT_FALSE(SaveFiles::DeleteFile(name)) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 15);
    const std::string key = "../../escape/" + dir.filename().string();
    ASSERT_TRUE(SaveFiles::Save(key, 5));
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"SaveFile.json"});
    Reopen();
    EXPECT_EQ(SaveFiles::Load(key, 0), 5);
}

TEST_F(SaveFilesTest, UnreadableFileReadsEmptyAndIsKeptAside) {
    const std::string cases[] = {R"({"k":{"type":"int","value":1)", "\x01\xff garbage", "[1,2]", ""};
    int n = 0;
    for (const auto& text : cases) {
        SCOPED_TRACE(n);
        WriteText(FileOf("SaveFile"), text);
        Reopen();
        LogCapture log;
        EXPECT_EQ(SaveFiles::Load("k", 9), 9);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, FileOf("SaveFile").string()));
        fs::path aside = FileOf("SaveFile");
        aside += ".corrupt-" + std::to_string(++n);
        ASSERT_TRUE(fs::exists(aside));
        EXPECT_EQ(ReadText(aside), text);  // each one kept, none overwritten
        EXPECT_TRUE(SaveFiles::Save("k", 2));
        EXPECT_EQ(SaveFiles::Load("k", 9), 2);
    }
}

// Values nested past 256 levels make the file invalid (turned back into text they would overflow the
// stack): moved aside, read as empty. Up to the bound the file reads.
TEST_F(SaveFilesTest, DeeplyNestedValuesMakeTheFileInvalid) {
    struct Case {
        int depth;
        bool reads;
    };
    for (Case c : {Case{250, true}, Case{300, false}, Case{50000, false}}) {
        SCOPED_TRACE(c.depth);
        for (const char* file : {"SaveFile", "SaveFileAudo"}) {
            std::string nested = std::string(c.depth, '[') + std::string(c.depth, ']');
            WriteText(FileOf(file),
                      R"({"k":{"type":"json","value":)" + nested + R"(},"n":{"type":"int","value":3}})");
            Reopen();
            EXPECT_EQ(SaveFiles::Load("n", 0, file), c.reads ? 3 : 0);
            EXPECT_EQ(fs::exists(FileOf(file)), c.reads);
            EXPECT_TRUE(SaveFiles::Save("n", 4, file));
            fs::remove(FileOf(file));
            for (auto& e : fs::directory_iterator(dir))
                if (e.path().filename().string().find(".corrupt-") != std::string::npos) fs::remove(e.path());
        }
    }
}

// In a data directory whose path is near the system's limit no aside name can be made for a corrupt
// file: it is left untouched and never written over, and saying so ends the search.
TEST_F(SaveFilesTest, ACorruptFileWithNoRoomForAnAsideNameIsLeftAlone) {
    fs::path deep = dir;
    while (deep.string().size() < 4075 - 201) deep /= std::string(200, 'd');
    deep /= std::string(4075 - deep.string().size() - 1, 'e');
    ASSERT_EQ(deep.string().size(), 4075u);
    fs::create_directories(deep);
    WriteText(deep / "SaveFile.json", "{oops");
    SaveFiles::SetDataDirectory(deep);
    LogCapture log;
    EXPECT_EQ(SaveFiles::Load("k", 9), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be moved aside"));
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(SaveFiles::Save("k", i));
    EXPECT_EQ(ReadText(deep / "SaveFile.json"), "{oops");
    EXPECT_FALSE(SaveFiles::KeyExists("k"));
    // Remembered as unwritable: read and logged once, not again at every attempt.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Only regular files are read (links followed), up to 64 MiB: a FIFO never blocks, a device never runs
// the memory out. Anything else is left alone and never written over; an oversized file is moved aside.
TEST_F(SaveFilesTest, SpecialFilesAreLeftAloneAndOversizedOnesMovedAside) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> make;
        bool leftAlone;  // else moved aside
        const char* reason;
    };
    const Case cases[] = {
        {"directory", [](const fs::path& p) { fs::create_directory(p); }, true, "a directory"},
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, true, "a FIFO"},
        {"link to /dev/zero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true,
         "a character device"},
        {"over 64 MiB", [](const fs::path& p) { fs::resize_file((WriteText(p, "{}"), p), (64u << 20) + 1); },
         false, "larger than 64 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = FileOf("SaveFile");
        c.make(file);
        Reopen();
        LogCapture log;
        EXPECT_EQ(SaveFiles::Load("k", 9), 9);
        EXPECT_TRUE(log.Contains(c.leftAlone ? LogLevel::Error : LogLevel::Warning, c.reason));
        fs::path aside = file;
        aside += ".corrupt-1";
        if (c.leftAlone) {
            EXPECT_FALSE(SaveFiles::Save("k", 1));
            EXPECT_FALSE(fs::is_regular_file(file));
            EXPECT_FALSE(fs::exists(aside));
        } else {
            EXPECT_TRUE(fs::exists(aside));
            EXPECT_TRUE(SaveFiles::Save("k", 1));
        }
        fs::remove_all(file);
        fs::remove_all(aside);
    }
}

// A save file that is a symbolic link is read and written through it: the link stays, its target gets
// the new content (a link to a file not made yet makes it).
TEST_F(SaveFilesTest, ALinkedSaveFileIsWrittenThroughAndKept) {
    fs::create_directories(dir / "elsewhere");
    WriteText(dir / "elsewhere" / "save.json", R"({"k":{"type":"int","value":5}})");
    fs::create_symlink("elsewhere/save.json", FileOf("SaveFile"));
    fs::create_symlink(dir / "elsewhere" / "auto.json", FileOf("SaveFileAudo"));  // dangling
    Reopen();
    EXPECT_EQ(SaveFiles::Load("k", 0), 5);
    ASSERT_TRUE(SaveFiles::Save("k", 6));
    ASSERT_TRUE(SaveFiles::Save("k", 7, "SaveFileAudo"));
    EXPECT_TRUE(fs::is_symlink(FileOf("SaveFile")));
    EXPECT_TRUE(fs::is_symlink(FileOf("SaveFileAudo")));
    EXPECT_NE(ReadText(dir / "elsewhere" / "save.json").find("6"), std::string::npos);
    EXPECT_NE(ReadText(dir / "elsewhere" / "auto.json").find("7"), std::string::npos);
    Reopen();
    EXPECT_EQ(SaveFiles::Load("k", 0), 6);
    EXPECT_EQ(SaveFiles::Load("k", 0, "SaveFileAudo"), 7);
}

TEST_F(SaveFilesTest, FailedWriteIsReportedAndForgotten) {
    // A data directory whose path runs through a plain file cannot be written, even by root.
    WriteText(dir / "blocker", "x");
    SaveFiles::SetDataDirectory(dir / "blocker" / "data");
    LogCapture log;
    EXPECT_FALSE(SaveFiles::Save("k", 1));
    EXPECT_FALSE(SaveFiles::SaveMany("SaveFile", [](SaveFiles::Batch& b) { b.Save("k", 2); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
    EXPECT_FALSE(SaveFiles::KeyExists("k"));  // what was not written is not pretended

    // The temporary file in the way is named, not only the file it was meant for.
    SaveFiles::SetDataDirectory(dir);
    fs::create_directories(dir / "SaveFile.json.tmp");
    LogCapture tmpLog;
    EXPECT_FALSE(SaveFiles::Save("k", 3));
    EXPECT_TRUE(tmpLog.Contains(LogLevel::Error, (dir / "SaveFile.json.tmp").string()));
}

// A save that keeps failing is logged at its first failure, then once a minute with the attempts in
// between counted, and its first success after; callers can tell when to add their own line.
TEST_F(SaveFilesTest, AFailingSaveIsLoggedOnceAMinuteAndItsRecoveryOnce) {
    WriteText(dir / "blocker", "x");
    SaveFiles::SetDataDirectory(dir / "blocker" / "data");
    LogCapture log;
    EXPECT_FALSE(SaveFiles::Save("k", 0));
    EXPECT_TRUE(SaveFiles::LastFailureLogged());
    for (int i = 1; i < 100; ++i) {
        EXPECT_FALSE(SaveFiles::Save("k", i));
        EXPECT_FALSE(SaveFiles::LastFailureLogged());
        Loop::FrameApart(0.0f, 0.5f);  // 50 s of real time in all
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    Loop::FrameApart(0.0f, 11.0f);
    EXPECT_FALSE(SaveFiles::SaveMany("SaveFile", [](SaveFiles::Batch& b) { b.Save("k", 1); }));
    EXPECT_TRUE(SaveFiles::LastFailureLogged());
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "99 more failed attempts"));
    EXPECT_FALSE(SaveFiles::Save("k", 2));
    fs::remove(dir / "blocker");
    EXPECT_TRUE(SaveFiles::Save("k", 3));
    EXPECT_TRUE(SaveFiles::Save("k", 4));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "is written again after 1 more failed attempts"));
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(SaveFilesTest, PreferencesPersistAndSurviveACorruptFile) {
    PlayerPrefs::SetInt("FirstTime", 1);
    PlayerPrefs::SetInt("frameRate", 60);
    PlayerPrefs::DeleteKey("FirstTime");
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstTime"));
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTime", 3), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 60);

    WriteText(dir / "prefs.json", "{oops");
    LogCapture log;
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate", 30), 30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "prefs.json"));
    EXPECT_EQ(ReadText(dir / "prefs.json.corrupt-1"), "{oops");

    PlayerPrefs::UseMemoryBackend();
    PlayerPrefs::SetInt("a", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
    EXPECT_FALSE(fs::exists(dir / "prefs.json"));
}

// A process killed at any moment while saving leaves a whole file: the old one or the new one.
TEST_F(SaveFilesTest, ProcessKilledWhileSavingNeverLeavesAnUnreadableFile) {
    auto fill = [](int round) {
        return [round](SaveFiles::Batch& b) {
            for (int i = 0; i < 200; ++i) b.Save("key" + std::to_string(i), round * 1000 + i);
        };
    };
    ASSERT_TRUE(SaveFiles::SaveMany("SaveFile", fill(0)));
    for (int round = 1; round <= 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) SaveFiles::SaveMany("SaveFile", fill(round * 100 + i));
        }
        timespec pause{0, 2'000'000 + round * 150'000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto parsed = nlohmann::json::parse(ReadText(FileOf("SaveFile")), nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << "round " << round;
        ASSERT_EQ(parsed.size(), 200u);
        LogCapture log;
        Reopen();  // the next start removes the temporary file a kill left
        EXPECT_FALSE(fs::exists(dir / "SaveFile.json.tmp")) << "round " << round;
        int first = SaveFiles::Load("key0", -1);  // the parent sees the child's last whole write
        EXPECT_EQ(SaveFiles::Load("key199", -1), first + 199);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    // Only a regular file is taken for a leftover: anything else in its place is left alone.
    fs::create_directories(dir / "SaveFileAudo.json.tmp");
    fs::create_symlink(FileOf("SaveFile"), dir / "prefs.json.tmp");
    Reopen();
    EXPECT_TRUE(fs::is_directory(dir / "SaveFileAudo.json.tmp"));
    EXPECT_TRUE(fs::is_symlink(dir / "prefs.json.tmp"));
    EXPECT_TRUE(fs::exists(FileOf("SaveFile")));
}

}  // namespace
