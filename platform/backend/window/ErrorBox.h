// A desktop message box for an error that ends the game before its window opens. SDL shows it
// without a window and before its video system starts.
#pragma once

#include <string>

namespace backend {

// Waits until the player closes the box. Returns at once when no desktop can show one (no
// display): the caller's error line is then all the player gets.
void ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace backend
