// Sections: start sequence; network-time wait; loads; gate and logo; buttons;
// Start and entering the game; the automatic Start of --start.
#include "world/title/Login.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <vector>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Debug.h"
#include "engine/core/Launch.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "framework/config/ConfigData.h"
#include "framework/config/ConfigDataMan.h"
#include "framework/config/Consts.h"
#include "framework/core/DateManager.h"
#include "framework/core/EventManager.h"
#include "framework/core/Log.h"
#include "framework/core/Main.h"
#include "framework/core/Utils.h"
#include "framework/model/Model.h"
#include "framework/save/DataSaveLoadFile.h"
#include "framework/save/SaveRecordMembers.h"
#include "framework/ui/AssetManager.h"
#include "framework/ui/AudioManager.h"
#include "framework/ui/PopManager.h"
#include "framework/ui/PrefabPaths.h"
#include "screens/settings/FontManager.h"
#include "screens/settings/LanguageText.h"
#include "services/framework/TXCoreUtils.h"
#include "services/game/GameAdManager.h"
#include "services/game/GameIAPManager.h"
#include "world/rules/Common.h"
#include "world/time/NetworkTimeManager.h"
#include "world/time/OfflineIncome.h"
#include "world/title/ButtonBinding.h"
#include "world/title/FeedbackMail.h"
#include "world/title/GameSave.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using SyncStatus = NetworkTimeManager::e_SyncStatus;

// Read both when the gate opens and on each logo change, so the encyclopedia button and the logo
// follow the same language setting.
bool ShowsPedia(LanguageType language) {
    return language == LanguageType::Chinese || language == LanguageType::TraditionalChinese;
}

LanguageType CurrentLanguage() { return Main::model()->settingModel.languageType; }

// The record of a progress file, null when there is none that can be used.
template <class Record>
std::unique_ptr<Record> LoadProgress(const std::string& fileName) {
    // Stays null unless TryLoad fills it. The callers pass the bare pointer to a model's Init
    // within one statement, so the record is destroyed when that statement ends, and a model must
    // copy what it needs.
    std::unique_ptr<Record> record;
    Main::dataSave()->TryLoad(fileName, record);
    return record;
}

// The language label on the button's first child.
void SwitchOnLabel(const engine::Ref<engine::Button>& button) {
    // The label has to be child 0, which is how the title scene builds its buttons. A label
    // without a LanguageText component, such as the fixed text of btnPedia, is left exactly as it
    // was written.
    engine::Button* b = button.get();
    if (!b || b->transform()->childCount() == 0) return;
    LanguageText* text = b->transform()->GetChild(0)->gameObject()->GetComponent<LanguageText>();
    if (!text) return;
    text->SetEnabled(true);
    text->Refresh();
    // In the language's font from the first frame it shows, not one frame later.
    if (FontManager* fonts = FontManager::Instance()) fonts->RegisterText(text->text.get());
}

void ShowButton(const engine::Ref<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.get()) b->gameObject()->SetActive(shown);
}

// The first shown button of the page's tree named one of `names`.
engine::Button* FindShownButton(engine::GameObject& page, const std::vector<std::string>& names) {
    engine::Button* found = nullptr;
    // The walk has no early exit, so once a button is found the callback just returns for the
    // remaining objects. An object with a matching name but no Button component leaves `found`
    // null, and the search goes on.
    page.ForEachInTree(
        [&](engine::GameObject& g) {
            if (found || std::find(names.begin(), names.end(), g.name()) == names.end()) return;
            found = g.GetComponent<engine::Button>();
        },
        false);
    return found;
}
}  // namespace

// ---- start sequence ----

void Login::Start() {
    Log::Init();
    Log::Info("Game Version: " + engine::Platform::Version());
    // No save runs while the title starts: what an interrupted one left can go.
    Main::dataSave()->RemoveLeftoverTemporaryFiles();
    if (TXCoreUtils::GetGameConf().IsCn && cadpa) cadpa->SetActive(true);
    // Runs alongside the loads below. Whichever of them finishes last opens the gate, because each
    // one sets its own flag and then calls CheckGate.
    StartRoutine(WaitNetworkTime());

    std::unique_ptr<SettingData> settingData;
    Main::dataSave()->TryLoadSetting(Consts::Instance()->SETTINGDATA_FILE_NAME, settingData);
    SettingModel& setting = Main::model()->settingModel;
    // Runs even without a saved record (null is passed), because the frame rate, the logo and the
    // label language below are all read from this model.
    setting.Init(settingData.get());
    // Without a saved record the mixer levels are left untouched.
    if (settingData) {
        Common& common = *Common::Instance();
        common.SetVolume("Master", setting.overallVolume);
        common.SetVolume("BGM", setting.bgmVolume);
        common.SetVolume("SEM", setting.semVolume);
        common.SetVolume("EMM", setting.emmVolume);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayMusic("start", true);
        audio->SetMusicLoop(true);
        audio->StopAmbSound();
    }
    engine::Time::SetTargetFrameRate(setting.otherSetting ? setting.otherSetting->fps : 60);
    // Must follow setting.Init, which settles the language. The tables are not marked as loaded
    // yet, so this call picks the picture and leaves the encyclopedia button alone.
    SetLogo();
    if (logo) logo->gameObject()->SetActive(true);

    // When the tables are still in memory this runs straight through to the end of LoadSaveData
    // before LoadImages is even called. The gate stays shut all the same, since isLoadImageFinish
    // is still false.
    LoadConfig();
    LoadImages();
}

// ---- network-time wait ----

engine::Routine Login::WaitNetworkTime() {
    NetworkTimeManager& ntm = *NetworkTimeManager::Instance();
    // Only a sync that was never started is started here. One that has already ended skips the
    // loop below, and the flag is set without waiting a frame.
    if (ntm.Status() == SyncStatus::NotStarted) ntm.SyncTimeSequenceAsync();
    double waited = 0;
    // Counted in unscaled time, so a time scale of 0 cannot hold the title up. At a steady 60
    // frames a second the limit is reached after about 630 frames.
    while (ntm.Status() == SyncStatus::Syncing && waited < kTimeSyncWait) {
        co_await engine::NextFrame{};
        waited += engine::Time::unscaledDeltaTime();
    }
    if (ntm.Status() == SyncStatus::Failed) engine::Debug::LogError("[Login] 网络时间同步失败，请检查网络连接！");
    // Set on success, failure and timeout alike: a missing network time does not keep the buttons
    // hidden. StartStep reads the status again when Start is pressed and picks the page from it.
    isSyncNetworkTimeFinish = true;
    CheckGate();
}

// ---- loads ----

void Login::LoadConfig() {
    // Back from the game: the texts are loaded already.
    if (!ConfigDataBase::dataDic().empty()) {
        OnConfigLoaded();
        return;
    }
    // The callbacks may run after the title scene is gone, so they hold a Ref and check it instead
    // of capturing `this`.
    engine::Ref<Login> self(this);
    Utils::Instance()->LoadConfigData(
        [self](ObjArray*) {
            if (Login* login = self.get()) login->OnConfigLoaded();
        },
        {},
        [self](const std::string& error) {
            if (Login* login = self.get()) login->ShowTableErrors({error});
        });
}

void Login::OnConfigLoaded() {
    // Checked before any flag is set. With a broken table the method returns early, the progress
    // files are not read, and the gate stays shut because two of its flags remain false.
    const std::vector<std::string> broken = Main::config()->TableErrors();
    if (!broken.empty()) {
        ShowTableErrors(broken);
        return;
    }
    // From here on SetLogo also switches the encyclopedia button, whose label step needs the
    // tables.
    isLoadConfigFinish = true;
    Log::Info("配置表加载完毕");
    CheckGate();
    LoadSaveData();
}

void Login::LoadSaveData() {
    // In this order: the later models read the earlier ones.
    Model& model = *Main::model();
    const Consts& files = *Consts::Instance();
    model.playerModel.Init(LoadProgress<PlayerData>(files.FISHPOLEDATA_FILE_NAME).get());
    model.mapModel.Init(LoadProgress<MapData>(files.MAPDATA_FILE_NAME).get());
    model.backPackModel.Init(LoadProgress<BackPackData>(files.BACKPACKDATA_FILE_NAME).get());
    model.guideModel.Init(LoadProgress<GuideData>(files.GUIDEDATA_FILE_NAME).get());
    // Comes after all four loads so that one text can name every damaged file among them.
    ShowSaveNotices();
    isLoadSaveDataFinish = true;
    Log::Info("数据加载完毕");
    CheckGate();
}

void Login::LoadImages() {
    engine::Ref<Login> self(this);
    // Only the success callback sets the flag. After a failure the gate stays closed and the error
    // text remains on screen in place of the buttons.
    Main::assetMgr()->LoadAssetsAsync<engine::Sprite>(
        {"images"},
        [self](const std::vector<engine::Asset>&) {
            Login* login = self.get();
            if (!login) return;
            login->isLoadImageFinish = true;
            Log::Info("图片加载完毕");
            login->CheckGate();
        },
        [self](const std::string&, const std::string& error) {
            if (Login* login = self.get()) login->ShowLoadError("pictures", error);
        });
}

void Login::ShowLoadError(const std::string& what, const std::string& error, const std::optional<std::string>& shown) {
    // Kept even when there is no errorText to show it, so LoadError() still reports the failure.
    // With "pictures" and "x" it reads "The game could not load its pictures: x".
    loadError_ = "The game could not load its " + what + ": " + error;
    Log::Error("[Login] " + loadError_);
    if (engine::Text* text = errorText.get()) {
        // `shown` replaces only the text on screen; the log line and LoadError() keep the English
        // wording.
        text->SetText(shown ? *shown : loadError_ + "\nPlease reinstall the game.");
        text->gameObject()->SetActive(true);
    }
}

std::optional<std::string> Login::LanguageText(const std::string& key, const std::vector<std::string>& args) {
    auto language = Main::config()->Fg_language();
    // The language table may itself be among the tables that failed, so its texts are used only
    // when it is whole. On nullopt the callers fall back to their English text.
    if (!language->IsWhole()) return std::nullopt;
    return language->GetLanguageTextWith(key, args);
}

void Login::ShowTableErrors(const std::vector<std::string>& errors) {
    std::string joined, files;
    for (const std::string& error : errors) {
        joined += (joined.empty() ? "" : "; ") + error;
        const std::string file = error.substr(0, error.find(".json: ") + 5);
        if (file.size() < error.size()) files += (files.empty() ? "" : ", ") + file;
    }
    // Refused before anything is shown. Both failure paths come through here: a load that failed
    // outright, with one error, and a load that ended with broken tables, with the whole list.
    Main::dataSave()->RefuseWrites("the configuration tables did not load whole (" + joined + ")");
    ShowLoadError("configuration tables", joined, LanguageText(TextKey("L_990941"), {files.empty() ? joined : files}));
}

void Login::ShowSaveNotices() {
    std::string shown;
    for (const DataSaveLoadFile::LoadNotice& notice : Main::dataSave()->TakeLoadNotices()) {
        namespace fs = std::filesystem;
        const std::string file = fs::path(notice.file).filename().string();
        Log::Warning("[Login] " + file + " was damaged (" + notice.reason + "); " +
                     (notice.newGame() ? "no copy could be read, it starts anew" : notice.used + " was used"));
        std::string used = fs::path(notice.used).filename().string();
        // A copy whose name does not end in .bak is shown with its backup folder in front, the
        // first character of BACKUPS_FILE being dropped. A .bak copy is shown by its bare file
        // name.
        if (!notice.newGame() && !notice.used.ends_with(".bak")) used = Consts::Instance()->BACKUPS_FILE.substr(1) + "/" + used;
        const std::optional<std::string> line = notice.newGame() ? LanguageText(TextKey("L_990943"), {file})
                                                                 : LanguageText(TextKey("L_990942"), {file, used});
        const std::string english = notice.newGame()
                                        ? "The save file " + file + " was damaged and no copy could be read; that part of the game starts anew."
                                        : "The save file " + file + " was damaged; the copy " + used + " was used.";
        // One line per damaged file. The choice between translated and English text is made for
        // each notice on its own.
        shown += (shown.empty() ? "" : "\n") + line.value_or(english);
    }
    if (shown.empty()) return;
    if (engine::Text* text = noticeText.get()) {
        text->SetText(shown);
        text->gameObject()->SetActive(true);
    }
}

// ---- gate and logo ----

void Login::CheckGate() {
    // Called after every finished step, in whatever order they end; only the call that finds all
    // four flags set gets past this line. gateOpened_ then keeps the listener and the purchase
    // restore below from being set up twice.
    if (gateOpened_ || !isSyncNetworkTimeFinish || !isLoadConfigFinish || !isLoadSaveDataFinish ||
        !isLoadImageFinish)
        return;
    gateOpened_ = true;
    if (btnGroup) btnGroup->SetActive(true);
    // Done here and not when the buttons are built, because the labels take their words from the
    // tables, which are loaded by now.
    for (const auto* button : {&btnStart, &btnExit, &btnSetting, &btnCredits}) SwitchOnLabel(*button);
    ShowButton(btnQuestionnaire, true);
    SwitchOnLabel(btnQuestionnaire);
    // Registered with `this` as owner, and OnDisable removes it by the same owner. That pairing is
    // what allows the lambda to hold a bare pointer.
    Main::evtMgr()->On(EventType::OnLanguageChange, [this](ObjArray*) { SetLogo(); }, this);
    if (ShowsPedia(CurrentLanguage())) SetPediaShown(true);
    // The callback captures nothing, so it does not depend on this Login still existing when the
    // store answers. Product ids other than the remove-ads one are passed over.
    GameIAPManager::RestorePurchase([](const std::vector<std::string>& productIds) {
        for (const std::string& id : productIds) {
            if (id != kRemoveAdsProduct) continue;
            GameAdManager* ads = GameAdManager::Instance();
            ads->SetAdRemove(true);
            // The flag alone is not relied on for a banner that is already up; it is taken down
            // here as well.
            ads->RemoveBanner();
        }
    });
    // Last, so that an automatic Start finds the buttons, labels and listener in the state a
    // player's click would find them.
    if (engine::Launch::Get().start) StartStep(true);
}

void Login::SetLogo() {
    const LanguageType language = CurrentLanguage();
    if (engine::Image* image = logo.get()) {
        switch (language) {
            case LanguageType::Chinese: image->sprite = sc; break;
            case LanguageType::Japanese: image->sprite = jp; break;
            case LanguageType::TraditionalChinese: image->sprite = tc; break;
            case LanguageType::Korean: image->sprite = ko; break;
            // Every language without its own logo gets the English one, for example German or
            // Turkish.
            default: image->sprite = en; break;
        }
    }
    // Earlier calls leave the button as the scene built it, and CheckGate shows it if the language
    // asks for it.
    if (isLoadConfigFinish) SetPediaShown(ShowsPedia(language));
}

void Login::SetPediaShown(bool shown) {
    ShowButton(btnPedia, shown);
    if (shown) SwitchOnLabel(btnPedia);
}

// ---- buttons ----

void Login::OnEnable() {
    // The button references must be set before the object is first activated, since the binding
    // happens here. Each line needs its counterpart in OnDisable with the same handler.
    BindClick(btnStart, this, &Login::OnClickStart);
    BindClick(btnExit, this, &Login::OnClickExit);
    BindClick(btnSetting, this, &Login::OnClickSetting);
    BindClick(btnCredits, this, &Login::OnClickCredits);
    BindClick(btnQuestionnaire, this, &Login::OnClickQuestionnaire);
    BindClick(btnPedia, this, &Login::OnClickPedia);
}

void Login::OnDisable() {
    UnbindClick(btnStart, this, &Login::OnClickStart);
    UnbindClick(btnExit, this, &Login::OnClickExit);
    UnbindClick(btnSetting, this, &Login::OnClickSetting);
    UnbindClick(btnCredits, this, &Login::OnClickCredits);
    UnbindClick(btnQuestionnaire, this, &Login::OnClickQuestionnaire);
    UnbindClick(btnPedia, this, &Login::OnClickPedia);
    Main::evtMgr()->Off(EventType::OnLanguageChange, this);
}

void Login::OnClickStart() { StartStep(false); }
void Login::OnClickExit() { Utils::Instance()->ExitGame(); }
void Login::OnClickSetting() {
    if (pageSetting) pageSetting->SetActive(true);
}
void Login::OnClickCredits() {
    if (pageCredits) pageCredits->SetActive(true);
}
void Login::OnClickQuestionnaire() { FeedbackMail::Open(targetEmail, mailSubject); }
void Login::OnClickPedia() {
    if (!engine::Platform::OpenURL(pediaUrl))
        Log::Error("[Login] the encyclopedia page could not be opened: the link opener could not be started");
}

// ---- Start and entering the game ----

void Login::StartStep(bool automatic) {
    const PrefabPaths& paths = *Main::prefabPaths();
    // With the IsCn configuration the sync status is not looked at, so a failed sync does not lead
    // to the network-error page there.
    if (TXCoreUtils::GetGameConf().IsCn || NetworkTimeManager::Instance()->Status() == SyncStatus::Success) {
        // Must come before Instance() below, which is dereferenced without a check.
        OfflineIncome::CreateInstance(Main::dateMgr()->SafeNow());
        OfflineIncome& income = *OfflineIncome::Instance();
        const std::string& page = paths.PageConfirmAdOfflineReward;
        const bool offer = income.CheckHasTankOfflineIncome();
        // This page's opening data is its own path followed by the enter action; the network-error
        // page further down gets the action alone. When the page opens, the claim and entering the
        // game are left to it.
        if (offer && OpenStartPage(page, ObjArray{page, MakeEnterAction()})) {
            if (automatic) StartRoutine(AutoStartIE(page, {"cancel", "btnCancel"}));
            return;
        }
        // Reached when there is nothing to offer or the offer page is not in the catalogue. In the
        // second case the income is claimed and saved here, so the player does not lose it.
        if (offer) {
            ClaimInPlaceOfTheOffer();
        } else {
            income.ClaimTankOfflineIncome();
        }
        EnterGame();
        return;
    }
    // No OfflineIncome is created on this path and nothing is claimed before the game is entered.
    const std::string& page = paths.PageNetworkError;
    if (!OpenStartPage(page, ObjArray{MakeEnterAction()})) {
        EnterGame();
        return;
    }
    if (automatic) StartRoutine(AutoStartIE(page, {"confirm", "btnConfirm"}));
}

bool Login::OpenStartPage(const std::string& path, ObjArray data) {
    // True means only that the page was requested; it may appear some frames later, which is why
    // AutoStartIE waits for it. On false the callers go on without the page, so Start is never a
    // dead end.
    if (!engine::Catalogue::Exists(path)) {
        Log::Warning("[Login] the page " + path + " cannot be loaded; entering the game without it");
        return false;
    }
    Main::popMgr()->OpenPopup(path, std::move(data));
    return true;
}

Login::EnterAction Login::MakeEnterAction() {
    // A page may still hold the action after this Login is destroyed; it then does nothing.
    engine::Ref<Login> self(this);
    return [self] {
        if (Login* login = self.get()) login->EnterGame();
    };
}

// The object shown to play the first-run opening: the parent of its sequence.
engine::GameObject* Login::OpeningShown() const {
    engine::GameObject* opening = openingAnim.get();
    engine::Transform* parent = opening ? opening->transform()->parent() : nullptr;
    // Falls back to the sequence object itself when it has no parent, and gives null when there is
    // no sequence at all.
    return parent ? parent->gameObject() : opening;
}

void Login::EnterGame() {
    // Once, while a transition plays; a transition whose scene load failed hides itself
    // and Start works again.
    engine::GameObject* opening = OpeningShown();
    // The transition object's own active flag serves as the lock: a second press, or a page
    // running its action twice, ends here.
    if ((opening && opening->activeSelf()) || (anim && anim->activeSelf())) return;
    if (Main::model()->guideModel.isFirstOpeningGame) {
        if (opening) opening->SetActive(true);
        // The first run leaves the music as it is; only the ordinary transition below fades it.
        return;
    }
    if (anim) anim->SetActive(true);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->SwitchMusic(std::nullopt, 3.0f);
        audio->SetMusicLoop(false);
    }
}

// ---- the automatic Start of --start ----

engine::Routine Login::AutoStartIE(std::string page, std::vector<std::string> buttons) {
    // The page path and button names are taken by value because they must live in the coroutine
    // across its waits, after the caller's own list is gone.
    PopManager& pop = *Main::popMgr();
    // Measured on the real-time clock, so a time scale of 0 cannot stretch the wait.
    const double giveUpAt = engine::Time::realtimeSinceStartup() + kAutoStartPageWait;
    while (!pop.popDic.count(page) && engine::Time::realtimeSinceStartup() < giveUpAt) co_await engine::NextFrame{};
    auto it = pop.popDic.find(page);
    engine::GameObject* shown = it == pop.popDic.end() ? nullptr : it->second.get();
    if (engine::Button* b = shown ? FindShownButton(*shown, buttons) : nullptr) {
        // The pressed button makes the page do its own work, including the enter action, so the
        // routine ends without calling EnterGame.
        b->Press();
        co_return;
    }
    Log::Warning("[Login] --start: no " + buttons.front() + " button on " + page + "; entering the game without it");
    // Only the offline-reward page has income to hand out. HasClaimed, checked in the call,
    // prevents a second payment if the page has already claimed it.
    if (page == Main::prefabPaths()->PageConfirmAdOfflineReward) ClaimInPlaceOfTheOffer();
    EnterGame();
}

void Login::ClaimInPlaceOfTheOffer() {
    OfflineIncome* income = OfflineIncome::Instance();
    if (!income || income->HasClaimed(OfflineIncome::e_OfflineIncomeType::Tank)) return;
    income->ClaimTankOfflineIncome();
    // As the offer page does after its claim.
    GameSave::Instance();
    // No backup is asked for, so the folder argument stays empty.
    GameSave::SaveAllData(false, std::string());
}

// ---- misc ----

LanguageType Login::ConvertSteamLanguage(const std::string& steamLang) {
    static const std::pair<const char*, LanguageType> table[] = {
        {"schinese", LanguageType::Chinese},       {"tchinese", LanguageType::TraditionalChinese},
        {"english", LanguageType::English},        {"japanese", LanguageType::Japanese},
        {"koreana", LanguageType::Korean},         {"german", LanguageType::German},
        {"russian", LanguageType::Russian},        {"french", LanguageType::French},
        {"latam", LanguageType::LatinSpanish},     {"brazilian", LanguageType::BrazilianPortuguese},
        {"turkish", LanguageType::Turkish},
    };
    // The match is exact, including case. "koreana" gives Korean, while a code outside the table,
    // such as "spanish", falls through to English.
    for (const auto& [code, language] : table)
        if (steamLang == code) return language;
    return LanguageType::English;
}

void Login::OnCloned(engine::CloneContext& ctx) {
    // Each reference to a scene object needs an entry here, so a newly added one must be listed
    // too. The logo sprites are shared assets, not objects of the cloned tree, and need none.
    ctx.Remap(btnGroup);
    for (auto* button : {&btnStart, &btnExit, &btnSetting, &btnCredits, &btnQuestionnaire, &btnPedia}) ctx.Remap(*button);
    for (auto* object : {&openingAnim, &anim, &pageSetting, &pageCredits, &cadpa}) ctx.Remap(*object);
    ctx.Remap(logo);
    ctx.Remap(errorText);
    ctx.Remap(noticeText);
}

}  // namespace game
