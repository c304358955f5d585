// Small builders of scene objects shared by the game's scenes: world pictures placed
// by their pixel position in a 1280 x 720 scene picture, and UI rectangles, images,
// texts and buttons on a canvas.
#pragma once
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"

namespace engine {
class Button;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
}  // namespace engine

namespace game::scene {

// The scene pictures are 1280 x 720 pixels; the world shows them 25.6 x 14.4 units
// wide (a camera of orthographic size 7.2), so one picture pixel is 1/50 unit.
inline constexpr float kPictureWidth = 1280.f;
inline constexpr float kPictureHeight = 720.f;
inline constexpr float kPixelsPerUnit = 50.f;
inline constexpr float kSpriteScale = 100.f / kPixelsPerUnit;  // sprites are cut at 100 px a unit
inline constexpr float kWorldOrthographicSize = kPictureHeight / 2 / kPixelsPerUnit;

// The UI is laid out for this screen and scaled to the window.
inline constexpr float kDesignWidth = 1280.f;
inline constexpr float kDesignHeight = 720.f;
inline constexpr int kUiLayer = 5;

// World point of a picture pixel (x to the right, y down from the top-left corner).
engine::Vector3 PicturePoint(float px, float py, float z = 0);
// World point of the centre of a picture rectangle given by its top-left corner and size.
engine::Vector3 PictureRectCentre(float x, float y, float w, float h);

// A placement note of the art kit (a JSON text asset); empty, with an error logged,
// when it is missing or unreadable.
nlohmann::json LoadLayout(const std::string& address);

// An empty world object at a local position.
engine::GameObject* MakeNode(const std::string& name, engine::Transform* parent, engine::Vector3 local = {});
// A world picture: a sprite renderer showing `address` (nothing when empty or
// missing), scaled to the scene's pixel size, drawn at `order`.
engine::SpriteRenderer* MakeSprite(const std::string& name, engine::Transform* parent, const std::string& address,
                                   engine::Vector3 local, int order);

// A UI rectangle under `parent`, anchored at its centre by default.
engine::RectTransform* MakeRect(const std::string& name, engine::Transform* parent, engine::Vector2 pos,
                                engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A UI rectangle stretched over its parent.
engine::RectTransform* MakeStretched(const std::string& name, engine::Transform* parent);
engine::Image* MakeImage(const std::string& name, engine::Transform* parent, const std::string& address,
                         engine::Vector2 pos, engine::Vector2 size, engine::Vector2 anchor = {0.5f, 0.5f});
// A centred label in the kit's ink that shrinks a text too big for its box.
engine::Text* MakeText(const std::string& name, engine::Transform* parent, const std::string& content,
                       engine::Vector2 pos, engine::Vector2 size, int fontSize, engine::Vector2 anchor = {0.5f, 0.5f});
// A button with a (sliced) background picture and, when `label` is not empty, a
// first child holding a centred text.
engine::Button* MakeButton(const std::string& name, engine::Transform* parent, const std::string& picture,
                           const std::string& label, engine::Vector2 pos, engine::Vector2 size,
                           engine::Vector2 anchor = {0.5f, 0.5f});
// An icon button: the 64 x 64 icon picture itself.
engine::Button* MakeIconButton(const std::string& name, engine::Transform* parent, const std::string& icon,
                               engine::Vector2 pos, engine::Vector2 anchor);

}  // namespace game::scene
