// The network-time warning and the wish-list popup.
#include "engine/platform/Platform.h"
#include "screens/dialogs/PageNetworkError.h"
#include "screens/dialogs/PageWishlist.h"
#include "tests/screens/ScreensFixture.h"

namespace {
using game::PageNetworkError;
using game::PageWishlist;
using game::PopupAction;

class MessagePopupsTest : public ScreensTest {
protected:
    PageNetworkError* OpenWarning(game::ObjArray data) {
        pop().OpenPopup(paths().PageNetworkError, std::move(data));
        Settle();
        engine::GameObject* page = Page(paths().PageNetworkError);
        return page ? page->GetComponent<PageNetworkError>() : nullptr;
    }
};

TEST_F(MessagePopupsTest, TheWarningRunsItsActionOnConfirmAfterClosing) {
    int runs = 0;
    bool openWhileRunning = true;
    PageNetworkError* page = OpenWarning({PopupAction([&] {
        ++runs;
        openWhileRunning = pop().popDic.count(paths().PageNetworkError) > 0;
    })});
    ASSERT_TRUE(page);
    EXPECT_TRUE(dimmer->enabled());
    ClickOn(page->m_btnConfirm.get());
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(openWhileRunning);
    EXPECT_FALSE(dimmer->enabled());
}

TEST_F(MessagePopupsTest, TheWarningOnlyClosesOnCancelAndWithoutAnAction) {
    int runs = 0;
    PageNetworkError* page = OpenWarning({PopupAction([&] { ++runs; })});
    ASSERT_TRUE(page);
    ClickOn(page->m_btnCancel.get());
    Settle();
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(Page(paths().PageNetworkError), nullptr);

    page = OpenWarning({nullptr});  // null in place of the action
    ASSERT_TRUE(page);
    ClickOn(page->m_btnConfirm.get());
    Settle();
    EXPECT_EQ(Page(paths().PageNetworkError), nullptr);
    EXPECT_EQ(runs, 0);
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
    EXPECT_EQ(Page(paths().PageWishlist), page);
    ClickOn(page->transform()->Find("panel/BtnClose")->gameObject()->GetComponent<engine::Button>());
    Settle();
    EXPECT_EQ(Page(paths().PageWishlist), nullptr);
    engine::Platform::SetUrlOpener("");
}

}  // namespace
