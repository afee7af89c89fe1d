// Web addresses go to the desktop's handler as one argument, never through a shell, the
// finished handler processes are reaped, and an address the handler could not open is reported.
#include "platform/backend/window/DesktopBrowser.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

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
  std::vector<std::string> failed;
  browser.SetFailureHandler([&failed](const std::string& url) { failed.push_back(url); });
  EXPECT_FALSE(browser.Open("https://example.com/"));
  EXPECT_EQ(failed, std::vector<std::string>{"https://example.com/"});
  EXPECT_EQ(browser.Reap(), 0u);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, engine::LogLevel::Error);
  EXPECT_NE(log.Lines()[0].text.find("Cannot open https://example.com/"), std::string::npos);
}

TEST_F(DesktopBrowserTest, AHandlerThatFailsReportsItsAddressOnceAndOneThatOpensNone) {
  // As xdg-open ends when no browser is set up (3: no tool found).
  const std::filesystem::path failing = dir_.Home() / "failing.sh";
  std::ofstream(failing) << "#!/bin/sh\nexit 3\n";
  ::chmod(failing.c_str(), 0755);
  for (const bool fails : {true, false}) {
    SCOPED_TRACE(fails ? "failing" : "opening");
    backend::DesktopBrowser browser((fails ? failing : handler_).string());
    std::vector<std::string> failed;
    browser.SetFailureHandler([&failed](const std::string& url) { failed.push_back(url); });
    engine::ScopedLogCapture log;
    ASSERT_TRUE(browser.Open("https://example.com/rate"));
    ASSERT_TRUE(ReapAll(browser));
    browser.Reap();
    EXPECT_EQ(failed, fails ? std::vector<std::string>{"https://example.com/rate"}
                            : std::vector<std::string>{});
    EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                        failing.string() + " could not open https://example.com/rate"),
              fails ? 1 : 0);
  }
}

}  // namespace
