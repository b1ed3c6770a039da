#pragma once

#include <functional>
#include <optional>

#include "foundation/events/PanelRecords.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/tween/Sequence.h"
#include "platform/ui/CanvasGroup.h"

namespace sr {

// Base of every screen: owns one interface group (`content`) and shows or
// hides it with a fade-and-scale animation. While it animates the content
// takes no pointer input; input passes only once the show animation has
// ended. States: Hidden (content inactive) -> Showing -> Shown -> Hiding ->
// Hidden; Show and Hide complete a running animation first.
class Panel : public platform::Component {
public:
    Panel() = default;

    platform::Handle<platform::CanvasGroup> content;
    float animationDuration = 0.25f;
    bool useFadeAnimation = true;
    bool useScaleAnimation = true;
    float scaleOvershoot = 1.0f;
    bool wasShown = false;
    bool isShown = false;

    // The start-up hook: Hide(false). Overrides call the base first.
    void Start() override;

    // Raises BackToHomeRequested when shown. Subclasses that react to the
    // back key subscribe it themselves.
    virtual void OnEscapeClicked(const EscapeClicked& record);

    // Shows the content: active at once, fading and growing in over
    // animationDuration (0 without animation); OnShow runs at the end, in a
    // later tween update.
    virtual void Show(bool shouldAnimate);
    // Hides the content: input blocked at once; OnHide runs at the end.
    virtual void Hide(bool shouldAnimate);
    // End step of the show animation: lets pointer input through.
    virtual void OnShow();
    // End step of the hide animation: deactivates the content.
    virtual void OnHide();

    void OnDestroy() override;

protected:
    // A copy shares no animation with its original.
    Panel(const Panel& other)
        : platform::Component(other),
          content(other.content),
          animationDuration(other.animationDuration),
          useFadeAnimation(other.useFadeAnimation),
          useScaleAnimation(other.useScaleAnimation),
          scaleOvershoot(other.scaleOvershoot) {}

private:
    void CompleteAnimation();
    // Starts the opacity and scale tweens towards `alpha` and `scale`, then `endStep`.
    void Animate(platform::CanvasGroup& group, float alpha, glm::vec3 scale, platform::Ease scaleEase,
                 bool shouldAnimate, std::function<void()> endStep);
    // The animation last started; killed with the panel.
    std::optional<platform::Sequence> animationSequence;
};

}  // namespace sr
