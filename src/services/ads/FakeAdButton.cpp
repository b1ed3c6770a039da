/*
 * Remembers the source id of the latest ad request and, when clicked, answers under that id.
 */
#include "services/ads/FakeAdButton.h"

namespace sr {

void FakeAdButton::Awake() { subscriptions_.Add<&FakeAdButton::OnAdRequested>(this); }

void FakeAdButton::OnAdRequested(const AdRequested& record) { sourceId = record.SourceId; }

void FakeAdButton::OnPointerClick(const platform::PointerEventData&) { AdFinished::Raise(adType, adResult, sourceId); }

}  // namespace sr
