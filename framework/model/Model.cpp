#include "framework/model/Model.h"

#include "framework/config/ConfigData.h"
#include "framework/core/Main.h"

namespace game {

Model::Model() {
    // The language tables speak the settings model's language.
    ConfigDataBase::SetLanguageSource([] {
        Model* model = Main::model();
        return model ? model->settingModel.languageType : LanguageType::Chinese;
    });
}

void Model::ReSet() {
    playerModel.ReSet();
    mapModel.ReSet();
    backPackModel.ReSet();
    guideModel.ReSet();
}

}  // namespace game
