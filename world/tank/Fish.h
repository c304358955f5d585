// A swimmer of the tank popup: draws one tank fish, moves it by short pushes with
// speed limits and damping, turns it back at the walls of the fish area, keeps it
// near fish of its kind, steers it to food pellets, eats them and sometimes drops
// a coin gift. What it does depends on its fish row's animation type.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Textures.h"
#include "framework/model/FishInfo.h"

namespace engine {
class Animator;
class Image;
}  // namespace engine

namespace game {

class Fish : public engine::ComponentT<Fish> {
public:
    // Set on the template.
    engine::Ref<engine::Image> image;  // the picture (the swimmer's first child)
    engine::Ref<engine::Animator> anim;
    engine::Ref<engine::GameObject> glitter, rainbowGlitter, miracle;

    FishInfoPtr fishInfo;
    int animationType = 0;
    bool isGroupLiving = false;
    float accelDuration = 0.7f;
    float meanSwimTme = 4;
    float varSwimTime = 3;
    float horizontalBias = 2;
    int accelSpeed = 250;
    int maxSpeed = 300;
    int minSpeed = 10;
    float friction = 0.2f;
    std::string animFishNoFeed = "fish_nofeed";
    std::string animFishAccelerate = "fish_accelerate";
    int giftLevel = 0;

    engine::Vector3 velocity, acceleration;
    engine::Vector3 defaultScale{1, 1, 1};
    bool isCollision = false;
    bool isHungry = false;
    bool isEatting = false;
    std::optional<engine::Vector3> foodDir;
    std::vector<engine::Ref<engine::Transform>> fishNearMe;
    engine::Ref<engine::Transform> baitContent, giftContent;
    engine::RoutineHandle swimIE, waitAccelFinishIE;

    // Sets the swimmer up for a fish (after the tank popup placed it).
    void SetData(FishInfoPtr _fishInfo);

    void Update() override;
    void OnDisable() override;
    void OnCloned(engine::CloneContext& ctx) override;

    void FindBaitTarget();
    void CheckEatFood();
    void Move();
    void CheckIsArrivalEdge();
    void StartSwim(engine::Vector3 dir);
    engine::Routine Swim(engine::Vector3 dirVec);
    engine::Routine WaitAccelFinishIE();
    engine::Routine SetHierarchy();
    engine::Vector3 GenerateSwimDirVec();
    void GetFishNearMe(int maxDis);
    void GiftGenerate();
    void EattingOver();
    // The hunger test (the game does not run it).
    void CheckIsHungry();
    void SetImage();
    void LoadImageFinish(engine::SpriteHandle sprite, const std::string& path);
    void InitProp();

private:
    void RestartSwim(engine::Vector3 dirVec);
    // The fish row's tank depth; 0 without a row.
    int TankDepth() const;
    uint64_t imageSerial_ = 0;  // the picture load that still counts
};

}  // namespace game
