/*
 * Subscribes on Awake and shows each positive score through ShowRaw, past localization: a Score of
 * 5 pops up as "+5".
 */
#include "presentation/floating/ScoreFeedbackMessage.h"

#include "services/localization/TextFormat.h"

namespace sr {

void ScoreFeedbackMessage::Awake() { subscriptions_.Add<&ScoreFeedbackMessage::OnScoreAdded>(this); }

void ScoreFeedbackMessage::OnScoreAdded(const ScoreAdded& record) {
    if (record.Score <= 0) return;
    ShowRaw(TextFormat::Format(FormatString, record.Score), record.SourcePosition);
}

}  // namespace sr
