// Orthographic 2D camera: what part of the world is seen (position, size), where on
// the screen (viewport rect), in what order (depth), cleared to what colour, and
// the conversions between world, viewport and screen points (screen: pixels from
// the bottom-left, y up).
#pragma once
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Textures.h"

namespace engine {

enum class CameraClearFlags { SolidColor, Nothing };

class Camera : public ComponentT<Camera> {
public:
    Camera() = default;
    Camera(const Camera& o);
    ~Camera() override;

    float orthographicSize = 5.f;  // half the view height in world units
    Color backgroundColor{0.19215687f, 0.3019608f, 0.4745098f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Rect rect{0, 0, 1, 1};         // viewport, fractions of the target
    float depth = 0.f;             // cameras draw in increasing depth
    uint32_t cullingMask = 0xffffffffu;  // bit per GameObject::layer
    TexturePtr targetTexture;      // render target; null: the screen

    // First enabled camera tagged "MainCamera".
    static Camera* main();
    // Enabled cameras in drawing order.
    static std::vector<Camera*> allCameras();

    int targetWidth() const;
    int targetHeight() const;
    // Viewport in target pixels (bottom-left origin).
    Rect pixelRect() const;
    float pixelWidth() const { return pixelRect().width; }
    float pixelHeight() const { return pixelRect().height; }
    float aspect() const;
    // World units per screen pixel.
    float unitsPerPixel() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    bool SeesLayer(int layer) const { return layer >= 0 && layer < 32 && ((cullingMask >> layer) & 1u); }

    // World → target pixels with y down (the renderer's mapping).
    Affine2D WorldToPixelMatrix() const;

    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdate() const override { return false; }
};

}  // namespace engine
