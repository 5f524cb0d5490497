// The root of the component kit: a named component in a tree. Each component
// owns its children; a form owns every component of its window (controls,
// timers, menus). Components publish named properties for the language file and
// describe themselves for window dumps. Used by everything in ui/.
//
// All of the kit runs on the host's user-interface thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/kit/property.h"

namespace roundup::kit {

class Form;

// One line of a window dump: attributes after the component's name, and
// detail lines (items, cells, text lines) printed below it.
struct DumpEntry {
  std::vector<std::string> attributes;
  std::vector<std::string> details;
};

class Component {
 public:
  explicit Component(std::string name = {});
  virtual ~Component();
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The kind shown in dumps: "Panel", "Edit", "Form", ...
  virtual std::string_view Kind() const { return "Component"; }

  const std::string& name() const { return name_; }
  // Forms are named by their window class; children get their names from Add.
  void SetName(std::string name) { name_ = std::move(name); }
  Component* parent() const { return parent_; }
  const std::vector<std::unique_ptr<Component>>& children() const { return children_; }

  // A free number for the window code (an edit keeps alert bits in it).
  long long tag() const { return tag_; }
  void SetTag(long long tag) { tag_ = tag; }

  // Creates a child of type T named `name`, owned by this component.
  template <class T, class... Args>
  T& Add(std::string name, Args&&... args) {
    auto child = std::make_unique<T>(std::forward<Args>(args)...);
    child->name_ = std::move(name);
    T& ref = *child;
    Adopt(std::move(child));
    return ref;
  }
  // Takes ownership of a component made elsewhere.
  Component& Adopt(std::unique_ptr<Component> child);
  // Destroys a child (and its subtree); references to it in the form are dropped.
  void Destroy(Component& child);

  // Depth-first search of the subtree (not this component) for a name,
  // compared without regard to letter case; nullptr when absent.
  Component* FindComponent(std::string_view name) const;
  template <class T>
  T* Find(std::string_view name) const {
    return dynamic_cast<T*>(FindComponent(name));
  }

  // The form this component belongs to (itself for a form), or nullptr.
  Form* form() const;

  // Named properties (names compared without regard to letter case).
  PropertyKind KindOfProperty(std::string_view name);
  // Sets a string or character property; false when there is none of that name.
  bool SetProperty(std::string_view name, std::string_view value);
  // Sets a string-list property; false when there is none of that name.
  bool SetProperty(std::string_view name, const std::vector<std::string>& items);
  std::optional<std::string> TextProperty(std::string_view name);
  std::optional<std::vector<std::string>> ListProperty(std::string_view name);

  // The component's state for a window dump.
  virtual void Describe(DumpEntry& entry) const;

 protected:
  // The property `name` of this kind (called with a name already matched
  // without regard to case by the override); subclasses chain to their base.
  virtual std::optional<Property> FindProperty(std::string_view name);
  // A child was added or is about to be removed.
  virtual void child_added_event(Component&) {}
  virtual void child_removed_event(Component&) {}
  // A component of this subtree is being destroyed: drop references to it.
  virtual void ForgetReference(const Component&) {}

  // Destroys every child now (forms do this before their own members go).
  void DestroyChildren();

 private:
  void ForgetEverywhere(const Component& gone);

  std::string name_;
  Component* parent_ = nullptr;
  std::vector<std::unique_ptr<Component>> children_;
  long long tag_ = 0;
};

// Case-insensitive comparison of names in Windows-1251.
bool SameName(std::string_view a, std::string_view b);

// "prefix" followed by the number in decimal, for dump attributes.
std::string Numbered(std::string_view prefix, long long number);

// A text quoted for dumps: "...", with \r, \n, \t, \" and \\ escaped.
std::string QuoteForDump(std::string_view text);

}  // namespace roundup::kit
