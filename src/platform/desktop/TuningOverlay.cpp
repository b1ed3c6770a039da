/*
 * Runs a Dear ImGui context over the game's window and turns the entries of LiveTuningPanel into
 * widgets that write straight through the entries' pointers. Attach supplies the window, Draw
 * starts ImGui on first need and then builds and renders a whole ImGui frame, and Handle offers
 * events to ImGui and tells the caller which ones it took. Whether the panel is shown or open is
 * kept in LiveTuningPanel; started_ and failed_ track the ImGui context.
 */
#include "platform/desktop/TuningOverlay.h"

#include <algorithm>
#include <string>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <glm/gtc/type_ptr.hpp>

#include "platform/log/Log.h"
#include "platform/ui/LiveTuningPanel.h"

namespace platform::desktop {

TuningOverlay::~TuningOverlay() { Shutdown(); }

void TuningOverlay::Attach(SDL_Window* window, bool es) {
    window_ = window;
    es_ = es;
}

bool TuningOverlay::Start() {
    if (started_) return true;
    // A failed start is remembered, so the warning comes once and Draw does not retry every frame.
    // A missing window is not, so a later Attach still lets the overlay start.
    if (failed_ || window_ == nullptr) return false;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's place is not stored between runs
    ImGui::StyleColorsDark();
    ImGui::GetStyle().Alpha = 0.92f;
    if (!ImGui_ImplSDL2_InitForOpenGL(window_, SDL_GL_GetCurrentContext()) ||
        !ImGui_ImplOpenGL3_Init(es_ ? "#version 300 es" : "#version 330 core")) {
        Log::Warning("[TuningOverlay] Dear ImGui cannot start; the live tuning panel is not drawn");
        ImGui::DestroyContext();
        failed_ = true;
        return false;
    }
    started_ = true;
    return true;
}

void TuningOverlay::Shutdown() {
    if (!started_) return;
    // The back ends go before the context, because their shutdown still works on it.
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
    started_ = false;
}

bool TuningOverlay::Handle(const SDL_Event& event) {
    if (!LiveTuningPanel::shown()) return false;
    // Tested before started_, so F2 works even if nothing has been drawn yet. Key repeats are left
    // out, so holding F2 toggles the panel once.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F2 && event.key.repeat == 0) {
        LiveTuningPanel::SetOpen(!LiveTuningPanel::open());
        return true;
    }
    if (!started_) return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    // ImGui is given the event in any case; the game loses it only when ImGui wants that device. A
    // click on the panel is kept, one beside it passes on.
    const ImGuiIO& io = ImGui::GetIO();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEMOTION:
        case SDL_MOUSEWHEEL: return io.WantCaptureMouse;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
        case SDL_TEXTINPUT: return io.WantCaptureKeyboard;
        default: return false;
    }
}

void TuningOverlay::Draw() {
    if (!LiveTuningPanel::shown() || !Start()) return;
    // The back ends' calls come first: they prepare the display size and input that
    // ImGui::NewFrame reads.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    const std::string& title = LiveTuningPanel::title();
    if (!LiveTuningPanel::open()) {
        ImGui::SetNextWindowPos(ImVec2(6.0f, 6.0f), ImGuiCond_Always);
        ImGui::Begin("##tuning-closed", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoMove);
        if (ImGui::Button((title + " (F2)").c_str())) LiveTuningPanel::SetOpen(true);
        ImGui::End();
    } else {
        const ImVec2 screen = ImGui::GetIO().DisplaySize;
        ImGui::SetNextWindowPos(ImVec2(6.0f, 6.0f), ImGuiCond_FirstUseEver);
        // On a display 300 wide the width is min(340, 288) = 288, which leaves 6 on each side. The
        // size and place apply at first use only, so the user can move and resize the panel
        // afterwards.
        ImGui::SetNextWindowSize(ImVec2(std::min(340.0f, screen.x - 12.0f), std::min(560.0f, screen.y - 12.0f)),
                                 ImGuiCond_FirstUseEver);
        bool keepOpen = true;
        if (ImGui::Begin((title + " (F2)").c_str(), &keepOpen)) {
            // A negative width is measured from the right edge: widgets stop 150 pixels short of
            // it, leaving that room for their labels.
            ImGui::PushItemWidth(-150.0f);
            for (const LiveTuningPanel::Entry& e : LiveTuningPanel::entries()) {
                switch (e.kind) {
                    case LiveTuningPanel::Kind::Heading:
                        ImGui::Separator();
                        ImGui::TextUnformatted(e.label.c_str());
                        break;
                    case LiveTuningPanel::Kind::Toggle: ImGui::Checkbox(e.label.c_str(), e.toggle); break;
                    case LiveTuningPanel::Kind::Slider: ImGui::SliderFloat(e.label.c_str(), e.value, e.min, e.max); break;
                    case LiveTuningPanel::Kind::Color:
                        ImGui::ColorEdit4(e.label.c_str(), glm::value_ptr(*e.color), ImGuiColorEditFlags_Float);
                        break;
                    case LiveTuningPanel::Kind::Choice: {
                        const int count = static_cast<int>(e.options.size());
                        // An index outside the options shows an empty preview instead of reading
                        // past the list, and stays as it is until an option is picked.
                        const char* current = *e.choice >= 0 && *e.choice < count ? e.options[*e.choice].c_str() : "";
                        if (ImGui::BeginCombo(e.label.c_str(), current)) {
                            for (int i = 0; i < count; ++i) {
                                if (ImGui::Selectable(e.options[i].c_str(), i == *e.choice)) *e.choice = i;
                            }
                            ImGui::EndCombo();
                        }
                        break;
                    }
                }
            }
            ImGui::PopItemWidth();
        }
        // ImGui requires End even when Begin returned false, as it does for a collapsed window.
        ImGui::End();
        if (!keepOpen) LiveTuningPanel::SetOpen(false);
    }
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    ++framesDrawn_;
}

}  // namespace platform::desktop
