// A popup menu with items, separators ("-") and shortcuts. Its shortcuts act
// through the form's key handling; opening it asks the modal driver which item
// the operator picks, or, without one, the desktop's own popup menu (none
// when headless).
#pragma once

#include <functional>
#include <vector>

#include "ui/kit/component.h"
#include "ui/kit/geometry.h"
#include "ui/kit/keys.h"

namespace roundup::kit {

class MenuItem : public Component {
 public:
  MenuItem() = default;
  std::string_view Kind() const override { return "MenuItem"; }

  const std::string& caption() const { return caption_; }
  void SetCaption(std::string_view caption) { caption_ = std::string(caption); }
  bool is_separator() const { return caption_ == "-"; }
  const ShortCut& shortcut() const { return shortcut_; }
  void SetShortCut(ShortCut s) { shortcut_ = s; }
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on) { enabled_ = on; }
  bool visible() const { return visible_; }
  void SetVisible(bool on) { visible_ = on; }
  bool checked() const { return checked_; }
  void SetChecked(bool on) { checked_ = on; }
  const std::string& hint() const { return hint_; }

  std::vector<MenuItem*> items() const;
  MenuItem& AddItem(std::string name, std::string_view caption, ShortCut shortcut = {});

  // Raises on_click when the item is enabled.
  void Click() {
    if (enabled_) click_event();
  }
  std::function<void(MenuItem&)> on_click;

  void Describe(DumpEntry& entry) const override;

 protected:
  virtual void click_event() {
    if (on_click) on_click(*this);
  }
  std::optional<Property> FindProperty(std::string_view name) override;

 private:
  std::string caption_;
  std::string hint_;
  ShortCut shortcut_;
  bool enabled_ = true;
  bool visible_ = true;
  bool checked_ = false;
};

class PopupMenu : public Component {
 public:
  PopupMenu() = default;
  std::string_view Kind() const override { return "PopupMenu"; }

  std::vector<MenuItem*> items() const;
  MenuItem& AddItem(std::string name, std::string_view caption, ShortCut shortcut = {});
  MenuItem& AddSeparator(std::string name) { return AddItem(std::move(name), "-"); }
  // Every item, sub-items included, depth first.
  std::vector<MenuItem*> AllItems() const;

  bool auto_hotkeys() const { return auto_hotkeys_; }
  void SetAutoHotkeys(bool on) { auto_hotkeys_ = on; }
  bool auto_line_reduction() const { return auto_line_reduction_; }
  void SetAutoLineReduction(bool on) { auto_line_reduction_ = on; }

  // The first item with this shortcut: clicked when enabled (true), otherwise
  // the key is left alone (false).
  bool IsShortCut(Key key, ShiftState shift);

  // Opens the menu at a screen point: on_popup, then the driver's choice, if
  // any, is clicked when it is enabled and visible.
  void Popup(Point at);
  int popup_count() const { return popup_count_; }
  const Point& last_popup_point() const { return last_popup_point_; }

  std::function<void(PopupMenu&)> on_popup;

  void Describe(DumpEntry& entry) const override;

 protected:
  virtual void popup_event() {
    if (on_popup) on_popup(*this);
  }

 private:
  bool auto_hotkeys_ = true;
  bool auto_line_reduction_ = true;
  int popup_count_ = 0;
  Point last_popup_point_;
};

}  // namespace roundup::kit
