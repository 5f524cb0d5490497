// The order window as the host and the blanks drive it: creation and layout,
// binding and unbinding, the read-only preview of stored blanks, the source
// glyph, and the window and blank messages that act on it.
#include <gmock/gmock.h>

#include "blank/blank_history.h"
#include "frame/object_manager.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/rich_edit.h"
#include "ui/kit/panel.h"
#include "ui/kit/tab_strip.h"
#include "ui/screen_scaling.h"
#include "windows_fixture.h"

namespace roundup {
namespace {

using ::testing::ElementsAre;
using testing::ProbeWindow;
using testing::ScriptedBlank;
using testing::kBlankHost;
using testing::kBlankSession;
namespace keys = kit::keys;

// Adds nothing to WindowTest but a name. The tests use either MainWindow(), which the module
// keeps, or a window of their own from MakeProbe(), whose edits and counters can be read.
class OrderWindowTest : public testing::WindowTest {};

TEST_F(OrderWindowTest, IsCreatedHiddenWithTheShadowedOutlineAndTheMenu) {
  TfmCustomMTF& w = MainWindow();
  EXPECT_FALSE(w.IsVisible());
  EXPECT_NE(w.Handle(), 0u);
  EXPECT_EQ(w.owner_handle(), 0x1234u);  // the host's window
  EXPECT_EQ(w.name(), "fmConferenceMTF");
  EXPECT_EQ(w.caption(), "Конференц-связь"_cp);
  EXPECT_EQ(w.lblPaymType().caption(), "Конференц-связь"_cp);
  // The registered window is the conference window.
  EXPECT_EQ(w.client_width(), 492);
  // The outline is measured from the window's corner, so the client area starts at (3, 22): the
  // frame of 3, then 3 + 19 down. It ends at 3 + 492 = 495 and 22 + 634 = 656, where the first
  // rectangle, the shadow, ends too. The second, the window's body, starts at the client corner
  // and stops 7 and 9 pixels short of those edges.
  EXPECT_EQ(w.client_height(), 634);
  // Dialog frame 3, caption 19: the window is 498 x 659.
  EXPECT_THAT(w.region(), ElementsAre(kit::Rect::FromEdges(11, 32, 495, 656),
                                      kit::Rect::FromEdges(3, 22, 488, 647)));
  EXPECT_EQ(w.tbsPages().tab_index(), 0);
  EXPECT_EQ(w.pcPages().active_page_index(), 0);
  // The tabs the operator uses belong to tbsPages, so the page control shows none of its own.
  for (kit::TabSheet* page : w.pcPages().pages()) EXPECT_FALSE(page->tab_visible());
  EXPECT_EQ(w.pnlHdrFreeSpace().color(), w.pnlHeader().color());
  ASSERT_NE(w.PreviewBlank(), nullptr);
  // The preview blank is made together with the window and has no counterpart at the host.
  EXPECT_EQ(w.PreviewBlank()->GetHostHandle(), 0u);

  struct Item {
    const char* name;
    std::string caption;
    kit::ShortCut shortcut;
  };
  // The order counts, since items are compared by position. The separators are items too, with "-"
  // as caption and no shortcut.
  const Item expected[] = {
      {"miDuplicate", std::string("Дубль бланка"_cp), {keys::kInsert, {}}},
      {"miArchivate", std::string("В архив"_cp), {keys::kEnd, {}}},
      {"miAnnulate", std::string("Аннулировать"_cp), {keys::kDelete, {}}},
      {"miPostpone", std::string("Отложить"_cp), {keys::kHome, {}}},
      {"miCancel", std::string("В очередь открытых"_cp), {keys::kEscape, {}}},
      {"N1", "-", {}},
      {"miAttachAsA", std::string("Привязать как А"_cp), {keys::kPageUp, kit::kCtrl}},
      {"miAttachAsB", std::string("Привязать как Б"_cp), {keys::kPageDown, kit::kCtrl}},
      {"N2", "-", {}},
      {"miExecute", std::string("Исполнить"_cp), {keys::kPageUp, {}}},
      {"N3", "-", {}},
      {"miPrint", std::string("Печать"_cp), {}},
  };
  const std::vector<kit::MenuItem*> items = w.BlankMenu().items();
  // A difference in length stops the test here, because the loop below indexes expected by the
  // menu's own count.
  ASSERT_EQ(items.size(), std::size(expected));
  for (std::size_t i = 0; i < items.size(); ++i) {
    SCOPED_TRACE(expected[i].name);
    EXPECT_EQ(items[i]->name(), expected[i].name);
    EXPECT_EQ(items[i]->caption(), expected[i].caption);
    EXPECT_EQ(items[i]->shortcut(), expected[i].shortcut);
  }
  EXPECT_FALSE(w.BlankMenu().auto_hotkeys());
  EXPECT_FALSE(w.BlankMenu().auto_line_reduction());
}

TEST_F(OrderWindowTest, AnEightHundredPixelScreenScalesTheWindowByItsWidth) {
  // The metrics are set before the window is made, because the sizes checked below are those it
  // gets on creation.
  platform::SetScreenMetrics({800, 600, 96});
  auto w = MakeProbe();
  EXPECT_EQ(ScreenSuffix(), "_800");
  // Sizes are rounded, not cut off: 342.97 gives 343 and, below, 407.8 gives 408.
  EXPECT_EQ(w->client_width(), 343);   // 439 x 800 / 1024
  EXPECT_EQ(w->client_height(), 408);  // 522 x 800 / 1024
  // The shadow sizes also place the outline. From the client corner (3, 22) the shadow is moved by
  // 6 and 8 to (9, 30) and ends with the client at 346 and 430; the body ends one pixel less than
  // a shadow's size before that, at 346 - 5 = 341 and 430 - 7 = 423.
  EXPECT_EQ(w->pnlRShadow().width(), 6);
  EXPECT_EQ(w->pnlBShadow().height(), 8);
  EXPECT_EQ(w->MainPanel().font().height, 10);
  // The outline follows the scaled window (349 x 433) and its scaled shadows.
  EXPECT_THAT(w->region(), ElementsAre(kit::Rect::FromEdges(9, 30, 346, 430),
                                       kit::Rect::FromEdges(3, 22, 341, 423)));
  // Centred across the screen: the window is 349 wide, so its left edge is 451 / 2 = 225 in whole
  // pixels.
  EXPECT_EQ(w->left(), (800 - w->width()) / 2);
}

TEST_F(OrderWindowTest, TheLanguageFileReplacesCaptionsTabsAndMenuTexts) {
  // The file is put in place before the window is made, under a section that bears the window's
  // name. The doubled backslash puts a backslash and a t into the file, which the quoted value
  // turns into a real tab. A name that no control has is passed over.
  UseLanguageFile(
      "[fmProbe]\n"
      "tbsPages.Tabs=Один,Два,Три,Четыре\n"
      "miArchivate.Caption=\"Сдать\\tв архив\"\n"
      "Label17.Caption=N\n"
      "lblThird.Caption=&1.Номер\n"
      "Unknown.Caption=x\n");
  auto w = MakeProbe();
  // The file lists four tabs, but the strip keeps its three, so that each tab still has a page.
  EXPECT_EQ(w->tbsPages().tabs(),
            (std::vector<std::string>{std::string("Один"_cp), std::string("Два"_cp), std::string("Три"_cp)}));
  EXPECT_EQ(w->BlankMenu().Find<kit::MenuItem>("miArchivate")->caption(), "Сдать\tв архив"_cp);
  EXPECT_EQ(w->Find<kit::Label>("Label17")->caption(), "N");
  EXPECT_EQ(w->Find<kit::Label>("lblThird")->caption(), "&1.Номер"_cp);
}

TEST_F(OrderWindowTest, BindingFillsTheHeaderAndHistoryAndShowsTheWindow) {
  // The host's answers must be ready before BindBlank, which reads the number and time while it
  // fills the header.
  AnswerInt32(PT_REQ_BLANK_ORDER_NUMBER, 42);
  AnswerDateTime(PT_REQ_BLANK_ORDER_TIME, *EncodeDateTime(2024, 3, 5, 9, 7, 30));
  ScriptedBlank blank;
  blank.History().Add("Присоединен вызов"_cp, *EncodeDateTime(2024, 3, 5, 9, 8, 0));
  blank.History().Add("Отложен"_cp, *EncodeDateTime(2024, 3, 6, 11, 0, 0));
  auto w = MakeProbe();
  // Creating the window sends requests too; this mark keeps them out of the order checked below.
  const std::size_t before = host_.requests.size();

  w->BindBlank(&blank);

  EXPECT_TRUE(w->IsVisible());
  EXPECT_TRUE(w->active());
  EXPECT_EQ(w->CurrentBlank(), &blank);
  EXPECT_EQ(blank.GetWindow(), w.get());
  EXPECT_EQ(blank.GetShowCount(), 1);
  EXPECT_EQ(w->lblNOrder().caption(), "42");
  EXPECT_EQ(w->lblDate().caption(), "05.03.2024 09:07");
  EXPECT_EQ(w->lblPaymType().caption(), "Конференц-связь"_cp);
  EXPECT_EQ(w->caption(), "Конференц-связь"_cp);
  EXPECT_EQ(w->popup_menu(), &w->BlankMenu());
  // Filling happens with the counter raised, so change events can tell.
  EXPECT_GT(w->fill_counter_seen, 0);
  EXPECT_EQ(w->FillCounter(), 0);
  // Shown (6) then activated (2).
  std::vector<std::uint32_t> window_requests;
  // Filling the window asks the host for much else, so only the requests about the window itself
  // are kept, in the order they were sent.
  for (std::uint32_t n : NumbersSince(before))
    if (n == PT_REQ_WINDOW_SHOWN || n == PT_REQ_ACTIVATION_VETO || n == PT_REQ_WINDOW_HIDDEN)
      window_requests.push_back(n);
  EXPECT_THAT(window_requests, ElementsAre(PT_REQ_WINDOW_SHOWN, PT_REQ_ACTIVATION_VETO));
  // The first edit gets the focus, so the operator can type as soon as the window is up.
  EXPECT_EQ(w->active_control(), w->edits[0]);

  const kit::RichEdit& history = w->edHistory();
  ASSERT_EQ(history.line_count(), 4);
  EXPECT_EQ(history.lines()[0], (kit::RichLine{{std::string("05 марта 2024"_cp), true, kit::kNavy}}));
  EXPECT_EQ(history.lines()[1],
            (kit::RichLine{{std::string("    09:08:00 Присоединен вызов"_cp), false, history.font().color}}));
  EXPECT_EQ(history.LineText(2), "06 марта 2024"_cp);
  EXPECT_EQ(history.caret_line(), 3);
  EXPECT_FALSE(history.updating());

  // Bound again: shown once more.
  w->BindBlank(nullptr);
  w->BindBlank(&blank);
  EXPECT_EQ(blank.GetShowCount(), 2);
  w->BindBlank(nullptr);
}

TEST_F(OrderWindowTest, UnbindingCommitsTheFocusedFieldHidesAndTellsTheHost) {
  ScriptedBlank blank;
  auto w = MakeProbe();
  std::vector<ExitReason> reasons;
  ASSERT_TRUE(w->RegisterExitHandler(*w->edits[1], [&](kit::WinControl&, ExitReason reason, kit::WinControl*&) {
    reasons.push_back(reason);
  }));
  w->BindBlank(&blank);
  // The handler belongs to this edit, so it has to hold the focus when the blank is let go;
  // otherwise no commit would be seen.
  w->edits[1]->SetFocus();
  const std::size_t before = host_.requests.size();

  w->BindBlank(nullptr);

  EXPECT_THAT(reasons, ElementsAre(ExitReason::kFocusMoved));
  EXPECT_FALSE(w->IsVisible());
  EXPECT_EQ(w->CurrentBlank(), nullptr);
  EXPECT_EQ(blank.GetWindow(), nullptr);
  EXPECT_FALSE(blank.IsShownInWindow());
  EXPECT_EQ(host_.Count(PT_REQ_WINDOW_HIDDEN), 1);
  // The count above covers the whole test; this shows that the request came from the unbinding and
  // not from creating or binding.
  EXPECT_THAT(NumbersSince(before), ::testing::Contains(PT_REQ_WINDOW_HIDDEN));
  // Hiding unbinds as well.
  w->BindBlank(&blank);
  w->Hide();
  EXPECT_EQ(w->CurrentBlank(), nullptr);
  // One more and not two: hiding unbinds and unbinding hides, yet the host is told once.
  EXPECT_EQ(host_.Count(PT_REQ_WINDOW_HIDDEN), 2);
}

TEST_F(OrderWindowTest, AStoredBlankIsShownReadOnlyThroughTheWindowMessage) {
  ScriptedBlank stored(0, 0);
  stored.SetState(blank_state::kInService);
  stored.History().Add("Создан"_cp, *EncodeDateTime(2024, 3, 1, 8, 0, 0));
  const std::string text = stored.SaveFields();
  // The record has 9 bytes of header, room for the window handle at 9, the text length at 13, the
  // text's offset at 17 and the text itself from 21, with one byte to spare after it. A text of
  // 100 bytes makes a record of 122.
  testing::Record r(21 + static_cast<std::uint32_t>(text.size()) + 1);
  r.SetI32(13, static_cast<std::int32_t>(text.size()));
  r.SetI32(17, 21);
  std::memcpy(static_cast<std::uint8_t*>(r.data()) + 21, text.data(), text.size());
  // Starts from a value other than 0, so that the 0 checked below must have been written by the
  // call.
  std::int32_t result = -5;
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_SHOW_STORED, r.data(), &result), 1);
  EXPECT_EQ(result, 0);

  TfmCustomMTF& w = MainWindow();
  EXPECT_EQ(static_cast<std::uint32_t>(r.I32(9)), w.Handle());
  EXPECT_TRUE(w.IsVisible());
  // The window does not bind the stored object made by the test: the text is loaded into its own
  // preview blank, and that one is shown.
  ASSERT_EQ(w.CurrentBlank(), w.PreviewBlank());
  EXPECT_TRUE(w.PreviewBlank()->IsReadOnly());
  EXPECT_EQ(w.popup_menu(), nullptr);
  EXPECT_FALSE(w.pnlHeader().enabled());
  EXPECT_FALSE(w.tsMainFields().enabled());
  EXPECT_FALSE(w.tsAddFields().enabled());
  // The history page and the tab strip stay enabled, so the operator can still turn the pages of a
  // blank that cannot be edited.
  EXPECT_TRUE(w.tsHistory().enabled());
  EXPECT_TRUE(w.tbsPages().enabled());
  for (kit::MenuItem* item : w.BlankMenu().AllItems()) {
    EXPECT_FALSE(item->enabled()) << item->name();
    EXPECT_FALSE(item->visible()) << item->name();
  }
  EXPECT_EQ(w.edHistory().LineText(1), "    08:00:00 Создан"_cp);

  // Every command is ignored: no question, no request.
  kit::ScopedModalDriver scope(driver_);
  // A Return lies ready for any question that might open. That it is still in the script
  // afterwards proves that none of the commands asked.
  driver_.Then(kit::ModalAction::PressKey(keys::kReturn));
  w.CmdArchive();
  w.CmdAnnul();
  w.CmdPostpone();
  w.CmdDuplicate();
  w.CmdExecute();
  for (kit::Key key : {keys::kInsert, keys::kEnd, keys::kDelete, keys::kHome, keys::kPageUp})
    w.PressKey(key);
  w.PressKey(keys::kPageUp, kit::kCtrl);
  EXPECT_EQ(driver_.remaining(), 1u);
  // Besides the commands' own requests, the current session must not be asked for, which is how
  // attaching a call begins, and no message may be shown.
  for (std::uint32_t request : {PT_REQ_BLANK_DUPLICATE, PT_REQ_BLANK_ARCHIVE, PT_REQ_BLANK_ANNUL,
                                PT_REQ_BLANK_POSTPONE, PT_REQ_BLANK_EXECUTE, PT_REQ_CURRENT_SESSION,
                                PT_REQ_BLANK_SHOW_MESSAGE})
    EXPECT_EQ(host_.Count(request), 0) << request;

  // Esc unbinds and hides.
  w.PressKey(keys::kEscape);
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.CurrentBlank(), nullptr);

  // Without data the window is shown as it is.
  testing::Record empty(21);
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_SHOW_STORED, empty.data(), &result), 1);
  EXPECT_TRUE(w.IsVisible());
  // Esc has unbound the preview blank above, and a message without data does not bind it again.
  EXPECT_EQ(w.CurrentBlank(), nullptr);
}

TEST_F(OrderWindowTest, ArchivedAndAnnulledBlanksShowOnlyTheirHistory) {
  for (std::int32_t state : {blank_state::kArchived, blank_state::kAnnulled}) {
    SCOPED_TRACE(state);
    ScriptedBlank blank(kBlankHost, 0);
    blank.SetState(state);
    TfmCustomMTF& w = MainWindow();
    w.BindBlank(&blank);
    // Unlike the read-only preview, which has no popup menu at all, a closed blank keeps the menu
    // attached, with each of its items hidden and disabled.
    EXPECT_EQ(w.popup_menu(), &w.BlankMenu());
    EXPECT_FALSE(w.pnlHeader().enabled());
    EXPECT_FALSE(w.tsMainFields().enabled());
    EXPECT_TRUE(w.tsHistory().enabled());
    for (kit::MenuItem* item : w.BlankMenu().AllItems()) EXPECT_FALSE(item->visible() || item->enabled());
    // Back in service (message 0x30014): the pages and the menu return.
    blank.SetState(blank_state::kInService);
    // Repeats for the bound blank what binding decided from its state, so the pages and the menu
    // follow the change without binding again.
    blank.RefreshWindowState();
    EXPECT_TRUE(w.pnlHeader().enabled());
    EXPECT_TRUE(w.tsMainFields().enabled());
    for (kit::MenuItem* item : w.BlankMenu().AllItems()) {
      // Printing is offered only to an operator the host names.
      if (item->name() == "miPrint") continue;
      EXPECT_TRUE(item->visible() && item->enabled()) << item->name();
    }
    // The window outlives this pass of the loop but the blank does not, so it is let go before it
    // is destroyed.
    w.BindBlank(nullptr);
  }
}

TEST_F(OrderWindowTest, TheSourceGlyphTellsWhereTheBlankStands) {
  constexpr std::uint32_t kNone = 0;
  struct Case {
    const char* name;
    HostHandle session;
    std::int32_t state;
    std::uint32_t connection, session_call, party_call;
    kit::Color color;
    std::string glyph;
  };
  // The rows follow the order of precedence, each dropping the source that won before it:
  // connection, session call, party call, the bare session, and only then the state. The row order
  // matters for the colour as well: the last row expects the blue that the archived row left.
  const Case cases[] = {
      {"connected", kBlankSession, 2, 0x901, 0x902, 0x903, kit::kBlack, "\xF6"},
      {"session call", kBlankSession, 2, kNone, 0x902, 0x903, kit::kBlack, "\xF1"},
      {"party call", kBlankSession, 2, kNone, kNone, 0x903, kit::kBlack, "\xF5"},
      {"session only", kBlankSession, 2, kNone, kNone, kNone, kit::kBlack, "\xF7"},
      {"annulled", 0, blank_state::kAnnulled, kNone, kNone, kNone, kit::kRed, "\xFD"},
      {"archived", 0, blank_state::kArchived, kNone, kNone, kNone, kit::kBlue, "4"},
      {"in service", 0, blank_state::kInService, kNone, kNone, kNone, kit::kBlue, ""},
  };
  TfmCustomMTF& w = MainWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Answers stay until they are cleared, so without this a connection from the first row would
    // decide the later ones too.
    host_.answers.clear();
    // A 0 in the table means that the host gives no answer at all, not that it answers 0.
    if (c.connection) AnswerInt32(PT_REQ_BLANK_CONNECTION, static_cast<std::int32_t>(c.connection));
    if (c.session_call) AnswerInt32(PT_REQ_SESSION_CALL, static_cast<std::int32_t>(c.session_call));
    if (c.party_call) AnswerCall('B', c.party_call);
    ScriptedBlank blank(kBlankHost, c.session);
    blank.SetState(c.state);
    w.BindBlank(&blank);
    EXPECT_EQ(w.lblSource().caption(), c.glyph);
    // "in service" keeps the colour the previous blank left.
    EXPECT_EQ(w.lblSource().font().color, c.color);
    EXPECT_EQ(w.lblSource().font().name, "Wingdings");
    // The blank lives for one case only, while the window goes on to the next.
    w.BindBlank(nullptr);
  }
}

TEST_F(OrderWindowTest, BlankAndWindowMessagesActOnTheWindow) {
  // This blank is made through the module's interface, so it has a handle that messages can be
  // sent to; the registry turns that handle back into the object.
  const std::uint32_t handle = CreateBlank();
  tRMTBlank* blank = ModuleRegistry()->FindBlank(handle);
  ASSERT_NE(blank, nullptr);
  TfmCustomMTF& w = MainWindow();
  std::int32_t result = -5;

  testing::Record show(13);
  // Byte 9 goes in as 1 and comes back holding the window's handle. The record is used again below
  // with the handle still in it.
  show.SetI32(9, 1);
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_SHOW_IN_WINDOW, show.data(), &result), 1);
  EXPECT_EQ(static_cast<std::uint32_t>(show.I32(9)), w.Handle());
  EXPECT_TRUE(w.IsVisible());
  EXPECT_EQ(w.CurrentBlank(), blank);
  EXPECT_TRUE(blank->IsShownInWindow());

  blank->History().Add("Новая строка"_cp, Now());
  testing::Record refresh(9);
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_REFRESH_WINDOW, refresh.data(), &result), 1);
  EXPECT_EQ(w.edHistory().LineText(1), "    10:00:00 Новая строка"_cp);

  EXPECT_EQ(w.lblSource().caption(), "\xF7");  // the host gave the blank a session
  blank->SetState(blank_state::kAnnulled);
  // The blank is now annulled and has a connection. The glyph goes by the connection, which
  // outranks the state, while the pages go by the state and are disabled.
  AnswerInt32(PT_REQ_BLANK_CONNECTION, 0x901);
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_REFRESH_STATE, refresh.data(), &result), 1);
  EXPECT_EQ(w.lblSource().caption(), "\xF6");
  EXPECT_FALSE(w.tsMainFields().enabled());

  // Two 32-bit results follow the 9 byte header, x at 9 and y at 13. They give, in screen
  // coordinates, the point 3 pixels inside the main panel's corner.
  testing::Record anchor(17);
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_ANCHOR, anchor.data(), &result), 1);
  const kit::Point expected = w.MainPanel().ClientToScreen({3, 3});
  EXPECT_EQ(anchor.I32(9), expected.x);
  EXPECT_EQ(anchor.I32(13), expected.y);

  // Sent to the blank's handle; the hide message further down is sent to handle 0 and so concerns
  // the window, whatever blank it shows.
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_HIDE_WINDOW, refresh.data(), &result), 1);
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.CurrentBlank(), nullptr);
  EXPECT_EQ(blank->GetWindow(), nullptr);

  // Shown again and hidden by the window message.
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_SHOW_IN_WINDOW, show.data(), &result), 1);
  ASSERT_EQ(PT_ProcessMessage(0, PT_MSG_WINDOW_HIDE, refresh.data(), &result), 1);
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.CurrentBlank(), nullptr);

  // Releasing a shown blank unbinds it first.
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_BLANK_SHOW_IN_WINDOW, show.data(), &result), 1);
  testing::Record release(9);
  // The pointer in blank may not be used from here on, so only the window is checked. A window
  // that still held the blank would be left with an object already released.
  ASSERT_EQ(PT_ProcessMessage(handle, PT_MSG_RELEASE_OBJECT, release.data(), &result), 1);
  EXPECT_EQ(w.CurrentBlank(), nullptr);
  EXPECT_FALSE(w.IsVisible());
}

}  // namespace
}  // namespace roundup
