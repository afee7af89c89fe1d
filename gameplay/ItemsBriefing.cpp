/*
 * Builds the briefing text from the current inventory each time the object is shown. OnShow writes
 * the result of Lines, which asks LevelItems for the amount held of each hinted item and passes
 * the line, amount filled in, through the input bindings.
 */
#include "gameplay/ItemsBriefing.h"

#include "gameplay/LevelItems.h"
#include "platform/engine/ComponentType.h"
#include "platform/engine/Engine.h"

namespace {

constexpr std::string_view kAmount = "{n}";

std::string WithAmount(std::string line, int amount) {
  // Only the first "{n}" is replaced, and text without one is returned unchanged; "Nitro x{n}"
  // with 2 held becomes "Nitro x2".
  if (const std::size_t at = line.find(kAmount); at != std::string::npos) {
    line.replace(at, kAmount.size(), std::to_string(amount));
  }
  return line;
}

}  // namespace

const engine::RecordFields<ItemsBriefing::Hint>& ItemsBriefing::Hint::Fields() {
  static const auto fields =
      engine::RecordFields<Hint>().Field("item", &Hint::item).Field("text", &Hint::text);
  return fields;
}

const engine::ComponentType& ItemsBriefing::StaticType() {
  using B = ItemsBriefing;
  static const engine::ComponentType type = engine::ComponentType::Define<B>("ItemsBriefing")
                                                .Field("list", &B::list)
                                                .Field("hints", &B::hints)
                                                .Field("emptyText", &B::emptyText);
  return type;
}

std::string ItemsBriefing::Lines() const {
  std::string lines;
  for (const Hint& hint : hints) {
    const int held = LevelItems::Held(hint.item);
    if (held >= 1) {
      // A break is put in only once there is text before it, so none is added after the last line.
      lines += (lines.empty() ? "" : "\n") +
               GetEngine().Bindings().NameControls(WithAmount(hint.text, held));
    }
  }
  return lines.empty() ? emptyText : lines;
}

void ItemsBriefing::OnShow() {
  if (list) {
    list->SetText(Lines());
  }
}
