// TfmCustomMTF: the module's single order window, in which the blank the host
// asks for is shown. The frame creates it hidden at start-up and reaches it
// through the plug-in descriptor; blanks bind and unbind themselves.
// Host's user-interface thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace roundup {

class tRMTBlank;

struct ScreenPoint {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

class TfmCustomMTF {
 public:
  TfmCustomMTF();
  virtual ~TfmCustomMTF();
  TfmCustomMTF(const TfmCustomMTF&) = delete;
  TfmCustomMTF& operator=(const TfmCustomMTF&) = delete;

  // The window's handle as the host sees it (non-zero).
  std::uint32_t Handle() const { return handle_; }
  bool IsVisible() const { return visible_; }
  virtual void Show();
  virtual void Hide();

  tRMTBlank* CurrentBlank() const { return current_blank_; }
  std::int32_t FillCounter() const { return fill_counter_; }
  void SetFillCounter(std::int32_t n) { fill_counter_ = n < 0 ? 0 : n; }

  // Binds a blank (none unbinds) in the given mode.
  virtual void BindBlank(tRMTBlank* blank, std::int32_t mode = 0);

  virtual ScreenPoint GetAnchorPoint();
  virtual void AfterShow(std::int32_t mode);
  virtual void CommitActiveEdit();
  virtual void Refresh();
  virtual void UpdateSourceGlyph();
  virtual void UpdateEnabledState();
  // Read-only display of a stored blank's zero-terminated field text (none clears).
  virtual void ShowStoredBlank(const char* field_text);

 private:
  std::uint32_t handle_;
  bool visible_ = false;
  tRMTBlank* current_blank_ = nullptr;
  std::int32_t fill_counter_ = 0;
};

}  // namespace roundup
