#include "frame/owner_window.h"

#include "platform/screen.h"

namespace roundup {
namespace {
std::uintptr_t g_owner = 0;
}

std::uintptr_t OwnerWindow() { return g_owner; }

std::uintptr_t AdoptOwnerWindow(std::uintptr_t window) {
  std::uintptr_t previous = g_owner;
  g_owner = window;
  // Owned by a real window of a desktop, the windows follow its screen.
  platform::FollowSystemScreen(platform::IsWindowOfThisProcess(window));
  return previous;
}

}  // namespace roundup
