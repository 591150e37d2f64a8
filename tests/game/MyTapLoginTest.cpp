// The account login against a scripted service: signed in, log in, cancel and error roads, a failed
// initialisation, the options handed over, and the secrets kept out of the log.
#include <gtest/gtest.h>

#include <cstdlib>

#include "FakeAccountService.h"
#include "GameTestSupport.h"
#include "Manager/MyTapLogin.h"
#include "engine/account.h"
#include "engine/log.h"

using namespace engine;

namespace {

// Runs the login component against a scripted account service and compares the captured log lines
// and the recorded service calls with what each road should give. Run adds the component, steps
// the loop until the answers are in and returns the log, so a test has to script the fake or swap
// the service before calling it. Run also searches each log entry for both credentials, so the
// tests that go through it check secrecy as well.
constexpr const char* kId = "abcdefghij01234567";
constexpr const char* kToken = "TokenTokenTokenTokenTokenTokenTokenToken";

class MyTapLoginTest : public GameTest {
  protected:
    std::shared_ptr<FakeAccountService> fake = std::make_shared<FakeAccountService>();
    // The credentials and the fake are in place before a test adds the component. Tests share the
    // `fake` pointer with the service, so a result set on it later still counts.
    void SetUp() override {
        GameTest::SetUp();
        setenv("TAPTAP_CLIENT_ID", kId, 1);
        setenv("TAPTAP_CLIENT_TOKEN", kToken, 1);
        AccountService::Set(fake);
    }
    void TearDown() override {
        unsetenv("TAPTAP_CLIENT_ID");
        unsetenv("TAPTAP_CLIENT_TOKEN");
        GameTest::TearDown();
    }
    // Starts the component and lets the service answer; returns the log lines in order.
    std::vector<LogEntry> Run() {
        // Capturing starts before the component exists, so lines written while it is being added
        // are caught too.
        LogCapture log;
        GameObject::Create("TapLogin")->AddComponent<MyTapLogin>();
        Step(6);
        for (auto& e : log.entries()) {
            EXPECT_EQ(e.text.find(kToken), std::string::npos) << e.text;
            EXPECT_EQ(e.text.find(kId), std::string::npos) << e.text;
        }
        return log.entries();
    }
    // Joins level and text, for example "info" and the message, so one comparison checks level,
    // wording and order together.
    static std::vector<std::string> Texts(const std::vector<LogEntry>& entries) {
        std::vector<std::string> out;
        for (auto& e : entries) out.push_back(std::string(Log::LevelName(e.level)) + " " + e.text);
        return out;
    }
};

TEST_F(MyTapLoginTest, EachRoadWritesItsLinesAndNothingElse) {
    const Account signedIn{"小树", "open-9", "union-9"};
    struct Case {
        const char* name;
        AccountResult current;
        AccountResult login;
        std::vector<std::string> calls;
        std::vector<std::string> lines;
    };
    // The service's own message carries both credentials; the expected lines hold "bad token ***
    // for client ***" in the info line and in the error line.
    const std::string tokenEcho = std::string("bad token ") + kToken + " for client " + kId;
    // Lines and calls are compared whole, so an extra line fails a row. A failed look-up of the
    // current account still goes on to "login", just as having no account does.
    const Case cases[] = {
        {"signed in",
         AccountResult::Success(signedIn),
         {},
         {"initialise", "current"},
         {"info 用户已登录: 小树, OpenID: open-9",
          "info TapTap登录成功！用户名: 小树, OpenID: open-9, UnionID: union-9"}},
        {"log in",
         {AccountStatus::NoAccount, {}, {}},
         AccountResult::Success({"小花", "open-2", "union-2"}),
         {"initialise", "current", "login"},
         {"info 用户未登录，开始登录流程", "info 登录成功，当前用户 ID：union-2",
          "info TapTap登录成功！用户名: 小花, OpenID: open-2, UnionID: union-2"}},
        {"cancel",
         {AccountStatus::NoAccount, {}, {}},
         {AccountStatus::Cancelled, {}, {}},
         {"initialise", "current", "login"},
         {"info 用户未登录，开始登录流程", "info 用户取消登录"}},
        {"error echoing the token",
         {AccountStatus::NoAccount, {}, {}},
         AccountResult::Failure(tokenEcho),
         {"initialise", "current", "login"},
         {"info 用户未登录，开始登录流程", "info 登录失败，出现异常：bad token *** for client ***",
          "error TapTap登录失败: bad token *** for client ***"}},
        {"current account fails",
         AccountResult::Failure("timeout"),
         {AccountStatus::Cancelled, {}, {}},
         {"initialise", "current", "login"},
         {"info 获取用户信息失败 timeout", "info 用户取消登录"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Loop::ResetWorld();
        // A new fake starts with no recorded calls. It has to be installed again, because the
        // assignment changes only the fixture's pointer and not the one given to the service.
        fake = std::make_shared<FakeAccountService>();
        fake->currentResult = c.current;
        fake->loginResult = c.login;
        AccountService::Set(fake);
        EXPECT_EQ(Texts(Run()), c.lines);
        EXPECT_EQ(fake->calls, c.calls);
    }
    // Here `fake` is the one from the last row, whose road did reach the login.
    EXPECT_EQ(fake->scopes, (std::vector<std::string>{"public_profile"}));
}

TEST_F(MyTapLoginTest, OptionsComeFromTheSettings) {
    Run();
    EXPECT_EQ(fake->options.clientId, kId);
    EXPECT_EQ(fake->options.clientToken, kToken);
    EXPECT_TRUE(fake->options.enableLog);
    EXPECT_EQ(fake->options.region, AccountRegion::MainlandChina);
    EXPECT_EQ(fake->options.language, AccountLanguage::SimplifiedChinese);
}

TEST_F(MyTapLoginTest, FailedInitialisationWritesOneErrorAndChecksNothing) {
    fake->initialiseResult = AccountResult::Failure(std::string("rejected ") + kToken);
    EXPECT_EQ(Texts(Run()), (std::vector<std::string>{"error TapTap登录失败: rejected ***"}));
    // The list ends at "initialise": after the failure neither the current account is asked for
    // nor a login tried.
    EXPECT_EQ(fake->calls, (std::vector<std::string>{"initialise"}));
}

TEST_F(MyTapLoginTest, TheShippedServiceEndsInItsFailureLine) {
    AccountService::Set(nullptr);  // the offline client
    EXPECT_EQ(Texts(Run()), (std::vector<std::string>{"error TapTap登录失败: account service unavailable"}));
}

// A short secret is cut out only where it stands as a word of its own: inside a longer word it is a
// coincidence, and cutting it there would mangle the word and show where the secret lies in it.
TEST_F(MyTapLoginTest, ShortSecretsAreCutOutOnlyWhereTheyStandAlone) {
    // "=", "," and quotes end a word, but a hyphen does not: in "nice-ice" nothing is cut. "icezz"
    // stays too, though it is made of two secrets. The long id is cut even between other letters,
    // giving "x***y".
    const MyTapLogin::Secrets secrets{{"zz", "ice", kId}};
    const std::pair<std::string, std::string> cases[] = {
        {"account service unavailable", "account service unavailable"},
        {"client ice rejected", "client *** rejected"},
        {"ice", "***"},
        {"id=ice&token=zz, 'ice'", "id=***&token=***, '***'"},
        {"icezz nice-ice dizzy", "icezz nice-ice dizzy"},
        {std::string("x") + kId + "y", "x***y"},
    };
    for (const auto& [text, redacted] : cases) EXPECT_EQ(secrets.Redact(text), redacted) << text;

    // Replaces the id from SetUp with one that also occurs inside "service", so the failure line
    // must come through unchanged.
    setenv("TAPTAP_CLIENT_ID", "ice", 1);
    AccountService::Set(nullptr);  // the offline client
    EXPECT_EQ(Texts(Run()), (std::vector<std::string>{"error TapTap登录失败: account service unavailable"}));
}

TEST_F(MyTapLoginTest, AnswersAfterTheSceneIsLeftOnlyWriteToTheLog) {
    LogCapture log;
    GameObject* go = GameObject::Create("TapLogin");
    auto* login = go->AddComponent<MyTapLogin>();
    Step(2);  // initialised; the check waits for the service's answer
    login->LogoutTapTap();
    // The object goes while the check is still unanswered. The steps after it let the answer
    // arrive, and the line must be written without the component.
    DestroyImmediate(go);
    Step(4);
    EXPECT_TRUE(log.Contains(LogLevel::Info, "TapTap登录成功！用户名: 小树"));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "已登出TapTap账户"));
}

}  // namespace
