/*
 * Drives the two animation players by simulated time: the Animator with its named states, and the
 * Animation with its separate clips. Each test builds its own object, starts something and
 * advances the loop in small steps, then compares times, states and event counts. Many
 * expectations depend on what the lines before left playing, so the order of the calls within a
 * test matters.
 */
#include "EngineFixture.h"
#include "engine/animation.h"

using namespace engine;

namespace {
class AnimationTest : public EngineTest {
  protected:
    Animator* MakeAnimator() {
        auto* a = GameObject::Create("girl")->AddComponent<Animator>();
        a->AddState("Idle", 1.0f, true);
        a->AddState("Dig", 0.8f);
        a->AddState("Walk", 0.5f, true);
        return a;
    }
};

TEST_F(AnimationTest, StateChangesByNameAndUnknownNamesDoNothing) {
    auto* a = MakeAnimator();
    EXPECT_EQ(a->currentState(), "Idle");  // the first state is the default
    struct Case {
        std::function<void()> call;
        std::string state;
        float time;
        bool blending;
    };
    // The rows run in order on one animator with no frame between them, so each starts from the
    // state the last one left. The start offset is a fraction of the clip: 0.5 of Dig's 0.8 s is
    // 0.4 s, and 0.5 of Walk's 0.5 s is 0.25 s. The unknown name keeps Walk and its running blend.
    const Case cases[] = {
        {[&] { a->CrossFadeInFixedTime("Walk", 0.1f); }, "Walk", 0.0f, true},
        {[&] { a->CrossFade("没有", 0.2f); }, "Walk", 0.0f, true},
        {[&] { a->Play("Dig", -1, 0.5f); }, "Dig", 0.4f, false},
        {[&] { a->Play("Dig"); }, "Dig", 0.4f, false},  // already playing: goes on
        {[&] { a->CrossFade("Dig", 0.5f); }, "Dig", 0.4f, false},
        {[&] { a->Play("Idle", -1, 0.0f); }, "Idle", 0.0f, false},
        {[&] { a->CrossFade("Walk", 0.5f, -1, 0.5f); }, "Walk", 0.25f, true},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        cases[i].call();
        EXPECT_EQ(a->currentState(), cases[i].state) << i;
        EXPECT_FLOAT_EQ(a->stateTime(), cases[i].time) << i;
        EXPECT_EQ(a->isInTransition(), cases[i].blending) << i;
    }
    EXPECT_FLOAT_EQ(a->GetClipLength("Dig"), 0.8f);
    EXPECT_FLOAT_EQ(a->GetClipLength("没有"), 0.0f);
}

TEST_F(AnimationTest, EventsFireOncePerPlayAndOncePerCycleWhenLooping) {
    auto* a = MakeAnimator();
    int digs = 0, steps = 0;
    a->AddEvent("Dig", 0.3f, [&] { ++digs; });
    a->AddEvent("Walk", 0.0f, [&] { ++steps; });
    a->Play("Dig", -1, 0.0f);
    Loop::RunFor(2.0f, 0.05f);  // the clip holds its last frame
    EXPECT_EQ(digs, 1);
    EXPECT_FLOAT_EQ(a->normalizedTime(), 1.0f);
    a->CrossFade("Dig", 0.1f);  // ended: plays again
    Loop::RunFor(0.5f, 0.05f);
    EXPECT_EQ(digs, 2);
    a->Play("Dig", -1, 0.5f);  // starting past the event skips it
    Loop::RunFor(1.0f, 0.05f);
    EXPECT_EQ(digs, 2);

    a->Play("Walk", -1, 0.0f);
    Loop::RunFor(1.2f, 0.05f);  // cycles start at 0, 0.5, 1.0
    EXPECT_EQ(steps, 3);
    // A looping state's normalized time keeps counting whole cycles: 1.2 s of a 0.5 s clip is
    // about 2.4. A clip that does not loop stays at 1, as Dig did above.
    EXPECT_GT(a->normalizedTime(), 2.0f);

    a->SetEnabled(false);
    // Long enough for two more cycles, so an unchanged count shows that a disabled animator stands
    // still.
    Loop::RunFor(1.0f, 0.05f);
    EXPECT_EQ(steps, 3);
}

TEST_F(AnimationTest, AnEventThatChangesStateEndsThePass) {
    auto* a = MakeAnimator();
    std::vector<std::string> fired;
    a->AddEvent("Dig", 0.1f, [&] {
        fired.push_back("dig");
        a->Play("Idle", -1, 0.0f);
    });
    a->AddEvent("Dig", 0.2f, [&] { fired.push_back("late"); });
    a->Play("Dig", -1, 0.0f);
    // One frame long enough to pass both events, so the second is missing because the first
    // changed the state, not for lack of time.
    Loop::Frame(0.5f);
    EXPECT_EQ(fired, (std::vector<std::string>{"dig"}));
    EXPECT_EQ(a->currentState(), "Idle");
}

TEST_F(AnimationTest, ClipAnimationPlaysStopsRewindsWithPerClipSpeed) {
    auto* anim = GameObject::Create("enemy")->AddComponent<Animation>();
    anim->AddClip("敌人被攻击颜色变化", 1.0f);
    anim->AddClip("龙加血", 1.0f, WrapMode::Loop);
    EXPECT_TRUE(anim->HasClip("龙加血"));
    EXPECT_FALSE(anim->HasClip("没有"));
    EXPECT_FALSE(anim->Play("没有"));
    anim->SetSpeed("敌人被攻击颜色变化", 2.0f);
    ASSERT_TRUE(anim->Play("敌人被攻击颜色变化"));
    // At double speed 0.25 s of game time moves the clip by 0.5 s.
    Loop::RunFor(0.25f, 0.05f);
    EXPECT_NEAR(anim->time("敌人被攻击颜色变化"), 0.5f, 1e-4f);
    anim->Play("敌人被攻击颜色变化");  // already playing: not rewound
    EXPECT_NEAR(anim->time("敌人被攻击颜色变化"), 0.5f, 1e-4f);
    anim->Rewind("敌人被攻击颜色变化");
    EXPECT_FLOAT_EQ(anim->time("敌人被攻击颜色变化"), 0.0f);
    // The rewind left the clip playing, and 0.6 s at double speed is 1.2 s, past its 1 s length.
    Loop::RunFor(0.6f, 0.05f);  // a clip played once stops at its end
    EXPECT_FALSE(anim->isPlaying());

    anim->Play("龙加血");
    Loop::RunFor(1.5f, 0.05f);
    EXPECT_TRUE(anim->IsPlaying("龙加血"));
    // Unlike the animator's normalized time, a looping clip's time wraps: 1.5 s into a 1 s clip
    // reads 0.5.
    EXPECT_NEAR(anim->time("龙加血"), 0.5f, 1e-3f);
    anim->Stop();
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_FLOAT_EQ(anim->time("龙加血"), 0.0f);
    Loop::RunFor(0.1f, 0.05f);  // stopped for a while, then played again: it advances from 0
    anim->Play("龙加血");
    Loop::RunFor(0.25f, 0.05f);
    // A clip that had counted the 0.1 s it stood stopped would read 0.35 here.
    EXPECT_NEAR(anim->time("龙加血"), 0.25f, 1e-3f);
}

}  // namespace
