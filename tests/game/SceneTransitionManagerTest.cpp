// Scene changes behind the circular mask: the timeline, the real-time hold, refusing a second
// request, unknown scenes, the mask's course and the mask-only show.
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "Manager/SceneTransitionManager.h"
#include "ServiceObjects.h"
#include "UI/CircularTransition.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/ui.h"

using namespace engine;

namespace {

class SceneTransitionTest : public GameTest {
  protected:
    SceneTransitionManager* service = nullptr;
    int loadsOfB = 0;
    int listener = 0;

    void SetUp() override {
        GameTest::SetUp();
        SceneManager::RegisterScene("TransA", [] { GameObject::Create("in-a"); });
        SceneManager::RegisterScene("TransB", [] { GameObject::Create("in-b"); });
        listener =
            SceneManager::AddSceneLoadedListener([this](const std::string& n) { loadsOfB += n == "TransB"; });
        SceneManager::LoadScene("TransA");
        BuildTransitionService();
        service = SceneTransitionManager::Instance.Get();
        ASSERT_NE(service, nullptr);
    }
    void TearDown() override {
        SceneManager::RemoveSceneLoadedListener(listener);
        GameTest::TearDown();
    }
    GameObject* MaskGo() const { return service->CircularTransitionGo.Get(); }
    CircularTransition* Mask() const { return MaskGo()->GetComponent<CircularTransition>(); }
    Material* MaskMaterial() const { return MaskGo()->GetComponent<Image>()->material().get(); }
    // Steps until the predicate holds; returns the game time at that moment (-1 if it never does).
    static double StepUntil(const std::function<bool()>& done, float seconds = 20.0f) {
        double end = Time::time + seconds;
        while (Time::time < end) {
            Step();
            if (done()) return Time::time;
        }
        return -1;
    }
};

TEST_F(SceneTransitionTest, MaskShowsAtTheRequestsFrameEndOrTwoSecondsLaterWithoutIsWait) {
    service->OnBtnGoHomeClick("TransB", true);
    EXPECT_FALSE(service->MaskShown());  // shown at the end of the frame, not inside the call
    Step();
    EXPECT_TRUE(service->MaskShown());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TransA");
    EXPECT_GT(StepUntil([] { return SceneManager::ActiveSceneName() == "TransB"; }), 0);
    EXPECT_TRUE(GameObject::Find("in-b"));
    EXPECT_EQ(loadsOfB, 1);

    Loop::RunFor(5.0f);
    service->OnBtnGoHomeClick("TransA", false);
    Loop::RunFor(1.9f);
    EXPECT_FALSE(service->MaskShown());
    Loop::RunFor(0.2f);
    EXPECT_TRUE(service->MaskShown());
}

TEST_F(SceneTransitionTest, LoadedSceneIsHeldOneAndAHalfSecondsOfRealTimeFromNinetyPercent) {
    const double start = Time::time;
    service->OnBtnGoHomeClick("TransB", true);
    // Real time runs at a fifth of game time: the hold, counted in real time, lasts 7.5 game seconds.
    double switched = -1;
    for (int i = 0; i < 2000 && switched < 0; ++i) {
        Loop::FrameApart(1.0f / 60.0f, 1.0f / 300.0f);
        if (SceneManager::ActiveSceneName() == "TransB") switched = Time::time - start;
    }
    ASSERT_GT(switched, 0);
    EXPECT_NEAR(switched, 1.0 + 1.5 * 5, 0.15);  // the closing wait, then the real-time hold
    EXPECT_EQ(service->PendingScene(), "");
}

TEST_F(SceneTransitionTest, SecondRequestWhileAChangeRunsIsIgnoredWithALogLine) {
    LogCapture log;
    service->OnBtnGoHomeClick("TransB", true);
    Step();
    service->OnBtnGoHomeClick("TransB", true);  // a double tap on the leave button
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "场景切换进行中"));
    StepUntil([&] { return !service->IsTransitioning(); });
    Loop::RunFor(6.0f);
    EXPECT_EQ(loadsOfB, 1);
    // Once the change has ended a new request is taken.
    service->OnBtnGoHomeClick("TransA", true);
    EXPECT_TRUE(service->IsTransitioning());
    EXPECT_GT(StepUntil([] { return SceneManager::ActiveSceneName() == "TransA"; }), 0);
}

TEST_F(SceneTransitionTest, UnknownSceneEndsTheChangeAndTheMaskRunsItsWholeCourse) {
    LogCapture log;
    service->OnBtnGoHomeClick("NoSuchScene", true);
    Loop::RunFor(1.2f);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchScene"));
    EXPECT_FALSE(service->IsTransitioning());
    EXPECT_TRUE(service->MaskShown());
    Loop::RunFor(3.3f);
    EXPECT_FALSE(service->MaskShown());
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TransA");
}

TEST_F(SceneTransitionTest, MaskClosesHoldsOpensAndEndsReadyForTheNextCourse) {
    service->OnBtnGoHomeClick("NoSuchScene", true);
    Step();
    CircularTransition* mask = Mask();
    EXPECT_EQ(mask->phase(), CircularTransition::Phase::Closing);
    Loop::RunFor(0.5f);
    EXPECT_NEAR(MaskMaterial()->GetFloat("_Radius"), 0.35f, 0.02f);
    Loop::RunFor(0.6f);
    EXPECT_EQ(mask->phase(), CircularTransition::Phase::Closed);
    EXPECT_FLOAT_EQ(MaskMaterial()->GetFloat("_Radius"), 0.0f);
    Loop::RunFor(2.4f);
    EXPECT_EQ(mask->phase(), CircularTransition::Phase::Opening);
    EXPECT_FLOAT_EQ(MaskMaterial()->GetFloat("_Smoothness"), 0.014f);
    Loop::RunFor(1.0f);
    EXPECT_EQ(mask->phase(), CircularTransition::Phase::Hidden);
    EXPECT_FALSE(service->MaskShown());
    EXPECT_FLOAT_EQ(MaskMaterial()->GetFloat("_Radius"), 0.7f);
    EXPECT_FLOAT_EQ(MaskMaterial()->GetFloat("_Smoothness"), 0.0f);
}

TEST_F(SceneTransitionTest, MaskOnlyShowHidesOnlyTheShowItMade) {
    Ref<GameObject> copy(BuildTransitionService());  // a later scene's copy removes itself
    Step();
    EXPECT_FALSE(copy);
    EXPECT_EQ(SceneTransitionManager::Instance.Get(), service);
    auto* owner = GameObject::Create("owner")->AddComponent<Canvas>();

    owner->StartCoroutine(service->PlayMaskCircularTransition());
    Loop::RunFor(0.75f);
    EXPECT_FALSE(service->MaskShown());
    Loop::RunFor(0.1f);
    EXPECT_TRUE(service->MaskShown());
    Loop::RunFor(4.4f);  // about 5.25 s: the mask has run its course and hidden itself
    EXPECT_FALSE(service->MaskShown());
    // A newer show before the older show's final step at 5.8 s keeps its mask.
    service->OnBtnGoHomeClick("NoSuchScene", true);
    Loop::RunFor(1.5f);
    EXPECT_TRUE(service->MaskShown());
    EXPECT_EQ(Mask()->phase(), CircularTransition::Phase::Closed);
}

TEST_F(SceneTransitionTest, MaskAlreadyShowingIsNotRestartedByASecondShow) {
    auto* owner = GameObject::Create("owner")->AddComponent<Canvas>();
    service->OnBtnGoHomeClick("NoSuchScene", true);
    Loop::RunFor(0.5f);
    owner->StartCoroutine(service->PlayMaskCircularTransition());
    Loop::RunFor(0.6f);  // the show finds the mask closing: it is not restarted
    EXPECT_EQ(Mask()->phase(), CircularTransition::Phase::Closed);
    Loop::RunFor(3.4f);
    EXPECT_FALSE(service->MaskShown());  // the first course ended on its own schedule
    // The mask-only show made no show of its own, so its final step hides nothing later.
    service->OnBtnGoHomeClick("NoSuchScene", true);
    Loop::RunFor(2.0f);  // past the mask-only show's final step
    EXPECT_TRUE(service->MaskShown());
}

}  // namespace
