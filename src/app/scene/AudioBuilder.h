#pragma once

namespace platform {
class Scene;
}

namespace sr::app {

// The scene's sound players besides the feedback manager's: the music loop,
// the store's ambience, the named effects, and the one-shots that answer
// moments of the meta game (currency, completion, summary, unlocks).
class AudioBuilder {
public:
    AudioBuilder() = delete;

    static void Build(platform::Scene& scene);
};

}  // namespace sr::app
