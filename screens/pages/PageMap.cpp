/*
 * Shows the map's spots from the map model and turns a click on one into a trip. SetUI matches
 * each spot child to a model entry through the number in its name, so the names given in the
 * template are part of the logic. A click stores the new map id first and announces the change
 * afterwards, then closes the page after a delay. Click listeners live from OnShow to OnHide.
 */
#include "screens/pages/PageMap.h"

#include <charconv>

#include "framework/core/EventManager.h"
#include "framework/core/Main.h"
#include "framework/model/Model.h"
#include "framework/ui/AudioManager.h"
#include "screens/dialogs/ItemTipsBtn.h"
#include "screens/widgets/ScreenTexts.h"
#include "framework/config/TextKeys.h"

namespace game {
namespace {
engine::Button* ButtonOf(engine::Transform* spot) { return spot->gameObject()->GetComponent<engine::Button>(); }
}  // namespace

// Parses the digits after the first underscore, so "spot_2003" gives 2003. When parsing fails,
// from_chars leaves id untouched and the result stays 0, as for "a_b_12", where the text after the
// first underscore starts with a letter.
int PageMap::MapIdOf(const engine::Transform* spot) {
    const std::string& name = spot->gameObject()->name();
    const size_t underscore = name.find('_');
    if (underscore == std::string::npos) return 0;
    int id = 0;
    std::from_chars(name.data() + underscore + 1, name.data() + name.size(), id);
    return id;
}

std::string PageMap::TotalsText(int fishes, int trash) {
    return ScreenTexts::Translate(TextKey("L_991109")) + " " + std::to_string(fishes) + "\n" + ScreenTexts::Translate(TextKey("L_991110")) +
           " " + std::to_string(trash);
}

void PageMap::OnFirstFrame() { SetUI(); }

void PageMap::OnShow() {
    BaseScriptPopup::OnShow();
    if (!spotContent) return;
    for (int i = 0; i < spotContent->childCount(); ++i) {
        engine::Transform* spot = spotContent->GetChild(i);
        if (engine::Button* b = ButtonOf(spot)) {
            // The listener holds a Ref and tests it before use, so a click does nothing once the
            // spot object is gone.
            engine::Ref<engine::Transform> ref(spot);
            b->onClick.AddListener([this, ref] {
                if (ref) OnClickBtnSpot(ref.get());
            });
        }
    }
}

void PageMap::OnHide() {
    BaseScriptPopup::OnHide();
    if (!spotContent) return;
    for (int i = 0; i < spotContent->childCount(); ++i)
        if (engine::Button* b = ButtonOf(spotContent->GetChild(i))) b->onClick.RemoveAllListeners();
}

// Hides spots that have no entry in unlockMap, which includes a child whose name yields an id the
// map does not hold. The current spot gets the car and a disabled button, so the player cannot
// travel to where they already are.
void PageMap::SetUI() {
    if (!spotContent) return;
    const MapModel& maps = Main::model()->mapModel;
    for (int i = 0; i < spotContent->childCount(); ++i) {
        engine::Transform* spot = spotContent->GetChild(i);
        const int id = MapIdOf(spot);
        const MapInfoPtr* found = maps.unlockMap.find(id);
        const MapInfo* map = found ? found->get() : nullptr;
        spot->gameObject()->SetActive(map != nullptr);
        if (map) {
            if (auto* tips = spot->gameObject()->GetComponentInChildren<ItemTipsBtn>(true)) {
                auto cfg = map->mapCfg();
                tips->SetData(ScreenTexts::Translate("L_" + std::to_string(id)),
                              (cfg ? ScreenTexts::Translate(cfg->description) : std::string()) + "\n",
                              TotalsText(map->totalFishesCaught(), map->totalTrashCaught));
            }
        }
        const bool current = id == maps.curMapId();
        if (current) PlaceCar(spot);
        if (engine::Button* b = ButtonOf(spot)) b->SetInteractable(!current);
    }
}

void PageMap::PlaceCar(engine::Transform* spot) {
    if (!car) return;
    // The cast requires each spot to sit on a RectTransform. Spot and car positions are comparable
    // because spotContent lies at the centre of the car's parent with the same size: a spot at
    // (-380, 110) puts the car at (-360, 158).
    const engine::Vector2 at = static_cast<engine::RectTransform*>(spot)->anchoredPosition();
    car->SetAnchoredPosition({at.x + kCarOffset.x, at.y + kCarOffset.y});
}

void PageMap::OnClickBtnSpot(engine::Transform* spot) {
    if (travelling_) return;
    travelling_ = true;
    // One trip per opening: the other spots stop taking clicks while the page closes.
    for (int i = 0; spotContent && i < spotContent->childCount(); ++i)
        if (engine::Button* b = ButtonOf(spotContent->GetChild(i))) b->SetInteractable(false);
    const int id = MapIdOf(spot);
    EventManager& events = *Main::evtMgr();
    events.Send(EventType::OnClickSpot);
    // The id is stored before OnSpotChange goes out, so its listeners read the new map id, while
    // OnClickSpot listeners above still see the old one.
    Main::model()->mapModel.SetCurMapId(id);
    PlaceCar(spot);
    if (car)
        if (auto* anim = car->gameObject()->GetComponent<engine::Animation>()) anim->Play();
    if (AudioManager* audio = AudioManager::Instance()) audio->PlayAudio("sfx_car");
    events.Send(EventType::OnSpotChange);
    Invoke("ChangeSpot", kCloseDelay, [this] { ChangeSpot(); });
}

// Only closes the page; the spot itself was already changed in OnClickBtnSpot, before the delay
// began.
void PageMap::ChangeSpot() { OnClickClose(); }

void PageMap::OnCloned(engine::CloneContext& ctx) {
    ctx.Remap(spotContent);
    ctx.Remap(car);
}

}  // namespace game
