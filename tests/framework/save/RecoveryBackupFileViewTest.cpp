/*
 * Drives the restore panel as a player would, inside the loaded title scene: press the settings
 * button, read the dropdown, choose, then confirm or cancel. SetUp finds the button and the view,
 * and the helpers make backup folders on disk or take snapshots of the progress files. The tests
 * then check the list against the folders, and the files and models against the chosen backup.
 * Folders have to exist before the button is pressed, because the list is read at that moment.
 */
#include "framework/save/RecoveryBackupFileView.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <fmt/format.h>

#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/RectTransform.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/RecoveryBackupPanel.h"
#include "tests/world/title/TitleTestKit.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using testing::TitleTest;

// The restore panel of the loaded title scene's settings panel, with backups on disk.
class RecoveryBackupFileViewTest : public TitleTest {
protected:
    void SetUp() override {
        TitleTest::SetUp();
        LoadTitle();
        // A failed assertion in SetUp keeps GoogleTest from running the test body, so the lookups
        // and tests do not work on a scene that is not ready.
        ASSERT_TRUE(TitleReady());
        TitleController().pageSetting->SetActive(true);
        engine::Transform* page = TitleController().pageSetting->transform();
        // The lookup goes by child name, so renaming these objects in the scene breaks the fixture
        // here.
        showButton = page->Find("btnRecoveryBackup")->gameObject()->GetComponent<engine::Button>();
        view = page->Find("RecoveryBackupFileView")->gameObject()->GetComponent<RecoveryBackupFileView>();
    }
    // Ends with a slash, so a folder name is appended directly. The progress file names bring
    // their own leading slash.
    static std::string Backups() { return engine::Platform::PersistentDataPath() + "/Backups/"; }
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // text, so a missing file and an empty one look alike in a comparison.
    static std::string Read(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // An incomplete folder is made by leaving out the last of the progress file names: with four
    // names, three files are written.
    static void MakeFolder(const std::string& name, bool complete = true) {
        const auto files = DataSaveLoadFile::ProgressFileNames();
        fs::create_directories(Backups() + name);
        for (size_t i = 0; i < files.size() - (complete ? 0 : 1); ++i) std::ofstream(Backups() + name + files[i]) << "{}";
    }
    // The four progress files by name, from `folder`.
    static std::map<std::string, std::string> ProgressTexts(const std::string& folder) {
        std::map<std::string, std::string> texts;
        for (const std::string& name : DataSaveLoadFile::ProgressFileNames()) texts[name] = Read(folder + name);
        return texts;
    }
    bool Shown() const { return view->gameObject()->activeSelf(); }
    engine::Dropdown& dropdown() const { return *view->m_dropdownFix; }
    std::vector<std::string> Options() const {
        std::vector<std::string> texts;
        for (const auto& option : dropdown().options) texts.push_back(option.text);
        return texts;
    }

    engine::Button* showButton = nullptr;
    RecoveryBackupFileView* view = nullptr;
};

TEST_F(RecoveryBackupFileViewTest, TheSettingsButtonShowsTheNewestCompleteBackupsAndCancelHidesThem) {
    ASSERT_NE(showButton, nullptr);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(RecoveryBackupFileView::TAKE_MAX, 50);
    engine::Engine::Step();
    const engine::Text* label = showButton->transform()->GetChild(0)->gameObject()->GetComponent<engine::Text>();
    EXPECT_EQ(label->GetText(), *Main::config()->Fg_language()->GetLanguageText(std::string(kRecoveryBackupTitleKey)));
    EXPECT_FALSE(Shown());
    EXPECT_FALSE(view->backupDirs().has_value());

    // Makes 51 complete folders, seconds 00 to 50. The list takes the newest 50, so it runs from
    // 140550 down to 140501 and second 00 drops out. Padding to two digits keeps the names equally
    // long, so their order as text is their order in time.
    for (int second = 0; second <= 50; ++second) MakeFolder("202405031405" + fmt::format("{:02}", second));
    MakeFolder("20240503150000", false);  // newest, but its map file is missing
    showButton->Press();
    ASSERT_TRUE(Shown());
    const std::vector<std::string> options = Options();
    ASSERT_EQ(options.size(), 50u);
    EXPECT_EQ(options.front(), "2024/05/03/140550");
    EXPECT_EQ(options[1], "2024/05/03/140549");
    EXPECT_EQ(options.back(), "2024/05/03/140501");
    ASSERT_TRUE(view->backupDirs().has_value());
    EXPECT_EQ(fs::path(view->backupDirs()->front()).filename().string(), "20240503140550");
    EXPECT_EQ(dropdown().value(), 0);
    // The open list of fifty stays on the 1280×720 design screen; the older backups scroll into it.
    dropdown().Show();
    ASSERT_TRUE(dropdown().IsExpanded());
    engine::Transform* list = dropdown().transform()->Find("Dropdown List");
    ASSERT_NE(list, nullptr);
    engine::Canvas* root = dropdown().gameObject()->GetComponentInParent<engine::Canvas>()->rootCanvas();
    engine::Vector3 corners[4];
    static_cast<engine::RectTransform*>(list)->GetWorldCorners(corners);
    // Corner 0 is the bottom left one. In the root canvas's own coordinates, with the origin at
    // its centre, the lower edge of a 720 high screen lies at -360, and the list must not reach
    // below it.
    const float bottom = static_cast<engine::RectTransform*>(root->transform())->worldToLocal().Apply(corners[0]).y;
    EXPECT_GE(bottom, -root->GetComponent<engine::CanvasScaler>()->referenceResolution.y / 2);
    dropdown().Hide();

    view->m_cancelFixBtn->Press();
    EXPECT_FALSE(Shown());
    // Hiding also drops the list of folders, so an empty optional means that nothing is on offer.
    EXPECT_FALSE(view->backupDirs().has_value());

    // Shown again, the list is read afresh.
    MakeFolder("20240504080000");
    showButton->Press();
    EXPECT_EQ(Options().front(), "2024/05/04/080000");
    // There are now 52 complete folders and still 50 options: the new one pushes out second 01 as
    // well.
    EXPECT_EQ(Options().size(), 50u);
}

TEST_F(RecoveryBackupFileViewTest, OkPutsTheChosenBackupBackIntoTheFilesAndModelsAndHides) {
    // The reference is used again after the restore, so the restore has to fill the existing model
    // and not put another in its place.
    BackPackModel& bag = model().backPackModel;
    const int start = bag.goldCoin();
    // The coins tell the states apart: start + 700 in the older backup, start + 1000 in the newer
    // one and start + 1500 in the current files. Ending at start + 700 can come from the older
    // backup alone.
    bag.AddCoin(700, false);
    GameSave::SaveAllData(true, Backups() + "20240501090000");
    bag.AddCoin(300, false);
    GameSave::SaveAllData(true, Backups() + "20240503140509");
    bag.AddCoin(500, false);
    GameSave::SaveAllData(false, "");
    const auto chosen = ProgressTexts(Backups() + "20240501090000");
    int restored = 0;
    view->onRestored = [&] { ++restored; };

    showButton->Press();
    ASSERT_EQ(Options(), (std::vector<std::string>{"2024/05/03/140509", "2024/05/01/090000"}));
    // The newest backup is at index 0, so index 1 is the older one. Choosing it shows that the
    // selection is obeyed and not merely the default.
    dropdown().SetValue(1);
    view->m_okFixBtn->Press();

    EXPECT_FALSE(Shown());
    EXPECT_EQ(restored, 1);
    EXPECT_EQ(bag.goldCoin(), start + 700);
    EXPECT_EQ(ProgressTexts(engine::Platform::PersistentDataPath()), chosen);
    EXPECT_EQ(ProgressTexts(Backups() + "20240501090000"), chosen);  // copied, not moved
}

// With an empty list there is nothing to restore, so OK neither closes the panel nor touches the
// model. The missing progress files show that it did not save the current state either.
TEST_F(RecoveryBackupFileViewTest, OkWithNoBackupsDoesNothing) {
    const int gold = model().backPackModel.goldCoin();
    showButton->Press();
    ASSERT_TRUE(Shown());
    EXPECT_TRUE(Options().empty());
    view->m_okFixBtn->Press();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(model().backPackModel.goldCoin(), gold);
    for (const std::string& name : DataSaveLoadFile::ProgressFileNames())
        EXPECT_FALSE(fs::exists(engine::Platform::PersistentDataPath() + name)) << name;
}

}  // namespace
}  // namespace game
