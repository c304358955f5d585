/*
 * Builds the whole title screen in code: the shared services, the canvas, the logo, the buttons,
 * the panels and the closing transitions. Small helpers create each rectangle, picture, label and
 * button, and the panel builders combine them. Siblings are created from back to front, so the
 * order of the calls decides what covers what. The Login controller is created inactive, receives
 * references to the objects as they are built, and is activated at the very end, when its handlers
 * can bind to them.
 */
#include "world/title/LoginScene.h"

#include <string>

#include "engine/assets/Catalogue.h"
#include "engine/assets/Sprite.h"
#include "engine/core/Scene.h"
#include "engine/ui/UI.h"
#include "framework/core/UniqueIDGenerator.h"
#include "framework/save/RecoveryBackupFileView.h"
#include "framework/save/RecoveryBackupPanel.h"
#include "framework/ui/AudioManager.h"
#include "screens/desktop/ScreenCap.h"
#include "screens/settings/FontManager.h"
#include "screens/settings/SettingLayout.h"
#include "world/camp/SceneTransitions.h"
#include "screens/settings/LanguageText.h"
#include "services/framework/QuenbyRec.h"
#include "services/framework/SoundPauseComponents.h"
#include "services/game/AdManager.h"
#include "world/title/Login.h"
#include "world/title/LoginSettingConfirm.h"
#include "world/title/TitleTransition.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
using engine::Color;
using engine::GameObject;
using engine::RectTransform;
using engine::Transform;
using engine::Vector2;

constexpr const char* kSupportMail = "support@pebblecast.example";
constexpr const char* kPediaPage = "https://pebblecast.example/wiki/";
constexpr float kButtonSlice = 24;  // Images/UI/slices.json
constexpr float kPanelSlice = 40;

// Loads on the spot, so the sprite is ready when the scene is. A failed load gives null, and the
// picture is then left without a sprite instead of stopping the build.
engine::SpriteHandle LoadSprite(const std::string& address) {
    engine::LoadResult r = engine::Catalogue::LoadNow(address, engine::AssetKind::Sprite);
    return r.ok ? r.asset.As<engine::Sprite>() : nullptr;
}

// Positions are offsets under the default anchors, since none are set here. The cast holds because
// the object is created with a RectTransform as its transform.
RectTransform* Rect(const std::string& name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* rt = static_cast<RectTransform*>(GameObject::CreateWith<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

RectTransform* Stretch(const std::string& name, Transform* parent) {
    // The zero size and position are only placeholders; StretchToParent then makes the rectangle
    // follow its parent.
    auto* rt = Rect(name, parent, {0, 0}, {0, 0});
    rt->StretchToParent();
    return rt;
}

engine::Image* Picture(RectTransform* rt, const std::string& address, float slice = 0, Color color = Color::white()) {
    auto* image = rt->gameObject()->AddComponent<engine::Image>();
    // An empty address is deliberate in several calls: the image then has no sprite and serves as
    // a plain area of `color`.
    image->sprite = address.empty() ? nullptr : LoadSprite(address);
    image->color = color;
    // Above 0, all four borders get the same width and the picture is drawn sliced, so one small
    // picture can serve buttons and panels of different sizes without stretching its corners.
    if (slice > 0) {
        image->type = engine::Image::Type::Sliced;
        image->borderLeft = image->borderBottom = image->borderRight = image->borderTop = slice;
    }
    return image;
}

// A text in the font of the current language.
engine::Text* Label(RectTransform* rt, const std::string& content, int size, Color color = Color::white()) {
    auto* text = rt->gameObject()->AddComponent<engine::Text>();
    text->SetText(content);
    text->fontSize = size;
    text->color = color;
    text->alignment = engine::TextAnchor::MiddleCenter;
    // Lets clicks pass through the words to the button picture beneath them.
    text->raycastTarget = false;
    rt->gameObject()->AddComponent<AutoRegisterText>();
    return text;
}

// A text showing the language text of `key` (from the moment its object first shows).
engine::Text* KeyLabel(RectTransform* rt, const std::string& key, int size, Color color) {
    // The key itself goes in as the content; the LanguageText added next is given nothing else to
    // find it by.
    engine::Text* text = Label(rt, key, size, color);
    rt->gameObject()->AddComponent<LanguageText>();
    return text;
}

// A button picture with its label as first child: the text of `key`, or `authored`
// as written when the key is empty.
engine::Button* TitleButton(const std::string& name, Transform* parent, Vector2 pos, const std::string& colour,
                            const std::string& key, const std::string& authored = {}) {
    RectTransform* rt = Rect(name, parent, pos, {280, 72});
    // The colour is part of the file name: "green" loads btn_green.png, so only colours that have
    // such a picture can be passed.
    Picture(rt, "Assets/Images/UI/Buttons/btn_" + colour + ".png", kButtonSlice);
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    button->transition = engine::Selectable::Transition::Scale;
    const Color ink(0.25f, 0.18f, 0.12f);
    // Has to remain the button's first child: Login looks at child 0 to switch the label on.
    RectTransform* label = Stretch("Text", rt);
    if (key.empty()) {
        Label(label, authored, 30, ink);
    } else {
        KeyLabel(label, key, 30, ink);
    }
    return button;
}

engine::Button* CloseButton(Transform* panel, Vector2 pos) {
    RectTransform* rt = Rect("btnClose", panel, pos, {64, 64});
    Picture(rt, "Assets/Images/UI/Icons/icon_close.png");
    auto* button = rt->gameObject()->AddComponent<engine::Button>();
    // Holds a Ref to the panel and only hides it, so the panel keeps its contents and can be shown
    // again. Other code may add further listeners to the returned button.
    button->onClick.AddListener([target = engine::Ref<GameObject>(panel->gameObject())] {
        if (GameObject* g = target.get()) g->SetActive(false);
    });
    return button;
}

RectTransform* Panel(const std::string& name, Transform* parent, Vector2 size) {
    RectTransform* rt = Rect(name, parent, {0, 0}, size);
    Picture(rt, "Assets/Images/UI/Panels/panel_paper.png", kPanelSlice);
    // Hidden before the caller fills it, so components added to it afterwards do not wake until
    // the panel is first shown.
    rt->gameObject()->SetActive(false);
    return rt;
}

// A title panel the player works in: while it shows, a clear cover of the whole
// screen under its contents takes the clicks meant for the title's buttons.
RectTransform* ModalPanel(const std::string& name, Transform* parent, Vector2 size) {
    RectTransform* rt = Panel(name, parent, size);
    // Created before any other child, so it lies under everything the caller adds. At 2560 x 1440
    // it is twice the 1280 x 720 reference each way, which leaves room for screens of other
    // proportions.
    Picture(Rect("backdrop", rt, {0, 0}, {2560, 1440}), "", 0, Color::clear());
    return rt;
}

engine::Button* PanelButton(const std::string& name, Transform* parent, Vector2 pos, const std::string& colour,
                            const std::string& key) {
    engine::Button* b = TitleButton(name, parent, pos, colour, key);
    // Shrinks the standard 280 x 72 button to fit a confirmation panel. The label is stretched to
    // its parent, so it follows the new size.
    static_cast<RectTransform*>(b->transform())->SetSizeDelta({200, 64});
    return b;
}

// The button that shows the backup-restore panel (through the settings), and the panel.
RecoveryBackupFileView* BuildRecoveryBackupEntry(Transform* page, engine::Button*& show) {
    // `show` is an output: the settings builder needs the button for its own wiring. The panel is
    // created after the button and therefore covers it when open.
    show = TitleButton("btnRecoveryBackup", page, {0, 120}, "blue", kRecoveryBackupTitleKey);
    return BuildRecoveryBackupPanel(page);
}

void BuildSettingPanel(Login& login, Transform* canvas) {
    RectTransform* page = ModalPanel("pageSetting", canvas, {900, 600});
    KeyLabel(Rect("title", page, {0, 250}, {600, 60}), TextKey("L_990903"), 36, Color(0.25f, 0.18f, 0.12f));
    engine::Button* back = CloseButton(page, {410, 260});
    login.pageSetting = page->gameObject();
    engine::Button* recover = nullptr;
    RecoveryBackupFileView* recovery = BuildRecoveryBackupEntry(page, recover);

    // This confirmation and the next are children of the settings page, so closing the page hides
    // them as well. Being created later than the page's title, they are drawn over it.
    RectTransform* reset = Panel("ResetConfirm", page, {640, 360});
    auto* confirm = reset->gameObject()->AddComponent<LoginSettingConfirm>();
    // Left empty here; this builder supplies only the place and style of the question.
    confirm->infoText = Label(Rect("infoText", reset, {0, 60}, {560, 160}), "", 28, Color(0.25f, 0.18f, 0.12f));
    confirm->btnConfirm = PanelButton("btnConfirm", reset, {-120, -110}, "green", TextKey("L_990912"));
    confirm->btnCancel = PanelButton("btnCancel", reset, {120, -110}, "grey", TextKey("L_990913"));
    confirm->btnBack = CloseButton(reset, {290, 150});

    RectTransform* windowed = Panel("WindowedConfirm", page, {640, 360});
    auto* wait = windowed->gameObject()->AddComponent<LoginSettingConfirmWait>();
    wait->confirmText = Label(Rect("confirmText", windowed, {0, 60}, {560, 160}), "", 28, Color(0.25f, 0.18f, 0.12f));
    wait->btnConfirm = PanelButton("btnConfirm", windowed, {-120, -110}, "green", TextKey("L_990912"));
    wait->btnCancel = PanelButton("btnCancel", windowed, {120, -110}, "grey", TextKey("L_990913"));
    wait->btnBack = CloseButton(windowed, {290, 150});
    // Comes last because it takes the close button, the restore button, the reset confirmation and
    // the restore view, all of which must exist by now.
    BuildTitleSetting(page, {back, recover, confirm, recovery});
}

void BuildCreditsPanel(Login& login, Transform* canvas) {
    RectTransform* page = ModalPanel("pageCredits", canvas, {900, 600});
    // A plain label, not a keyed one, so the credits read the same in every language.
    Label(Rect("text", page, {0, 0}, {800, 480}),
          "Pebblecast\n\nAn idle fishing game.\nArt, sound and code made for this game.", 30,
          Color(0.25f, 0.18f, 0.12f));
    CloseButton(page, {410, 260});
    login.pageCredits = page->gameObject();
}

// The closing animations: a dark cover that plays for a while; its end event reaches the
// scene loader on the same object, which loads the main scene.
void BuildTransitions(Login& login, Transform* canvas) {
    RectTransform* opening = Stretch("Opening", canvas);
    // Login shows this parent, not the sequence below it, and reads its active flag to tell
    // whether the opening is playing. Hiding it first keeps the sequence from running while it is
    // being built.
    opening->gameObject()->SetActive(false);
    RectTransform* sequence = Stretch("openingAnim", opening);
    Picture(sequence, "", 0, Color(0.05f, 0.07f, 0.12f, 1));
    Label(Rect("story", sequence, {0, 0}, {1000, 200}), "…", 40);
    auto* openingTimer = sequence->gameObject()->AddComponent<TitleTransition>();
    openingTimer->duration = 3.0f;
    // The name has to match what the OpeningAnim component beside it answers to; with a different
    // name the opening would end without loading the main scene.
    openingTimer->endEvent = "AnimFinish";
    sequence->gameObject()->AddComponent<OpeningAnim>();
    login.openingAnim = sequence->gameObject();

    RectTransform* anim = Stretch("anim", canvas);
    Picture(anim, "", 0, Color(0, 0, 0, 0.85f));
    auto* switching = anim->gameObject()->AddComponent<TitleTransition>();
    switching->duration = 1.0f;
    // Spelled as the receiver on this object expects it, so a change here needs the same change
    // there.
    switching->endEvent = "OpenMainScence";
    anim->gameObject()->AddComponent<SwitchingScenes>();
    // EnterGame shows this object to start the transition and takes its active flag as the sign
    // that one is already playing, so it must start hidden.
    anim->gameObject()->SetActive(false);
    login.anim = anim->gameObject();
}

// As in the main scene: the tips' layer carries the dimmer, so it lies under the pages.
void BuildLayers(Transform* canvas) {
    // The three layers are siblings in drawing order: tips at the bottom, then pages, then the
    // guide. They are also found by tag, and the first two tags are not spelled like the object
    // names.
    RectTransform* tips = Stretch("LowTipLayer", canvas);
    tips->gameObject()->SetTag("lowTipLayer");
    engine::Image* dimmer = Picture(tips, "", 0, Color(0, 0, 0, 0.6f));
    // Only the image is switched off; the layer object stays active so that tips can still be
    // placed in it.
    dimmer->SetEnabled(false);
    Stretch("PageLayer", canvas)->gameObject()->SetTag("pageLayer");
    Stretch("GuideLayer", canvas)->gameObject()->SetTag("GuideLayer");
}
}  // namespace

void BuildLoginScene(engine::Scene&) {
    // First: the models place starter tank decorations as soon as they are made.
    GameObject::Create("UniqueIDGenerator")->AddComponent<UniqueIDGenerator>();
    // The service bootstrap and the ad facade; kept across scenes (a later copy removes itself).
    GameObject* services = GameObject::Create(AdManager::kObjectName);
    services->AddComponent<QuenbyRec>()->LogON = true;
    services->AddComponent<AdManager>();
    if (!AudioManager::Instance()) {
        AudioManager* audio = AudioManager::Create();
        // The music holds still while the framework is paused (an ad plays).
        audio->gameObject()->AddComponent<SoundPauseComponents>()->CAudiosources = {audio->musicSource};
    }
    GameObject::Create("FontManager")->AddComponent<FontManager>();  // a later one removes itself
    ScreenCap::Ensure();  // F12 screenshots, kept across scenes

    GameObject* ui = GameObject::CreateWith<RectTransform>("UI");
    ui->AddComponent<engine::Canvas>();
    auto* scaler = ui->AddComponent<engine::CanvasScaler>();
    scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    // All positions and sizes in this scene are in units of this resolution. The age mark, for
    // example, is 96 x 120 at (-570, 300), so it reaches from the centre to -618 on the left and
    // 360 at the top, just within 640 and 360.
    scaler->referenceResolution = {1280, 720};
    // Weighs width and height equally when the screen has other proportions than the reference.
    scaler->matchWidthOrHeight = 0.5f;
    ui->AddComponent<engine::GraphicRaycaster>();
    Transform* canvas = ui->transform();

    GameObject* controller = GameObject::Create("Login");
    controller->SetActive(false);  // wakes once its references are in place
    Login& login = *controller->AddComponent<Login>();
    login.targetEmail = kSupportMail;
    login.pediaUrl = kPediaPage;

    // The first child of the canvas, so everything created later is drawn in front of it.
    Picture(Stretch("Background", canvas), "Assets/Images/UI/title_background.png");
    RectTransform* logo = Rect("logo", canvas, {0, 170}, {640, 256});
    login.logo = Picture(logo, "");
    // The image has no sprite yet. Login::Start picks the one for the saved language and then
    // shows the object, so no empty picture appears before that.
    logo->gameObject()->SetActive(false);
    // All five logos are loaded up front, so a language change in the settings only has to swap
    // the handle.
    login.en = LoadSprite("Assets/Images/Logo/logo_en.png");
    login.sc = LoadSprite("Assets/Images/Logo/logo_sc.png");
    login.tc = LoadSprite("Assets/Images/Logo/logo_tc.png");
    login.jp = LoadSprite("Assets/Images/Logo/logo_jp.png");
    login.ko = LoadSprite("Assets/Images/Logo/logo_ko.png");

    RectTransform* cadpa = Rect("cadpa", canvas, {-570, 300}, {96, 120});
    Picture(cadpa, "", 0, Color(0.2f, 0.55f, 0.3f, 1));
    Label(Stretch("age", cadpa), "12+", 32);
    // Login::Start shows it only for the IsCn configuration.
    cadpa->gameObject()->SetActive(false);
    login.cadpa = cadpa->gameObject();

    RectTransform* group = Stretch("btnGroup", canvas);
    // The four main buttons are 85 apart and 72 high, which leaves gaps of 13. The lowest one, at
    // -315, ends at -351, still above the bottom edge at -360.
    login.btnStart = TitleButton("btnStart", group, {0, -60}, "green", TextKey("L_990901"));
    login.btnSetting = TitleButton("btnSetting", group, {0, -145}, "blue", TextKey("L_990903"));
    login.btnCredits = TitleButton("btnCredits", group, {0, -230}, "yellow", TextKey("L_990904"));
    login.btnExit = TitleButton("btnExit", group, {0, -315}, "grey", TextKey("L_990902"));
    login.btnQuestionnaire = TitleButton("btnQuestionnaire", group, {480, -315}, "orange", TextKey("L_990905"));
    // Shown to Chinese players only; the language table has no text for it yet.
    login.btnPedia = TitleButton("btnPedia", group, {-480, -315}, "orange", "", "百科");
    // These two have a hidden state of their own besides the group's: opening the gate shows this
    // one for every language and btnPedia only for the Chinese ones.
    login.btnQuestionnaire->gameObject()->SetActive(false);
    login.btnPedia->gameObject()->SetActive(false);
    // Stays hidden until CheckGate has seen every load finish, so no button can be pressed before
    // the save data is in the models.
    group->gameObject()->SetActive(false);
    login.btnGroup = group->gameObject();

    // Covers the area of the main buttons. The two do not show together, because a failed load
    // that fills this text also keeps the button group hidden.
    RectTransform* error = Rect("errorText", canvas, {0, -120}, {1100, 240});
    login.errorText = Label(error, "", 28, Color(1, 0.85f, 0.8f));
    error->gameObject()->SetActive(false);
    // Placed along the top edge, away from the buttons, since a damaged save file does not stop
    // the title from opening and both can be on screen at once.
    RectTransform* notice = Rect("noticeText", canvas, {0, 310}, {1240, 90});
    login.noticeText = Label(notice, "", 20, Color(1, 0.9f, 0.6f));
    notice->gameObject()->SetActive(false);

    // The panels follow the buttons so that they cover them, the transitions cover the panels, and
    // the page layers come last, above everything else.
    BuildSettingPanel(login, canvas);
    BuildCreditsPanel(login, canvas);
    BuildTransitions(login, canvas);
    BuildLayers(canvas);
    // Activation makes OnEnable bind the button handlers, so every reference assigned above must
    // be in place before this line.
    controller->SetActive(true);
}

Login* FindLogin() { return GameObject::FindObjectOfType<Login>(); }

}  // namespace game
