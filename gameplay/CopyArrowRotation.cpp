/*
 * Copies Arrow's rotation in each physics step, or spends the step on looking Arrow up while the
 * reference is empty.
 */
#include "gameplay/CopyArrowRotation.h"

#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

const engine::ComponentType& CopyArrowRotation::StaticType() {
  static const engine::ComponentType type =
      engine::ComponentType::Define<CopyArrowRotation>("CopyArrowRotation")
          .Field("Arrow", &CopyArrowRotation::Arrow);
  return type;
}

void CopyArrowRotation::OnPhysicsStep() {
  if (Arrow) {
    Owner().SetRotation(Arrow->Rotation());
  } else {
    FindArrow();
  }
}

void CopyArrowRotation::FindArrow() {
  engine::SceneObject* camera = GetEngine().FindWithTag("MainCamera");
  // Without a camera or a child of it Arrow stays empty, and the next step looks again.
  if (camera != nullptr && camera->ChildCount() > 0) {
    Arrow = camera->Child(0)->Ref();
  }
}
