// The state dump: fields owned by an object go with it; a newer owner of a name keeps it.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "EngineFixture.h"
#include "engine/report.h"

using engine::GameObject;
using engine::StateDump;

class ReportTest : public EngineTest {
  protected:
    // The fields outlive a test, so the names used here are removed by hand. No owner is given,
    // which removes a field whoever registered it.
    void TearDown() override {
        for (const char* f : {"a", "b", "c"}) StateDump::Unregister(f);
        EngineTest::TearDown();
    }
};

TEST_F(ReportTest, AFieldOfADestroyedOwnerIsDroppedAndAStaticOneStays) {
    GameObject* owner = GameObject::Create("owner");
    // The function keeps a plain pointer to its owner, so it may run only while the owner lives;
    // that is why registration takes the owner too.
    StateDump::Register(owner, "a", [owner] { return nlohmann::json(owner->name()); });
    StateDump::RegisterStatic("b", [] { return nlohmann::json(2); });
    EXPECT_EQ(StateDump::Collect()["a"], "owner");
    engine::DestroyImmediate(owner);  // the field would read freed memory
    nlohmann::json dump = StateDump::Collect();
    EXPECT_FALSE(dump.contains("a"));
    EXPECT_EQ(dump["b"], 2);

    engine::LogCapture log;
    // A null owner is refused with a warning and not taken as a static field; those go through
    // `RegisterStatic`.
    StateDump::Register(nullptr, "c", [] { return nlohmann::json(3); });
    EXPECT_FALSE(StateDump::Collect().contains("c"));
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
}

TEST_F(ReportTest, AnOldOwnerRemovingItsFieldLeavesTheNewOwnersField) {
    GameObject* first = GameObject::Create("first");
    GameObject* second = GameObject::Create("second");
    StateDump::Register(first, "a", [] { return nlohmann::json(1); });
    // The second registration takes over the name: there is one field "a", not two.
    StateDump::Register(second, "a", [] { return nlohmann::json(2); });
    // Naming the owner makes the removal conditional. An object that cleans up late can't take
    // away a field that now belongs to another.
    StateDump::Unregister("a", first);
    EXPECT_EQ(StateDump::Collect()["a"], 2);
    StateDump::Unregister("a", second);
    EXPECT_FALSE(StateDump::Collect().contains("a"));
}
