/*
 * Handles a control's geometry, inherited looks, state and caption. A size change first shifts
 * anchored children, then Realign hands out the client area to aligned ones, whose SetBounds
 * repeats this one level down. Colour and font flow to children that still follow their parent,
 * both on a change and when a child is added. Scaling writes bounds directly and lays out the tree
 * once at the end.
 */
#include "ui/kit/control.h"

#include <algorithm>

#include "base/win1251.h"
#include "ui/kit/popup_menu.h"

namespace roundup::kit {

Control::Control() = default;

Control* Control::parent_control() const { return dynamic_cast<Control*>(parent()); }

std::vector<Control*> Control::ChildControls() const {
  std::vector<Control*> out;
  for (const auto& c : children())
    if (auto* ctl = dynamic_cast<Control*>(c.get())) out.push_back(ctl);
  return out;
}

void Control::SetBounds(int l, int t, int w, int h) {
  w = std::max(0, w);
  h = std::max(0, h);
  Rect old = bounds_;
  bounds_ = {l, t, w, h};
  // Stopping on equal bounds ends the chain of layout calls once nothing moves any more. A mere
  // move passes this test but leaves the children alone, as their positions are relative to this
  // control.
  if (old == bounds_) return;
  int dw = w - old.width;
  int dh = h - old.height;
  if (dw != 0 || dh != 0) {
    AdjustAnchoredChildren(dw, dh);
    Realign();
  }
  // An aligned control may not keep the size it was given, since the parent works out its place
  // again. When the call came from the parent's own Realign, the aligning_ flag makes this do
  // nothing.
  if (align_ != Align::kNone) ParentNeedsRealign();
}

void Control::AdjustAnchoredChildren(int dw, int dh) {
  for (Control* c : ChildControls()) {
    // Aligned children are placed by Realign, so anchors must not shift them as well.
    if (c->align_ != Align::kNone) continue;
    Rect r = c->bounds_;
    unsigned a = c->anchors_;
    if (a & kAnchorRight) {
      // With dw = 20, a child anchored left and right grows from 100 to 120 wide, while one
      // anchored only right moves 20 to the right. Without the right anchor it stays put.
      if (a & kAnchorLeft) r.width += dw; else r.left += dw;
    }
    if (a & kAnchorBottom) {
      if (a & kAnchorTop) r.height += dh; else r.top += dh;
    }
    if (!(r == c->bounds_)) c->SetBounds(r);
  }
}

// Adds up positions and edges through the parent chain: a parent origin of (100, 50), a control at
// (10, 20) and an edge of 2 give (112, 72).
Point Control::ClientOrigin() const {
  Point base{0, 0};
  if (Control* p = parent_control()) base = p->ClientOrigin();
  return {base.x + left() + ClientEdge(), base.y + top() + ClientEdge()};
}

Point Control::ClientToScreen(Point p) const {
  Point o = ClientOrigin();
  return {o.x + p.x, o.y + p.y};
}

Point Control::ScreenToClient(Point p) const {
  Point o = ClientOrigin();
  return {p.x - o.x, p.y - o.y};
}

void Control::SetAlign(Align align) {
  if (align_ == align) return;
  align_ = align;
  ParentNeedsRealign();
}

void Control::ParentNeedsRealign() {
  if (Control* p = parent_control()) p->Realign();
}

void Control::Realign() {
  // The SetBounds calls below ask this parent to realign again; without the flag they would
  // re-enter the layout halfway through.
  if (aligning_) return;
  aligning_ = true;
  Rect area = AlignRect();
  std::vector<Control*> kids = ChildControls();
  auto place = [&](Align which, auto less) {
    std::vector<Control*> group;
    // Hidden controls take no space, which is why SetVisible realigns the parent.
    for (Control* c : kids)
      if (c->align_ == which && c->visible_) group.push_back(c);
    // A stable sort keeps controls with equal edges in child order, and for kClient, whose
    // comparison is always false, it keeps the whole group in that order.
    std::stable_sort(group.begin(), group.end(), less);
    for (Control* c : group) {
      Rect r;
      switch (which) {
        case Align::kTop:
          r = {area.left, area.top, area.width, c->height()};
          area.top += r.height;
          area.height -= r.height;
          break;
        case Align::kBottom:
          r = {area.left, area.bottom() - c->height(), area.width, c->height()};
          area.height -= r.height;
          break;
        case Align::kLeft:
          r = {area.left, area.top, c->width(), area.height};
          area.left += r.width;
          area.width -= r.width;
          break;
        case Align::kRight:
          r = {area.right() - c->width(), area.top, c->width(), area.height};
          area.width -= r.width;
          break;
        case Align::kClient:
          // The area is not reduced, so several client-aligned controls all get the same
          // rectangle.
          r = area;
          break;
        case Align::kNone:
          break;
      }
      // When the slices use up more than there is, the remainder stops at zero instead of going
      // negative for the controls still to come.
      area.width = std::max(0, area.width);
      area.height = std::max(0, area.height);
      c->SetBounds(r);
    }
  };
  // The order of these calls decides who gets the corners. In a 200 by 100 area, a top of 20, a
  // bottom of 10 and a left of 50 leave the client control at (50, 20), sized 150 by 70. Within a
  // group, the control nearest the border goes first.
  place(Align::kTop, [](Control* a, Control* b) { return a->top() < b->top(); });
  place(Align::kBottom, [](Control* a, Control* b) { return a->bottom_edge() > b->bottom_edge(); });
  place(Align::kLeft, [](Control* a, Control* b) { return a->left() < b->left(); });
  place(Align::kRight, [](Control* a, Control* b) { return a->right_edge() > b->right_edge(); });
  place(Align::kClient, [](Control*, Control*) { return false; });
  aligning_ = false;
}

void Control::SetColor(Color color) {
  // Setting a colour cuts the tie to the parent even when the value is the same, so this comes
  // before the early return.
  parent_color_ = false;
  if (color_ == color) return;
  color_ = color;
  PropagateColor();
}

void Control::SetParentColor(bool on) {
  parent_color_ = on;
  if (on) {
    if (Control* p = parent_control()) color_ = p->color_;
    PropagateColor();
  }
}

// Stops at a child that has its own colour or already shows this one, and its subtree is not
// visited.
void Control::PropagateColor() {
  for (Control* c : ChildControls()) {
    if (c->parent_color_ && c->color_ != color_) {
      c->color_ = color_;
      c->PropagateColor();
    }
  }
}

void Control::SetFont(const Font& font) {
  parent_font_ = false;
  font_ = font;
  font_changed_event();
  PropagateFont();
}

// Switching on copies the parent's font at once; switching off keeps the current one. Without a
// parent, the font is taken over later by child_added_event.
void Control::SetParentFont(bool on) {
  parent_font_ = on;
  if (on) {
    if (Control* p = parent_control()) font_ = p->font_;
    font_changed_event();
    PropagateFont();
  }
}

void Control::PropagateFont() {
  for (Control* c : ChildControls()) {
    if (c->parent_font_) {
      c->font_ = font_;
      c->font_changed_event();
      c->PropagateFont();
    }
  }
}

void Control::SetCaption(std::string_view caption) { caption_ = std::string(caption); }

void Control::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  enabled_changed_event();
}

void Control::SetVisible(bool on) {
  if (visible_ == on) return;
  visible_ = on;
  // Siblings are laid out before the event, so its handler sees the new arrangement.
  if (align_ != Align::kNone) ParentNeedsRealign();
  visible_changed_event();
}

// The walk ends at form level before that control's own visible flag is looked at, so controls on
// a hidden form still count as showing.
bool Control::IsShowing() const {
  for (const Control* c = this; c; c = c->parent_control()) {
    if (c->IsFormLevel()) return true;
    if (!c->visible_) return false;
  }
  return true;
}

bool Control::IsEnabledInTree() const {
  for (const Control* c = this; c; c = c->parent_control())
    if (!c->enabled_) return false;
  return true;
}

// Keeps this control's left and top, while ScaleSubtree scales all four values of its descendants:
// at 5/4, a child at left 8 and 100 wide goes to 10 and 125. Writing bounds_ directly avoids
// anchor shifts on top of the scaling.
void Control::ScaleBy(int numerator, int denominator) {
  if (numerator == denominator || denominator == 0) return;
  Rect r = bounds_;
  r.width = MulDiv(r.width, numerator, denominator);
  r.height = MulDiv(r.height, numerator, denominator);
  ScaleOwnSize(r, numerator, denominator);
  ScaleSubtree(numerator, denominator);
  RealignTree();
}

void Control::ScaleOwnSize(const Rect& scaled, int, int) { bounds_ = scaled; }

void Control::ScaleSubtree(int numerator, int denominator) {
  font_.height = MulDiv(font_.height, numerator, denominator);
  scale_event(numerator, denominator);
  for (Control* c : ChildControls()) {
    c->bounds_ = {MulDiv(c->bounds_.left, numerator, denominator),
                  MulDiv(c->bounds_.top, numerator, denominator),
                  MulDiv(c->bounds_.width, numerator, denominator),
                  MulDiv(c->bounds_.height, numerator, denominator)};
    c->ScaleSubtree(numerator, denominator);
  }
}

void Control::RealignTree() {
  // The parent goes first, as it sets the size its children then divide up.
  Realign();
  for (Control* c : ChildControls()) c->RealignTree();
}

void Control::ClickItem(int) { Click(); }

void Control::DoubleClickItem(int) { double_click_event(); }

void Control::MouseDown(MouseButton button, Point at, ShiftState shift) {
  if (on_mouse_down) on_mouse_down(*this, button, shift, at);
}

std::optional<Property> Control::FindProperty(std::string_view name) {
  if (publishes_caption() && SameName(name, "Caption"))
    return Property::Text([this] { return caption(); }, [this](std::string_view v) { SetCaption(v); });
  if (SameName(name, "Hint"))
    return Property::Text([this] { return hint_; }, [this](std::string_view v) { SetHint(v); });
  return Component::FindProperty(name);
}

// The child may arrive with children of its own, so the inherited font and colour are passed
// further down. Components that are not controls are skipped.
void Control::child_added_event(Component& child) {
  auto* c = dynamic_cast<Control*>(&child);
  if (!c) return;
  if (c->parent_font_) {
    c->font_ = font_;
    c->font_changed_event();
    c->PropagateFont();
  }
  if (c->parent_color_) {
    c->color_ = color_;
    c->PropagateColor();
  }
  if (c->align_ != Align::kNone) Realign();
}

void Control::ForgetReference(const Component& gone) {
  if (popup_menu_ == &gone) popup_menu_ = nullptr;
}

void Control::Describe(DumpEntry& entry) const {
  if (publishes_caption() && !caption_.empty())
    entry.attributes.push_back("caption=" + QuoteForDump(caption_));
  if (!enabled_) entry.attributes.push_back("disabled");
  if (!visible_) entry.attributes.push_back("hidden");
}

// A single & marks the next character, && stands for a literal one, and only the first mark
// counts. "&Save && E&xit" gives "Save & Exit" with underline 0, an index into the stripped text.
// A lone & at the end is dropped.
AcceleratedText ParseAccelerator(std::string_view caption) {
  AcceleratedText out;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&') {
      if (i + 1 < caption.size() && caption[i + 1] == '&') {
        out.text += '&';
        ++i;
      } else if (out.underline < 0 && i + 1 < caption.size()) {
        out.underline = static_cast<int>(out.text.size());
      }
      continue;
    }
    out.text += caption[i];
  }
  return out;
}

std::string StripAccelerator(std::string_view caption) { return ParseAccelerator(caption).text; }

bool HasAccelerator(std::string_view caption, char ch) {
  AcceleratedText parsed = ParseAccelerator(caption);
  // The index is valid whenever it is not negative, because a mark is only recorded when another
  // character follows it.
  return parsed.underline >= 0 && UpperChar(parsed.text[parsed.underline]) == UpperChar(ch);
}

}  // namespace roundup::kit
