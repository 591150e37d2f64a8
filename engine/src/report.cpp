#include "engine/report.h"

#include <map>
#include <nlohmann/json.hpp>

#include "engine/log.h"

namespace engine {

namespace {
EventReport::Sink& CurrentSink() {
    static EventReport::Sink sink;
    return sink;
}
struct Field {
    std::function<nlohmann::json()> value;
    Ref<Object> owner;
    bool owned = false;
    bool Live() const { return value && (!owned || owner); }
};
std::map<std::string, Field>& Fields() {
    static std::map<std::string, Field> f;
    return f;
}
}  // namespace

void EventReport::Emit(std::string_view kind, std::string_view payload) {
    if (auto& s = CurrentSink()) s(kind, payload);
}
void EventReport::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void StateDump::Register(const Object* owner, const std::string& field,
                         std::function<nlohmann::json()> value) {
    if (!owner) {
        Log::Warning("[StateDump] field without an owner ignored: " + field);
        return;
    }
    Fields()[field] = Field{std::move(value), const_cast<Object*>(owner), true};
}
void StateDump::RegisterStatic(const std::string& field, std::function<nlohmann::json()> value) {
    Fields()[field] = Field{std::move(value), nullptr, false};
}
void StateDump::Unregister(const std::string& field) {
    Fields().erase(field);
}
void StateDump::Unregister(const std::string& field, const Object* owner) {
    auto it = Fields().find(field);
    if (it != Fields().end() && it->second.owned && it->second.owner == owner) Fields().erase(it);
}
nlohmann::json StateDump::Collect() {
    nlohmann::json out = nlohmann::json::object();
    auto& fields = Fields();
    for (auto it = fields.begin(); it != fields.end();) {
        if (!it->second.Live()) {
            it = fields.erase(it);
            continue;
        }
        out[it->first] = it->second.value();
        ++it;
    }
    return out;
}

namespace {
std::map<std::string, ScriptHooks::Handler>& Hooks() {
    static std::map<std::string, ScriptHooks::Handler> h;
    return h;
}
}  // namespace

void ScriptHooks::Set(const std::string& action, Handler handler) {
    if (handler)
        Hooks()[action] = std::move(handler);
    else
        Hooks().erase(action);
}
bool ScriptHooks::Invoke(const std::string& action, std::string_view argument) {
    auto it = Hooks().find(action);
    return it != Hooks().end() && it->second && it->second(argument);
}

}  // namespace engine
