// The main menu as a player meets it: balances, Play and the garage load, the exit dialog and
// the back key, the consent tick box, the web pages (and a page that cannot be opened) and the
// progress reset with its question, driven through the controls and the clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>

#include "core/Dunrik_InventoryManager.h"
#include "core/Dunrik_ModeManager.h"
#include "core/Dunrik_PlayerManager.h"
#include "core/Dunrik_SaveLoad.h"
#include "platform/ads/AdsPackage.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Image.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneObject.h"
#include "screens/AppLinks.h"
#include "screens/Dunrik_MainMenu.h"
#include "tests/fixtures/GameHarness.h"
#include "tests/fixtures/ShippedTutorials.h"

namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// The garage test counts one real second as 60 frames: its loop gives up after 10 * 60 = 600
// frames, and the new scene must be there by frame 65.
constexpr int kFramesPerSecond = 60;
constexpr std::string_view kCoins = "Canvas/CoinBalance/Amount";
constexpr std::string_view kGems = "Canvas/GemBalance/Amount";
constexpr std::string_view kExitDialogue = "Canvas/ExitDialogue";
// The mark is a child of the consent control: tests click "Canvas/Consent" and read the answer
// from whether this child is shown.
constexpr std::string_view kTick = "Canvas/Consent/consentCheck";

// Every test gets a fixture of its own, and with it a new harness. The accessors look their object
// up on each call instead of keeping a reference, so they still reach the right one after Reenter
// or a relaunch has replaced the scene.
class Dunrik_MainMenuTest : public ::testing::Test {
 protected:
  // The menu opened as the first scene: its start runs the game's start-up.
  Dunrik_MainMenuTest() {
    harness.Game().Start("MainMenu");
    // Loading alone is not enough: the first frame lets the menu's start run, and until then the
    // managers and texts that the tests read are not ready.
    harness.Game().Frame();
  }

  // Visits the menu again within the same run. The managers keep their state, so a test changes a
  // balance or the consent first and then calls this to see what a new visit shows.
  void Reenter() {
    harness.Engine().LoadScene("MainMenu");
    harness.Game().Frame();
  }
  // The harness answers a successful click with an empty string and a failed one with the reason.
  // The ASSERT returns from this helper only, so the calling test goes on after a failed click.
  void Click(std::string_view path) { ASSERT_EQ(harness.Game().Click(path), ""); }
  std::string Scene() { return harness.Engine().ActiveSceneName(); }
  // Usable only while the menu is the active scene, because the looked-up object is dereferenced
  // without a null check. Loops that run frames must test Scene() before each call.
  float Fill() {
    return harness.Engine()
        .FindByPath("Canvas/LoadingScreen/FillBar")
        ->GetComponent<engine::Image>()
        ->fillAmount;
  }
  // Needs a page to have been opened before, since back() on an empty list is undefined.
  const std::string& LastUrl() { return harness.Engine().App().OpenedUrls().back(); }
  Dunrik_MainMenu& Menu() {
    return *harness.Engine().FindByPath("MainMenuController")->GetComponent<Dunrik_MainMenu>();
  }
  Dunrik_InventoryManager& Inventory() { return *Dunrik_InventoryManager::Instance(); }
  Dunrik_ModeManager& Modes() { return *Dunrik_ModeManager::Instance(); }
  Dunrik_PlayerManager& Roster() { return Dunrik_PlayerManager::Instance(harness.Engine()); }
  ads::AdsPackage& Ads() { return ads::AdsPackage::Instance(); }

  GameHarness harness;
};

TEST_F(Dunrik_MainMenuTest, BalancesShowAsPlainDigits) {
  // The expected texts come from the inventory, so this first check does not depend on what a new
  // game starts with.
  EXPECT_EQ(harness.TextAt(kCoins), std::to_string(Inventory().Coins()));
  EXPECT_EQ(harness.TextAt(kGems), std::to_string(Inventory().Gems()));
  struct Case {
    int coins;
    int gems;
    const char* coinText;
    const char* gemText;
  };
  // Seven digits would show any grouping: 1234567 must not come out as 1,234,567.
  const Case cases[] = {{0, 0, "0", "0"}, {1234567, 7, "1234567", "7"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.coinText);
    // AddCoin takes a difference, not a target. Adding the target minus the current balance lands
    // on the target: the first case takes away the whole starting balance, the second adds 1234567
    // to 0.
    Inventory().AddCoin(c.coins - Inventory().Coins());
    Inventory().AddGems(c.gems - Inventory().Gems());
    Reenter();
    EXPECT_EQ(harness.TextAt(kCoins), c.coinText);
    EXPECT_EQ(harness.TextAt(kGems), c.gemText);
  }
}

TEST_F(Dunrik_MainMenuTest, PlayLoadsTheNextSceneAtOnceWithoutAnAdvertisement) {
  engine::ScopedLogCapture log;
  Click("Canvas/Play");
  harness.Game().Frame();
  EXPECT_EQ(Scene(), "ModeSelection");
  EXPECT_EQ(Ads().InterstitialsShown(), 0);
  // The request's log line is counted as well as the advertisements shown, so a request that put
  // nothing on screen would also fail the test.
  EXPECT_EQ(log.Count(LogLevel::Info, "Init Ad:---- Loading Screen"), 0);
}

TEST_F(Dunrik_MainMenuTest, TheGarageLoadsAfterOneRealSecondWithABarAndNoAdvertisement) {
  // At time scale 0 the game clock stands still, so a wait measured in game time would not end and
  // the loop below would run out. Passing at both scales shows that the wait uses real time.
  for (const double timeScale : {1.0, 0.0}) {
    SCOPED_TRACE(timeScale);
    Reenter();
    // This has to follow Reenter, because entering the menu sets the time scale back to 1.
    harness.Engine().Time().SetTimeScale(timeScale);
    harness.Game().Frame();
    engine::ScopedLogCapture log;
    Click("Canvas/Garage");
    EXPECT_TRUE(harness.IsShown("Canvas/LoadingScreen")) << "shown at once";
    EXPECT_EQ(Fill(), 0.0f) << "as authored";

    int frames = 0;
    // Stays -1 until a frame shows a bar above zero, so a bar that does not move at all also fails
    // the lower bound of 60 below.
    int firstFilled = -1;
    float fullest = 0.0f;
    while (Scene() == "MainMenu" && frames < 10 * kFramesPerSecond) {
      harness.Game().Frame();
      ++frames;
      // The scene is tested again because the frame just run may have replaced the menu, and
      // Fill() would then look for a bar that is gone.
      if (Scene() == "MainMenu" && Fill() > 0.0f) {
        fullest = std::max(fullest, Fill());
        firstFilled = firstFilled < 0 ? frames : firstFilled;
      }
    }
    EXPECT_EQ(Scene(), "PlayerSelection");
    // The load itself takes a few frames once the second is up.
    EXPECT_GE(firstFilled, kFramesPerSecond);
    EXPECT_LE(frames, kFramesPerSecond + 5);
    EXPECT_EQ(fullest, 1.0f) << "a reading of 0.9 shows a full bar";
    EXPECT_EQ(Ads().InterstitialsShown(), 0);
    EXPECT_EQ(log.Count(LogLevel::Info, "Init Ad:---- Loading Screen"), 0);
  }
}

TEST_F(Dunrik_MainMenuTest, TheBackKeyShowsTheExitDialogWhoseControlsCloseOrQuit) {
  engine::InputState& input = harness.Engine().Input();
  EXPECT_FALSE(harness.IsShown(kExitDialogue));
  // The key is held for ten frames, but only the press may count. If each held frame toggled the
  // dialog, ten toggles from hidden would leave it hidden and the next check would fail.
  input.SetKey(engine::Key::Back, true);
  harness.Game().Frames(10);
  EXPECT_TRUE(harness.IsShown(kExitDialogue));
  input.SetKey(engine::Key::Back, false);
  harness.Game().Frames(10);
  EXPECT_TRUE(harness.IsShown(kExitDialogue)) << "releasing the key does not close it";
  EXPECT_FALSE(harness.Engine().App().QuitRequested()) << "the key alone never quits";

  Click("Canvas/ExitDialogue/No");
  EXPECT_FALSE(harness.IsShown(kExitDialogue));
  EXPECT_EQ(Scene(), "MainMenu");
  // The Exit control opens the same dialog as the key, so both ways out pass through the question
  // before Yes can quit.
  Click("Canvas/Exit");
  EXPECT_TRUE(harness.IsShown(kExitDialogue));
  Click("Canvas/ExitDialogue/Yes");
  EXPECT_TRUE(harness.Engine().App().QuitRequested());
}

TEST_F(Dunrik_MainMenuTest, TheBackKeyClosesTheDialogOnTopBeforeItAsksToQuit) {
  Click("Canvas/Help");
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/HelpScreen")) << "the help closes";
  EXPECT_FALSE(harness.IsShown(kExitDialogue)) << "and no exit dialog comes over it";

  // With nothing open any more, the same key now asks to quit. Each press acts on one layer: the
  // first closes the help, the second opens the exit dialog and the third closes it.
  harness.PressBack();
  EXPECT_TRUE(harness.IsShown(kExitDialogue));
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown(kExitDialogue)) << "the key on the exit dialog closes it";
  EXPECT_FALSE(harness.Engine().App().QuitRequested());
}

TEST_F(Dunrik_MainMenuTest, TheHelpScreenOpensAndClosesAndEveryControlClicks) {
  const engine::AudioSource& sound =
      *harness.Engine().FindByPath("ButtonClick")->GetComponent<engine::AudioSource>();
  EXPECT_FALSE(harness.IsShown("Canvas/HelpScreen"));
  // The order of the list matters: the help and the exit dialog are each closed before the next
  // control is clicked. Play and Garage are absent because they leave the scene, and the sound
  // reference with it.
  int clicks = sound.PlayCount();
  for (const char* control :
       {"Canvas/Help", "Canvas/HelpScreen/Close", "Canvas/Exit", "Canvas/ExitDialogue/No",
        "Canvas/Consent", "Canvas/Privacy", "Canvas/RateUs", "Canvas/MoreGames"}) {
    SCOPED_TRACE(control);
    Click(control);
    // The prefix increment raises the expected count by exactly one per control, so both a missing
    // and a doubled click sound fail.
    EXPECT_EQ(sound.PlayCount(), ++clicks);
    // The control is wrapped in a string_view because == on two char pointers would compare
    // addresses instead of text.
    EXPECT_EQ(harness.IsShown("Canvas/HelpScreen"), std::string_view(control) == "Canvas/Help");
  }
}

TEST_F(Dunrik_MainMenuTest, TheTickMarkFollowsTheRecordedConsentAndTheTickBoxRecordsIt) {
  // Not recorded first: this run's data directory is new.
  for (const std::optional<bool> recorded :
       {std::optional<bool>{}, std::optional{true}, std::optional{false}}) {
    SCOPED_TRACE(recorded ? (*recorded ? "accepted" : "denied") : "not recorded");
    if (recorded) {
      Ads().RecordConsent(*recorded);
      Reenter();
    }
    // Without a recorded answer the box must be empty, the same as after a denial.
    const bool accepted = recorded.value_or(false);
    EXPECT_EQ(harness.IsShown(kTick), accepted);
    // Two clicks per pass: the first gives the opposite answer and the second returns to the
    // starting one. From "not recorded" that is Accepted, then Denied, so the box does not lead
    // back to having no record.
    for (const bool ticked : {!accepted, accepted}) {
      Click("Canvas/Consent");
      EXPECT_EQ(Ads().GetConsent(), ticked ? ads::Consent::Accepted : ads::Consent::Denied);
      EXPECT_EQ(harness.IsShown(kTick), ticked);
    }
  }
}

TEST_F(Dunrik_MainMenuTest, APageTheDeviceCannotOpenIsToldWithItsAddress) {
  engine::Application& app = harness.Engine().App();
  // This opener reports the failure while the page is still being opened, which is the earliest a
  // failure can arrive.
  app.SetUrlOpener([&app](const std::string& url) { app.ReportOpenFailed(url); });
  for (const char* control : {"Canvas/Privacy", "Canvas/RateUs", "Canvas/MoreGames"}) {
    SCOPED_TRACE(control);
    Click(control);
    harness.Game().Frame();
    ASSERT_TRUE(harness.IsShown("Canvas/MessagePopup"));
    EXPECT_EQ(harness.TextAt("Canvas/MessagePopup/Message"),
              "No web browser could open the page. Its address is:\n" + LastUrl());
    // The popup must be closed before the next control is clicked, and the key must stop there
    // instead of also bringing up the exit dialog.
    harness.PressBack();
    EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup")) << "the back key closes it";
    EXPECT_FALSE(harness.IsShown(kExitDialogue));
  }
  // The desktop's opener tells of a failure only once it has ended: a frame later or more.
  app.SetUrlOpener({});
  // The empty opener reports nothing by itself, so thirty frames pass without a popup. The failure
  // is then reported by hand, long after the click, and must still be shown.
  Click("Canvas/Privacy");
  harness.Game().Frames(30);
  EXPECT_FALSE(harness.IsShown("Canvas/MessagePopup")) << "opened as far as the game knows";
  app.ReportOpenFailed(LastUrl());
  harness.Game().Frame();
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
}

TEST_F(Dunrik_MainMenuTest, TheStoreAddressesAreTheDesktopGamesPages) {
  const AppLinks links = AppLinks::Load(harness.Engine());
  // Only the start of each address is fixed here, so the rest of the path may change in the
  // settings without breaking the test.
  for (const std::string& url : {links.storeDetailsUrl, links.storePublisherUrl}) {
    SCOPED_TRACE(url);
    EXPECT_TRUE(url.starts_with("https://missiondrive.example.org/store/apps/"))
        << "the game's own pages, not a phone's store";
  }
}

TEST_F(Dunrik_MainMenuTest, WebPagesCarryTheIdentifiersAsOneEncodedQueryValue) {
  const AppLinks links = AppLinks::Load(harness.Engine());
  Click("Canvas/Privacy");
  EXPECT_EQ(LastUrl(), links.privacyPolicyUrl);
  Click("Canvas/MoreGames");
  // The spaces in the publisher's name must become %20, not a plus sign.
  EXPECT_EQ(LastUrl(), links.storePublisherUrl + "?id=Mission%20Drive%20Studio");

  struct Case {
    const char* identifier;
    const char* encoded;
  };
  // Letters and dots pass unchanged, while characters with a meaning in an address are escaped,
  // such as & to %26. The percent sign itself becomes %25, or "100%" could be read as the start of
  // an escape. The last row is one letter of two UTF-8 bytes, each escaped on its own; both are
  // negative where char is signed, so the encoder must treat them as unsigned.
  const Case cases[] = {
      {"org.example.missiondrive", "org.example.missiondrive"},
      {"a&b=c?d#e/f g", "a%26b%3Dc%3Fd%23e%2Ff%20g"},
      {"100%+1", "100%25%2B1"},
      {"\xC3\xBC", "%C3%BC"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.identifier);
    harness.Engine().App().SetPackageIdentifier(c.identifier);  // read at the time of the call
    Click("Canvas/RateUs");
    EXPECT_EQ(LastUrl(), links.storeDetailsUrl + "?id=" + c.encoded);
  }
}

// The shipped assets with the resource "Settings/AppLinks" replaced; every other file is a
// link to the shipped one.
class AssetsWithAppLinks {
 public:
  explicit AssetsWithAppLinks(const nlohmann::json& links) {
    // mkdtemp overwrites the six X characters in place and creates the directory, so it needs a
    // writable string that keeps the final name.
    std::string pattern = (fs::temp_directory_path() / "md-assets-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      throw std::runtime_error("mkdtemp failed");
    }
    dir_ = pattern;
    const fs::path shipped = MD_ASSETS_DIR;
    // The iterator yields a directory before its contents, so each folder exists by the time links
    // are made inside it.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
      const fs::path copy = dir_ / entry.path().lexically_relative(shipped);
      if (entry.is_directory()) {
        fs::create_directories(copy);
      } else {
        // The link stores the path as given, so the shipped directory must be absolute: a relative
        // target would be resolved from the folder of the link.
        fs::create_symlink(entry.path(), copy);
      }
    }
    const fs::path file = dir_ / "resources/Settings/AppLinks.json";
    // The link must go before the file is written. Opening it for writing would follow the link
    // and overwrite the shipped settings.
    fs::remove(file);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // a game can read it.
    std::ofstream(file) << links.dump();
  }
  // The error code overload keeps a failed clean-up from throwing out of a destructor. remove_all
  // deletes the links themselves and not the shipped files they point to.
  ~AssetsWithAppLinks() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& Dir() const { return dir_; }

 private:
  // A copy of this object would name the same directory, and whichever was destroyed first would
  // delete it for both.
  fs::path dir_;
};

TEST(Dunrik_MainMenuLinksTest, AuthoredIdentifiersCannotChangeTheAddress) {
  // Declared before the assets and the game, so it is destroyed last: the game ends while both
  // directories still exist.
  TempDataDir data;
  const AssetsWithAppLinks assets({{"privacyPolicyUrl", "https://example.org/privacy"},
                                   {"storeDetailsUrl", "https://store.example.org/details"},
                                   {"storePublisherUrl", "https://store.example.org/dev"},
                                   {"packageIdentifier", "org.example/app?x=1#top"},
                                   {"publisherIdentifier", "Fun & Games/Studio?page=2#about"}});
  HeadlessGame game(assets.Dir());
  // A player who has been through the menu's tutorial, which points at Play alone.
  MarkTutorialsSeen(game.Engine().Settings());
  game.Start("MainMenu");
  game.Frame();
  ASSERT_EQ(game.Click("Canvas/RateUs"), "");
  ASSERT_EQ(game.Click("Canvas/MoreGames"), "");
  // The whole list is compared, so an extra page would fail too. A raw ? or # in an identifier
  // would start a new part of the address; escaped, each stays inside the single id value.
  EXPECT_EQ(game.Engine().App().OpenedUrls(),
            (std::vector<std::string>{
                "https://store.example.org/details?id=org.example%2Fapp%3Fx%3D1%23top",
                "https://store.example.org/dev?id=Fun%20%26%20Games%2FStudio%3Fpage%3D2%23about"}));
}

TEST_F(Dunrik_MainMenuTest, ResetStartsAFreshGameThatLaterSavesAndVisitsKeep) {
  // Taken right after the first start-up, this file is the measure for the reset: the later
  // comparisons are against it and not against fixed numbers.
  const nlohmann::ordered_json newGame = harness.SaveFile();
  const int startCoins = newGame["items"][0]["Amount"];
  const int startGems = newGame["items"][1]["Amount"];
  // Balances, cars, modes and car settings are all moved away from their first values, so a part
  // that the reset forgets shows up in the comparison of the files.
  Inventory().AddCoin(-300);
  Inventory().AddGems(5);
  Roster().UnlockPlayer(2);
  Modes().UpdateUnlockLevels("Default", 6);
  // The level count alone opens nothing; this call evaluates it and unlocks Endless.
  Modes().CheckConditions();
  SaveData::Instance().PlayerCarsettings->at(1).Wheels = 3;
  // The wheel setting was written straight into the record, past the managers, so it is saved
  // explicitly here.
  Dunrik_SaveLoad::SaveProgress();
  Reenter();
  ASSERT_FALSE(Modes().ChecklockMode("Endless"));
  ASSERT_EQ(harness.TextAt(kCoins), std::to_string(startCoins - 300));

  // Both ways of declining are compared with this copy, taken after all the changes.
  const nlohmann::ordered_json progress = harness.SaveFile();
  Click("Canvas/ResetProgress");
  ASSERT_TRUE(harness.IsShown("Canvas/ResetDialogue")) << "it asks first";
  Click("Canvas/ResetDialogue/No");
  Click("Canvas/ResetProgress");
  harness.PressBack();
  EXPECT_FALSE(harness.IsShown("Canvas/ResetDialogue"));
  EXPECT_EQ(harness.SaveFile(), progress) << "neither answer but Reset resets";

  engine::ScopedLogCapture log;
  Click("Canvas/ResetProgress");
  Click("Canvas/ResetDialogue/Yes");
  EXPECT_FALSE(harness.IsShown("Canvas/ResetDialogue"));
  EXPECT_TRUE(harness.IsShown("Canvas/MessagePopup"));
  EXPECT_EQ(harness.TextAt("Canvas/MessagePopup/Message"),
            "Progress reset. You start a new game with " + std::to_string(startCoins) +
                " coins and " + std::to_string(startGems) +
                " gems, and the levels, modes and cars of a first launch.");
  EXPECT_TRUE(log.Contains(LogLevel::Info,
                           "New Game Creation Successful --> " + Dunrik_SaveLoad::GetSavePath()));
  EXPECT_EQ(harness.SaveFile(), newGame) << "the file of a new game";
  EXPECT_EQ(harness.TextAt(kCoins), std::to_string(startCoins));
  EXPECT_EQ(harness.TextAt(kGems), std::to_string(startGems));
  const SaveData& record = SaveData::Instance();
  // The pointers are compared, not the contents. A manager still holding the old list could show
  // the right numbers now and yet lose its next change, because saving writes the record.
  EXPECT_EQ(Inventory().items.get(), record.items.get());
  EXPECT_EQ(Inventory().Coins(), startCoins);
  EXPECT_EQ(Roster().UnlockedPlayers.get(), record.UnlockedPlayers.get());
  EXPECT_TRUE(Roster().UnlockedPlayers->empty());
  EXPECT_TRUE(Modes().ChecklockMode("Endless"));
  EXPECT_EQ(Modes().modesData.get(), record.modesData.get());

  // Every manager's next save writes into the fresh record, not the old progress.
  Inventory().AddGems(1);
  Roster().UnlockPlayer(4);
  // The levels are back at their first values, so evaluating the conditions again must unlock
  // nothing.
  Modes().CheckConditions();
  nlohmann::ordered_json file = harness.SaveFile();
  EXPECT_EQ(file["items"][0]["Amount"], startCoins);
  EXPECT_EQ(file["items"][1]["Amount"], startGems + 1);
  // The braces make the array [4]. Car 2, unlocked before the reset, must not come back with this
  // save.
  EXPECT_EQ(file["UnlockedPlayers"], (nlohmann::ordered_json{4}));
  EXPECT_EQ(file["modesData"], newGame["modesData"]);
  EXPECT_EQ(file["PlayerCarsettings"], newGame["PlayerCarsettings"]);

  Click("Canvas/MessagePopup/Close");
  Click("Canvas/Play");
  harness.Game().Frames(5);
  ASSERT_EQ(Scene(), "ModeSelection");
  // Opening the mode selection evaluates the conditions again, so old level counts left in a
  // manager would unlock Endless here.
  EXPECT_EQ(harness.SaveFile()["modesData"], newGame["modesData"])
      << "after a mode-selection visit";

  // A new launch reads the file from disk and must accept it as unmodified. The one gem added
  // after the reset shows that this save was loaded and not another new game.
  harness.Relaunch();
  harness.Game().Start("MainMenu");
  harness.Game().Frame();
  EXPECT_FALSE(log.Contains(LogLevel::Warning,
                            "Save file modification detected, Resetting your progress !"));
  EXPECT_EQ(harness.TextAt(kGems), std::to_string(startGems + 1));
}

TEST_F(Dunrik_MainMenuTest, EnteringFromAPausedLevelRunsClockAndSoundAndShowsTheTopBanner) {
  // Banner, clock and sound are first put into the opposite of the expected state, so the checks
  // cannot pass on leftovers.
  Ads().HideBanner();
  harness.Engine().Time().SetTimeScale(0.0);
  harness.Engine().Audio().SetPaused(true);
  Reenter();
  EXPECT_EQ(harness.Engine().Time().TimeScale(), 1.0);
  EXPECT_FALSE(harness.Engine().Audio().IsPaused());
  const engine::GameSeconds before = harness.Engine().Time().Now();
  harness.Game().Frame();
  EXPECT_GT(harness.Engine().Time().Now(), before);
  EXPECT_TRUE(Ads().IsBannerShown());
  EXPECT_EQ(Ads().GetBannerPosition(), ads::BannerPosition::Top);
  EXPECT_EQ(Ads().GetBannerKind(), ads::BannerKind::Smart);

  // The banner is moved away first, otherwise ShowAds could do nothing and the check would still
  // pass.
  Ads().ShowBanner(ads::BannerPosition::Bottom, ads::BannerKind::Standard);
  Menu().ShowAds();
  EXPECT_EQ(Ads().GetBannerPosition(), ads::BannerPosition::Top) << "requested again at the top";
}

}  // namespace
