// The wheel sets and logos of the shipped garage: the lists preview an option on the car, an
// option is bought once for its price and only an owned one can be fitted, and what was bought
// and chosen is there after a restart.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/MeshRenderer.h"
#include "platform/engine/ScrollSnapList.h"
#include "platform/vehicle/CarController.h"
#include "platform/vehicle/CarLogos.h"
#include "tests/garage/GarageFixture.h"

namespace {

// Full scene paths, as the fixture's helpers look objects up by them.
constexpr std::string_view kWheels = "Canvas/WheelsWindow";
constexpr std::string_view kLogos = "Canvas/TextureWindow";
constexpr std::string_view kMessage = "Canvas/BuyMessagePanel/BuyMessage";

class Dunrik_PlayerSelectionOptionsTest : public GarageTest {
 protected:
  void OpenWheels() {
    Press("Canvas/WheelsButton");
    harness.Game().Frame();
  }
  // Waits half a second after opening, as ScrollTo does, so the list has settled before a test
  // looks at it.
  void OpenLogos() {
    Press("Canvas/LogoButton");
    harness.Game().Wait(0.5);
  }
  // Moves a list as a drag would, and lets it settle.
  void ScrollTo(std::string_view list, int panel) {
    harness.Engine().FindByPath(list)->GetComponent<engine::ScrollSnapList>()->GoToPanel(panel);
    harness.Game().Wait(0.5);
  }
  // Reads the texture from the first of the car's logo meshes, so it tells what the car wears now,
  // be it a preview or the chosen logo.
  std::string LogoOnCar(int car) {
    auto* logos = DisplayCar(car).GetComponent<vehicle::CarLogos>();
    return logos->LogoMats.front()->material.MainTexture();
  }
  // Reads the save file anew, so a check through this shows that a purchase was written out and
  // not just kept in Record.
  nlohmann::ordered_json SavedCar(int car) {
    return harness.SaveFile()["PlayerCarsettings"][static_cast<std::size_t>(car)];
  }
};

TEST_F(Dunrik_PlayerSelectionOptionsTest, TheWheelListPreviewsASetAndClosingPutsTheFittedBack) {
  Open();
  OpenWheels();
  ASSERT_TRUE(Shown(kWheels));
  EXPECT_EQ(Text("Canvas/WheelsWindow/WheelsPanel/Set0/Name"), "Classic");
  EXPECT_FALSE(Shown("Canvas/WheelsWindow/BuyWheelsButton")) << "set 0 comes with the car";
  EXPECT_TRUE(Interactable("Canvas/WheelsWindow/EquipWheels"));
  ScrollTo("Canvas/WheelsWindow/WheelsPanel", 2);
  // Scrolling alone sets the current choice and changes the car; the saved record must stay at set
  // 0 until the set is fitted.
  EXPECT_EQ(GameManager::Instance().CurrentTyres, 2);
  EXPECT_EQ(Controller(0).ShownWheelSet(), 2) << "the car wears the set on show";
  EXPECT_TRUE(Shown("Canvas/WheelsWindow/WheelsPanel/Set2/Cube/Marker"));
  EXPECT_FALSE(Shown("Canvas/WheelsWindow/WheelsPanel/Set0/Cube/Marker"));
  EXPECT_TRUE(Shown("Canvas/WheelsWindow/BuyWheelsButton"));
  EXPECT_EQ(Text("Canvas/WheelsWindow/BuyWheelsButton/WheelsPriceText"), "900");
  EXPECT_FALSE(Interactable("Canvas/WheelsWindow/EquipWheels")) << "not owned, not fitted";

  // Fitting what is not owned changes nothing, whoever calls it.
  Screen().SaveWheels();
  // SaveWheels was called directly, past the greyed-out button, so the refusal has to come from
  // the method itself.
  EXPECT_EQ(Record(0).Wheels, 0);
  EXPECT_TRUE(Shown(kWheels));
  harness.PressBack();
  EXPECT_FALSE(Shown(kWheels)) << "the back key closes the list";
  // The back key is used up by the open list and must not leave the garage as well.
  EXPECT_EQ(harness.Engine().ActiveSceneName(), "PlayerSelection");
  // Closing undoes the preview in both places, on the car and in the current choice.
  EXPECT_EQ(Controller(0).ShownWheelSet(), 0);
  EXPECT_EQ(GameManager::Instance().CurrentTyres, 0);
}

// A balance equal to the price is enough: 900 coins for the set at 900 leave 0.
TEST_F(Dunrik_PlayerSelectionOptionsTest, ExactlyThePriceBuysAndFitsASetOnce) {
  SetCoins(900);
  Open();
  OpenWheels();
  ScrollTo("Canvas/WheelsWindow/WheelsPanel", 2);
  Press("Canvas/WheelsWindow/BuyWheelsButton");
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(Text(kMessage), "Purchased Successfully");
  EXPECT_EQ(Text("Canvas/CoinBalance/TotalCoins"), "0");
  EXPECT_FALSE(Shown(kWheels)) << "bought and fitted";
  // The new set is added to the list, so set 0 stays owned and can be fitted again below.
  EXPECT_EQ(SavedCar(0)["UnlockedWheels"], nlohmann::json::array({0, 2}));
  EXPECT_EQ(SavedCar(0)["Wheels"], 2);
  EXPECT_EQ(Controller(0).ShownWheelSet(), 2);

  // Owned, it fits for nothing and is not bought again.
  Press("Canvas/BuyMessagePanel/Close");
  SetCoins(5000);
  OpenWheels();
  ScrollTo("Canvas/WheelsWindow/WheelsPanel", 0);
  Press("Canvas/WheelsWindow/EquipWheels");
  EXPECT_EQ(SavedCar(0)["Wheels"], 0);
  // Sets the choice by hand to the owned set 2 and calls the purchase directly, so the 5000 coins
  // must stay untouched even without the hidden button's protection.
  GameManager::Instance().CurrentTyres = 2;
  Screen().BuyTyres();
  EXPECT_EQ(Coins(), 5000);
  EXPECT_FALSE(Shown("Canvas/BuyMessagePanel")) << "no message for what is owned";
}

TEST_F(Dunrik_PlayerSelectionOptionsTest, TooFewCoinsBuyNoOptionAndSaySo) {
  SetCoins(599);
  Open();
  OpenWheels();
  ScrollTo("Canvas/WheelsWindow/WheelsPanel", 1);
  Press("Canvas/WheelsWindow/BuyWheelsButton");
  EXPECT_EQ(Text(kMessage), "You Don't Have Enough Coins!");
  EXPECT_EQ(Coins(), 599);
  EXPECT_EQ(Record(0).UnlockedWheels, std::vector<int>{0});
  Press("Canvas/BuyMessagePanel/Close");
  Press("Canvas/WheelsWindow/CloseWheels");
  // Owned or not, too few coins are told first.
  Record(0).UnlockedWheels = {0, 1};
  SetCoins(0);
  GameManager::Instance().CurrentTyres = 1;
  Screen().BuyTyres();
  EXPECT_EQ(Text(kMessage), "You Don't Have Enough Coins!");
  EXPECT_TRUE(Shown("Canvas/BuyMessagePanel"));
}

TEST_F(Dunrik_PlayerSelectionOptionsTest, ALogoIsPreviewedBoughtAndChosenAndOwnedAfterARestart) {
  SetCoins(300);
  Open();
  EXPECT_EQ(LogoOnCar(0), "textures/logos/badge_zippy.png");
  OpenLogos();
  EXPECT_EQ(harness.Engine()
                .FindByPath("Canvas/TextureWindow/TexturePanel/Logo1/Picture")
                ->GetComponent<engine::Image>()
                ->sprite,
            "textures/logos/flames.png")
      << "the list shows the car's own logos";
  ScrollTo("Canvas/TextureWindow/TexturePanel", 1);
  EXPECT_EQ(LogoOnCar(0), "textures/logos/flames.png") << "previewed on the car";
  EXPECT_FALSE(Interactable("Canvas/TextureWindow/EquipLogo"));
  Screen().SetTexture();
  // The chosen logo is kept in the settings under a key that ends in the car's index, while the
  // owned logos are in the save file, so both are checked.
  EXPECT_EQ(harness.Engine().Settings().GetInt("CurrentLogo0", 0), 0) << "not owned";
  Press("Canvas/TextureWindow/BuyTextureButton");
  EXPECT_EQ(Coins(), 0);
  EXPECT_FALSE(Shown(kLogos));
  // Buying also chooses the logo and closes the list, with no press on the equip button.
  EXPECT_EQ(harness.Engine().Settings().GetInt("CurrentLogo0", 0), 1);
  EXPECT_EQ(SavedCar(0)["UnlockedTextures"], nlohmann::json::array({0, 1}));

  // Starts the game again, so what follows can only come from the stored settings and save file.
  harness.Relaunch();
  Open();
  EXPECT_EQ(LogoOnCar(0), "textures/logos/flames.png") << "the chosen logo, on show";
  EXPECT_EQ(Record(0).UnlockedTextures, (std::vector<int>{0, 1}));
  OpenLogos();
  EXPECT_EQ(Screen().TexturePanel->CurrentPanel(), 1) << "the list opens on the chosen logo";
  // Previews another logo and closes without choosing it, so the car has to go back to logo 1 and
  // not to the logo it came with.
  ScrollTo("Canvas/TextureWindow/TexturePanel", 3);
  Press("Canvas/TextureWindow/CloseLogos");
  EXPECT_EQ(LogoOnCar(0), "textures/logos/flames.png") << "closing puts the chosen one back";
}

TEST_F(Dunrik_PlayerSelectionOptionsTest, EachCarKeepsItsOwnWheelsAndLogoAsItComesOnShow) {
  WinLevels("Default", 2);
  // The record is written before the garage opens, giving car 2 a set other than 0 so that it can
  // be told from car 0.
  Record(2).UnlockedWheels = {0, 3};
  Record(2).Wheels = 3;
  Open();
  harness.Engine().Settings().SetInt("CurrentLogo2", 0);
  BrowseTo(2);
  EXPECT_EQ(GameManager::Instance().CurrentTyres, 3);
  EXPECT_EQ(Controller(2).ShownWheelSet(), 3);
  EXPECT_EQ(Screen().WheelsPanel->CurrentPanel(), 3) << "the list waits on the fitted set";
  EXPECT_EQ(LogoOnCar(2), "textures/logos/badge_mule.png");
  EXPECT_EQ(Text("Canvas/WheelsWindow/WheelsPanel/Set0/Name"), "Steelie");
  // Going back shows that the choice follows the car on show: set 3 of car 2 must not be carried
  // over to car 0.
  BrowseTo(0);
  EXPECT_EQ(GameManager::Instance().CurrentTyres, 0);
}

}  // namespace
