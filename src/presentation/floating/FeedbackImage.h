#pragma once

#include <string>

#include <glm/vec3.hpp>

#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "presentation/floating/FeedbackGraphic.h"

namespace sr {

// A picture that pops up over a world point (see FeedbackGraphic). Its
// template is the first image below its object (not on it), found on the first frame.
class FeedbackImage final : public platform::Cloneable<FeedbackImage, FeedbackGraphic<platform::Image>> {
public:
    // The template image; found on the first frame.
    platform::Handle<platform::Image> image;

    FeedbackImage() = default;
    // A copy finds its own template.
    FeedbackImage(const FeedbackImage& other);

    // The template image; null before the first frame or without one.
    platform::Image* Graphic() const override { return image.Get(); }

    // A popup of `sprite` (a resource path) over `worldPosition`; the popup's
    // image, or null when there is no template.
    platform::Image* Show(std::string sprite, glm::vec3 worldPosition);
    using FeedbackGraphic<platform::Image>::Show;

protected:
    void FirstFrame() override;
};

}  // namespace sr
