/*
 * Ties the names in the garage screen's authored record to the struct's members, one entry for
 * each control, text or panel. The table is built once and shared by every caller.
 */
#include "garage/Selection_Elements.h"

// The static local is initialised on the first call and lives until the program ends, so the
// returned reference can be kept.
const engine::RecordFields<Selection_Elements>& Selection_Elements::Fields() {
  using Self = Selection_Elements;
  // Each string is the authored key and is separate from the member pointer beside it. Renaming a
  // member must leave its string alone unless the authored data changes too, and a new member
  // needs its own entry to be bound. No entry is registered as required.
  static const auto fields = engine::RecordFields<Self>()
                                 .Field("Speed_Bar", &Self::Speed_Bar)
                                 .Field("Handling_Bar", &Self::Handling_Bar)
                                 .Field("Acceleration_Bar", &Self::Acceleration_Bar)
                                 .Field("TotalCoins", &Self::TotalCoins)
                                 .Field("TotalGems", &Self::TotalGems)
                                 .Field("InfoText", &Self::InfoText)
                                 .Field("BuyMessagePanel", &Self::BuyMessagePanel)
                                 .Field("BuyMessage", &Self::BuyMessage)
                                 .Field("ConfirmationPanel", &Self::ConfirmationPanel)
                                 .Field("ConfirmationAmount", &Self::ConfirmationAmount)
                                 .Field("BuyButton", &Self::BuyButton)
                                 .Field("PaintButton", &Self::PaintButton)
                                 .Field("WheelsButton", &Self::WheelsButton)
                                 .Field("LogoButton", &Self::LogoButton)
                                 .Field("currencyRequired", &Self::currencyRequired)
                                 .Field("PlayBtn", &Self::PlayBtn)
                                 .Field("NextBtn", &Self::NextBtn)
                                 .Field("PrevBtn", &Self::PrevBtn)
                                 .Field("BuyWheelsButton", &Self::BuyWheelsButton)
                                 .Field("BuyTextureButton", &Self::BuyTextureButton)
                                 .Field("currencyIcon", &Self::currencyIcon)
                                 .Field("NameText", &Self::NameText)
                                 .Field("ChosenMark", &Self::ChosenMark)
                                 .Field("TryColours", &Self::TryColours);
  return fields;
}
