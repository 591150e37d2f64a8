/*
 * Each request is logged with its arguments, then the preset result for that request is posted to
 * the main thread, so a test sets the result fields before the call and runs the queue before it
 * checks what the callback did.
 */
#pragma once
// A scripted account service for tests: answers through the main-thread queue, as a real one does.
#include <string>
#include <vector>

#include "engine/account.h"

class FakeAccountService : public engine::IAccountService {
  public:
    engine::AccountResult initialiseResult = engine::AccountResult::Success();
    // Login and Logout leave this alone: after a successful login the current account is still
    // NoAccount until the test assigns another result.
    engine::AccountResult currentResult{engine::AccountStatus::NoAccount, {}, {}};
    engine::AccountResult loginResult = engine::AccountResult::Success({"小树", "open-1", "union-1"});
    engine::AccountResult logoutResult = engine::AccountResult::Success();

    std::vector<std::string> calls;  // "initialise", "current", "login", "logout" in call order
    engine::AccountOptions options;
    // Overwritten by each login, whereas calls keeps growing.
    std::vector<std::string> scopes;

    void Initialise(const engine::AccountOptions& o, engine::AccountCallback done) override {
        calls.push_back("initialise");
        options = o;
        Answer(initialiseResult, std::move(done));
    }
    void GetCurrentAccount(engine::AccountCallback done) override {
        calls.push_back("current");
        Answer(currentResult, std::move(done));
    }
    void Login(const std::vector<std::string>& s, engine::AccountCallback done) override {
        calls.push_back("login");
        scopes = s;
        Answer(loginResult, std::move(done));
    }
    void Logout(engine::AccountCallback done) override {
        calls.push_back("logout");
        Answer(logoutResult, std::move(done));
    }

  private:
    // The result is taken by value, so changing a result field after the request does not alter an
    // answer already queued.
    static void Answer(engine::AccountResult r, engine::AccountCallback done) {
        // With an empty callback nothing is posted, though the request is already in calls.
        if (done) engine::MainThread::Post([r = std::move(r), done = std::move(done)] { done(r); });
    }
};
