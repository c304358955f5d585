/*
 * Checks how popup pages, tips and the guide popup are opened, recorded and put away. Pages are
 * loaded, listed in opening order and destroyed on closing. Tips and the guide popup come from
 * PoolManager and go back to it, with tips of one address waiting in a queue of their own. A first
 * opening only starts a load, so the tests call Settle before they look; an address that already
 * has a pool is served at once. Queued first-catch cards, the guide flag and the story dialogue
 * flag also count as an open popup.
 */
#include "framework/ui/PopManager.h"

#include <gtest/gtest.h>

#include "framework/ui/AudioManager.h"
#include "tests/framework/ui/PopupTestKit.h"

using namespace game;
using engine::GameObject;

namespace {
using Journal = std::vector<std::string>;
}  // namespace

TEST_F(PopupTest, OpeningAPageTwiceInOneFrameGivesOnePageAndOneInit) {
    pop->OpenPopup(paths.PageShop, ObjArray{1});
    // With nothing recorded yet, the second call also starts a load. The duplicate is found when
    // it completes: the first page stays with data 1 and the second is only logged.
    pop->OpenPopup(paths.PageShop, ObjArray{2});
    EXPECT_TRUE(pop->popDic.empty()) << "nothing is recorded while loading";
    Settle();
    GameObject* page = Page(paths.PageShop);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->name(), paths.PageShop);
    EXPECT_EQ(page->transform()->parent(), pageLayer->transform());
    EXPECT_EQ(page->transform()->localPosition(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(page->GetComponent<RecordingPopup>()->data, 1);
    EXPECT_EQ(std::count(RecordingPopup::journal.begin(), RecordingPopup::journal.end(), "OnCreate"), 1);
    EXPECT_EQ(LogCount("该页面已经打开过一次了", engine::LogKind::Message), 1);
    EXPECT_EQ(pop->popList, (std::vector<std::string>{paths.PageShop}));

    pop->OpenPopup(paths.PageShop, ObjArray{3});
    Settle();
    // A page that is already open is refused with a warning, unlike the duplicate load above,
    // which is logged as a message.
    EXPECT_EQ(LogCount("已经有相同的弹窗是打开状态了，请不要重复打开！！！！", engine::LogKind::Warning), 1);
    EXPECT_EQ(page->GetComponent<RecordingPopup>()->data, 1) << "the open page keeps its data";
}

TEST_F(PopupTest, PageHooksRunCreateShowInitFirstFrameThenHideTeardown) {
    pop->OpenPopup(paths.PageMap, ObjArray{4});
    Settle();
    // Init brings the data only after OnShow, so a page cannot count on its data in OnShow.
    EXPECT_EQ(RecordingPopup::journal, (Journal{"OnCreate", "OnShow", "Init 4", "OnFirstFrame", "OnFrame"}));
    RecordingPopup::journal.clear();
    pop->ClosePopup(paths.PageMap);
    engine::Engine::Step();
    std::erase(RecordingPopup::journal, "OnFrame");  // its last frame runs before the end-of-frame destroy
    EXPECT_EQ(RecordingPopup::journal, (Journal{"OnHide", "OnTeardown"}));
    EXPECT_EQ(Page(paths.PageMap), nullptr);
}

TEST_F(PopupTest, TheLastOpenedPageStillOpenIsOnTop) {
    EXPECT_FALSE(pop->IsTopPopop(paths.PageShop));
    pop->OpenPopup(paths.PageShop);
    Settle();
    pop->OpenPopup(paths.PageMap);
    Settle();
    EXPECT_TRUE(pop->IsTopPopop(paths.PageMap));
    EXPECT_FALSE(pop->IsTopPopop(paths.PageShop));
    pop->ClosePopup(paths.PageStore);  // not open: changes nothing
    pop->ClosePopup(paths.PageMap);
    EXPECT_TRUE(pop->IsTopPopop(paths.PageShop));
    pop->ClosePopup(paths.PageShop);
    EXPECT_FALSE(pop->IsTopPopop(paths.PageShop));
    EXPECT_FALSE(pop->IsHaveOpenPopup());
}

TEST_F(PopupTest, PagesThatCannotOpenAreLoggedAndLeftOut) {
    pop->OpenPopup(paths.PageNote);  // no template
    // The object loads but has no popup component, so it still opens as a page and only the
    // missing base is logged. The address above has nothing to load and gives no page.
    RegisterTemplate(paths.PageSetting);  // no popup script
    pop->OpenPopup(paths.PageSetting);
    Settle();
    EXPECT_EQ(Page(paths.PageNote), nullptr);
    EXPECT_EQ(LogCount("路径为:" + paths.PageNote + " 的资源加载失败", engine::LogKind::Error), 1);
    ASSERT_NE(Page(paths.PageSetting), nullptr) << "shown and recorded without data";
    EXPECT_EQ(LogCount("弹窗没有继承BaseScriptPopup", engine::LogKind::Error), 1);

    // Without its layer a page has no parent to go under, so it is dropped even though its
    // template loads.
    GameObject::Destroy(pageLayer);
    engine::Engine::Step();
    pop->OpenPopup(paths.PageShop);
    Settle();
    EXPECT_EQ(Page(paths.PageShop), nullptr);
    EXPECT_EQ(LogCount("该场景没有pageLayer或者没有给pageLayer添加标签", engine::LogKind::Error), 1);
}

TEST_F(PopupTest, TipsOfOneAddressQueueAndTheNextShowsWithItsOwnData) {
    pop->OpenTip(paths.FishTips, ObjArray{11});
    Settle();
    // The first tip created the pool for this address, so this one is queued within the call and
    // needs no Settle.
    pop->OpenTip(paths.FishTips, ObjArray{12});  // from the pool now
    auto queue = Queue(paths.FishTips);
    ASSERT_EQ(queue.size(), 2u);
    EXPECT_TRUE(queue[0]->activeSelf());
    EXPECT_FALSE(queue[1]->activeSelf()) << "the second waits";
    EXPECT_EQ(TipOf(queue[1])->data, 12) << "holding its data already";
    EXPECT_EQ(queue[1]->transform()->parent(), tipLayer->transform());
    EXPECT_TRUE(pop->IsTipOpen(paths.FishTips));
    EXPECT_FALSE(pop->IsHaveOpenPopup()) << "a catch toast is no popup";

    // Closing goes through the tip's own handler, which takes it off the queue and shows the next
    // one. The local queue was read before this, so queue[0] still names the closed tip.
    TipOf(queue[0])->OnClickClose();
    EXPECT_EQ(Queue(paths.FishTips), (std::vector<GameObject*>{queue[1]}));
    EXPECT_TRUE(queue[1]->activeSelf());
    EXPECT_EQ(TipOf(queue[1])->data, 12);
    EXPECT_FALSE(queue[0]->activeSelf());
    EXPECT_EQ(queue[0]->transform()->parent(), PoolManager::Instance()->root()) << "back in its pool";

    pop->OpenTip(paths.FishTips, ObjArray{13});
    EXPECT_EQ(Queue(paths.FishTips).back(), queue[0]) << "the returned tip is reused";
    EXPECT_EQ(TipOf(queue[0])->data, 13);
}

TEST_F(PopupTest, SwitchedOffTipsDropOnlyCatchToastsAndFirstCatchCards) {
    Main::model()->settingModel.otherSetting->closeTips = true;
    pop->OpenTip(paths.FishTips, ObjArray{1});
    pop->OpenTip(paths.UnlockFishTips, ObjArray{2});
    pop->OpenTip(paths.DialogBox, ObjArray{3});
    pop->OpenTip(paths.DialogBoxChoice, ObjArray{4});
    pop->OpenTip(paths.AwardAni, ObjArray{5});
    Settle();
    EXPECT_FALSE(pop->IsTipOpen(paths.FishTips));
    EXPECT_FALSE(pop->IsTipOpen(paths.UnlockFishTips));
    // Not even an empty queue may be left under the address.
    EXPECT_EQ(pop->tipsDic.count(paths.FishTips), 0u) << "dropped, not queued";
    for (const std::string* shown : {&paths.DialogBox, &paths.DialogBoxChoice, &paths.AwardAni})
        EXPECT_TRUE(pop->IsTipOpen(*shown)) << *shown;
}

TEST_F(PopupTest, AQueuedFirstCatchCardCountsAsAnOpenPopup) {
    pop->OpenTip(paths.UnlockFishTips, ObjArray{1});
    EXPECT_FALSE(pop->IsHaveOpenPopup()) << "not before its load completes";
    Settle();
    EXPECT_TRUE(pop->IsHaveOpenPopup());
    TipOf(Queue(paths.UnlockFishTips)[0])->OnClickClose();
    EXPECT_FALSE(pop->IsHaveOpenPopup());
    // The story dialogue flag counts on its own, with no page open and no card queued.
    PopManager::isInMainStroyDialog = true;
    EXPECT_TRUE(pop->IsHaveOpenPopup());
}

TEST_F(PopupTest, CloseAllDialogReturnsOnlyTheDialogueBubbles) {
    pop->OpenTip(paths.DialogBox, ObjArray{1});
    pop->OpenTip(paths.DialogBoxChoice, ObjArray{2});
    pop->OpenTip(paths.AwardAni, ObjArray{3});
    Settle();
    // Fetched before closing, because afterwards the queue no longer leads to it. The clone itself
    // lives on in its pool.
    GameObject* box = Queue(paths.DialogBox)[0];
    pop->CloseAllDialog();
    EXPECT_FALSE(pop->IsTipOpen(paths.DialogBox));
    EXPECT_FALSE(pop->IsTipOpen(paths.DialogBoxChoice));
    EXPECT_TRUE(pop->IsTipOpen(paths.AwardAni));
    EXPECT_FALSE(box->activeSelf());
    EXPECT_EQ(box->transform()->parent(), PoolManager::Instance()->root());
}

TEST_F(PopupTest, CloseAllDestroysPagesAndReturnsTipsLeavingTheGuide) {
    pop->OpenPopup(paths.PageShop);
    pop->OpenTip(paths.FishTips, ObjArray{1});
    pop->OpenTip(paths.UnlockFishTips, ObjArray{2});
    pop->OpenGuidePopup(paths.PageGuide, ObjArray{9801});
    Settle();
    // The page will be destroyed, so it is held by a Ref. The toast goes back to its pool and
    // stays alive, so a plain pointer is enough.
    engine::Ref<GameObject> page(Page(paths.PageShop));
    GameObject* toast = Queue(paths.FishTips)[0];
    pop->CloseAll();
    engine::Engine::Step();
    EXPECT_FALSE(page);
    EXPECT_FALSE(toast->activeSelf());
    EXPECT_TRUE(pop->tipsDic.empty());
    EXPECT_FALSE(pop->IsTopPopop(paths.PageShop));
    EXPECT_TRUE(pop->IsHaveOpenPopup()) << "the guide popup is left as it is";
    // Once the flag is down nothing else counts as open, which shows that the guide was the only
    // reason left.
    pop->isInGuide = false;
    EXPECT_FALSE(pop->IsHaveOpenPopup());
}

TEST_F(PopupTest, ATipLoadedAfterCloseAllOrClosedWithoutAQueueGoesBackToItsPool) {
    pop->OpenTip(paths.AwardAni, ObjArray{1});
    // Called while the tip is still loading. When the load completes, the clone must go to the
    // pool and not appear after everything was closed.
    pop->CloseAll();
    Settle();
    EXPECT_FALSE(pop->IsTipOpen(paths.AwardAni));
    auto& pool = *PoolManager::Instance()->poolDic.at(paths.AwardAni);
    ASSERT_EQ(pool.freeStack.size(), 1u) << "the clone that came too late is back";
    EXPECT_FALSE(pool.freeStack[0]->activeSelf());

    GameObject* tip = nullptr;
    // Taken straight from the pool, so no queue knows this clone and CloseTip has to return it
    // without one.
    ASSERT_TRUE(PoolManager::Instance()->TryGet(paths.AwardAni, tip));
    tip->SetActive(true);
    pop->CloseTip(paths.AwardAni, tip);  // no queue for the address
    EXPECT_FALSE(tip->activeSelf());
    EXPECT_EQ(pool.freeStack.size(), 1u);
}

TEST_F(PopupTest, TheGuidePopupIsFlaggedAtOnceAndShownFromItsPool) {
    pop->OpenGuidePopup(paths.PageGuide, ObjArray{9801});
    EXPECT_TRUE(pop->isInGuide) << "before the load completes";
    Settle();
    // GetChild(0) is reached only when the layer has a child, so a guide that did not open fails
    // the next assertion cleanly.
    GameObject* guide = guideLayer->transform()->childCount() ? guideLayer->transform()->GetChild(0)->gameObject() : nullptr;
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_EQ(TipOf(guide)->data, 9801);
    pop->CloseGuidePopup(paths.PageGuide, guide);
    EXPECT_FALSE(pop->isInGuide);
    EXPECT_FALSE(guide->activeSelf());

    // The first opening made the pool, so this one reuses the returned clone within the call, with
    // no Settle.
    pop->OpenGuidePopup(paths.PageGuide, ObjArray{9802});
    EXPECT_EQ(guide->transform()->parent(), guideLayer->transform()) << "the pooled popup, shown at once";
    EXPECT_TRUE(guide->activeSelf());
    EXPECT_EQ(TipOf(guide)->data, 9802);
}

TEST_F(PopupTest, AGuidePopupThatCannotShowClearsTheGuideFlag) {
    // With no template the load fails. The flag went up when the guide was asked for, so the
    // failure path has to lower it again.
    engine::Templates::Unregister(paths.PageGuide);
    pop->OpenGuidePopup(paths.PageGuide, ObjArray{9801});
    Settle();
    EXPECT_FALSE(pop->isInGuide) << "input would otherwise be ignored for good";
    EXPECT_EQ(LogCount("路径为：" + paths.PageGuide + " 的tip弹窗加载失败！！！", engine::LogKind::Error), 1);

    // The template is registered again so that the load succeeds and the missing layer is the one
    // remaining cause.
    RegisterTemplate(paths.PageGuide, [](GameObject& g) { g.AddComponent<FakeTip>(); });
    GameObject::Destroy(guideLayer);
    engine::Engine::Step();
    pop->OpenGuidePopup(paths.PageGuide, ObjArray{9801});
    Settle();
    EXPECT_FALSE(pop->isInGuide);
    EXPECT_EQ(LogCount("该场景没有GuideLayer或者没有给GuideLayer添加标签", engine::LogKind::Error), 1);
}

TEST_F(PopupTest, TheDimmerIsOnWhileAPageIsOpenOrAFirstCatchCardIsQueued) {
    pop->OpenTip(paths.FishTips, ObjArray{1});
    Settle();
    EXPECT_FALSE(dimmer->enabled()) << "a catch toast needs no dimming";

    pop->OpenTip(paths.UnlockFishTips, ObjArray{2});
    Settle();
    EXPECT_TRUE(dimmer->enabled());
    pop->OpenPopup(paths.PageShop);
    Settle();
    pop->ClosePopup(paths.PageShop);
    // Closing the last page does not simply switch the dimmer off; the queued card keeps it on
    // until it is closed too.
    EXPECT_TRUE(dimmer->enabled()) << "the card is still queued";
    TipOf(Queue(paths.UnlockFishTips)[0])->OnClickClose();
    EXPECT_FALSE(dimmer->enabled());

    pop->OpenPopup(paths.PageMap);
    Settle();
    EXPECT_TRUE(dimmer->enabled());
    // No page or card is left after this, yet the dimmer stays on: these three calls do not work
    // its state out again.
    pop->CloseAll();
    pop->OpenGuidePopup(paths.PageGuide, ObjArray{9801});
    pop->CloseAllDialog();
    Settle();
    EXPECT_TRUE(dimmer->enabled()) << "CloseAll, the guide and CloseAllDialog leave it";
    // The page is not open, but ClosePopup still works out the dimmer's state and finds nothing
    // that needs it.
    pop->ClosePopup(paths.PageStore);
    EXPECT_FALSE(dimmer->enabled()) << "closing a page that is not open may switch it off";
}

TEST_F(PopupTest, CloseTaggedButtonsCloseThePageAndATipOncePerShow) {
    pop->OpenPopup(paths.PageShop);
    Settle();
    // The button closes the page by its object name, so an opened page has to carry its address as
    // its name. The record goes within the call, before the object is destroyed.
    CloseButton(Page(paths.PageShop))->Press();
    EXPECT_EQ(Page(paths.PageShop), nullptr) << "the page's name is its address";

    // A pooled tip shown and hidden twice binds its close button once.
    for (int i = 0; i < 2; ++i) {
        pop->OpenTip(paths.AwardAni, ObjArray{i});
        Settle();
        GameObject* tip = Queue(paths.AwardAni)[0];
        // Hiding has to remove the listener. Otherwise the second show of the same clone would
        // find two, and one press would close the tip twice.
        EXPECT_EQ(CloseButton(tip)->onClick.listenerCount(), 1);
        pop->CloseTip(paths.AwardAni, tip);
        EXPECT_EQ(CloseButton(tip)->onClick.listenerCount(), 0);
    }
    pop->OpenTip(paths.AwardAni, ObjArray{3});
    GameObject* tip = Queue(paths.AwardAni)[0];
    CloseButton(tip)->Press();
    EXPECT_EQ(TipOf(tip)->closes, 1);
    EXPECT_FALSE(pop->IsTipOpen(paths.AwardAni));
}

TEST_F(PopupTest, AnInnerPanelsCloseButtonRunsBothPopupsHandlers) {
    // Builds a page with an inner panel that has a popup component of its own. The close button
    // lies beneath both, so each of them adds a listener.
    RegisterTemplate(paths.Tank, [](GameObject& g) {
        g.AddComponent<RecordingPopup>();
        auto panel = GameObject::CreateDetached("panel");
        panel->AddComponent<FakeTip>()->address = "panel";
        AddCloseButton(*panel);
        g.AttachChild(std::move(panel));
    });
    pop->OpenPopup(paths.Tank);
    Settle();
    GameObject* page = Page(paths.Tank);
    ASSERT_NE(page, nullptr);
    auto* panel = page->transform()->Find("panel")->gameObject();
    engine::Button* button = CloseButton(panel);
    EXPECT_EQ(button->onClick.listenerCount(), 2);
    button->Press();
    // The panel can still be read although its page has been closed, because the destroy waits for
    // the end of the frame.
    EXPECT_EQ(panel->GetComponent<FakeTip>()->closes, 1);
    EXPECT_EQ(Page(paths.Tank), nullptr) << "the page's own handler ran too";
}

TEST_F(PopupTest, APopupPlaysItsOpeningSoundEachTimeItIsShown) {
    auto* audioObj = GameObject::Create("AudioManager");
    // Inactive until the sound is in the list; the step after activation then lets the manager
    // make its sources, which audioDict needs.
    audioObj->SetActive(false);
    auto* audio = audioObj->AddComponent<AudioManager>();
    Sound s;
    s.clip = engine::AudioClip::FromSamples("sfx_popup_open", std::vector<float>(800, 0.1f), 8000);
    audio->sounds.push_back(s);
    audioObj->SetActive(true);
    engine::Engine::Step();
    RegisterTemplate(paths.PageStore, [](GameObject& g) { g.AddComponent<RecordingPopup>()->soundName = "sfx_popup_open"; });
    pop->OpenPopup(paths.PageStore);
    Settle();
    EXPECT_TRUE(audio->audioDict.at("sfx_popup_open")->isPlaying());
}

TEST_F(PopupTest, APageDestroyedWithItsLayerIsForgottenAndOpensAgain) {
    pop->OpenPopup(paths.PageMap);
    Settle();
    pop->OpenPopup(paths.PageShop);
    Settle();
    ASSERT_NE(Page(paths.PageShop), nullptr);
    // Goes round ClosePopup, so the manager has to drop the record when the page dies, and the
    // page opened before it becomes the top one.
    GameObject::Destroy(Page(paths.PageShop));  // as when its scene ends
    engine::Engine::Step();
    EXPECT_TRUE(pop->IsTopPopop(paths.PageMap));
    EXPECT_EQ(pop->popList, (std::vector<std::string>{paths.PageMap}));
    // Destroying the layer takes the remaining page, its child, with it and must leave the list
    // empty.
    GameObject::Destroy(pageLayer);
    engine::Engine::Step();
    EXPECT_FALSE(pop->IsHaveOpenPopup());
    EXPECT_TRUE(pop->popList.empty());

    pageLayer = Layer("PageLayer", "pageLayer");
    pop->OpenPopup(paths.PageShop, ObjArray{9});
    Settle();
    ASSERT_NE(Page(paths.PageShop), nullptr);
    EXPECT_EQ(Page(paths.PageShop)->GetComponent<RecordingPopup>()->data, 9);
    // A record left over from the destroyed page would have refused this opening with the warning.
    EXPECT_EQ(LogCount("已经有相同的弹窗是打开状态了，请不要重复打开！！！！", engine::LogKind::Warning), 0);
}
