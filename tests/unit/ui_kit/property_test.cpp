/*
 * Checks access to component properties through their names as strings. KindOfProperty tells
 * whether a name is text, a single character, a list or not available at all, and SetProperty,
 * TextProperty and ListProperty write and read by those kinds. Names of properties and components
 * are matched without regard to case. A name that is not offered, or a value of the wrong type, is
 * refused by a false result and not by an exception.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/win1251.h"
#include "fake_clock.h"
#include "ui/kit/button.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/masked_edit.h"
#include "ui/kit/memo.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/string_grid.h"
#include "ui/kit/tab_strip.h"

namespace roundup::kit {
namespace {

using Strings = std::vector<std::string>;

TEST(Properties, KindsByNameAsALanguageFileSeesThem) {
  testing::FakeClock clock;
  Form form;
  auto& label = form.Add<Label>("Label1");
  auto& edit = form.Add<Edit>("edX");
  auto& masked = form.Add<MaskedEdit>("meX");
  auto& memo = form.Add<Memo>("mmX");
  auto& list = form.Add<ListBox>("lbX");
  auto& tabs = form.Add<TabStrip>("tbsX");
  auto& grid = form.Add<StringGrid>("sgX");
  auto& item = form.Add<PopupMenu>("pm").AddItem("miX", "x");
  // One row holds a component, the name to ask for, and the kind expected.
  struct Case {
    Component* component;
    const char* name;
    PropertyKind kind;
  };
  // Several rows expect kNone for names that sound right: a memo offers its content as Lines and
  // not Text, an edit has Text but no Caption, and a grid's Cells, a label's Color and a form's
  // Name are not offered.
  const Case cases[] = {
      {&form, "Caption", PropertyKind::kString},       {&form, "caption", PropertyKind::kString},
      {&label, "CAPTION", PropertyKind::kString},      {&label, "Hint", PropertyKind::kString},
      {&label, "Text", PropertyKind::kNone},           {&label, "Color", PropertyKind::kNone},
      {&edit, "Text", PropertyKind::kString},          {&edit, "PasswordChar", PropertyKind::kChar},
      {&edit, "Caption", PropertyKind::kNone},         {&masked, "EditMask", PropertyKind::kString},
      {&memo, "Lines", PropertyKind::kStringList},     {&memo, "Text", PropertyKind::kNone},
      {&list, "Items", PropertyKind::kStringList},     {&tabs, "Tabs", PropertyKind::kStringList},
      {&grid, "Cells", PropertyKind::kNone},           {&item, "Caption", PropertyKind::kString},
      {&form, "Name", PropertyKind::kNone},
  };
  // The component and property names are added to the failure text, since the line number alone
  // would not tell which row failed.
  for (const Case& c : cases)
    EXPECT_EQ(c.component->KindOfProperty(c.name), c.kind) << c.component->name() << "." << c.name;
}

TEST(Properties, SettingByNameChangesTheComponent) {
  testing::FakeClock clock;
  Form form;
  auto& button = form.Add<Button>("btnInfo");
  auto& edit = form.Add<Edit>("edX");
  auto& memo = form.Add<Memo>("mmX");
  auto& tabs = form.Add<TabStrip>("tbsPages");
  tabs.SetTabs({" Осн.поля"_cp.data(), " Доп.поля", " История "});
  // Selected before the names are replaced, to show that a new list of the same length keeps index
  // 1.
  tabs.SetTabIndex(1);

  EXPECT_TRUE(button.SetProperty("caption", "&Info"));
  EXPECT_EQ(button.caption(), "&Info");
  // Only the first character of the text is used, and an empty text resets it to '\0', which reads
  // back as an empty string.
  EXPECT_TRUE(edit.SetProperty("PasswordChar", "*secret"));
  EXPECT_EQ(edit.password_char(), '*');
  EXPECT_TRUE(edit.SetProperty("PasswordChar", ""));
  EXPECT_EQ(edit.password_char(), '\0');
  EXPECT_TRUE(memo.SetProperty("Lines", Strings{"one", "two"}));
  // The lines are joined with CR LF between them and none after the last.
  EXPECT_EQ(memo.text(), "one\r\ntwo");
  EXPECT_TRUE(tabs.SetProperty("Tabs", Strings{"A", "B", "C"}));
  EXPECT_EQ(tabs.tabs(), (Strings{"A", "B", "C"}));
  EXPECT_EQ(tabs.tab_index(), 1);
  EXPECT_EQ(*tabs.ListProperty("tabs"), (Strings{"A", "B", "C"}));
  EXPECT_EQ(*edit.TextProperty("PasswordChar"), "");

  // Wrong type or unknown name: refused, nothing changes.
  EXPECT_FALSE(memo.SetProperty("Lines", "flat text"));
  EXPECT_FALSE(button.SetProperty("Caption", Strings{"x"}));
  EXPECT_FALSE(button.SetProperty("Width", "100"));
  EXPECT_EQ(memo.lines(), (Strings{"one", "two"}));
  // The result can be tested like a pointer: false for an unknown name, and to be dereferenced
  // only when the property exists.
  EXPECT_FALSE(edit.TextProperty("Nothing"));
}

TEST(Properties, ComponentsAreFoundByNameWithoutRegardToCase) {
  testing::FakeClock clock;
  Form form;
  form.SetName("fmTest");
  auto& panel = form.Add<Button>("btnDeep");
  EXPECT_EQ(form.FindComponent("BTNDEEP"), &panel);
  // The name exists but belongs to a Button, so asking for an Edit gives null and not a wrongly
  // typed pointer.
  EXPECT_EQ(form.Find<Edit>("btnDeep"), nullptr);
  EXPECT_EQ(form.FindComponent("missing"), nullptr);
  EXPECT_EQ(panel.form(), &form);
}

}  // namespace
}  // namespace roundup::kit
