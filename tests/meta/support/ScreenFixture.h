#pragma once

#include <memory>
#include <string>
#include <vector>

#include "foundation/events/ServiceRecords.h"
#include "foundation/persistence/Prefs.h"
#include "meta/panels/Panel.h"
#include "platform/core/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiTestSupport.h"
#include "presentation/TraceJournal.h"
#include "presentation/feedback/FeedbackEventManager.h"
#include "presentation/feedback/FeedbackPlacementData.h"

namespace screentest {

// A screen on a 1080 x 1920 canvas, with clean preferences, a journal of
// platform calls and of the records a test watches, and a feedback manager
// whose click (UiButtonClicked) vibrates, journaled as "click".
class ScreenFixture : public uitest::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        sr::Prefs::DeleteAll();
        platform::Application::Reset();
        placement = std::make_unique<sr::FeedbackPlacementData>();
        placement->SetName("ScreenTestPlacement");
        placement->feedbacks = {{sr::FeedbackEventType::UiButtonClicked, sr::VibrationType::Selection, {}}};
        journal = std::make_unique<testsupport::TraceJournal>();
        journal->Watch<sr::VibrationRequested>([](const sr::VibrationRequested&) { return std::string("click"); });
        LoadScene();
    }
    // (Re)loads scene 0 with the canvas and the feedback manager; a reload
    // stands for the next run of the game.
    void LoadScene() {
        LoadEmpty();
        canvas = &MakeCanvas();
        platform::GameObject& feedback = scene().CreateObject("Feedback");
        feedback.SetActive(false);
        feedback.AddComponent<sr::FeedbackEventManager>().feedbackPlacementData =
            platform::Handle<sr::FeedbackPlacementData>(placement.get());
        feedback.SetActive(true);
    }
    void TearDown() override {
        journal.reset();
        UiFixture::TearDown();
        platform::Application::Reset();
        sr::Prefs::DeleteAll();
    }

    // The journal without log lines (warnings are announced as platform calls too).
    std::vector<std::string> Journal() const {
        std::vector<std::string> kept;
        for (const std::string& line : journal->lines) {
            if (line.rfind("Log ", 0) != 0) kept.push_back(line);
        }
        return kept;
    }
    // The lines journaled for `VibrationRequested`, i.e. the clicks played.
    int Clicks() const { return static_cast<int>(journal->Starting("VibrationRequested").size()); }

    // A panel holder (inactive: set its fields, then activate it) whose
    // content group, stretched over the canvas with a backdrop image, is
    // already assigned.
    template <class TPanel>
    TPanel& MakePanel(const std::string& name) {
        platform::GameObject& holder = MakeStretched(name, *canvas);
        holder.SetActive(false);
        platform::GameObject& content = MakeStretched(name + "Content", holder);
        content.AddComponent<platform::Image>();
        auto& group = content.AddComponent<platform::CanvasGroup>();
        TPanel& panel = holder.AddComponent<TPanel>();
        panel.content = platform::Handle<platform::CanvasGroup>(&group);
        return panel;
    }
    static platform::CanvasGroup& Content(const sr::Panel& panel) { return *panel.content.Get(); }
    // The panel's content is on screen and takes input.
    static bool FullyShown(const sr::Panel& panel) {
        const platform::CanvasGroup& group = Content(panel);
        return group.gameObject().activeInHierarchy() && group.alpha() == 1.0f && group.interactable() &&
               group.transform().localScale() == glm::vec3(1.0f);
    }
    static bool Hidden(const sr::Panel& panel) { return !Content(panel).gameObject().activeSelf(); }

    // A control of 200 x 100 units with an image, at `position` in `parent`.
    template <class TControl>
    TControl& MakeControl(const std::string& name, platform::GameObject& parent, glm::vec2 position = {0.0f, 0.0f}) {
        platform::GameObject& object = MakeElement(name, parent, {200.0f, 100.0f}, position);
        object.AddComponent<platform::Image>();
        return object.AddComponent<TControl>();
    }

    // Taps the element named `name` as a person would and lets the press and
    // the release arrive.
    void TapNow(const std::string& name) {
        const platform::TapCheck check = ui().Tap(name);
        ASSERT_TRUE(check.ok) << check.why;
        Frames(2);
    }

    std::unique_ptr<sr::FeedbackPlacementData> placement;
    std::unique_ptr<testsupport::TraceJournal> journal;
    platform::GameObject* canvas = nullptr;
};

}  // namespace screentest
