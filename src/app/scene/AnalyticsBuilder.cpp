/*
 * Creates one root object per analytics service, each named after the single component it carries.
 * The order of the lines is the order of creation, which matters for the first of them.
 */
#include "app/scene/AnalyticsBuilder.h"

#include "platform/scene/GameObject.h"
#include "services/analytics/AppsFlyerManager.h"
#include "services/analytics/FacebookManager.h"
#include "services/analytics/FlurryAnalytics.h"
#include "services/analytics/GameAnalyticsManager.h"
#include "services/analytics/IOSTrackingConsent.h"
#include "services/analytics/TemplateAnalyticsParameters.h"
#include "services/analytics/TolvaneManager.h"

namespace sr::app {

void AnalyticsBuilder::Build(platform::Scene& scene) {
    // The observer first, so the parameters registered on the first frame
    // and every marked record reach it.
    scene.CreateObject("GameAnalyticsManager").AddComponent<GameAnalyticsManager>();
    // Components go straight onto active objects here, without the switching off and on used where
    // fields must be set first. A service that gains fields to fill would need that too.
    scene.CreateObject("TemplateAnalyticsParameters").AddComponent<TemplateAnalyticsParameters>();
    scene.CreateObject("FlurryAnalytics").AddComponent<FlurryAnalytics>();
    scene.CreateObject("AppsFlyerManager").AddComponent<AppsFlyerManager>();
    scene.CreateObject("FacebookManager").AddComponent<FacebookManager>();
    scene.CreateObject("TolvaneManager").AddComponent<TolvaneManager>();
    scene.CreateObject("IOSTrackingConsent").AddComponent<IOSTrackingConsent>();
}

}  // namespace sr::app
