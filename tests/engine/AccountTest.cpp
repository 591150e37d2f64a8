/*
 * Checks how account calls are answered, how a service is swapped in, and where the account
 * settings are read from. Answers arrive through callbacks run by the frame loop, so the tests
 * step a frame before they look at a result. The installed service, the settings directory and the
 * environment variables outlive a single call, so the tests replace them and put them back.
 */
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "FakeAccountService.h"
#include "engine/account.h"

using namespace engine;

namespace {
using AccountTest = EngineTest;

TEST_F(AccountTest, OfflineServiceAnswersEveryCallFromTheFrameLoopWithUnavailable) {
    auto& service = AccountService::Get();
    std::vector<AccountResult> answers;
    // Holds a reference to the local vector, so the frame that delivers the answers has to run
    // before the test returns.
    auto keep = [&](const AccountResult& r) { answers.push_back(r); };
    service.Initialise({"id", "token", true}, keep);
    service.GetCurrentAccount(keep);
    service.Login({"public_profile"}, keep);
    service.Logout(keep);
    EXPECT_TRUE(answers.empty());  // never inside the call
    Step();
    ASSERT_EQ(answers.size(), 4u);
    for (const auto& a : answers) {
        EXPECT_EQ(a.status, AccountStatus::Error);
        EXPECT_EQ(a.error, "account service unavailable");
    }
}

TEST_F(AccountTest, ReplacedServiceIsUsedUntilTheWorldIsReset) {
    auto fake = std::make_shared<FakeAccountService>();
    AccountService::Set(fake);
    Account got;
    AccountService::Get().Login({"public_profile"}, [&](const AccountResult& r) { got = r.account; });
    Step();
    EXPECT_EQ(got.unionId, "union-1");
    EXPECT_EQ(fake->scopes, (std::vector<std::string>{"public_profile"}));
    Loop::ResetWorld();
    // The cast gives null for any other type, so this proves that the reset dropped the fake and
    // the offline service is back.
    EXPECT_NE(dynamic_cast<OfflineAccountService*>(&AccountService::Get()), nullptr);
}

TEST_F(AccountTest, SettingsComeFromTheEnvironmentElseAFileAndAreNeverLogged) {
    // The process id keeps test processes running at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("account-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    auto file = dir / "taptap.json";
    std::ofstream(file) << R"({"clientId": "fileid", "clientToken": "filetoken"})";
    struct Case {
        const char* id;
        const char* token;
        const char* configFile;
        std::string wantId, wantToken;
    };
    // The cases keep bare pointers into these strings, which therefore have to outlive the table.
    std::string path = file.string(), missing = (dir / "none.json").string();
    // The rows are: environment over file, file alone, each value looked up on its own (id from
    // the environment, token from the file), and a missing file giving empty values.
    const Case cases[] = {
        {"envid", "envtoken", path.c_str(), "envid", "envtoken"},
        {nullptr, nullptr, path.c_str(), "fileid", "filetoken"},
        {"envid", nullptr, path.c_str(), "envid", "filetoken"},
        {nullptr, nullptr, missing.c_str(), "", ""},
    };
    // Created before the first load, so that the search for leaked values at the end covers the
    // good loads and the bad ones.
    LogCapture log;
    for (const auto& c : cases) {
        // A null entry has to unset the variable, or the value from an earlier row or from the
        // shell would win over the file.
        c.id ? setenv("TAPTAP_CLIENT_ID", c.id, 1) : unsetenv("TAPTAP_CLIENT_ID");
        c.token ? setenv("TAPTAP_CLIENT_TOKEN", c.token, 1) : unsetenv("TAPTAP_CLIENT_TOKEN");
        setenv("TAPTAP_CONFIG_FILE", c.configFile, 1);
        auto s = AccountSettings::Load();
        EXPECT_EQ(s.clientId, c.wantId);
        EXPECT_EQ(s.clientToken, c.wantToken);
    }
    // Without a named file, taptap.json in the config directory the program gives.
    unsetenv("TAPTAP_CLIENT_ID");
    unsetenv("TAPTAP_CLIENT_TOKEN");
    unsetenv("TAPTAP_CONFIG_FILE");
    EXPECT_EQ(AccountSettings::Load().clientId, "");
    AccountSettings::SetConfigDirectory(dir);
    EXPECT_EQ(AccountSettings::Load().clientToken, "filetoken");
    AccountSettings::SetConfigDirectory({});

    // Read like every file from outside: garbage, a directory and too deep a nesting are ignored.
    auto deep = dir / "deep.json";
    // Well-formed JSON with 300 arrays inside one object, 301 levels, so only the depth limit can
    // reject it.
    std::ofstream(deep) << R"({"clientId": "deepid", "x": )" << std::string(300, '[') << std::string(300, ']')
                        << "}";
    // Replaces the good settings; the words "not json" are looked for in the log below, so a parse
    // warning must not quote the file.
    std::ofstream(file) << "not json {";
    const std::pair<std::filesystem::path, const char*> bad[] = {
        {file, "not valid JSON"}, {dir, "a directory"}, {deep, "nests deeper than 256 levels"}};
    for (const auto& [named, reason] : bad) {
        setenv("TAPTAP_CONFIG_FILE", named.c_str(), 1);
        EXPECT_EQ(AccountSettings::Load().clientId, "") << named;
        EXPECT_TRUE(log.Contains(LogLevel::Warning, reason)) << reason;
    }
    for (const char* secret : {"envtoken", "filetoken", "not json", "deepid"})
        EXPECT_FALSE(log.Contains(secret));
    unsetenv("TAPTAP_CLIENT_ID");
    unsetenv("TAPTAP_CLIENT_TOKEN");
    unsetenv("TAPTAP_CONFIG_FILE");
    std::filesystem::remove_all(dir);
}

}  // namespace
