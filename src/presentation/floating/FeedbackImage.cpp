/*
 * Finds the template image on the first frame and puts the given sprite on the popup image the
 * base class hands out.
 */
#include "presentation/floating/FeedbackImage.h"

#include <utility>

#include "platform/scene/GameObject.h"

namespace sr {

FeedbackImage::FeedbackImage(const FeedbackImage& other)
    : platform::Cloneable<FeedbackImage, FeedbackGraphic<platform::Image>>(other) {}

void FeedbackImage::FirstFrame() {
    // Set first, so Graphic() already returns the template while the base's FirstFrame runs.
    image = platform::Handle<platform::Image>(FindTemplateBelow());
    FeedbackGraphic<platform::Image>::FirstFrame();
}

platform::Image* FeedbackImage::Show(std::string sprite, glm::vec3 worldPosition) {
    platform::Image* shown = FeedbackGraphic<platform::Image>::Show(worldPosition);
    if (shown != nullptr) shown->SetSprite(std::move(sprite));
    return shown;
}

}  // namespace sr
