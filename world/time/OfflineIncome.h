// What the game earned while it was closed, for the time between the last save and
// the title screen's Start press (at most 4 hours): the income tank's coins, claimed
// at the title screen, and a simulated series of catches that fills the basket when
// the main scene starts. Each part is claimed once per run of the application.
#pragma once
#include <cstdint>
#include <memory>

namespace game {

class OfflineIncome {
public:
    // The parts already claimed (bit flags).
    enum class e_OfflineIncomeType : int32_t { None = 0, Tank = 1, Fishing = 2 };

    static constexpr int64_t kLeastAwayMs = 120'000;    // 2 minutes: the offer and the fishing
    static constexpr int64_t kMostAwayMs = 14'400'000;  // 4 hours

    // The object of this run; null until CreateInstance.
    static OfflineIncome* Instance();
    // Makes the object on the first call of the run (the away time counts from the
    // player's last save to loginTime); later calls keep the first object.
    static void CreateInstance(int64_t loginTime);

    int64_t m_loginThisTime = 0;  // ms since 1970: the Start press
    int64_t m_underlineTime = 0;  // ms away; negative when the clock went back
    e_OfflineIncomeType hasCalculatedOfflineIncome = e_OfflineIncomeType::None;
    // This run's reward multiplier: 2 after a watched ad on the offer page.
    int multiplierThisTIme = 1;

    // Whether the offer page is worth showing (trusted time, 2 minutes away, coins).
    bool CheckHasTankOfflineIncome();
    // The income tank's coins for the away time (0 when the away time is negative).
    int CalcTankOfflineIncome();
    // Pays the tank coins × the multiplier, once.
    void ClaimTankOfflineIncome();
    // Runs the offline fishing once (the main scene's start calls it).
    void TryClaimFishingOfflineIncome();

    bool HasClaimed(e_OfflineIncomeType part) const;

    // Forgets the object of this run (tests).
    static void ResetForTests();

private:
    OfflineIncome() = default;
    void MarkClaimed(e_OfflineIncomeType part);
    // The away time counted: 0 to 4 hours.
    int64_t CountedAwayMs() const;
    // Spends one unit of the bait in use; switches to another usable bait once it is used up.
    void SpendBait();
};

}  // namespace game
