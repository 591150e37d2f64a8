#pragma once
// Logs the player in to the TapTap account service when its scene starts: initialises the client
// with the identifier and token from the settings, asks for the account signed in on the device and
// otherwise runs the login. The outcome is only logged; nothing in the game waits for it. The
// identifier and the token are never logged: they are cut out of every text the service sends back
// (one shorter than eight characters only where it stands as a word of its own, so that a word that
// merely holds it is neither mangled nor made to show it).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/account.h"
#include "engine/object.h"
#include "engine/routine.h"

class MyTapLogin : public engine::Component {
  public:
    static inline const std::vector<std::string> kScopes{"public_profile"};

    // An asynchronous step: finished once the service has answered (and any login it led to).
    struct LoginTask {
        bool isCompleted = false;
        bool isFaulted = false;
        std::string error;  // already cleared of the secrets
    };
    // What the answers need after the component may be gone: the secrets to cut out of texts.
    struct Secrets {
        std::vector<std::string> values;
        std::string Redact(std::string text) const;
    };

    void Start() override;

    engine::Routine CheckLoginStatus();
    std::shared_ptr<LoginTask> CheckAndLoginAsync();
    std::shared_ptr<LoginTask> PerformLoginAsync();
    static void OnLoginSuccess(const engine::Account& account);
    static void OnLoginFailed(const std::string& message);
    void LogoutTapTap();

  private:
    std::shared_ptr<Secrets> secrets = std::make_shared<Secrets>();

    static void Perform(std::shared_ptr<Secrets> secrets, std::shared_ptr<LoginTask> task);
    static void Fault(LoginTask& task, const Secrets& secrets, const std::string& what);
};
