#include <malloc.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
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
    // The temporary files of the data directory's own files that are there now.
    std::vector<std::string> Temporaries() const {
        std::vector<std::string> out;
        for (auto& e : fs::directory_iterator(dir))
            for (const char* name : {"save.json", "autosave.json", "prefs.json"})
                if (IsTemporaryOf(e.path().filename().string(), name)) out.push_back(e.path().filename());
        return out;
    }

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
    EXPECT_EQ(SaveFiles::Load("int", 0, "autosave"), 0);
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
        WriteText(FileOf("save"),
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
        EXPECT_EQ(log.Contains(LogLevel::Warning, "'save': the value of 'HomeHealth'"), !c.fits);
    }

    WriteText(dir / "prefs.json", R"({"frameRate":99999999999,"gameSettingshow":2})");
    LogCapture log;
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("frameRate"));
    EXPECT_EQ(PlayerPrefs::GetInt("gameSettingshow"), 2);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "frameRate"));
}

TEST_F(SaveFilesTest, KeysDeleteAndFilesDelete) {
    ASSERT_TRUE(SaveFiles::SaveMany("save", [](SaveFiles::Batch& b) {
        for (int i = 0; i < 7; ++i) b.Save("clock" + std::to_string(i), i);
    }));
    SaveFiles::Save("other", 1, "autosave");
    Reopen();
    for (int i = 0; i < 7; ++i) EXPECT_EQ(SaveFiles::Load("clock" + std::to_string(i), -1), i);
    EXPECT_TRUE(SaveFiles::KeyExists("clock3"));
    EXPECT_TRUE(SaveFiles::DeleteKey("clock3"));
    EXPECT_TRUE(SaveFiles::DeleteKey("never-there"));
    Reopen();
    EXPECT_FALSE(SaveFiles::KeyExists("clock3"));
    EXPECT_TRUE(SaveFiles::KeyExists("clock4"));
    EXPECT_TRUE(SaveFiles::DeleteFile("save"));
    EXPECT_FALSE(fs::exists(FileOf("save")));
    EXPECT_FALSE(SaveFiles::KeyExists("clock4"));
    EXPECT_TRUE(SaveFiles::KeyExists("other", "autosave"));
}

TEST_F(SaveFilesTest, OnlyTheGameFileNamesAreAcceptedAndKeysNeverBecomePaths) {
    LogCapture log;
    for (const char* name : {"../save", "prefs", "save/x", "", "/tmp/save"}) {
        EXPECT_FALSE(SaveFiles::Save("k", 1, name)) << name;
        EXPECT_EQ(SaveFiles::Load("k", 3, name), 3) << name;
        EXPECT_FALSE(SaveFiles::DeleteFile(name)) << name;
    }
    EXPECT_EQ(log.Count(LogLevel::Error), 15);
    const std::string key = "../../escape/" + dir.filename().string();
    ASSERT_TRUE(SaveFiles::Save(key, 5));
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"save.json"});
    Reopen();
    EXPECT_EQ(SaveFiles::Load(key, 0), 5);
}

// The names given are the only files: every call's default is the main file, the old names are
// refused, and the temporary files left beside the named files are removed when the directory is chosen.
TEST_F(SaveFilesTest, FilesAreTheNamesGiven) {
    struct Neutral {
        ~Neutral() { SaveFiles::NameFiles("save", "autosave"); }
    } neutral;
    WriteText(dir / "journal.json.0123456789abcdef.tmp", "x");
    SaveFiles::NameFiles("journal", "world");
    Reopen();
    EXPECT_FALSE(fs::exists(dir / "journal.json.0123456789abcdef.tmp"));
    EXPECT_EQ(SaveFiles::AutoSaveFile(), "world");
    ASSERT_TRUE(SaveFiles::Save("k", 1));
    ASSERT_TRUE(SaveFiles::Save("k", 2, SaveFiles::AutoSaveFile()));
    LogCapture log;
    EXPECT_FALSE(SaveFiles::Save("k", 3, "save"));
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    std::vector<std::string> names;
    for (auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"journal.json", "world.json"}));
    Reopen();
    EXPECT_EQ(SaveFiles::Load("k", 0), 1);
    EXPECT_EQ(SaveFiles::Load("k", 0, "world"), 2);
}

TEST_F(SaveFilesTest, UnreadableFileReadsEmptyAndIsKeptAside) {
    const std::string cases[] = {R"({"k":{"type":"int","value":1)", "\x01\xff garbage", "[1,2]", ""};
    int n = 0;
    for (const auto& text : cases) {
        SCOPED_TRACE(n);
        WriteText(FileOf("save"), text);
        Reopen();
        LogCapture log;
        EXPECT_EQ(SaveFiles::Load("k", 9), 9);
        EXPECT_TRUE(log.Contains(LogLevel::Warning, FileOf("save").string()));
        fs::path aside = FileOf("save");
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
        for (const char* file : {"save", "autosave"}) {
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
    // The file's path is 4089 characters long: its aside name ("<path>.corrupt-1") is beyond PATH_MAX.
    const size_t length = 4089 - std::string("/save.json").size();
    fs::path deep = dir;
    while (deep.string().size() < length - 201) deep /= std::string(200, 'd');
    deep /= std::string(length - deep.string().size() - 1, 'e');
    ASSERT_EQ(deep.string().size(), length);
    fs::create_directories(deep);
    WriteText(deep / "save.json", "{oops");
    SaveFiles::SetDataDirectory(deep);
    LogCapture log;
    EXPECT_EQ(SaveFiles::Load("k", 9), 9);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "cannot be moved aside"));
    for (int i = 0; i < 15; ++i) EXPECT_FALSE(SaveFiles::Save("k", i));
    EXPECT_EQ(ReadText(deep / "save.json"), "{oops");
    EXPECT_FALSE(SaveFiles::KeyExists("k"));
    // Remembered as unwritable: read and logged once, not again at every attempt.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// Only regular files are read (links followed), up to 16 MiB for a save file: a FIFO never blocks, a
// device never runs the memory out. Anything else is left alone and never written over; an oversized
// file is moved aside.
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
        {"over 16 MiB", [](const fs::path& p) { fs::resize_file((WriteText(p, "{}"), p), (16u << 20) + 1); },
         false, "larger than 16 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path file = FileOf("save");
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
    fs::create_symlink("elsewhere/save.json", FileOf("save"));
    fs::create_symlink(dir / "elsewhere" / "auto.json", FileOf("autosave"));  // dangling
    Reopen();
    EXPECT_EQ(SaveFiles::Load("k", 0), 5);
    ASSERT_TRUE(SaveFiles::Save("k", 6));
    ASSERT_TRUE(SaveFiles::Save("k", 7, "autosave"));
    EXPECT_TRUE(fs::is_symlink(FileOf("save")));
    EXPECT_TRUE(fs::is_symlink(FileOf("autosave")));
    EXPECT_NE(ReadText(dir / "elsewhere" / "save.json").find("6"), std::string::npos);
    EXPECT_NE(ReadText(dir / "elsewhere" / "auto.json").find("7"), std::string::npos);
    Reopen();
    EXPECT_EQ(SaveFiles::Load("k", 0), 6);
    EXPECT_EQ(SaveFiles::Load("k", 0, "autosave"), 7);
}

TEST_F(SaveFilesTest, FailedWriteIsReportedAndForgotten) {
    // A data directory whose path runs through a plain file cannot be written, even by root.
    WriteText(dir / "blocker", "x");
    SaveFiles::SetDataDirectory(dir / "blocker" / "data");
    LogCapture log;
    EXPECT_FALSE(SaveFiles::Save("k", 1));
    EXPECT_FALSE(SaveFiles::SaveMany("save", [](SaveFiles::Batch& b) { b.Save("k", 2); }));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Cannot write"));
    EXPECT_FALSE(SaveFiles::KeyExists("k"));  // what was not written is not pretended

    // A temporary file that cannot be made is named, not only the file it was meant for: here the
    // save file links into a directory that does not exist.
    fs::create_symlink("missing/save.json", FileOf("save"));
    SaveFiles::SetDataDirectory(dir);
    LogCapture tmpLog;
    EXPECT_FALSE(SaveFiles::Save("k", 3));
    EXPECT_TRUE(
        tmpLog.Contains(LogLevel::Error, "its temporary file '" + (dir / "missing" / "save.json.").string()));
    EXPECT_TRUE(tmpLog.Contains(LogLevel::Error, "No such file or directory"));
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
    EXPECT_FALSE(SaveFiles::SaveMany("save", [](SaveFiles::Batch& b) { b.Save("k", 1); }));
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
    ASSERT_TRUE(SaveFiles::SaveMany("save", fill(0)));
    for (int round = 1; round <= 20; ++round) {
        pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 1;; ++i) SaveFiles::SaveMany("save", fill(round * 100 + i));
        }
        timespec pause{0, 2'000'000 + round * 150'000};
        ::nanosleep(&pause, nullptr);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        auto parsed = nlohmann::json::parse(ReadText(FileOf("save")), nullptr, false);
        ASSERT_TRUE(parsed.is_object()) << "round " << round;
        ASSERT_EQ(parsed.size(), 200u);
        LogCapture log;
        Reopen();  // the next start removes the temporary file a kill left
        EXPECT_EQ(Temporaries(), std::vector<std::string>{}) << "round " << round;
        int first = SaveFiles::Load("key0", -1);  // the parent sees the child's last whole write
        EXPECT_EQ(SaveFiles::Load("key199", -1), first + 199);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
}

// Names that earlier writes used, planted beforehand (a link to a file outside, FIFOs), are never
// written through nor waited on: each save makes a temporary file of its own, exclusively. The file
// it replaces is a regular file afterwards, not the planted link.
TEST_F(SaveFilesTest, PlantedTemporaryFilesAreNeitherFollowedNorWaitedOn) {
    const fs::path outside = dir / "outside";
    fs::create_directories(outside);
    WriteText(outside / "victim", "mine");
    fs::permissions(outside / "victim", fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(outside / "victim", dir / "save.json.tmp");
    ASSERT_EQ(::mkfifo((dir / "prefs.json.tmp").c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo((dir / "autosave.json.tmp").c_str(), 0600), 0);
    Reopen();
    ASSERT_TRUE(SaveFiles::Save("k", 1));
    ASSERT_TRUE(SaveFiles::Save("k", 2, "autosave"));
    PlayerPrefs::SetInt("frameRate", 30);
    PlayerPrefs::Save();
    EXPECT_EQ(ReadText(outside / "victim"), "mine");
    EXPECT_EQ(fs::status(outside / "victim").permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    for (const char* name : {"save.json", "autosave.json", "prefs.json"})
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / name))) << name;
    EXPECT_TRUE(fs::is_symlink(dir / "save.json.tmp"));
    EXPECT_TRUE(fs::is_fifo(dir / "prefs.json.tmp"));
    Reopen();
    EXPECT_EQ(SaveFiles::Load("k", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 30);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// A file keeps its mode across saves whatever the process's umask (a 0600 save stays 0600, a 0644
// one 0644); a file made new is 0600, data of one user.
TEST_F(SaveFilesTest, ModesAreKeptAcrossSavesAndNewFilesArePrivate) {
    struct Case {
        const char* file;
        int mode;  // -1: no file yet
        mode_t umask;
        int after;
    };
    const Case cases[] = {
        {"save.json", 0600, 022, 0600}, {"save.json", 0644, 077, 0644},  {"save.json", 0640, 0, 0640},
        {"save.json", -1, 0, 0600},     {"prefs.json", 0644, 077, 0644}, {"prefs.json", -1, 022, 0600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + std::to_string(c.mode));
        fs::remove(dir / c.file);
        if (c.mode >= 0) {
            WriteText(dir / c.file, "{}");
            ASSERT_EQ(::chmod((dir / c.file).c_str(), static_cast<mode_t>(c.mode)), 0);
        }
        Reopen();
        const mode_t before = ::umask(c.umask);
        if (std::string(c.file) == "prefs.json")
            PlayerPrefs::SetInt("k", c.after);
        else
            EXPECT_TRUE(SaveFiles::Save("k", c.after));
        ::umask(before);
        struct stat st {};
        ASSERT_EQ(::stat((dir / c.file).c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, static_cast<mode_t>(c.after));
    }
}

// At start only the game's own leftovers go: names of its temporary form for its own files, regular
// files, in the data directory itself. A linked save's target directory is left as it is.
TEST_F(SaveFilesTest, OnlyTheGamesOwnLeftoverTemporariesAreRemovedAtStart) {
    enum Kind { Regular, Directory, Link, Fifo };
    struct Case {
        const char* name;
        Kind kind;
        bool removed;
    };
    fs::create_directories(dir / "elsewhere");
    fs::create_directories(dir / "sub");
    fs::create_symlink("elsewhere/save.json", FileOf("save"));
    const Case cases[] = {
        {"save.json.0123456789abcdef.tmp", Regular, true},
        {"autosave.json.00000000000000aa.tmp", Regular, true},
        {"prefs.json.fedcba9876543210.tmp", Regular, true},
        {"save.json.tmp", Regular, false},
        {"save.json.0123456789ABCDEF.tmp", Regular, false},
        {"save.json.0123456789abcde.tmp", Regular, false},
        {"save.json.0123456789abcdef.tmp.bak", Regular, false},
        {"notes.json.0123456789abcdef.tmp", Regular, false},
        {"autosave.json.1111111111111111.tmp", Directory, false},
        {"autosave.json.2222222222222222.tmp", Link, false},
        {"prefs.json.3333333333333333.tmp", Fifo, false},
        {"sub/save.json.4444444444444444.tmp", Regular, false},
        {"elsewhere/save.json.tmp", Regular, false},
        {"elsewhere/save.json.5555555555555555.tmp", Regular, false},
    };
    WriteText(dir / "linked-to", "kept");
    for (const Case& c : cases) {
        const fs::path p = dir / c.name;
        if (c.kind == Regular) WriteText(p, "x");
        if (c.kind == Directory) fs::create_directory(p);
        if (c.kind == Link) fs::create_symlink(dir / "linked-to", p);
        if (c.kind == Fifo) {
            ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0);
        }
    }
    Reopen();
    for (const Case& c : cases) EXPECT_EQ(fs::exists(fs::symlink_status(dir / c.name)), !c.removed) << c.name;
    EXPECT_EQ(ReadText(dir / "linked-to"), "kept");
}

// One process at a time saves into a data directory: a second process is told the directory is in
// use until the first lets it go; a lock file that is no regular file is not used.
TEST_F(SaveFilesTest, OneProcessAtATimeClaimsADataDirectory) {
    // What another process gets for `d`, as its exit status.
    auto claimInChild = [](const fs::path& d) {
        pid_t child = ::fork();
        if (child == 0) {
            std::string why;
            ::_exit(static_cast<int>(SaveFiles::ClaimDirectory(d, why)));
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? static_cast<SaveFiles::Claim>(WEXITSTATUS(status))
                                 : SaveFiles::Claim::Unusable;
    };
    const fs::path other = dir / "other";
    fs::create_directories(other);
    std::string why;
    ASSERT_EQ(SaveFiles::ClaimDirectory(dir, why), SaveFiles::Claim::Taken) << why;
    EXPECT_EQ(SaveFiles::ClaimDirectory(dir, why), SaveFiles::Claim::Taken);  // already this process's
    EXPECT_EQ(claimInChild(dir), SaveFiles::Claim::InUse);
    EXPECT_EQ(claimInChild(other), SaveFiles::Claim::Taken);
    ASSERT_EQ(SaveFiles::ClaimDirectory(other, why), SaveFiles::Claim::Taken);  // lets `dir` go
    EXPECT_EQ(claimInChild(dir), SaveFiles::Claim::Taken);
    EXPECT_EQ(claimInChild(other), SaveFiles::Claim::InUse);
    EXPECT_TRUE(fs::is_regular_file(dir / "game.lock"));

    struct Planted {
        const char* name;
        std::function<void(const fs::path&)> make;
    };
    const Planted planted[] = {
        {"FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"directory", [](const fs::path& p) { fs::create_directory(p); }},
        {"link", [this](const fs::path& p) { fs::create_symlink(dir / "victim", p); }},
    };
    for (const Planted& c : planted) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir / c.name;
        fs::create_directories(d);
        c.make(d / "game.lock");
        why.clear();
        EXPECT_EQ(SaveFiles::ClaimDirectory(d, why), SaveFiles::Claim::Unusable);
        EXPECT_NE(why.find("game.lock"), std::string::npos) << why;
    }
    EXPECT_FALSE(fs::exists(dir / "victim"));
}

// The claim cannot be broken by taking the lock file away: once `game.lock` is removed or replaced,
// or the directory moved, the next write finds the lock gone, says so once, and from then on the
// saves, deletions and preferences change only what is in memory.
TEST_F(SaveFilesTest, ALostLockStopsEveryWriteAndIsSaidOnce) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> breakLock;
    };
    const Case cases[] = {
        {"removed", [](const fs::path& d) { fs::remove(d / "game.lock"); }},
        {"replaced",
         [](const fs::path& d) {
             fs::remove(d / "game.lock");
             WriteText(d / "game.lock", "");
         }},
        {"directory moved",
         [](const fs::path& d) {
             fs::rename(d, fs::path(d) += "-moved");
             fs::create_directories(d);
             WriteText(d / "save.json", "{}");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path d = dir / c.name;
        fs::create_directories(d);
        std::string why;
        ASSERT_EQ(SaveFiles::ClaimDirectory(d, why), SaveFiles::Claim::Taken) << why;
        SaveFiles::SetDataDirectory(d);
        PlayerPrefs::UseDirectory(d);
        ASSERT_TRUE(SaveFiles::Save("k", 1));
        PlayerPrefs::SetInt("frameRate", 60);
        EXPECT_FALSE(SaveFiles::PlaysWithoutSaving());
        c.breakLock(d);
        const std::string save = ReadText(d / "save.json"), prefs = ReadText(d / "prefs.json");

        LogCapture log;
        EXPECT_TRUE(SaveFiles::Save("k", 2));
        EXPECT_TRUE(SaveFiles::Save("x", 3, "autosave"));
        PlayerPrefs::SetInt("frameRate", 30);
        EXPECT_TRUE(SaveFiles::DeleteFile("save"));
        SaveFiles::Flush();
        EXPECT_TRUE(SaveFiles::PlaysWithoutSaving());
        EXPECT_EQ(SaveFiles::Load("x", 0, "autosave"), 3);
        EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 30);
        EXPECT_EQ(ReadText(d / "save.json"), save);
        EXPECT_EQ(ReadText(d / "prefs.json"), prefs);
        EXPECT_FALSE(fs::exists(d / "autosave.json"));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, "was removed or replaced")) << c.name;
    }
}

// Two processes saving the same file at once, unlocked, each through temporary files of their own:
// every save succeeds and the file is always one whole write of one of them.
TEST_F(SaveFilesTest, TwoProcessesSavingAtOnceNeverMixTheirWrites) {
    auto fill = [](int writer, int round) {
        return [=](SaveFiles::Batch& b) {
            for (int i = 0; i < 200; ++i)
                b.Save("key" + std::to_string(i), writer * 1000000 + round * 1000 + i);
        };
    };
    pid_t children[2];
    for (int writer = 1; writer <= 2; ++writer) {
        children[writer - 1] = ::fork();
        if (children[writer - 1] == 0) {
            int failed = 0;
            for (int round = 0; round < 100; ++round)
                if (!SaveFiles::SaveMany("save", fill(writer, round))) ++failed;
            ::_exit(failed);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    LogCapture log;
    Reopen();
    const int first = SaveFiles::Load("key0", -1);
    EXPECT_GE(first, 1000000);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(SaveFiles::Load("key" + std::to_string(i), -1), first + i);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(Temporaries(), std::vector<std::string>{});
}

// A process that must not write the directory reads a copy: the saves and preferences as they stand,
// every change kept in memory; nothing on disk is written, moved aside or removed.
TEST_F(SaveFilesTest, ACopyOfADirectoryIsReadAndNeverWritten) {
    ASSERT_TRUE(SaveFiles::Save("HomeHealth", 41));
    PlayerPrefs::SetInt("frameRate", 60);
    WriteText(FileOf("autosave"), "{oops");
    WriteText(dir / "save.json.0123456789abcdef.tmp", "x");
    const std::string save = ReadText(FileOf("save")), prefs = ReadText(dir / "prefs.json");
    SaveFiles::UseCopyOf(dir);
    PlayerPrefs::UseCopyOf(dir);
    EXPECT_EQ(SaveFiles::Load("HomeHealth", 0), 41);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 60);
    EXPECT_TRUE(SaveFiles::Save("HomeHealth", 12));
    EXPECT_TRUE(SaveFiles::Save("k", 1, "autosave"));
    PlayerPrefs::SetInt("frameRate", 30);
    EXPECT_EQ(SaveFiles::Load("HomeHealth", 0), 12);
    EXPECT_EQ(PlayerPrefs::GetInt("frameRate"), 30);
    SaveFiles::Flush();
    PlayerPrefs::Save();
    EXPECT_EQ(ReadText(FileOf("save")), save);
    EXPECT_EQ(ReadText(dir / "prefs.json"), prefs);
    EXPECT_EQ(ReadText(FileOf("autosave")), "{oops");
    EXPECT_FALSE(fs::exists(dir / "autosave.json.corrupt-1"));
    EXPECT_TRUE(fs::exists(dir / "save.json.0123456789abcdef.tmp"));
}

// A preferences file that is not a regular file (a FIFO) is said once and never opened again for any
// reason: not to write it, not to force it to disk at a pause or at the quit. A save file replaced by
// one after it was written is not waited on when the files are forced to disk.
TEST_F(SaveFilesTest, AFifoInPlaceOfADataFileIsNeverWaitedOn) {
    const fs::path fifo = dir / "prefs.json";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    LogCapture log;
    Reopen();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "a FIFO"));
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
    PlayerPrefs::SetInt("frameRate", 30);
    PlayerPrefs::Save();
    Application::SendPause(true);
    Application::SendPause(false);
    Application::SendQuit();
    char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
    ::close(watch);
    EXPECT_TRUE(fs::is_fifo(fifo));

    ASSERT_TRUE(SaveFiles::Save("k", 1));
    fs::remove(FileOf("save"));
    ASSERT_EQ(::mkfifo(FileOf("save").c_str(), 0600), 0);
    SaveFiles::Flush();  // returns: no writer is waited for
    EXPECT_TRUE(fs::is_fifo(FileOf("save")));
}

// What a file can hold bounds what is parsed: a save file of more than 16 MiB, a preferences file of
// more than 1 MiB (which holds fewer than a million values whatever it is made of), a save file of
// more than a million values (each cheap to write, costly to parse) is moved aside and the defaults
// used; a million values and less are read.
TEST_F(SaveFilesTest, FilesBeyondWhatTheyCanHoldAreMovedAside) {
    auto values = [](size_t n, const char* each) {
        std::string list = "[";
        for (size_t i = 0; i < n; ++i) list += (i ? std::string(",") : std::string()) + each;
        return list + "]";
    };
    auto entry = [](const std::string& value) {
        return R"({"n":{"type":"int","value":3},"k":{"type":"json","value":)" + value + "}}";
    };
    struct Case {
        const char* file;
        std::string text;
        const char* reason;  // null: read
    };
    const Case cases[] = {
        {"save.json", entry('"' + std::string(17u << 20, 'x') + '"'), "larger than 16 MiB"},
        {"autosave.json", entry(values(2000000, "{}")), "more than 1048576 values"},
        {"autosave.json", entry(values(1000000, "1")), nullptr},
        {"prefs.json", R"({"n":3,"k":")" + std::string(1u << 20, 'x') + "\"}", "larger than 1 MiB"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.file) + " " + (c.reason ? c.reason : "read"));
        WriteText(dir / c.file, c.text);
        LogCapture log;
        Reopen();
        const bool prefs = std::string(c.file) == "prefs.json";
        const int n =
            prefs ? PlayerPrefs::GetInt("n") : SaveFiles::Load("n", 0, fs::path(c.file).stem().string());
        EXPECT_EQ(n, c.reason ? 0 : 3);
        fs::path aside = dir / c.file;
        aside += ".corrupt-1";
        EXPECT_EQ(fs::exists(aside), c.reason != nullptr);
        if (c.reason) {
            EXPECT_TRUE(log.Contains(LogLevel::Warning, c.reason));
        }
        fs::remove(aside);
        fs::remove(dir / c.file);
    }
}

// Should the memory run out while a file is read (a process limit far below what the bounds allow),
// the file is moved aside and the defaults used, as for any unreadable file, and the process goes
// on: whether the memory runs out before the parse (8 MiB left) or in its middle (40 MiB left).
TEST_F(SaveFilesTest, AFileThatRunsTheMemoryOutIsMovedAside) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer keeps its own address space: no process limit applies";
#else
    std::string list = "[";
    for (int i = 0; i < 400000; ++i) list += i ? ",{}" : "{}";
    const std::string text = R"({"k":{"type":"json","value":)" + list + "]}}";
    for (rlim_t left : {rlim_t{8} << 20, rlim_t{40} << 20}) {
        SCOPED_TRACE(left);
        WriteText(FileOf("autosave"), text);
        Reopen();
        pid_t child = ::fork();
        if (child == 0) {
            // The memory left is what may still be mapped plus what earlier tests freed and the
            // heap keeps mapped, which the parse takes first.
            ::malloc_trim(0);
            const rlim_t spare = ::mallinfo2().fordblks;
            std::ifstream statm("/proc/self/statm");
            unsigned long pages = 0;
            statm >> pages;
            const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(::sysconf(_SC_PAGESIZE)) +
                                 (left > spare ? left - spare : 0);
            rlimit rl{limit, limit};
            ::setrlimit(RLIMIT_AS, &rl);
            LogCapture log;
            const bool read = SaveFiles::KeyExists("k", "autosave");
            const bool said = log.Contains(LogLevel::Warning, "too large to read in the memory left");
            ::_exit(!read && said && fs::exists(dir / "autosave.json.corrupt-1") ? 0 : 1);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
        fs::remove(dir / "autosave.json.corrupt-1");
    }
#endif
}

}  // namespace
