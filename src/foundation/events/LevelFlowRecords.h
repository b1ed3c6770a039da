#pragma once

// Records of the level flow: start, progress, score, end, transition.
// Each record is declared with SR_RECORD (RecordDeclaration.h): its fields are
// public, filled by the constructor in declaration order and only read afterwards.

#include "foundation/events/Event.h"
#include "foundation/events/LevelResult.h"
#include "foundation/events/RecordDeclaration.h"
#include "platform/core/Handle.h"

namespace sr {

class CustomLevel;

// Asks for the level of zero-based `Index` to start. Last is read as the level being played.
SR_RECORD(LevelStartRequested, (int, Index))
};

// A level has started, needing `RequiredProgress`; `Difficulty` is in [0, 1].
SR_ANALYTICS_RECORD(LevelStarted, (LevelIndex), (int, LevelIndex), (int, RequiredProgress), (float, Difficulty))
    // The one-based number shown to the player.
    int DisplayIndex() const { return LevelIndex + 1; }
};

// The level asset just instantiated. Last is read to repeat a level.
SR_RECORD(LevelSpawned, (platform::Handle<sr::CustomLevel>, CustomLevel))
};

// Progress just added to the running level.
SR_RECORD(LevelProgressAdded, (int, Progress), (int, TotalProgress), (int, RequiredProgress))
};

// Score just gained; Last is read as the level's total score.
SR_RECORD(ScoreAdded, (int, Score), (int, TotalScore), (glm::vec3, SourcePosition))
};

// A level ended. Building one writes the preference "showed": 1, then 0 for a completed level.
SR_ANALYTICS_RECORD(LevelFinished, (LevelIndex, LevelResult, TotalScore),
                    (int, LevelIndex), (sr::LevelResult, LevelResult), (int, TotalScore))
    // The one-based number shown to the player.
    int DisplayIndex() const { return LevelIndex + 1; }

    // Writes "showed"; called by the constructor.
    void OnBuilt() const;
};

SR_RECORD(PauseToggled, (bool, IsPaused))
};

SR_ANALYTICS_RECORD(ReviveUsed, ())
};

SR_ANALYTICS_RECORD(ReviveDeclined, ())
};

SR_RECORD(LevelSummaryStarted)
};

SR_RECORD(LevelSummaryFinished)
};

SR_RECORD(LevelTransitionStarted)
};

SR_RECORD(LevelTransitionFinished)
};

// Declared for completeness; neither raised nor handled.
SR_RECORD(LevelCleared)
};

// Declared for completeness; neither raised nor handled.
SR_RECORD(GetEnoughItemsForNextLevel)
};

}  // namespace sr
