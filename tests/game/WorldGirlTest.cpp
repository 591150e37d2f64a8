// The talking girl: a random line for 8 s, then 30 to 119 s of silence, then a line again; each line
// is reported as said.
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "Home/WorldGirl.h"
#include "ScriptableObject/GameAssets.h"
#include "ScriptableObject/GirlTalkSO.h"
#include "WorldFixture.h"

using namespace engine;

namespace {

// Make wires a girl by hand, and the tests then step the loop and read her text directly or
// through Said, which draws on the captured report. Lines and timing can thus be checked without a
// scene.
class WorldGirlTest : public WorldTest {
  protected:
    WorldGirl* Make(std::vector<std::string> lines) {
        GameObject* go = GameObject::Create("WorldGirl");
        auto* girl = go->AddComponent<WorldGirl>();
        girl->textMesh = GameObject::Create("Text", go->transform())->AddComponent<TextMesh>();
        girl->textAnim = girl->textMesh->gameObject()->AddComponent<Animation>();
        girl->textAnim->AddClip(WorldGirl::kTextClip, 0.6f);
        girl->girlTalkSO = std::make_shared<GirlTalkSO>();
        girl->girlTalkSO->talk = std::move(lines);
        return girl;
    }
    // Only entries that begin with "say " are kept, each with its time, from which the gaps are
    // measured.
    std::vector<ReportLines::Line> Said() const {
        std::vector<ReportLines::Line> out;
        for (auto& l : report.lines)
            if (l.text.rfind("say ", 0) == 0) out.push_back(l);
        return out;
    }
};

}  // namespace

TEST_F(WorldGirlTest, ALineForEightSecondsThenSilenceOfThirtyToOneHundredNineteen) {
    WorldGirl* girl = Make({"甲", "乙", "丙"});
    Step();
    const std::string first = girl->textMesh->text();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(girl->textAnim->IsPlaying(WorldGirl::kTextClip));
    EXPECT_EQ(StateDump::Collect()["girl"]["text"], first);
    // The line still stands after 7.9 s, and 0.2 s more takes it past 8 s.
    Loop::RunFor(7.9f);
    EXPECT_EQ(girl->textMesh->text(), first);
    Loop::RunFor(0.2f);
    EXPECT_EQ(girl->textMesh->text(), "");

    // Over a long day every gap between two lines is 8 s of speech plus a whole 30..119 s of silence.
    Loop::RunFor(2000.0f, 0.1f);
    auto said = Said();
    // A cycle lasts at most 8 + 119 = 127 s. Fifteen of them take 1905 s, so even the slowest run
    // has its sixteenth line within 2000 s.
    ASSERT_GT(said.size(), 15u);
    for (size_t i = 1; i < said.size(); ++i) {
        // Times are those at which lines start, so starts 50 s apart mean 42 s of silence. The
        // 0.15 s tolerance allows for steps of 0.1 s.
        double silence = said[i].time - said[i - 1].time - 8.0;
        EXPECT_GE(silence, 30.0 - 0.15);
        EXPECT_LE(silence, 119.0 + 0.15);
        EXPECT_NEAR(silence, std::round(silence), 0.15);  // whole seconds
    }
}

TEST_F(WorldGirlTest, EachLineComesUpAboutEquallyOften) {
    GirlTalkSO talk;
    talk.talk = {"甲", "乙", "丙"};
    std::map<std::string, int> counts;
    // With three equal chances the expected count is 1000 and the standard deviation about 26, so
    // a margin of 120 leaves chance failures very rare.
    for (int i = 0; i < 3000; ++i) ++counts[talk.GetRandomTalk()];
    ASSERT_EQ(counts.size(), 3u);
    for (auto& [line, n] : counts) EXPECT_NEAR(n, 1000, 120) << line;
}

TEST_F(WorldGirlTest, AnEmptyListLeavesTheTextEmptyAndSaysNothing) {
    EXPECT_EQ(GirlTalkSO().GetRandomTalk(), "");
    WorldGirl* girl = Make({});
    // Old text is put in first, so an empty result shows that it was cleared.
    girl->textMesh->SetText("旧的");
    Step();
    EXPECT_EQ(girl->textMesh->text(), "");
    // 200 s is longer than the longest cycle of 127 s, so a later line would show up too.
    Loop::RunFor(200.0f, 0.1f);
    EXPECT_TRUE(Said().empty());
}

TEST_F(WorldGirlTest, TheShippedLinesLoadFromTheAssetFolder) {
    auto talk = GirlTalkSO::LoadFile((GameAssets::DefaultDirectory() / "GirlTalk.json").string());
    EXPECT_GE(talk->talk.size(), 1u);
    // A file that cannot be read still yields an object, with no lines in it, and logs an error.
    auto missing = GirlTalkSO::LoadFile("/nonexistent/GirlTalk.json");
    EXPECT_TRUE(missing->talk.empty());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "无法读取女孩台词"));
}
