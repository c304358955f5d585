// The tutorial state: whether this is the first start and the finished guides.
#pragma once
#include <vector>

#include "framework/model/IModel.h"

namespace game {

class GuideModel : public IModel {
public:
    bool isFirstOpeningGame = true;
    std::vector<int> completedGuides;

    void Init(ISaveData* saveData) override;
    void ReSet() override;
    bool IsCompletedGuid(int id) const;
};

}  // namespace game
