/*
 * Checks tweens by stepping the frame loop in quarter-second frames and comparing the driven
 * values with ones worked out by hand. The DO functions and Tween::To return a handle on which
 * ease, loops, delay and callbacks are set before the first step, and a Sequence takes such tweens
 * onto its own timeline. Values move during Step, except that Kill(true) jumps to the end at once.
 * ActiveCount is shared by the tweens of every target, so a count of zero also shows that no tween
 * was left behind.
 */
#include "EngineFixture.h"
#include "engine/tween.h"
#include "engine/ui.h"

using namespace engine;

namespace {
constexpr float kDt = 0.25f;  // exact in binary, so times add up without drift

class TweenTest : public EngineTest {
  protected:
    Transform* t = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        t = GameObject::Create("mover")->transform();
    }
    // Times should be multiples of kDt, because the frame count is rounded: 0.75 s gives 3 frames,
    // but 0.1 s gives lround(0.4) = 0 and nothing moves.
    static void Run(float seconds) { Step(static_cast<int>(std::lround(seconds / kDt)), kDt); }
    static bool Near(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b) < 0.1f; }
};

TEST_F(TweenTest, EachEaseAtItsEndsAndMidpoint) {
    struct Case {
        Ease ease;
        // Progress at half time. InCubic gives 0.5 * 0.5 * 0.5 = 0.125, and OutCubic mirrors it as
        // 1 - 0.125 = 0.875. The Back eases leave the range: InBack dips below 0 and OutBack
        // passes 1, so a setter can be handed values outside its two ends.
        float mid;
    } cases[] = {{Ease::Linear, 0.5f},        {Ease::InQuad, 0.25f},      {Ease::OutQuad, 0.75f},
                 {Ease::InOutQuad, 0.5f},     {Ease::InCubic, 0.125f},    {Ease::OutCubic, 0.875f},
                 {Ease::InQuart, 0.0625f},    {Ease::OutQuart, 0.9375f},  {Ease::InOutSine, 0.5f},
                 {Ease::InBack, -0.0876975f}, {Ease::OutBack, 1.0876975f}};
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, 0), 0, 1e-6);
        EXPECT_NEAR(EvaluateEase(c.ease, 1), 1, 1e-6);
        EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.mid, 1e-5);
    }
    // Through the frame loop, with the default ease.
    DOMoveX(t, 4, 1);
    Run(0.5f);
    // The default ease behaves as OutQuad: at half time it has covered 0.75 of the way, and 0.75 *
    // 4 = 3. A linear move would be at 2.
    EXPECT_FLOAT_EQ(t->position().x, 3);
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->position().x, 4);
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, TransformTweensReachTheirEnds) {
    auto* parent = GameObject::Create("parent")->transform();
    // The parent stands away from the origin, so that a local move mistaken for a world move would
    // end at a different local position.
    parent->SetPosition({10, 0, 0});
    auto* child = GameObject::Create("child", parent)->transform();
    child->SetLocalPosition({0, 0, 0});
    t->SetPosition({1, 2, 3});
    DOMoveY(t, -5, 1);
    DOLocalMove(child, {1, 1, 1}, 1);
    DOScale(parent, 2, 1);
    Run(1);
    EXPECT_EQ(t->position(), Vector3(1, -5, 3));  // the other axes untouched
    EXPECT_EQ(child->localPosition(), Vector3(1, 1, 1));
    EXPECT_EQ(parent->localScale(), Vector3(2, 2, 2));

    t->SetPosition({0, 0, 0});
    // Two hops of height 2 share one second, so each lasts 0.5 s and peaks at 0.25 s. By then a
    // quarter of the 4 units along x is covered, which gives x = 1.
    DOJump(t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    Run(0.25f);  // the top of the first hop
    EXPECT_NEAR(t->position().x, 1, 1e-5);
    EXPECT_NEAR(t->position().y, 2, 1e-5);
    Run(0.25f);  // landing between the hops
    EXPECT_NEAR(t->position().y, 0, 1e-5);
    Run(0.5f);
    EXPECT_EQ(t->position(), Vector3(4, 0, 0));

    // The path begins at the present position, (4, 0, 0), which is not among the points passed in.
    // That makes two legs of equal length, with (6, 2, 0) between them.
    DOPath(t, {{6, 2, 0}, {8, 0, 0}}, 1).SetEase(Ease::Linear);
    Run(0.5f);  // the path is symmetric: halfway is its middle point
    EXPECT_NEAR(Vector3::Distance(t->position(), {6, 2, 0}), 0, 0.05f);
    Run(0.5f);
    EXPECT_EQ(t->position(), Vector3(8, 0, 0));

    DOLookAt(t, {8, 0, 10}, 0.5f);
    Run(0.5f);
    EXPECT_NEAR(Vector3::Distance(t->forward(), {0, 0, 1}), 0, 1e-4);
}

TEST_F(TweenTest, RotationsGoBeyond360AndAddToThePresentRotation) {
    // The angle is taken as given, not reduced to the shortest turn; 720 degrees would otherwise
    // be no turn at all. A quarter of the time gives 180 degrees.
    auto spin = DOLocalRotate(t, {0, 720, 0}, 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    Run(0.25f);
    EXPECT_TRUE(Near(t->localRotation(), Quaternion::Euler(0, 180, 0)));
    Run(0.75f);
    EXPECT_FALSE(spin.IsActive());

    t->SetLocalRotation(Quaternion::Euler(0, 0, 90));
    // The turn is added about the object's own axes, hence start * added in the check below. After
    // 0.75 s of 3 s it has turned 360 / 4 = 90 degrees. It loops forever, so it has to be killed
    // before the next part sets the rotation.
    auto add = DOLocalRotate(t, {0, 360, 0}, 3, RotateMode::LocalAxisAdd).SetEase(Ease::Linear).SetLoops(-1);
    Run(0.75f);
    EXPECT_TRUE(Near(t->localRotation(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(0, 90, 0)));
    add.Kill();

    t->SetLocalRotation(Quaternion::identity());
    // Each loop starts where the last one ended, so 2.5 loops of 90 degrees make 225.
    DOLocalRotate(t, {0, 90, 0}, 1, RotateMode::FastBeyond360)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    Run(2.5f);
    EXPECT_TRUE(Near(t->localRotation(), Quaternion::Euler(0, 225, 0)));

    t->SetRotation(Quaternion::identity());
    DORotate(t, {0, 90, 0}, 1);
    Run(1);
    EXPECT_TRUE(Near(t->rotation(), Quaternion::Euler(0, 90, 0)));
}

TEST_F(TweenTest, LoopsRestartYoyoIncrementAndRepeatForever) {
    struct Case {
        LoopType type;
        int loops;
        // At 1.25 s a quarter of the second loop has passed: Restart reads 0.25, Yoyo is on its
        // way back at 1 - 0.25 = 0.75, and Incremental adds to the first loop for 1.25.
        float at125, atEnd;  // value at 1.25 s and after 10 s
        bool activeAtEnd;
    } cases[] = {{LoopType::Restart, 2, 0.25f, 1, false},
                 {LoopType::Yoyo, 2, 0.75f, 0, false},
                 {LoopType::Incremental, 3, 1.25f, 3, false},
                 {LoopType::Restart, -1, 0.25f, 0, true}};
    for (auto c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 10 + c.loops);
        float v = 0;
        int completed = 0;
        auto tw = Tween::To([&v] { return v; }, [&v](float x) { v = x; }, 1, 1)
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .OnComplete([&completed] { ++completed; });
        Run(1.25f);
        EXPECT_FLOAT_EQ(v, c.at125);
        // This brings the total to exactly 10 s. The endless tween is then at the start of a new
        // loop and reads 0, while the finished ones keep their last value; for Yoyo with two loops
        // that is the start value.
        Run(8.75f);
        EXPECT_FLOAT_EQ(v, c.atEnd);
        EXPECT_EQ(tw.IsActive(), c.activeAtEnd);
        EXPECT_EQ(completed, c.activeAtEnd ? 0 : 1);
        // For a tween that has already finished this changes nothing, so its completion count
        // stays at 1. For the endless one it is the first and only completion.
        tw.Kill(true);  // an endless one ends at the end of its present loop
        EXPECT_FLOAT_EQ(v, c.activeAtEnd ? 1 : c.atEnd);
        EXPECT_EQ(completed, 1);
    }
}

TEST_F(TweenTest, SequencesPlaceTweensAndCallbacksOnOneTimeline) {
    std::vector<std::string> events;
    auto* other = GameObject::Create("other")->transform();
    auto seq = Tween::Sequence();
    auto first = DOMoveX(t, 1, 1).SetEase(Ease::Linear);
    // The timeline runs as follows: move and scale from 0 to 1 s, a pause to 1.5 s, the callback
    // there, then the second move to 2.5 s. Join starts together with the tween appended before
    // it, and Insert places its tween at the given time without making the sequence longer.
    seq.Append(first)
        .Join(DOScale(other, 3, 1).SetEase(Ease::Linear))
        .AppendInterval(0.5f)
        .AppendCallback([&] { events.push_back("callback"); })
        .Append(DOMoveX(t, 2, 1).SetEase(Ease::Linear).OnComplete([&] { events.push_back("second"); }))
        .Insert(0, DOMoveY(other, 5, 0.5f).SetEase(Ease::Linear));
    seq.OnComplete([&] { events.push_back("done"); });
    EXPECT_FLOAT_EQ(seq.Duration(), 2.5f);
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->position().x, 0.5f);
    EXPECT_FLOAT_EQ(other->localScale().x, 2);
    EXPECT_FLOAT_EQ(other->position().y, 5);
    Run(0.75f);
    EXPECT_FLOAT_EQ(t->position().x, 1);  // in the interval
    EXPECT_TRUE(events.empty());
    // At 1.5 s exactly the callback is due, and it fires in the frame that reaches its time.
    Run(0.25f);
    EXPECT_EQ(events, std::vector<std::string>{"callback"});
    Run(0.5f);
    EXPECT_FLOAT_EQ(t->position().x, 1.5f);  // the second move started from where the first ended
    Run(1);
    // The last tween's own completion is reported before that of the sequence.
    EXPECT_EQ(events, (std::vector<std::string>{"callback", "second", "done"}));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(first.IsActive());  // a sequence's tweens end with it
    EXPECT_EQ(Tween::ActiveCount(), 0);

    // Restarting loops replay the whole timeline, callbacks included.
    t->SetPosition({});
    events.clear();
    auto looped = Tween::Sequence();
    looped.Append(DOMoveX(t, 1, 1).SetEase(Ease::Linear)).AppendCallback([&] { events.push_back("end"); });
    looped.SetLoops(2);
    Run(1.5f);
    // The second loop has put x back to 0 and is halfway again. Without the rewind x would still
    // be 1.
    EXPECT_FLOAT_EQ(t->position().x, 0.5f);
    Run(0.5f);
    EXPECT_EQ(events.size(), 2u);
}

TEST_F(TweenTest, KillWithAndWithoutCompletingAndKillAllOfATarget) {
    int completes = 0;
    auto count = [&completes] { ++completes; };
    auto a = DOMoveX(t, 4, 1).SetEase(Ease::Linear).OnComplete(count);
    Run(0.5f);
    a.Kill();
    Run(1);
    // A plain Kill leaves the value where it was, halfway to 4, and skips OnComplete.
    EXPECT_FLOAT_EQ(t->position().x, 2);
    EXPECT_EQ(completes, 0);

    auto b = DOMoveX(t, 8, 1).OnComplete(count);
    Run(0.25f);
    b.Kill(true);
    // The end value is written inside Kill itself, with no frame in between.
    EXPECT_FLOAT_EQ(t->position().x, 8);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(b.IsActive());

    // A new tween never cancels an older one: both run until the target's tweens are killed.
    auto* other = GameObject::Create("other")->transform();
    DOMoveY(t, 1, 1);
    DOMoveZ(t, 1, 1);
    auto kept = DOMoveX(other, 1, 1);
    // The result is the number of tweens ended. The two earlier x moves are already over and do
    // not count, and `kept` belongs to another target.
    EXPECT_EQ(Tween::Kill(t), 2);
    EXPECT_FALSE(Tween::IsTweening(t));
    EXPECT_TRUE(kept.IsActive());

    // Killing from inside callbacks: itself, another tween, everything.
    TweenRef victim = DOMoveY(other, 5, 1);
    // Declared before it is assigned because the callback captures it by reference. The callback
    // first runs in the next Step, when `self` already holds the tween.
    TweenRef self;
    self = DOMoveZ(other, 5, 1).OnUpdate([&] {
        self.Kill();
        victim.Kill();
    });
    Run(0.25f);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(victim.IsActive());
    // The delayed call counts as a tween too, so KillAll ends the very one whose callback is
    // running. `kept` has had at most 0.75 s of its 1 s by the check below, so it can't have ended
    // by itself.
    Tween::DelayedCall(0.25f, [] { Tween::KillAll(); });
    Run(0.5f);
    EXPECT_FALSE(kept.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensSilentlyAndInactiveOnesRun) {
    int calls = 0;
    auto* go = t->gameObject();
    auto tw = DOMoveX(t, 1, 1).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    auto seq = Tween::Sequence();
    seq.Append(DOScale(t, 2, 1)).AppendCallback([&] { ++calls; });
    go->SetActive(false);
    Run(0.5f);
    EXPECT_GT(t->position().x, 0);  // inactive targets keep moving
    Destroy(go);
    Step(1, kDt);  // destroyed at this frame's end
    // Counted after the frame that destroys the object, since updates may still be reported during
    // it. Both the move and the sequence have time left here, so the extra second would raise the
    // count if either were still alive.
    int before = calls;
    Run(1);
    EXPECT_EQ(calls, before);
    EXPECT_FALSE(tw.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_EQ(Tween::ActiveCount(), 0);
}

TEST_F(TweenTest, GameTimeStopsAtTimeScaleZeroRealTimeDoesNot) {
    float game = 0, real = 0;
    int delayedReal = 0, delayedGame = 0;
    Tween::To([&] { return game; }, [&](float v) { game = v; }, 1, 1).SetEase(Ease::Linear);
    Tween::To([&] { return real; }, [&](float v) { real = v; }, 1, 1).SetEase(Ease::Linear).SetUpdate(true);
    // A delayed call runs on real time by default; passing false as the last argument puts it on
    // game time. Tween::To is the other way round and needs SetUpdate(true) for real time.
    Tween::DelayedCall(0.5f, [&] { ++delayedReal; });
    Tween::DelayedCall(
        0.5f, [&] { ++delayedGame; }, false);
    Time::timeScale = 0;
    Run(0.5f);
    EXPECT_EQ(game, 0);
    EXPECT_FLOAT_EQ(real, 0.5f);
    EXPECT_EQ(delayedReal, 1);
    EXPECT_EQ(delayedGame, 0);
    Time::timeScale = 1;
    Run(0.5f);
    EXPECT_FLOAT_EQ(game, 0.5f);
    EXPECT_EQ(delayedGame, 1);

    // A delay holds the start: the start value is read when the delay is over.
    t->SetPosition({});
    DOMoveX(t, 2, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    Run(0.25f);
    t->SetPosition({1, 0, 0});
    Run(0.75f);
    // The delay ends at 0.5 s, when x is 1, and half of the move from 1 to 2 has then run. Had the
    // start been read at creation, as 0, x would be 1 here.
    EXPECT_FLOAT_EQ(t->position().x, 1.5f);
}

TEST_F(TweenTest, TweensMadeDuringAFrameStartAtTheNext) {
    class Starter : public Component {
      public:
        void Update() override {
            if (!made) DOMoveX(transform(), 1, 1).SetEase(Ease::Linear);
            // Without this flag each frame would start another move.
            made = true;
        }
        bool made = false;
    };
    t->gameObject()->AddComponent<Starter>();
    Step(1, kDt);
    EXPECT_EQ(t->position().x, 0);
    Step(1, kDt);
    EXPECT_FLOAT_EQ(t->position().x, 0.25f);
}

TEST_F(TweenTest, FadesAndFillsDriveTheirWidgets) {
    auto* go = GameObject::Create("ui");
    auto* group = go->AddComponent<CanvasGroup>();
    auto* image = go->AddComponent<Image>();
    auto* text = GameObject::Create("label")->AddComponent<Text>();
    text->SetColor(Color::red());
    image->SetFillAmount(0);
    DOFade(group, 0, 1);
    DOFade(text, 0, 1).SetEase(Ease::Linear);
    DOFade(image, 0.5f, 1).SetEase(Ease::Linear);
    // The end value is limited to 1 before the tween runs, not the result afterwards: halfway from
    // 0 to 1 is 0.5, whereas halfway to an unlimited 2 would already be full.
    DOFillAmount(image, 2, 1).SetEase(Ease::Linear);  // fills stay within [0, 1]
    Run(0.5f);
    // The group fades with the default ease, so 0.75 of the way is done and 1 - 0.75 = 0.25 is
    // left.
    EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
    EXPECT_FLOAT_EQ(text->color().a, 0.5f);
    EXPECT_EQ(text->color().r, 1);  // only the alpha changes
    EXPECT_FLOAT_EQ(image->color().a, 0.75f);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
    // The fade and the fill both have the image as their target. The group's fade is not touched
    // and runs to its end.
    EXPECT_EQ(Tween::Kill(image), 2);
    Run(1);
    EXPECT_FLOAT_EQ(group->alpha(), 0);
    EXPECT_FLOAT_EQ(image->fillAmount(), 0.5f);
}

}  // namespace
