#pragma once

#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// Binds a screen's buttons to its click handlers, and unbinds them again.
class ButtonWiring {
public:
    ButtonWiring() = delete;

    // Calls (owner.*click)() on every click of `button` and returns the token
    // that unbinds it. The call goes through the member pointer, so overrides
    // of virtual click handlers run. A button that is not set is reported
    // ("[<ownerClass>] <object>: <field> is not set") and gives token 0.
    template <class Owner>
    static platform::UiEvent<>::Token Wire(Owner& owner, const platform::Handle<platform::Button>& button,
                                           std::string_view ownerClass, std::string_view field,
                                           void (Owner::*click)()) {
        platform::Button* target = button.Get();
        if (target == nullptr) {
            platform::Log::Warning("[" + std::string(ownerClass) + "] " + std::string(owner.GetName()) + ": " +
                                   std::string(field) + " is not set");
            return 0;
        }
        return target->onClick().AddListener([&owner, click] { (owner.*click)(); });
    }

    // Removes what Wire bound; nothing when the button is gone.
    static void Unwire(const platform::Handle<platform::Button>& button, platform::UiEvent<>::Token token) {
        if (platform::Button* target = button.Get()) target->onClick().RemoveListener(token);
    }
};

}  // namespace sr
