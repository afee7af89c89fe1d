/*
 * Ties the authored keys of a named task to its members, in one table built on first use.
 */
#include "gameplay/SpecialTask.h"

const engine::RecordFields<SpecialTask>& SpecialTask::Fields() {
  static const auto fields = engine::RecordFields<SpecialTask>()
                                 .Field("taskName", &SpecialTask::taskName)
                                 .Field("levelNo", &SpecialTask::levelNo)
                                 .Field("onTaskCompleted", &SpecialTask::onTaskCompleted);
  return fields;
}
