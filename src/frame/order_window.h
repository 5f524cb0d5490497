// What the frame and the blanks may ask of the module's single order window,
// without knowing the widget kit: showing and hiding, binding blanks, and the
// few refreshes a blank starts. TfmCustomMTF (ui/) implements it; the frame
// keeps the window through the plug-in descriptor. Host's user-interface thread
// only; every operation may send requests to the host, so callers re-check
// their objects afterwards (frame/object_hold.h).
#pragma once

#include <cstdint>
#include <string>

namespace roundup {

class tRMTBlank;

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class tOrderWindow {
 public:
  virtual ~tOrderWindow() = default;

  // Called by the owner just before it destroys the window, while the window is
  // whole: the descendants' clean-up runs here, not from a base destructor.
  virtual void BeforeDestroy() = 0;

  // The window's handle as the host keeps it (non-zero, 32 bits).
  virtual std::uint32_t Handle() const = 0;
  virtual bool IsVisible() const = 0;
  virtual void Hide() = 0;

  virtual tRMTBlank* CurrentBlank() const = 0;
  // Binds a blank (none unbinds and hides the window).
  virtual void BindBlank(tRMTBlank* blank) = 0;
  // Lets go of a blank that is being destroyed without asking anything of it:
  // when it is the bound blank, the window is cleared and hidden.
  virtual void ForgetBlank(const tRMTBlank* blank) = 0;
  virtual void AfterShow(std::int32_t mode) = 0;
  // Screen position of the window's anchor point.
  virtual ScreenPoint GetAnchorPoint() = 0;
  // Shows a stored blank's zero-terminated field text read-only; none clears the
  // fields and shows the window as it is.
  virtual void ShowStoredBlank(const char* field_text) = 0;

  // The bound blank's information panel text changed.
  virtual void ShowInfoText(const std::string& text) = 0;
  virtual void Refresh() = 0;
  // The bound blank's tariff figures changed (windows that show them redraw).
  virtual void RefreshTariffView() {}
  virtual void UpdateSourceGlyph() = 0;
  virtual void UpdateEnabledState() = 0;
  // Hands the focused field's text to the bound blank.
  virtual void CommitActiveEdit() = 0;
  // Above 0 while the window fills its fields from the blank.
  virtual std::int32_t FillCounter() const = 0;
};

}  // namespace roundup
