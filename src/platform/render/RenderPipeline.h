#pragma once

namespace platform {

class Camera;
class RenderTexture;
class ScriptableRenderer;

// The game's render pipeline: its one renderer, which the window runs for
// the main camera every frame and Camera::Render for a camera with a target.
// Features are added by the game (usually its composition root) and live for
// the process. Main thread.
class RenderPipeline {
public:
    static ScriptableRenderer& renderer();
    // Whether a camera's frame needs the renderer: a render back end is
    // installed and there is an active feature or a weighted volume.
    static bool NeedsCameraFrame();
    // The renderer's frame for `camera` over `colorTarget`, when NeedsCameraFrame.
    static void RenderCamera(const Camera& camera, const RenderTexture& colorTarget);
};

}  // namespace platform
