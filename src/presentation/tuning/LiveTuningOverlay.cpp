/*
 * Connects the tuning panel to an EditValues component. Awake finds the component, OnEnable lists
 * its fields under the panel's headings, and Update turns the chosen index into a texture pointer.
 * With no EditValues found, no panel is shown and no table is set.
 */
#include "presentation/tuning/LiveTuningOverlay.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/scene/GameObject.h"
#include "platform/ui/LiveTuningPanel.h"
#include "presentation/tuning/ColorLookUpTables.h"
#include "presentation/tuning/EditValues.h"

namespace sr {

void LiveTuningOverlay::Awake() {
    // A handle filled in beforehand is kept; the lookup on the same object is only the fallback.
    if (values.Get() == nullptr) values = gameObject().GetComponent<EditValues>();
}

void LiveTuningOverlay::OnEnable() {
    EditValues* v = values.Get();
    if (v == nullptr) return;
    using E = platform::LiveTuningPanel::Entry;
    // Copied in the order of LookNames, which is also the order of the Look enum, so the index
    // chosen in the panel can be cast straight to a Look in Update.
    std::vector<std::string> looks(ColorLookUpTables::LookNames.begin(), ColorLookUpTables::LookNames.end());
    platform::LiveTuningPanel::Show(
        this, "Live look",
        {
            E::Heading("Blur"),
            E::Toggle("Blur", v->Blur),
            E::Slider("BlurAmount", v->BlurAmount, 0.0f, 8.0f),
            E::Heading("Bloom"),
            E::Toggle("Bloom", v->Bloom),
            E::Color("BloomColor", v->BloomColor),
            E::Slider("BloomAmount", v->BloomAmount, 0.0f, 4.0f),
            E::Slider("BloomDiffuse", v->BloomDiffuse, 0.0f, 8.0f),
            E::Slider("BloomThreshold", v->BloomThreshold, 0.0f, 1.0f),
            E::Slider("BloomSoftness", v->BloomSoftness, 0.0f, 1.0f),
            E::Heading("Look-up table"),
            E::Toggle("LUT", v->LUT),
            E::Slider("LutAmount", v->LutAmount, 0.0f, 1.0f),
            E::Choice("SourceLut", lutChoice, std::move(looks)),
            E::Heading("Image filtering"),
            E::Toggle("ImageFiltering", v->ImageFiltering),
            E::Color("Color", v->Color),
            E::Slider("Contrast", v->Contrast, -1.0f, 1.0f),
            E::Slider("Brightness", v->Brightness, -0.5f, 0.5f),
            E::Slider("Saturation", v->Saturation, -1.0f, 1.0f),
            E::Slider("Exposure", v->Exposure, -2.0f, 2.0f),
            E::Slider("Gamma", v->Gamma, -0.9f, 2.0f),
            E::Slider("Sharpness", v->Sharpness, 0.0f, 4.0f),
            E::Heading("Chromatic aberration"),
            E::Toggle("ChromaticAberration", v->ChromaticAberration),
            E::Slider("Offset", v->Offset, 0.0f, 0.05f),
            E::Slider("FishEyeDistortion", v->FishEyeDistortion, -1.0f, 1.0f),
            E::Slider("GlitchAmount", v->GlitchAmount, 0.0f, 1.0f),
            E::Heading("Lens distortion"),
            E::Toggle("Distortion", v->Distortion),
            E::Slider("LensDistortion", v->LensDistortion, -1.0f, 1.0f),
            E::Heading("Vignette"),
            E::Toggle("Vignette", v->Vignette),
            E::Color("VignetteColor", v->VignetteColor),
            E::Slider("VignetteAmount", v->VignetteAmount, 0.0f, 1.0f),
            E::Slider("VignetteSoftness", v->VignetteSoftness, 0.001f, 1.0f),
        });
}

// Takes down the panel registered under this object as owner. The tuned values stay in EditValues,
// which goes on applying them.
void LiveTuningOverlay::OnDisable() { platform::LiveTuningPanel::Hide(this); }

void LiveTuningOverlay::Update() {
    EditValues* v = values.Get();
    if (v == nullptr) return;
    const int last = static_cast<int>(ColorLookUpTables::LookNames.size()) - 1;
    // The index is public and is cast to a Look that indexes a fixed array, so it has to be in
    // range first. With five names, last is 4: a choice of 7 becomes 4 and -1 becomes 0.
    lutChoice = std::clamp(lutChoice, 0, last);
    // Set even while the LUT switch is off, since that switch alone decides whether the table is
    // used. The pointer stays valid because the tables are kept for the process.
    v->SourceLut = &ColorLookUpTables::Texture(static_cast<ColorLookUpTables::Look>(lutChoice));
}

}  // namespace sr
