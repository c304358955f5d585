// The build constants of the fishing world: the command codes of the native layer's
// broadcast command (1003 unlocks an achievement, 1004 shows the achievements).
#pragma once

namespace game {

class GameConsts {
public:
    static constexpr int OnLogin = 1000;
    static constexpr int OpenCadpa = 1001;
    static constexpr int OpenMoment = 1002;
    static constexpr int UnlockAchievement = 1003;
    static constexpr int ShowAchievement = 1004;
};

}  // namespace game
