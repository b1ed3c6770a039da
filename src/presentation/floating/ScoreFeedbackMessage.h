#pragma once

#include <string_view>

#include "foundation/events/LevelFlowRecords.h"
#include "foundation/events/Subscriptions.h"
#include "presentation/floating/FeedbackMessage.h"

namespace sr {

// Every positive score gain as a "+N" popup where it was gained (the
// record's SourcePosition). Gains of 0 or less (a level resetting its score)
// show nothing. Listens from creation to destruction.
class ScoreFeedbackMessage final : public platform::Cloneable<ScoreFeedbackMessage, FeedbackMessage> {
public:
    // The popup's text, "{0}" standing for the score gained.
    static constexpr std::string_view FormatString = "+{0}";

    // Listens to ScoreAdded.
    void Awake() override;

    // Pops up the record's Score at its SourcePosition when it is positive.
    void OnScoreAdded(const ScoreAdded& record);

private:
    Subscriptions subscriptions_;
};

}  // namespace sr
