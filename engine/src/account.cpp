/*
 * Keeps the current account service, an offline one that fails its requests until another is set,
 * and a locked queue that carries work to the frame loop. The offline service does not call back
 * inside the request: it posts the failure, and a system in the input phase runs it later. Client
 * settings are loaded apart from this, from the environment first and then from a JSON file.
 */
#include "engine/account.h"

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <nlohmann/json.hpp>

#include "engine/file.h"
#include "engine/log.h"
#include "engine/loop.h"
#include "facilities.h"

namespace engine {

namespace {
struct Pending {
    std::mutex lock;
    std::vector<std::function<void()>> work;
};
Pending& Queue() {
    static Pending p;
    return p;
}
std::shared_ptr<IAccountService>& Current() {
    static std::shared_ptr<IAccountService> s = std::make_shared<OfflineAccountService>();
    return s;
}
}  // namespace

void detail::InstallAccount() {
    // The last callback puts the start state back: queued work is dropped without being called,
    // and the offline service returns.
    Loop::AddSystem(Phase::Input, 5, &MainThread::RunPending, [] {
        MainThread::Clear();
        Current() = std::make_shared<OfflineAccountService>();
    });
}

namespace {

void Unavailable(AccountCallback done) {
    if (!done) return;
    MainThread::Post(
        [done = std::move(done)] { done(AccountResult::Failure(OfflineAccountService::kUnavailable)); });
}

std::string Env(const char* name) {
    const char* v = std::getenv(name);
    // An unset variable and an empty one look the same to callers; building a string from null
    // would be undefined.
    return v ? std::string(v) : std::string();
}

std::filesystem::path& ConfigDirectory() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path SettingsFile() {
    // A file named in the environment wins over the config directory. An empty path tells Load
    // that there is no file to look for.
    if (auto named = Env("TAPTAP_CONFIG_FILE"); !named.empty()) return named;
    if (!ConfigDirectory().empty()) return ConfigDirectory() / "taptap.json";
    return {};
}
}  // namespace

void OfflineAccountService::Initialise(const AccountOptions&, AccountCallback done) {
    Unavailable(std::move(done));
}
void OfflineAccountService::GetCurrentAccount(AccountCallback done) {
    Unavailable(std::move(done));
}
void OfflineAccountService::Login(const std::vector<std::string>&, AccountCallback done) {
    Unavailable(std::move(done));
}
void OfflineAccountService::Logout(AccountCallback done) {
    Unavailable(std::move(done));
}

IAccountService& AccountService::Get() {
    return *Current();
}
void AccountService::Set(std::shared_ptr<IAccountService> service) {
    // Null brings the offline service back, so Get has an object to return.
    Current() = service ? std::move(service) : std::make_shared<OfflineAccountService>();
}

void MainThread::Post(std::function<void()> work) {
    if (!work) return;
    std::lock_guard<std::mutex> g(Queue().lock);
    Queue().work.push_back(std::move(work));
}

void MainThread::RunPending() {
    // The batch is taken under the lock but run without it: work that calls Post would otherwise
    // lock the same mutex twice on one thread.
    std::vector<std::function<void()>> batch;
    {
        std::lock_guard<std::mutex> g(Queue().lock);
        batch.swap(Queue().work);
    }
    for (auto& w : batch) w();  // work posted while these run waits for the next frame
}

void MainThread::Clear() {
    std::lock_guard<std::mutex> g(Queue().lock);
    Queue().work.clear();
}

void AccountSettings::SetConfigDirectory(const std::filesystem::path& dir) {
    ConfigDirectory() = dir;
}

AccountSettings AccountSettings::Load() {
    AccountSettings s{Env("TAPTAP_CLIENT_ID"), Env("TAPTAP_CLIENT_TOKEN")};
    if (s.complete()) return s;
    std::filesystem::path file = SettingsFile();
    if (file.empty()) return s;
    nlohmann::json j;
    FileText read = ReadJsonObject(file, j);
    // A missing file is a normal case and stays silent, while other failures are logged. Either
    // way the caller keeps what the environment gave.
    if (read.status == FileReadStatus::Missing) return s;
    if (!read.ok()) {
        // The path and the reason may be shown; the file's content (the secret) never is.
        Log::Warning("[Account] settings file ignored: " + file.string() + " (" + read.reason + ")");
        return s;
    }
    // Each value is filled on its own, so an id from the environment can go with a token from the
    // file. A value that is not a string is passed over, since converting it would throw.
    if (s.clientId.empty() && j.contains("clientId") && j["clientId"].is_string()) s.clientId = j["clientId"];
    if (s.clientToken.empty() && j.contains("clientToken") && j["clientToken"].is_string())
        s.clientToken = j["clientToken"];
    return s;
}

}  // namespace engine
