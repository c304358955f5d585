// The network-time warning, the diamonds-for-gold question and the wish-list popup.
#include "engine/platform/Platform.h"
#include "screens/dialogs/PageWishlist.h"
#include "screens/dialogs/PopupAction.h"
#include "tests/screens/ScreensFixture.h"

namespace {
using game::PageWishlist;
using game::PopupAction;

// Opens message popups by address, clicks their buttons with the pointer and checks what ran and
// what is still open. The two confirmations share their tests, since both take one action as data
// and have the same button names. Settle follows opening and closing, so that the page is looked
// up only once the popup system has had time to act.
class MessagePopupsTest : public ScreensTest {
protected:
    // The two confirmations that run one action: the network warning and the
    // diamonds-for-gold question.
    static std::vector<std::string> ActionConfirmations() {
        return {paths().PageNetworkError, paths().PageConfirmExchangeGold};
    }
    // Returns the named button under the page's "panel" child, or null when the page, the child or
    // the button component is absent. Callers assert on the result before they click.
    engine::Button* Open(const std::string& address, game::ObjArray data, const char* button) {
        pop().OpenPopup(address, std::move(data));
        Settle();
        engine::GameObject* page = Page(address);
        engine::Transform* t = page ? page->transform()->Find(std::string("panel/") + button) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::Button>() : nullptr;
    }
};

TEST_F(MessagePopupsTest, AConfirmationRunsItsActionOnConfirmAfterClosing) {
    for (const std::string& address : ActionConfirmations()) {
        SCOPED_TRACE(address);
        int runs = 0;
        // Starts as true so that an action that never runs cannot pass for one that ran after
        // closing.
        bool openWhileRunning = true;
        engine::Button* confirm = Open(address,
                                       {PopupAction([&] {
                                           ++runs;
                                           // Looks at the popup dictionary from inside the action,
                                           // the only moment that tells closing first from running
                                           // first.
                                           openWhileRunning = pop().popDic.count(address) > 0;
                                       })},
                                       "confirm");
        ASSERT_TRUE(confirm);
        EXPECT_TRUE(dimmer->enabled());
        ClickOn(confirm);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(openWhileRunning);
        EXPECT_FALSE(dimmer->enabled());
        // Lets this popup finish closing before the loop opens the next address.
        Settle();
    }
}

TEST_F(MessagePopupsTest, AConfirmationOnlyClosesOnCancelAndWithoutAnAction) {
    for (const std::string& address : ActionConfirmations()) {
        SCOPED_TRACE(address);
        int runs = 0;
        engine::Button* cancel = Open(address, {PopupAction([&] { ++runs; })}, "cancel");
        ASSERT_TRUE(cancel);
        ClickOn(cancel);
        Settle();
        EXPECT_EQ(runs, 0);
        EXPECT_EQ(Page(address), nullptr);

        // The popup must accept a null entry and simply close on confirm. The counter staying at 0
        // also shows that the action from the cancelled opening was not kept.
        engine::Button* confirm = Open(address, {nullptr}, "confirm");  // null in place of the action
        ASSERT_TRUE(confirm);
        ClickOn(confirm);
        Settle();
        EXPECT_EQ(Page(address), nullptr);
        EXPECT_EQ(runs, 0);
    }
}

TEST_F(MessagePopupsTest, TheWishlistOpensTheStorePageAndStaysOpen) {
    engine::Platform::SetUrlOpener("true");  // never a real browser in tests
    EXPECT_EQ(PageWishlist::WishlistLink(),
              PageWishlist::storeClientScheme + PageWishlist::storePageUrl + "?utm_source=game&utm_medium=home");
    pop().OpenPopup(paths().PageWishlist);
    Settle();
    engine::GameObject* page = Page(paths().PageWishlist);
    ASSERT_TRUE(page);
    ClickOn(page->GetComponent<PageWishlist>()->button.get());
    Settle();
    // Compares with the earlier pointer, so a popup that closed and opened again as a new object
    // would fail too.
    EXPECT_EQ(Page(paths().PageWishlist), page);
    ClickOn(page->transform()->Find("panel/BtnClose")->gameObject()->GetComponent<engine::Button>());
    Settle();
    EXPECT_EQ(Page(paths().PageWishlist), nullptr);
    engine::Platform::SetUrlOpener("");
}

}  // namespace
