// The platform's window system behind the kit's forms, where a build has one
// (the Windows build gives each form a real top-level window). Forms report
// what the operator would see change; the window system turns the platform's
// input, activation, painting and timer messages back into the kit's events.
// Without one (nullptr) the kit is headless. Host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string>

#include "ui/kit/geometry.h"

namespace roundup::kit {

class Form;
class PopupMenu;

class WindowSystem {
 public:
  virtual ~WindowSystem() = default;

  // The form's real window, made on first need when its owner is a real
  // window of this process; 0 when it has none.
  virtual std::uintptr_t NativeWindow(const Form& form) = 0;
  virtual void FormDestroyed(Form& form) = 0;
  virtual void VisibilityChanged(Form& form) = 0;
  virtual void BoundsChanged(Form& form) = 0;
  virtual void RegionChanged(Form& form) = 0;
  // The kit made the form active or raised it.
  virtual void Activated(Form& form) = 0;
  virtual void BroughtToFront(Form& form) = 0;
  // Every window may look different: repaint them.
  virtual void WindowsChanged() = 0;
  // A timer started, stopped or changed its interval.
  virtual void TimersChanged() = 0;
  // Runs the platform's message loop until the form has a modal result, its
  // owner disabled meanwhile; false when the form has no real window.
  virtual bool RunModalLoop(Form& form) = 0;
  // Opens the menu at a screen point as the system's own popup menu and sets
  // `chosen` to the name of the item picked (empty for none); false when the
  // module has no real window to open it from.
  virtual bool TrackPopupMenu(PopupMenu& menu, Point screen, std::string& chosen) = 0;
};

// The window system of this build, or nullptr for the headless kit.
WindowSystem* PlatformWindowSystem();

}  // namespace roundup::kit
