#pragma once

#include <string>

#include "platform/ui/Graphic.h"

namespace platform {

// A picture on the interface: a sprite, named by its resource path (empty:
// a plain rectangle of the colour), tinted by the colour. A filled image
// shows only `fillAmount` of itself, cut along `fillMethod` (bars, timers).
class Image final : public Cloneable<Image, Graphic> {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    const std::string& sprite() const { return sprite_; }
    // Any time; the renderer loads the picture when it first draws it.
    void SetSprite(std::string sprite) { sprite_ = std::move(sprite); }

    // How the sprite covers the rectangle; any time.
    Type type() const { return type_; }
    void SetType(Type type) { type_ = type; }
    // The direction a filled image is cut along; any time.
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Which end a fill starts at: 0 left or bottom (or the top for radial), 1 the other.
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin; }
    // The part shown when filled, in [0, 1]; ignored for the other types.
    float fillAmount() const { return fillAmount_; }
    // Any time; clamped to [0, 1].
    void SetFillAmount(float amount);

private:
    std::string sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
};

}  // namespace platform
