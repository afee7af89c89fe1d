// What the game asks of the device: opening a web address, quitting, the screen-sleep time-out
// and the app's package identifier. The host decides how an address is opened (the window run
// hands it to the desktop and reports the addresses it could not open; headless runs only
// record them).
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class Application {
 public:
  using UrlOpener = std::function<void(const std::string& url)>;

  // Only http and https addresses are opened; anything else is refused with an error line.
  void OpenUrl(std::string_view url);
  void SetUrlOpener(UrlOpener opener) { opener_ = std::move(opener); }
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  // The host's opener could not open the address (no browser, or it failed), which may be
  // known only a while after OpenUrl returned; the screen on show tells the player.
  void ReportOpenFailed(std::string url) { failedOpens_.push_back(std::move(url)); }
  // The addresses reported as failed since the last call, oldest first.
  std::vector<std::string> TakeFailedOpens() { return std::exchange(failedOpens_, {}); }

  void Quit() { quitRequested_ = true; }
  bool QuitRequested() const { return quitRequested_; }

  // The window has the player's attention; losing it is like a phone app sent to the
  // background. Headless runs always have it.
  void SetFocused(bool focused) { focused_ = focused; }
  bool IsFocused() const { return focused_; }

  void SetScreenNeverSleeps() { screenNeverSleeps_ = true; }
  bool ScreenNeverSleeps() const { return screenNeverSleeps_; }

  const std::string& PackageIdentifier() const { return packageIdentifier_; }
  void SetPackageIdentifier(std::string id) { packageIdentifier_ = std::move(id); }

 private:
  UrlOpener opener_;
  std::vector<std::string> openedUrls_;
  std::vector<std::string> failedOpens_;
  bool quitRequested_ = false;
  bool focused_ = true;
  bool screenNeverSleeps_ = false;
  std::string packageIdentifier_;
};

}  // namespace engine
