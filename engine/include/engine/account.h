#pragma once
// The account service client: initialise, current account, log in with scopes, log out. Every
// call answers later, from the frame loop (frame step 1), never inside the call. The shipped
// service has no server to reach here and answers every call with the error
// "account service unavailable"; tests put a fake in its place.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

enum class AccountRegion { MainlandChina, Global };
enum class AccountLanguage { SimplifiedChinese, TraditionalChinese, English };

struct AccountOptions {
    std::string clientId;
    std::string clientToken;  // a secret: never logged, shown or stored by the engine
    bool enableLog = false;
    AccountRegion region = AccountRegion::MainlandChina;
    AccountLanguage language = AccountLanguage::SimplifiedChinese;
};

struct Account {
    std::string name;
    std::string openId;
    std::string unionId;
};

enum class AccountStatus {
    Ok,         // `account` holds the account (or, for initialise and log out, the call succeeded)
    NoAccount,  // asking for the current account: nobody is signed in
    Cancelled,  // the user closed the login
    Error,      // `error` tells why
};

struct AccountResult {
    AccountStatus status = AccountStatus::Error;
    Account account;
    std::string error;
    bool ok() const { return status == AccountStatus::Ok; }
    static AccountResult Success(Account a = {}) { return {AccountStatus::Ok, std::move(a), {}}; }
    static AccountResult Failure(std::string message) {
        return {AccountStatus::Error, {}, std::move(message)};
    }
};
using AccountCallback = std::function<void(const AccountResult&)>;

class IAccountService {
  public:
    virtual ~IAccountService() = default;
    virtual void Initialise(const AccountOptions& options, AccountCallback done) = 0;
    virtual void GetCurrentAccount(AccountCallback done) = 0;
    virtual void Login(const std::vector<std::string>& scopes, AccountCallback done) = 0;
    virtual void Logout(AccountCallback done) = 0;
};

// No service to reach: every call answers "account service unavailable".
class OfflineAccountService : public IAccountService {
  public:
    static constexpr const char* kUnavailable = "account service unavailable";
    void Initialise(const AccountOptions& options, AccountCallback done) override;
    void GetCurrentAccount(AccountCallback done) override;
    void Login(const std::vector<std::string>& scopes, AccountCallback done) override;
    void Logout(AccountCallback done) override;
};

// The service the game talks to; the offline one unless replaced (reset with the world).
class AccountService {
  public:
    static IAccountService& Get();
    static void Set(std::shared_ptr<IAccountService> service);
};

// Work handed back to the main thread (from any thread); run at the next frame's input step.
class MainThread {
  public:
    static void Post(std::function<void()> work);
    static void RunPending();  // frame loop
    static void Clear();
};

// The client identifier and token: settings outside the repository, never literals in code.
// Read from the environment (TAPTAP_CLIENT_ID, TAPTAP_CLIENT_TOKEN), else from a JSON file
// {"clientId": ..., "clientToken": ...} named by TAPTAP_CONFIG_FILE, else `taptap.json` in the
// program's config directory (set by the program; none until then). The file is read like every
// file from outside (a regular file within the JSON bounds of file.h). Missing values stay empty.
struct AccountSettings {
    std::string clientId;
    std::string clientToken;
    bool complete() const { return !clientId.empty() && !clientToken.empty(); }
    static AccountSettings Load();
    // The program's config directory; an empty path sets none.
    static void SetConfigDirectory(const std::filesystem::path& dir);
};

}  // namespace engine
