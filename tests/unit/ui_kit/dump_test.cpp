/*
 * Builds one form with controls in various states and compares its complete text dump. Child
 * controls appear in the order they were added, indented two spaces per level, so a change to the
 * wording, order or spacing of the dump fails here.
 */
#include <gtest/gtest.h>

#include "base/win1251.h"
#include "fake_clock.h"
#include "ui/kit/check_list_box.h"
#include "ui/kit/edit.h"
#include "ui/kit/form.h"
#include "ui/kit/label.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/timer.h"
#include "ui/kit/window_dump.h"

namespace roundup::kit {
namespace {

// The form is never shown, hence "hidden" in its first line, yet one of its controls can still
// take the focus.
TEST(WindowDump, ShowsTheTreeWithTextsStatesAndFocus) {
  testing::FakeClock clock;
  Form form;
  form.SetName("fmSample");
  form.SetCaption("Конференц-связь"_cp);
  form.SetBorder(FormBorder::kNone);
  form.SetClientSize(200, 100);
  auto& header = form.Add<Panel>("pnlHeader");
  header.SetBounds(0, 0, 200, 30);
  auto& label = header.Add<Label>("lblNOrder");
  label.SetBounds(5, 5, 40, 16);
  label.SetCaption("№ 12"_cp);
  auto& edit = form.Add<Edit>("edPhone");
  edit.SetBounds(5, 40, 100, 21);
  // The quotes and the tab make the dump prove its escaping: they must come out as \" and \t on a
  // single line.
  edit.SetText("8\"495\"\t1");
  auto& hidden = form.Add<Edit>("edHidden");
  hidden.SetVisible(false);
  hidden.SetEnabled(false);
  auto& list = form.Add<CheckListBox>("clb");
  list.SetBounds(110, 40, 80, 40);
  list.SetItems({"a", "b"});
  list.SetChecked(1, true);
  // Row 1 is both checked and selected, so its line has to carry the two marks side by side.
  list.SetItemIndex(1);
  auto& menu = form.Add<PopupMenu>("BlankMenu");
  menu.AddItem("miDuplicate", "Дубль бланка"_cp, {keys::kInsert, kNoShift});
  menu.AddSeparator("N1");
  menu.AddItem("miAttachAsA", "A", {keys::kPageUp, kCtrl}).SetEnabled(false);
  form.Add<Timer>("tmr").SetEnabled(false);
  edit.SetFocus();
  // Typing goes to the focused edit. The caret is still at 0 after SetText, so the 7 lands before
  // the 8, the caret moves to 1 and the edit counts as modified.
  form.Type("7");

  // The dump is in Windows-1251 and the expected literal in UTF-8, so the dump is converted before
  // comparing.
  EXPECT_EQ(Cp1251ToUtf8(DumpWindow(form)),
            "Form fmSample [0,0 200x100] caption=\"Конференц-связь\" hidden focus=edPhone\n"
            "  Panel pnlHeader [0,0 200x30]\n"
            "    Label lblNOrder [5,5 40x16] caption=\"№ 12\"\n"
            "  Edit edPhone [5,40 100x21] text=\"78\\\"495\\\"\\t1\" modified caret=1 focused\n"
            "  Edit edHidden [0,0 0x0] text=\"\" disabled hidden\n"
            "  CheckListBox clb [110,40 80x40] index=1\n"
            "      |   [ ] \"a\"\n"
            "      | > [x] \"b\"\n"
            "  PopupMenu BlankMenu\n"
            "    MenuItem miDuplicate caption=\"Дубль бланка\" shortcut=Ins\n"
            "    MenuItem N1 caption=\"-\"\n"
            "    MenuItem miAttachAsA caption=\"A\" shortcut=Ctrl+PgUp disabled\n"
            "  Timer tmr interval=1000 disabled\n");
}

}  // namespace
}  // namespace roundup::kit
