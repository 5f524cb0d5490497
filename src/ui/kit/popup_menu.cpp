/*
 * Keeps menu items as child components, so a submenu is an item with items of its own. Shortcuts
 * and the operator's choice both search the flattened list from AllItems and end in
 * MenuItem::Click, which raises the event only for an enabled item.
 */
#include "ui/kit/popup_menu.h"

#include "ui/kit/application.h"
#include "ui/kit/modal_driver.h"
#include "ui/kit/window_system.h"

namespace roundup::kit {
namespace {

std::vector<MenuItem*> ItemsOf(const Component& c) {
  std::vector<MenuItem*> out;
  for (const auto& child : c.children())
    if (auto* item = dynamic_cast<MenuItem*>(child.get())) out.push_back(item);
  return out;
}

void CollectItems(const Component& c, std::vector<MenuItem*>& out) {
  for (MenuItem* item : ItemsOf(c)) {
    // An item goes in before its sub-items; this order decides which one wins when shortcuts or
    // names repeat.
    out.push_back(item);
    CollectItems(*item, out);
  }
}

}  // namespace

std::vector<MenuItem*> MenuItem::items() const { return ItemsOf(*this); }

MenuItem& MenuItem::AddItem(std::string name, std::string_view caption, ShortCut shortcut) {
  MenuItem& item = Add<MenuItem>(std::move(name));
  item.SetCaption(caption);
  item.SetShortCut(shortcut);
  return item;
}

// The accessors capture `this`, so a returned property must not be used after the item is gone.
std::optional<Property> MenuItem::FindProperty(std::string_view name) {
  if (SameName(name, "Caption"))
    return Property::Text([this] { return caption_; }, [this](std::string_view v) { SetCaption(v); });
  if (SameName(name, "Hint"))
    return Property::Text([this] { return hint_; }, [this](std::string_view v) { hint_ = std::string(v); });
  return Component::FindProperty(name);
}

void MenuItem::Describe(DumpEntry& entry) const {
  entry.attributes.push_back("caption=" + QuoteForDump(caption_));
  if (!shortcut_.empty()) entry.attributes.push_back("shortcut=" + ShortCutText(shortcut_));
  if (!enabled_) entry.attributes.push_back("disabled");
  if (!visible_) entry.attributes.push_back("hidden");
  if (checked_) entry.attributes.push_back("checked");
}

std::vector<MenuItem*> PopupMenu::items() const { return ItemsOf(*this); }

MenuItem& PopupMenu::AddItem(std::string name, std::string_view caption, ShortCut shortcut) {
  MenuItem& item = Add<MenuItem>(std::move(name));
  item.SetCaption(caption);
  item.SetShortCut(shortcut);
  return item;
}

std::vector<MenuItem*> PopupMenu::AllItems() const {
  std::vector<MenuItem*> out;
  CollectItems(*this, out);
  return out;
}

bool PopupMenu::IsShortCut(Key key, ShiftState shift) {
  for (MenuItem* item : AllItems()) {
    if (!item->shortcut().Matches(key, shift)) continue;
    // A disabled match ends the search, even if a later enabled item has the same shortcut.
    // Visibility plays no part here.
    if (!item->enabled()) return false;
    item->Click();
    return true;
  }
  return false;
}

void PopupMenu::Popup(Point at) {
  ++popup_count_;
  last_popup_point_ = at;
  // Runs before the choice is made, so a handler can still change the items, and it already sees
  // the new count and point.
  popup_event();
  std::string choice;
  if (ModalDriver* driver = Application::modal_driver()) {
    choice = driver->ChooseMenuItem(*this);
  } else if (WindowSystem* ws = PlatformWindowSystem()) {
    // On a desktop with nobody scripting the operator, the operator picks.
    if (!ws->TrackPopupMenu(*this, at, choice)) return;
  }
  if (choice.empty()) return;
  // The driver's or desktop's answer is an item name. The first match settles it: if that item is
  // disabled, hidden or a separator, nothing is clicked and no later namesake is tried.
  for (MenuItem* item : AllItems()) {
    if (SameName(item->name(), choice)) {
      if (item->enabled() && item->visible() && !item->is_separator()) item->Click();
      return;
    }
  }
}

void PopupMenu::Describe(DumpEntry& entry) const {
  if (popup_count_ > 0) entry.attributes.push_back(Numbered("opened=", popup_count_));
}

}  // namespace roundup::kit
