// Web addresses go to the desktop's handler as one argument, never through a shell, and the
// finished handler processes are reaped.
#include "platform/backend/window/DesktopBrowser.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/engine/Log.h"
#include "tests/fixtures/TempDataDir.h"

namespace {

class DesktopBrowserTest : public ::testing::Test {
 protected:
  DesktopBrowserTest() {
    // Stands in for xdg-open: records how many arguments it was given and the first one.
    handler_ = dir_.Home() / "handler.sh";
    std::ofstream(handler_) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.args\"\n";
    ::chmod(handler_.c_str(), 0755);
  }

  // Reaps until no handler runs; false when one still runs after five seconds.
  static bool ReapAll(backend::DesktopBrowser& browser) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (browser.Reap() > 0) {
      if (std::chrono::steady_clock::now() > deadline) {
        return false;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
  }

  std::string RecordedArguments() const {
    std::ifstream in(handler_.string() + ".args");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  TempDataDir dir_;
  std::filesystem::path handler_;
};

TEST_F(DesktopBrowserTest, TheAddressIsOneArgumentThatNoShellReads) {
  const std::filesystem::path marker = dir_.Home() / "marker";
  const std::string url = "https://example.com/a b?q=1&r=2;touch '" + marker.string() +
                          "' $(touch \"" + marker.string() + "\")";
  backend::DesktopBrowser browser(handler_.string());
  ASSERT_TRUE(browser.Open(url));
  ASSERT_TRUE(ReapAll(browser)) << "the finished handler is reaped";
  EXPECT_EQ(RecordedArguments(), "1\n" + url + "\n");
  EXPECT_FALSE(std::filesystem::exists(marker)) << "nothing in the address ran";
}

TEST_F(DesktopBrowserTest, AMissingHandlerIsReportedAndNothingIsLeftToReap) {
  engine::ScopedLogCapture log;
  backend::DesktopBrowser browser((dir_.Home() / "no-such-handler").string());
  EXPECT_FALSE(browser.Open("https://example.com/"));
  EXPECT_EQ(browser.Reap(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Cannot open https://example.com/"), std::string::npos);
}

}  // namespace
