#include "meta/developer/BackpackRoom.h"

#include "meta/panels/ButtonFeedback.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"

namespace sr {

void BackpackRoom::Awake() {
    if (platform::Button* button = backButton.Get()) {
        backToken_ = button->onClick().AddListener([this] {
            ButtonFeedback::PlayClick();
            Close();
        });
    }
    subscriptions_.Add<&BackpackRoom::OnBackpackRoomRequested>(this);
    subscriptions_.Add<&BackpackRoom::OnEscapeClicked>(this);
}

void BackpackRoom::OnDestroy() {
    if (platform::Button* button = backButton.Get()) button->onClick().RemoveListener(backToken_);
    // The steering switch is the process's, not the scene's: a scene torn
    // down with the room open must not leave the keyboard without steering.
    // The room and the camera go with the scene.
    if (open_) platform::Input::SetLetterKeysSteer(true);
    open_ = false;
    Panel::OnDestroy();
}

void BackpackRoom::OnBackpackRoomRequested(const BackpackRoomRequested&) { Open(); }

void BackpackRoom::OnEscapeClicked(const EscapeClicked&) {
    if (open_) Close();
}

void BackpackRoom::Open() {
    if (open_) return;
    platform::GameObject* area = room.Get();
    if (area == nullptr) {
        platform::Log::Warning("[BackpackRoom] " + std::string(GetName()) + ": no room is set");
        return;
    }
    open_ = true;
    // The main camera before the room wakes; the room's own one comes later
    // in creation order, so it takes over only once this one is off.
    if (platform::Camera* main = platform::Camera::main(); main != nullptr && &main->gameObject() != area &&
                                                         !main->transform().IsChildOf(area->transform())) {
        coveredCamera_ = main;
        main->SetEnabled(false);
    }
    for (const auto& screen : hiddenWhileOpen) {
        if (platform::GameObject* object = screen.Get(); object != nullptr && object->activeSelf()) {
            object->SetActive(false);
            hidden_.push_back(screen);
        }
    }
    area->SetActive(true);
    platform::Input::SetLetterKeysSteer(false);
    Show(true);
}

void BackpackRoom::Close() {
    if (!open_) return;
    open_ = false;
    Release();
    Hide(true);
    DeveloperPanelRequested::Raise();
}

void BackpackRoom::Release() {
    if (platform::GameObject* area = room.Get()) area->SetActive(false);
    if (platform::Camera* covered = coveredCamera_.Get()) covered->SetEnabled(true);
    coveredCamera_ = {};
    for (const auto& screen : hidden_) {
        if (platform::GameObject* object = screen.Get()) object->SetActive(true);
    }
    hidden_.clear();
    platform::Input::SetLetterKeysSteer(true);
}

}  // namespace sr
