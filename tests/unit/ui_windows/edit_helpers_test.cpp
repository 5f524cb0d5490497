// The small helpers the order windows share: durations typed as minutes and
// seconds, the screen-width suffix, the comma-list edit that protects what it
// held on entry, and the underline of borderless edits.
#include <gtest/gtest.h>

#include "base/win1251.h"
#include "platform/screen.h"
#include "ui/comma_edit.h"
#include "ui/edit_underline.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/panel.h"
#include "ui/kit/shape.h"
#include "ui/parse_min_sec.h"
#include "ui/screen_scaling.h"

namespace roundup {
namespace {

namespace keys = kit::keys;

TEST(ParseMinSec, ReadsMinutesAndSecondsBeforeTheirMarks) {
  struct Case {
    std::string text;
    std::int32_t seconds;
  };
  const Case cases[] = {
      {std::string("  5м.30с."_cp), 330},
      {std::string("м.с."_cp), 0},
      {std::string("   м.  с."_cp), 0},
      {std::string("12м.с."_cp), 720},
      {std::string("999м.99с."_cp), 60039},
      {std::string("5м.30"_cp), -1},        // no seconds mark
      {std::string("xм.30с."_cp), -1},      // minutes not a number
      {std::string("5 30с."_cp), -1},       // no minutes mark
      {std::string("5М.30с."_cp), -1},      // the mark is lower case
      {std::string("5м.3 0с."_cp), -1},     // a blank inside a number
      {std::string("-1м.0с."_cp), -1},      // negative minutes
      {std::string("1м.-5с."_cp), -1},      // negative seconds
      {std::string("40000000м.0с."_cp), -1},  // beyond 32 bits
      {"", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseMinSec(c.text), c.seconds) << Cp1251ToUtf8(c.text);
}

TEST(ScreenSuffix, FollowsTheScreenWidth) {
  const std::pair<int, const char*> cases[] = {{640, "_800"},   {800, "_800"},   {1023, "_800"},
                                               {1024, "_1024"}, {1279, "_1024"}, {1280, "_1280"},
                                               {1600, "_1280"}};
  for (const auto& [width, suffix] : cases) {
    platform::SetScreenMetrics({width, 768, 96});
    EXPECT_EQ(ScreenSuffix(), suffix) << width;
  }
  platform::ResetScreenMetrics();
}

class CommaEditTest : public ::testing::Test {
 protected:
  CommaEditTest() {
    form_.SetClientSize(300, 100);
    phones_.SetBounds(10, 10, 200, 21);
    phones_.SetReadOnly(true);
    other_.SetBounds(10, 40, 200, 21);
    // Wired as the order windows wire their phone lists.
    phones_.on_enter = [this](kit::WinControl&) { CommaEditEnter(phones_, fixed_); };
    phones_.on_key_down = [this](kit::WinControl&, kit::Key& key, kit::ShiftState) {
      CommaEditKeyDown(phones_, fixed_, key);
    };
    phones_.on_key_press = [this](kit::WinControl&, char& ch) { CommaEditKeyPress(phones_, fixed_, ch); };
    phones_.on_exit = [this](kit::WinControl&, bool&) { CommaEditExit(phones_, fixed_); };
  }
  void Enter(std::string_view text) {
    form_.FocusControl(&other_);
    phones_.SetText(text);
    form_.FocusControl(&phones_);
  }

  kit::Form form_;
  kit::Edit& other_ = form_.Add<kit::Edit>("edOther");
  kit::Edit& phones_ = form_.Add<kit::Edit>("edPhones");
  int fixed_ = -1;
};

TEST_F(CommaEditTest, WhatWasThereOnEntryCannotBeChanged) {
  Enter(" 123 ");
  EXPECT_EQ(phones_.text(), "123,");
  EXPECT_EQ(fixed_, 3);
  EXPECT_EQ(phones_.caret(), 4);
  EXPECT_FALSE(phones_.modified());

  form_.PressKey(keys::kBackspace);  // right after the comma added on entry
  form_.PressKey(keys::kLeft);       // every key is the edit's own
  EXPECT_EQ(phones_.text(), "123,");
  EXPECT_EQ(phones_.caret(), 4);

  form_.Type(std::string("4a-Я_.+ё"_cp));  // "+" and "ё" are not list characters
  EXPECT_EQ(phones_.text(), "123,4a-Я_."_cp);
  EXPECT_TRUE(phones_.modified());
  for (int i = 0; i < 10; ++i) form_.PressKey(keys::kBackspace);
  EXPECT_EQ(phones_.text(), "123,");

  // Right after the digits only a blank or a comma goes in.
  phones_.SetSelStart(3);
  form_.Type("9");
  EXPECT_EQ(phones_.text(), "123,");
  form_.Type(",");
  EXPECT_EQ(phones_.text(), "123,,");
  // Inside them, nothing.
  phones_.SetSelStart(1);
  form_.Type(", ");
  EXPECT_EQ(phones_.text(), "123,,");
  // A selection reaching into them does not take them away.
  phones_.SetSelStart(0);
  phones_.SetSelLength(5);
  form_.Type("7");
  EXPECT_EQ(phones_.text(), "123,,7");

  form_.FocusControl(&other_);
  EXPECT_EQ(phones_.text(), "123,,7");
  EXPECT_EQ(fixed_, 6);
  EXPECT_TRUE(phones_.modified());
}

TEST_F(CommaEditTest, EnteringAndLeavingTidyTheEndWithoutMarkingAChange) {
  struct Case {
    const char* stored;
    const char* on_entry;
    int fixed;
    const char* on_exit;
  };
  const Case cases[] = {
      {"", "", 0, ""},
      {"  ", "", 0, ""},
      {"12,34", "12,34,", 5, "12,34"},
      {"12,34, ", "12,34,", 5, "12,34"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    Enter(c.stored);
    EXPECT_EQ(phones_.text(), c.on_entry);
    EXPECT_EQ(fixed_, c.fixed);
    form_.FocusControl(&other_);
    EXPECT_EQ(phones_.text(), c.on_exit);
    EXPECT_EQ(fixed_, static_cast<int>(std::string_view(c.on_exit).size()));
    EXPECT_FALSE(phones_.modified());
  }
  // An empty list takes only separators at first; anything after one.
  Enter("");
  form_.Type("5");
  EXPECT_EQ(phones_.text(), "");
  form_.Type(" 5");
  EXPECT_EQ(phones_.text(), " 5");
}

TEST(AddEditUnderline, DrawsAGrayLineOnePixelBelowTheEdit) {
  kit::Form form;
  auto& panel = form.Add<kit::Panel>("pnl");
  panel.SetBounds(0, 0, 300, 100);
  auto& edit = panel.Add<kit::Edit>("edDestPlace");
  edit.SetBounds(20, 30, 100, 21);
  kit::Shape* line = AddEditUnderline(edit);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->parent(), &panel);
  EXPECT_EQ(line->bounds(), (kit::Rect{20, 52, 100, 1}));
  EXPECT_EQ(line->pen_color(), kit::kGray);
  EXPECT_EQ(line->shape(), kit::ShapeKind::kRectangle);
  kit::Edit loose;
  EXPECT_EQ(AddEditUnderline(loose), nullptr);
}

}  // namespace
}  // namespace roundup
