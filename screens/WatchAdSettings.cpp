/*
 * Registers the four settings as the fields of one record description, which is built on the first
 * call and returned by reference from then on.
 */
#include "screens/WatchAdSettings.h"

const engine::RecordFields<WatchAdSettings>& WatchAdSettings::Fields() {
  static const auto fields = engine::RecordFields<WatchAdSettings>()
                                 .Field("watchAdTemplate", &WatchAdSettings::watchAdTemplate)
                                 .Field("showWatchAd", &WatchAdSettings::showWatchAd)
                                 .Field("watchAdPivot", &WatchAdSettings::watchAdPivot)
                                 .Field("watchAdAnchor", &WatchAdSettings::watchAdAnchor);
  return fields;
}
