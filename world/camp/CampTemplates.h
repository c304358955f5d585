// The templates of the camp's own popups and pooled objects, registered under their
// PrefabPaths addresses: the catch mini-game page (MiniGameZone), the award tip
// (AwardAni) and the HUD's "+N" gold and diamond labels (MoneyAdded, DiamondAdded).
// Also tells the audio manager whether the camp is shown (HUD::isInCampsite).
#pragma once

namespace game {

// Called once at start-up, before the first scene loads (Boot).
void RegisterCampTemplates();

}  // namespace game
