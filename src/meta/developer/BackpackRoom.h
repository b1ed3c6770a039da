#pragma once

#include <vector>

#include "foundation/events/PanelRecords.h"
#include "foundation/events/Subscriptions.h"
#include "meta/panels/Panel.h"
#include "platform/core/Handle.h"
#include "platform/render/Camera.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiEvent.h"

namespace sr {

// The developer's backpack test room: a corner of the world, away from the
// store, where a Backpack and its test items run under a camera of their
// own, with this panel's key hints and buttons over it. Opened by
// BackpackRoomRequested (the developer panel hides on it); the back button
// and the back key close it and bring the developer panel back.
//
// While it is open: the room object is active (so the backpack reads its
// keys A, D, W, S, C and T), the camera that was the main one is disabled so
// the room's own camera (tagged main, inside the room) is the one drawn, and
// the keyboard's W, A, S and D are the backpack's keys instead of steering.
// The screens in hiddenWhileOpen are put away meanwhile. Closing undoes it all; what the backpack holds stays for the next visit.
//
// Scene building: set content, room (inactive) and backButton before
// activation; the button's object is named "backpackBackButton".
class BackpackRoom final : public platform::Cloneable<BackpackRoom, Panel> {
public:
    platform::Handle<platform::GameObject> room;
    platform::Handle<platform::Button> backButton;
    // Screens that would show through the room: those active at the opening
    // are deactivated while it is open.
    std::vector<platform::Handle<platform::GameObject>> hiddenWhileOpen;

    void Awake() override;
    void OnDestroy() override;

    // Whether the room is open (from the request until Close).
    bool isOpen() const { return open_; }
    // Closes the room and asks for the developer panel again; nothing when closed.
    void Close();

    // Opens the room.
    void OnBackpackRoomRequested(const BackpackRoomRequested& record);
    // The back key closes the open room.
    void OnEscapeClicked(const EscapeClicked& record) override;

private:
    void Open();
    // Gives back what Open took: the main camera and the steering keys.
    void Release();

    bool open_ = false;
    // The main camera Open disabled; enabled again by Release.
    platform::Handle<platform::Camera> coveredCamera_;
    // What Open deactivated of hiddenWhileOpen.
    std::vector<platform::Handle<platform::GameObject>> hidden_;
    platform::UiEvent<>::Token backToken_ = 0;
    Subscriptions subscriptions_;
};

}  // namespace sr
