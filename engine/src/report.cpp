#include "engine/report.h"

#include <map>

namespace engine {

namespace {
EventReport::Sink& CurrentSink() {
    static EventReport::Sink sink;
    return sink;
}
std::map<std::string, std::function<nlohmann::json()>>& Fields() {
    static std::map<std::string, std::function<nlohmann::json()>> f;
    return f;
}
}  // namespace

void EventReport::Emit(std::string_view kind, std::string_view payload) {
    if (auto& s = CurrentSink()) s(kind, payload);
}
void EventReport::SetSink(Sink sink) {
    CurrentSink() = std::move(sink);
}

void StateDump::Register(const std::string& field, std::function<nlohmann::json()> value) {
    Fields()[field] = std::move(value);
}
void StateDump::Unregister(const std::string& field) {
    Fields().erase(field);
}
nlohmann::json StateDump::Collect() {
    nlohmann::json out = nlohmann::json::object();
    for (auto& [name, fn] : Fields())
        if (fn) out[name] = fn();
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
