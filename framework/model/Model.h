// The root of the five models under Main::model, created once at start-up in
// this order: player, map, backpack, settings, tutorial.
#pragma once
#include "framework/model/BackPackModel.h"
#include "framework/model/GuideModel.h"
#include "framework/model/MapModel.h"
#include "framework/model/PlayerModel.h"
#include "framework/model/SettingModel.h"

namespace game {

class Model {
public:
    Model();
    Model(const Model&) = delete;
    Model& operator=(const Model&) = delete;

    PlayerModel playerModel;
    MapModel mapModel;
    BackPackModel backPackModel;
    SettingModel settingModel;
    GuideModel guideModel;

    // A new game for the player, map, backpack and tutorial models; the settings stay.
    void ReSet();
};

}  // namespace game
