// The question what becomes of the current blank after a duplicate: its
// outline and layout, the operator's answers, and its owner-drawn items.
#include <gmock/gmock.h>

#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/query_duplicate_action.h"
#include "windows_fixture.h"

namespace roundup {
namespace {

using ::testing::ElementsAre;
using kit::ModalAction;
namespace keys = kit::keys;

// Checks the question both ways it is used: built directly, to look at its geometry, texts and
// painting, and through AskDuplicateAction, to turn scripted keys and clicks into an answer. The
// fixture supplies the started module, the language folder and driver_, which plays the operator.
// The scripted test puts a ScopedModalDriver in force before it asks, and the translation test
// sets its language file before it builds the dialog.
class QueryDuplicateActionTest : public testing::WindowTest {};

TEST_F(QueryDuplicateActionTest, IsLaidOutWithItsShadowAndEvenItems) {
  kit::Form owner;
  owner.SetBorder(kit::FormBorder::kNone);
  owner.SetBounds(100, 100, 600, 400);
  TfmQueryDuplicateAction dialog(&owner);
  EXPECT_EQ(dialog.caption(), "Дублирование"_cp);
  EXPECT_EQ(dialog.owner_handle(), 0x1234u);
  EXPECT_EQ(dialog.client_width(), 393);
  EXPECT_EQ(dialog.client_height(), 172);
  // 399 x 197 with the dialog frame, centred on its owner.
  EXPECT_EQ(dialog.left(), 100 + (600 - 399) / 2);
  // The frame adds 6 across and 25 down to the 393 x 172 client area. The halves round down: left
  // is 100 + 201 / 2 = 200 and top is 100 + 203 / 2 = 201.
  EXPECT_EQ(dialog.top(), 100 + (400 - 197) / 2);
  EXPECT_THAT(dialog.region(), ElementsAre(kit::Rect::FromEdges(7, 28, 396, 194),
                                           kit::Rect::FromEdges(3, 22, 393, 189)));
  const kit::ListBox& list = dialog.lbDuplicateAction();
  EXPECT_THAT(list.items(), ElementsAre("Отложить"_cp, "Архивировать"_cp, "Аннулировать"_cp));
  EXPECT_EQ(list.item_height(), list.client_height() / 3);
  EXPECT_EQ(list.item_height(), 29);
  EXPECT_EQ(dialog.active_control(), &list);
  EXPECT_EQ(dialog.lMsg().caption(), "После дублирования, текущий бланк ..."_cp);
}

TEST_F(QueryDuplicateActionTest, AnswersTheChosenItemOrCancel) {
  kit::ScopedModalDriver scope(driver_);
  struct Case {
    const char* name;
    std::vector<ModalAction> script;
    int answer;
  };
  const Case cases[] = {
      {"space on the first", {ModalAction::PressKey(keys::kSpace)}, 0},
      {"down and enter", {ModalAction::PressKey(keys::kDown), ModalAction::PressKey(keys::kReturn)}, 1},
      {"double click", {ModalAction::DoubleClickItem("lbDuplicateAction", 2)}, 2},
      {"esc", {ModalAction::PressKey(keys::kDown), ModalAction::PressKey(keys::kEscape)}, -1},
      {"system menu", {ModalAction::Close()}, -1},
      {"nobody", {}, -1},
  };
  // The cases share one driver, so finished() is checked after each: an action left over from one
  // script would answer the next case's question.
  for (const Case& c : cases) {
    for (const ModalAction& a : c.script) driver_.Then(a);
    EXPECT_EQ(AskDuplicateAction(), c.answer) << c.name;
    EXPECT_TRUE(driver_.finished()) << c.name;
  }
}

TEST_F(QueryDuplicateActionTest, DrawsTheChosenItemHighlightedAndCentred) {
  TfmQueryDuplicateAction dialog;
  kit::ListBox& list = dialog.lbDuplicateAction();
  list.SetItemIndex(1);
  // Paints and returns the brushes of the filled rectangles in drawing order. The second call
  // expects three fills again, not six, so the canvas must hold the last painting only.
  auto fills = [&] {
    list.Paint();
    std::vector<kit::Color> out;
    for (const kit::CanvasOp& op : list.canvas().ops())
      if (op.kind == kit::CanvasOp::Kind::kFillRect) out.push_back(op.brush);
    return out;
  };
  // In the background the selected item still shows.
  EXPECT_THAT(fills(), ElementsAre(list.color(), kit::kHighlight, list.color()));
  dialog.Activate();
  EXPECT_THAT(fills(), ElementsAre(list.color(), kit::kHighlight, list.color()));

  const kit::CanvasOp* text = nullptr;
  for (const kit::CanvasOp& op : list.canvas().ops())
    if (op.kind == kit::CanvasOp::Kind::kText && op.text == "Архивировать"_cp) text = &op;
  ASSERT_NE(text, nullptr);
  const kit::Rect item = list.ItemRect(1);
  EXPECT_EQ(text->font.color, kit::kHighlightText);
  EXPECT_EQ(text->rect.left + text->rect.width / 2, item.left + item.width / 2);
  // One pixel of play is needed here because an item 29 pixels high has no whole middle and each
  // half rounds down.
  EXPECT_NEAR(text->rect.top + text->rect.height / 2, item.top + item.height / 2, 1);
}

TEST_F(QueryDuplicateActionTest, TheLanguageFileReplacesItsTexts) {
  UseLanguageFile(
      "[fmQueryDuplicateAction]\n"
      "Caption=Дубль\n"
      "lMsg.Caption=\"Текущий\\nбланк\"\n"
      "lbDuplicateAction.Items=Отложить!,Архив\n");
  TfmQueryDuplicateAction dialog;
  EXPECT_EQ(dialog.caption(), "Дубль"_cp);
  EXPECT_EQ(dialog.lMsg().caption(), "Текущий\r\nбланк"_cp);
  // The file gives two of the three items, so the third keeps its built-in text. In the caption,
  // the two characters \n of the file become a CR LF pair.
  EXPECT_THAT(dialog.lbDuplicateAction().items(),
              ElementsAre("Отложить!"_cp, "Архив"_cp, "Аннулировать"_cp));
}

}  // namespace
}  // namespace roundup
