// The garage screen's controls and texts, authored as the screen's "Selection_UI" record. The
// loading panel and its bar are the screen's flow (ScreenFlow), as on every screen.
#pragma once

#include "platform/engine/AuthoredValue.h"
#include "platform/engine/Button.h"
#include "platform/engine/Image.h"
#include "platform/engine/ObjectRef.h"
#include "platform/engine/Text.h"

struct Selection_Elements {
  // Fill 0 to 1, a car's attribute on the 0 to 100 scale over 100.
  engine::ComponentRef<engine::Image> Speed_Bar;
  engine::ComponentRef<engine::Image> Handling_Bar;
  engine::ComponentRef<engine::Image> Acceleration_Bar;
  engine::ComponentRef<engine::Text> TotalCoins;
  engine::ComponentRef<engine::Text> TotalGems;
  engine::ComponentRef<engine::Text> InfoText;  // what a locked car requires
  engine::ObjectRef BuyMessagePanel;
  engine::ComponentRef<engine::Text> BuyMessage;  // red for a failure, green for a success
  engine::ObjectRef ConfirmationPanel;
  engine::ComponentRef<engine::Text> ConfirmationAmount;
  engine::ComponentRef<engine::Button> BuyButton;  // shown only for a locked car
  engine::ComponentRef<engine::Button> PaintButton;
  engine::ComponentRef<engine::Button> WheelsButton;
  engine::ComponentRef<engine::Button> LogoButton;
  // The price; its parent, the price badge, is shown or hidden as a whole.
  engine::ComponentRef<engine::Text> currencyRequired;
  engine::ComponentRef<engine::Button> PlayBtn;  // chooses the car on show
  engine::ComponentRef<engine::Button> NextBtn;
  engine::ComponentRef<engine::Button> PrevBtn;
  engine::ComponentRef<engine::Button> BuyWheelsButton;
  engine::ComponentRef<engine::Button> BuyTextureButton;
  // The badge's currency: the coin or gem picture of the price it shows.
  engine::ComponentRef<engine::Image> currencyIcon;
  engine::ComponentRef<engine::Text> NameText;      // the car's name
  engine::ObjectRef ChosenMark;                     // shown while the car on show is the chosen one
  engine::ComponentRef<engine::Button> TryColours;  // the free try-out of colours, locked cars

  static const engine::RecordFields<Selection_Elements>& Fields();
};
