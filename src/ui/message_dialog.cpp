/*
 * Builds a modal message box whose layout is worked out entirely in the constructor, from the
 * measured text, the font's average letter and the set of button bits. ShowMessageDialog runs the
 * form and returns its modal result, which is set either by a button or by Tick when the countdown
 * ends. The title prefix is one string shared by all these dialogs and is read during
 * construction, so changing it affects later dialogs and not one already built.
 */
#include "ui/message_dialog.h"

#include <algorithm>
#include <cmath>

#include "ui/fix_fonts.h"
#include "ui/kit/application.h"
#include "ui/kit/button.h"
#include "ui/kit/font_metrics.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/screen.h"
#include "ui/kit/timer.h"
#include "ui/ui_texts.h"

namespace roundup {
namespace {

struct ButtonInfo {
  const char* name;
  int caption;  // UI text number
  int result;
};

// By bit number of the buttons set.
constexpr ButtonInfo kButtons[] = {
    {"Yes", 54, 6},     {"No", 55, 7},    {"OK", 56, 1},      {"Cancel", 57, 2},
    {"Abort", 61, 3},   {"Retry", 62, 4}, {"Ignore", 63, 5},  {"All", 64, 8},
    {"NoToAll", 65, 9}, {"YesToAll", 66, 10}, {"Help", 58, 0},
};
// The rows must stay in the bit order of MsgDlgButton, because the loops use the bit number as the
// row index: kMbRetry is 1 << 5 and finds row 5, caption 62, result 4.
constexpr int kButtonCount = sizeof(kButtons) / sizeof(kButtons[0]);

// Null means that no picture is made and that the text starts at the left margin; a value outside
// the enum ends there too.
const char* IconOf(MsgDlgKind kind) {
  switch (kind) {
    case MsgDlgKind::kWarning: return "exclamation";
    case MsgDlgKind::kError: return "hand";
    case MsgDlgKind::kInformation: return "asterisk";
    case MsgDlgKind::kConfirmation: return "question";
    case MsgDlgKind::kCustom: return nullptr;
  }
  return nullptr;
}

// The string is made at the first call, so other static initialisers may use it already.
std::string& Prefix() {
  static std::string prefix;
  return prefix;
}

}  // namespace

const std::string& DialogTitlePrefix() { return Prefix(); }
void SetDialogTitlePrefix(std::string prefix) { Prefix() = std::move(prefix); }

TMessageForm::TMessageForm(std::string_view text, MsgDlgKind kind, unsigned buttons, int timeout_result,
                           int timeout_seconds)
    : countdown_(timeout_seconds), timeout_result_(timeout_result) {
  SetName("MessageForm");
  const int screen_width = kit::Screen::Width();
  const double factor = screen_width >= 1024 ? 1.0 : screen_width / 1024.0;

  SetBorder(kit::FormBorder::kDialog);
  kit::Font font;
  font.name = "MS Sans Serif";
  font.char_set = kit::charsets::kRussian;
  // On an 800 pixel wide screen the factor is 0.78125, and 11 * 0.78125 = 8.59 gives size 9.
  // Margins and buttons shrink along, as they are derived from this font.
  font.SetSize(static_cast<int>(std::nearbyint(11 * factor)));  // halves to even
  font.color = kit::kBlack;
  font.SetBold(true);
  SetFont(font);

  // Dialog units of the font.
  const kit::Size base = kit::AverageLetterSize(font);
  // A horizontal unit is a quarter of the average letter's width, a vertical one an eighth of its
  // height. A letter of 8 by 16 gives margins of 16 and buttons of 100 by 28.
  const int h_margin = kit::MulDiv(8, base.width, 4);
  const int v_margin = kit::MulDiv(8, base.height, 8);
  const int h_spacing = kit::MulDiv(10, base.width, 4);
  const int v_spacing = kit::MulDiv(10, base.height, 8);
  const int button_width = kit::MulDiv(50, base.width, 4);
  const int button_height = kit::MulDiv(14, base.height, 8);
  const int button_spacing = kit::MulDiv(4, base.width, 4);

  const kit::Size text_size = kit::MeasureText(font, text, screen_width / 2);
  const char* icon = IconOf(kind);
  const int icon_size = kit::Screen::IconSize();
  kit::Size icon_text = text_size;
  if (icon) {
    icon_text.width = text_size.width + h_spacing + icon_size;
    // The taller of the two counts, so a one-line text still leaves room for the whole icon.
    icon_text.height = std::max(text_size.height, icon_size);
  }

  int count = 0;
  for (int bit = 0; bit < kButtonCount; ++bit)
    if (buttons & (1u << bit)) ++count;
  // Three buttons of 100 with gaps of 8 take 316. Without the test an empty set would give minus
  // one gap.
  const int group_width = count > 0 ? count * button_width + (count - 1) * button_spacing : 0;

  const int client_width = std::max(icon_text.width, group_width) + 2 * h_margin;
  const int client_height = icon_text.height + button_height + v_spacing + 2 * v_margin;
  SetClientSize(client_width, client_height);
  CenterOnScreen();

  if (kind == MsgDlgKind::kCustom) {
    SetCaption(kit::Application::title());
  } else {
    // The captions of the four kinds must be consecutive UI texts in enum order. kCustom is
    // handled apart because its value would point past them.
    std::string caption = DialogTitlePrefix();
    if (!caption.empty()) caption += " - ";
    caption += UiText(ui_text::kWarningCaption + static_cast<int>(kind));
    SetCaption(caption);
  }

  if (icon) {
    auto& image = Add<kit::Image>("Image");
    image.SetBounds(h_margin, v_margin, icon_size, icon_size);
    image.SetPictureSize(icon_size, icon_size);
    image.canvas().DrawIcon(0, 0, icon);
  }
  auto& message = Add<kit::Label>("Message");
  message.SetWordWrap(true);
  message.SetCaption(text);
  // The difference of the widths is the icon plus its gap, or 0 without an icon.
  message.SetBounds(icon_text.width - text_size.width + h_margin, v_margin, text_size.width, text_size.height);

  // Default falls on OK, then Yes, then Retry; cancel on Cancel, then No, then OK. Yes with No
  // gives bits 0 and 1, while a lone OK button gets both roles.
  const int default_bit = (buttons & kMbOk) ? 2 : (buttons & kMbYes) ? 0 : 5;
  const int cancel_bit = (buttons & kMbCancel) ? 3 : (buttons & kMbNo) ? 1 : 2;
  int x = (client_width - group_width) / 2;
  const int y = icon_text.height + v_margin + v_spacing;
  // Stays null when the chosen default bit is not in the set, and then no control is given the
  // focus here.
  kit::Button* default_button = nullptr;
  for (int bit = 0; bit < kButtonCount; ++bit) {
    if (!(buttons & (1u << bit))) continue;
    const ButtonInfo& info = kButtons[bit];
    auto& button = Add<kit::Button>(info.name);
    button.SetCaption(UiText(info.caption));
    button.SetModalResult(info.result);
    button.SetBounds(x, y, button_width, button_height);
    if (bit == default_bit) {
      button.SetDefault(true);
      default_button = &button;
    }
    if (bit == cancel_bit) button.SetCancel(true);
    x += button_width + button_spacing;
  }
  if (default_button) FocusControl(default_button);

  // The timer is made even without a countdown; Tick then does nothing.
  auto& timer = Add<kit::Timer>("Timer");
  timer.SetInterval(1000);
  timer.on_timer = [this](kit::Timer&) { Tick(); };

  FixFonts(*this, false);
}

// A countdown of 3 goes to 2, 1 and 0, and the third tick sets the result. Later ticks return at
// the first test, so the result is set once.
void TMessageForm::Tick() {
  if (countdown_ <= 0) return;
  if (--countdown_ == 0) SetModalResult(timeout_result_);
}

int ShowMessageDialog(std::string_view text, MsgDlgKind kind, unsigned buttons, int timeout_result,
                      int timeout_seconds) {
  TMessageForm dialog(text, kind, buttons, timeout_result, timeout_seconds);
  return dialog.ShowModal();
}

}  // namespace roundup
