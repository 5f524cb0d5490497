// A visible component: bounds in its parent's client area, alignment and
// anchors, colour and font (both may follow the parent), caption, enabled and
// visible flags, hint, popup menu and mouse events. Labels, shapes and images
// are plain controls; everything that can take the focus is a WinControl.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/kit/color.h"
#include "ui/kit/component.h"
#include "ui/kit/font.h"
#include "ui/kit/geometry.h"
#include "ui/kit/keys.h"

namespace roundup::kit {

class Painter;
class PopupMenu;

enum class Align { kNone, kTop, kBottom, kLeft, kRight, kClient };

enum Anchor : unsigned {
  kAnchorLeft = 1,
  kAnchorTop = 2,
  kAnchorRight = 4,
  kAnchorBottom = 8,
};

enum class MouseButton { kLeft, kRight, kMiddle };

enum class TextAlign { kLeft, kRight, kCenter };
enum class TextLayout { kTop, kCenter, kBottom };
enum class ScrollBars { kNone, kHorizontal, kVertical, kBoth };

class Control : public Component {
 public:
  Control();
  std::string_view Kind() const override { return "Control"; }

  // The parent as a control (nullptr for a form or a free control).
  Control* parent_control() const;
  std::vector<Control*> ChildControls() const;

  // Bounds in the parent's client coordinates.
  int left() const { return bounds_.left; }
  int top() const { return bounds_.top; }
  int width() const { return bounds_.width; }
  int height() const { return bounds_.height; }
  const Rect& bounds() const { return bounds_; }
  virtual void SetBounds(int left, int top, int width, int height);
  void SetBounds(const Rect& r) { SetBounds(r.left, r.top, r.width, r.height); }
  void SetLeft(int v) { SetBounds(v, top(), width(), height()); }
  void SetTop(int v) { SetBounds(left(), v, width(), height()); }
  void SetWidth(int v) { SetBounds(left(), top(), v, height()); }
  void SetHeight(int v) { SetBounds(left(), top(), width(), v); }

  // The client area in the control's own coordinates, and the part of it that
  // aligned children share (a panel keeps its bevels and border out of it).
  virtual Rect ClientRect() const {
    return {0, 0, width() - 2 * ClientEdge(), height() - 2 * ClientEdge()};
  }
  // Width of the border between the bounds and the client area.
  virtual int ClientEdge() const { return 0; }
  virtual Rect AlignRect() const { return ClientRect(); }
  int client_width() const { return ClientRect().width; }
  int client_height() const { return ClientRect().height; }
  // Screen position of the client area's origin, and conversions.
  virtual Point ClientOrigin() const;
  Point ClientToScreen(Point p) const;
  Point ScreenToClient(Point p) const;

  Align align() const { return align_; }
  void SetAlign(Align align);
  unsigned anchors() const { return anchors_; }
  void SetAnchors(unsigned anchors) { anchors_ = anchors; }
  // Lays out the aligned children again (done by the kit whenever sizes change).
  void Realign();

  Color color() const { return color_; }
  void SetColor(Color color);
  bool parent_color() const { return parent_color_; }
  void SetParentColor(bool on);

  const Font& font() const { return font_; }
  void SetFont(const Font& font);
  // Changes the own font through an editing function: c.EditFont([](Font& f){...}).
  template <class F>
  void EditFont(F&& edit) {
    Font f = font_;
    edit(f);
    SetFont(f);
  }
  bool parent_font() const { return parent_font_; }
  void SetParentFont(bool on);

  const std::string& caption() const { return caption_; }
  virtual void SetCaption(std::string_view caption);

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool visible() const { return visible_; }
  void SetVisible(bool on);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible itself and every parent up to (not including) the form.
  bool IsShowing() const;
  // Enabled itself and every parent, the form included.
  bool IsEnabledInTree() const;

  const std::string& hint() const { return hint_; }
  void SetHint(std::string_view hint) { hint_ = std::string(hint); }

  PopupMenu* popup_menu() const { return popup_menu_; }
  void SetPopupMenu(PopupMenu* menu) { popup_menu_ = menu; }

  // Scales this control's size, its children's bounds, every font of the
  // subtree and the kind-specific pixel sizes by numerator / denominator.
  virtual void ScaleBy(int numerator, int denominator);

  virtual bool IsWindowControl() const { return false; }
  // True for forms: the top of a window's control tree.
  virtual bool IsFormLevel() const { return false; }
  // Whether a mouse click gives the control the focus.
  virtual bool FocusOnClick() const { return false; }

  // Mouse: Click and ClickItem raise the events as a left click would; the form's
  // ClickControl also moves the focus first.
  void Click() { click_event(); }
  virtual void ClickItem(int index);
  virtual void DoubleClickItem(int index);
  void MouseDown(MouseButton button, Point at, ShiftState shift = {});

  std::function<void(Control&)> on_click;
  std::function<void(Control&)> on_double_click;
  std::function<void(Control&, MouseButton, ShiftState, Point)> on_mouse_down;

  // Paints the control in its own coordinates ((0, 0) is its top-left
  // corner), clipped to its bounds; the window renderer paints the children
  // afterwards. A plain control paints nothing.
  virtual void Paint(Painter&) {}

  void Describe(DumpEntry& entry) const override;

 protected:
  virtual void click_event() {
    if (on_click) on_click(*this);
  }
  virtual void double_click_event() {
    if (on_double_click) on_double_click(*this);
  }
  // Kind-specific pixel sizes (item heights, column widths) to scale.
  virtual void scale_event(int, int) {}
  virtual void visible_changed_event() {}
  virtual void enabled_changed_event() {}
  virtual void font_changed_event() {}

  std::optional<Property> FindProperty(std::string_view name) override;
  void child_added_event(Component& child) override;
  void ForgetReference(const Component& gone) override;

  // Whether this kind publishes "Caption" (labels, panels, buttons, forms ...).
  virtual bool publishes_caption() const { return false; }
  // Sets the stored bounds without realigning (scaling, alignment).
  void PlaceAt(const Rect& r) { bounds_ = r; }
  // Takes this control's scaled size (a form scales its client area instead).
  virtual void ScaleOwnSize(const Rect& scaled, int numerator, int denominator);
  void RealignTree();

 private:
  void ScaleSubtree(int numerator, int denominator);
  int bottom_edge() const { return bounds_.bottom(); }
  int right_edge() const { return bounds_.right(); }
  void AdjustAnchoredChildren(int dw, int dh);
  void PropagateFont();
  void PropagateColor();
  void ParentNeedsRealign();

  Rect bounds_;
  Align align_ = Align::kNone;
  unsigned anchors_ = kAnchorLeft | kAnchorTop;
  Color color_ = kButtonFace;
  bool parent_color_ = false;
  Font font_;
  bool parent_font_ = true;
  std::string caption_;
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
  PopupMenu* popup_menu_ = nullptr;
  bool aligning_ = false;
};

// A caption read for drawing: its text without accelerator marks ("&&" stays
// one "&") and the position in that text of the accelerated character, -1
// when there is none.
struct AcceleratedText {
  std::string text;
  int underline = -1;
};
AcceleratedText ParseAccelerator(std::string_view caption);
// The text of a caption without its accelerator marks ("&&" stays one "&").
std::string StripAccelerator(std::string_view caption);
// Whether the caption marks `ch` as its accelerator ("&" before it), compared
// without regard to letter case.
bool HasAccelerator(std::string_view caption, char ch);

}  // namespace roundup::kit
