/*
 * Keeps the ownership tree and the services built on it: name search, property access and dump
 * text. Adopt links a child in and then tells the parent's hook, while Destroy has the whole tree
 * drop its references before the child is deleted. Property calls all go through the virtual
 * FindProperty, so a subclass only describes its properties there.
 */
#include "ui/kit/component.h"

#include <algorithm>
#include <cstdio>

#include "base/win1251.h"
#include "ui/kit/form.h"

namespace roundup::kit {

Component::Component(std::string name) : name_(std::move(name)) {}

Component::~Component() = default;

Component& Component::Adopt(std::unique_ptr<Component> child) {
  // The pointer must not be null. The reference outlives the move below, because only ownership
  // changes hands and the object stays where it is.
  Component& ref = *child;
  child->parent_ = this;
  children_.push_back(std::move(child));
  child_added_event(ref);
  return ref;
}

// Only a direct child is accepted; anything else is left alone. The iterator is held across the
// hooks, so ForgetReference and child_removed_event must not add or remove children of this
// component. The child leaves the list before it is deleted, so its destructor no longer finds it
// there.
void Component::Destroy(Component& child) {
  auto it = std::find_if(children_.begin(), children_.end(),
                         [&](const auto& p) { return p.get() == &child; });
  if (it == children_.end()) return;
  // Everyone who points into the doomed subtree lets go first.
  std::vector<const Component*> doomed;
  std::vector<const Component*> stack{&child};
  while (!stack.empty()) {
    const Component* c = stack.back();
    stack.pop_back();
    doomed.push_back(c);
    for (const auto& grandchild : c->children_) stack.push_back(grandchild.get());
  }
  for (const Component* gone : doomed) ForgetEverywhere(*gone);
  child_removed_event(child);
  std::unique_ptr<Component> owned = std::move(*it);
  children_.erase(it);
  owned.reset();
}

// Starts from the topmost parent because a holder can sit in any branch, such as a control
// pointing at a popup menu kept elsewhere.
void Component::ForgetEverywhere(const Component& gone) {
  Component* root = this;
  while (root->parent_) root = root->parent_;
  std::vector<Component*> stack{root};
  while (!stack.empty()) {
    Component* c = stack.back();
    stack.pop_back();
    c->ForgetReference(gone);
    for (const auto& child : c->children_) stack.push_back(child.get());
  }
}

// Deletes from last to first, taking each child off the list before its destructor runs. Neither
// ForgetReference nor child_removed_event is called here.
void Component::DestroyChildren() {
  while (!children_.empty()) {
    std::unique_ptr<Component> last = std::move(children_.back());
    children_.pop_back();
    last.reset();
  }
}

Component* Component::FindComponent(std::string_view name) const {
  for (const auto& child : children_) {
    // A child is tested before its own subtree, and that subtree before the next sibling, so among
    // duplicate names the first in this order wins.
    if (SameName(child->name_, name)) return child.get();
    if (Component* found = child->FindComponent(name)) return found;
  }
  return nullptr;
}

Form* Component::form() const {
  const Component* c = this;
  while (c) {
    if (auto* f = dynamic_cast<const Form*>(c)) return const_cast<Form*>(f);
    c = c->parent_;
  }
  return nullptr;
}

std::optional<Property> Component::FindProperty(std::string_view) { return std::nullopt; }

PropertyKind Component::KindOfProperty(std::string_view name) {
  auto p = FindProperty(name);
  return p ? p->kind : PropertyKind::kNone;
}

bool Component::SetProperty(std::string_view name, std::string_view value) {
  auto p = FindProperty(name);
  if (!p || (p->kind != PropertyKind::kString && p->kind != PropertyKind::kChar)) return false;
  p->set_text(value);
  return true;
}

bool Component::SetProperty(std::string_view name, const std::vector<std::string>& items) {
  auto p = FindProperty(name);
  if (!p || p->kind != PropertyKind::kStringList) return false;
  p->set_list(items);
  return true;
}

std::optional<std::string> Component::TextProperty(std::string_view name) {
  auto p = FindProperty(name);
  // The getter decides here, not the kind, so a property without one reads as absent.
  if (!p || !p->get_text) return std::nullopt;
  return p->get_text();
}

std::optional<std::vector<std::string>> Component::ListProperty(std::string_view name) {
  auto p = FindProperty(name);
  if (!p || !p->get_list) return std::nullopt;
  return p->get_list();
}

void Component::Describe(DumpEntry&) const {}

bool SameName(std::string_view a, std::string_view b) { return SameTextIgnoringCase(a, b); }

std::string Numbered(std::string_view prefix, long long number) {
  std::string out(prefix);
  out += std::to_string(number);
  return out;
}

std::string QuoteForDump(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    switch (c) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\r': out += "\\r"; break;
      case '\n': out += "\\n"; break;
      case '\t': out += "\\t"; break;
      default:
        // The cast matters where char is signed: Windows-1251 letters would be negative there and
        // be escaped as control codes. Byte 1 comes out as \x01.
        if (static_cast<unsigned char>(c) < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\x%02X", static_cast<unsigned char>(c));
          out += buf;
        } else {
          out += c;
        }
    }
  }
  out += '"';
  return out;
}

}  // namespace roundup::kit
