/*
 * Signs the player in through callbacks from the account service. Start initialises the client,
 * whose answer starts CheckLoginStatus; that asks for the current account and falls back to the
 * login when there is none or the query fails. A shared LoginTask carries the outcome from the
 * callbacks to the waiting routine. The callbacks may outlive the component, so they hold the task
 * and the secrets by shared pointer and use static methods.
 */
#include "Manager/MyTapLogin.h"

#include <cctype>
#include <exception>

#include "engine/log.h"
#include "engine/ref.h"

using engine::AccountResult;
using engine::AccountService;
using engine::AccountStatus;
using engine::Log;

namespace {
// A secret this long cannot occur in a text by chance: it is cut out wherever it stands.
constexpr size_t kSecretAnywhere = 8;

bool IsWordChar(char c) {
    // The cast matters: isalnum is undefined for negative values, which the bytes of non-ASCII
    // text can be where char is signed.
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-';
}

// Whether `text` holds `secret` at `at` as a word of its own (a short secret inside a longer word is
// a coincidence; cutting it there would mangle the word and show where the secret occurs in it).
bool StandsAlone(const std::string& text, size_t at, size_t length) {
    // The start and end of the text count as borders and are tested first, so neither index leaves
    // the string. For the secret "abc", the match in "id=abc," stands alone, while those in "abcd"
    // and "x-abc" do not.
    return (at == 0 || !IsWordChar(text[at - 1])) &&
           (at + length == text.size() || !IsWordChar(text[at + length]));
}
}  // namespace

std::string MyTapLogin::Secrets::Redact(std::string text) const {
    for (const std::string& secret : values) {
        // An empty string is found at every position, so the loop below could go on inserting
        // asterisks without end.
        if (secret.empty()) continue;
        const bool anywhere = secret.size() >= kSecretAnywhere;
        for (size_t at = text.find(secret); at != std::string::npos;) {
            if (anywhere || StandsAlone(text, at, secret.size())) {
                text.replace(at, secret.size(), "***");
                // Continues behind the three asterisks just written, so the replacement itself is
                // never searched.
                at = text.find(secret, at + 3);
            } else {
                // Moves on by one character only, so an occurrence overlapping the rejected one is
                // still found.
                at = text.find(secret, at + 1);
            }
        }
    }
    return text;
}

void MyTapLogin::Start() {
    engine::AccountSettings settings = engine::AccountSettings::Load();
    // Filled before the first call to the service, so every answer or exception can already be
    // redacted. Redact works in this order: were the identifier part of the token, the whole token
    // would still be cut first.
    secrets->values = {settings.clientToken, settings.clientId};
    engine::AccountOptions options;
    options.clientId = settings.clientId;
    options.clientToken = settings.clientToken;
    options.enableLog = true;
    options.region = engine::AccountRegion::MainlandChina;
    options.language = engine::AccountLanguage::SimplifiedChinese;

    engine::Ref<MyTapLogin> self(this);
    auto keep = secrets;
    // The catch covers only what Initialise throws during the call; errors reported later arrive
    // in the callback's result.
    try {
        AccountService::Get().Initialise(options, [self, keep](const AccountResult& r) {
            if (!r.ok()) {
                Log::Error("TapTap登录失败: " + keep->Redact(r.error));
                return;
            }
            if (self) self->StartCoroutine(self->CheckLoginStatus());  // the scene may have been left
        });
    } catch (const std::exception& e) {
        Log::Error("TapTap登录失败: " + keep->Redact(e.what()));
    }
}

engine::Routine MyTapLogin::CheckLoginStatus() {
    // Polls once per frame until the task completes, so each path through the login must set
    // isCompleted or this routine never ends.
    auto task = CheckAndLoginAsync();
    while (!task->isCompleted) co_await engine::NextFrame();
    if (task->isFaulted) Log::Error("登录检查过程出错: " + task->error);
}

void MyTapLogin::Fault(LoginTask& task, const Secrets& secrets, const std::string& what) {
    task.isFaulted = true;
    task.error = secrets.Redact(what);
    // Set last, so whoever sees the task completed also finds the fault and its text in place.
    task.isCompleted = true;
}

std::shared_ptr<MyTapLogin::LoginTask> MyTapLogin::CheckAndLoginAsync() {
    auto task = std::make_shared<LoginTask>();
    auto keep = secrets;
    try {
        AccountService::Get().GetCurrentAccount([task, keep](const AccountResult& r) {
            // The callback needs its own try, because the outer one no longer covers it if the
            // answer comes after the call has returned.
            try {
                if (r.ok()) {
                    Log::Info("用户已登录: " + r.account.name + ", OpenID: " + r.account.openId);
                    OnLoginSuccess(r.account);
                    task->isCompleted = true;
                    return;
                }
                if (r.status == AccountStatus::NoAccount)
                    Log::Info("用户未登录，开始登录流程");
                else
                    Log::Info("获取用户信息失败 " + keep->Redact(r.error));
                // Any result other than a signed-in account leads to the login, with the same task
                // passed on; the status changes only the log line above.
                Perform(keep, task);
            } catch (const std::exception& e) {
                Fault(*task, *keep, e.what());
            }
        });
    } catch (const std::exception& e) {
        // A query that throws is not treated as a fault: the login is still tried and completes
        // the task.
        Log::Info("获取用户信息失败 " + keep->Redact(e.what()));
        Perform(keep, task);
    }
    return task;
}

// Goes straight to the login, without asking for a current account first.
std::shared_ptr<MyTapLogin::LoginTask> MyTapLogin::PerformLoginAsync() {
    auto task = std::make_shared<LoginTask>();
    Perform(secrets, task);
    return task;
}

// The login; `task` completes when it has answered. It always ends normally.
void MyTapLogin::Perform(std::shared_ptr<Secrets> secrets, std::shared_ptr<LoginTask> task) {
    auto failed = [secrets, task](const std::string& what) {
        const std::string text = secrets->Redact(what);
        Log::Info("登录失败，出现异常：" + text);
        OnLoginFailed(text);
        // isFaulted stays false, so CheckLoginStatus does not report the failure a second time.
        task->isCompleted = true;
    };
    try {
        AccountService::Get().Login(kScopes, [task, failed](const AccountResult& r) {
            if (r.ok()) {
                Log::Info("登录成功，当前用户 ID：" + r.account.unionId);
                OnLoginSuccess(r.account);
                task->isCompleted = true;
            } else if (r.status == AccountStatus::Cancelled) {
                Log::Info("用户取消登录");
                // Cancelling is a normal end: the task completes and OnLoginFailed is not called.
                task->isCompleted = true;
            } else {
                failed(r.error);
            }
        });
    } catch (const std::exception& e) {
        failed(e.what());
    }
}

void MyTapLogin::OnLoginSuccess(const engine::Account& account) {
    Log::Info("TapTap登录成功！用户名: " + account.name + ", OpenID: " + account.openId +
              ", UnionID: " + account.unionId);
}

void MyTapLogin::OnLoginFailed(const std::string& message) {
    Log::Error("TapTap登录失败: " + message);
}

void MyTapLogin::LogoutTapTap() {
    // The callback takes its own share of the secrets and not the component, which may be gone
    // when the answer comes.
    auto keep = secrets;
    AccountService::Get().Logout([keep](const AccountResult& r) {
        if (r.ok())
            Log::Info("已登出TapTap账户");
        else
            Log::Warning("[MyTapLogin] 登出失败: " + keep->Redact(r.error));
    });
}
