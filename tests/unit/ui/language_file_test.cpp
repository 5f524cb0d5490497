/*
 * Checks how a language file's texts reach the numbered message table and the captions, list lines
 * and fonts of a form. Tests write a file through the UiTest fixture, hand its path to
 * SetLanguageFile and then read UiText, which changes at once, or the form's controls after
 * TranslateForm. The message table is shared by the whole process, so the fixture puts the
 * defaults back around its tests.
 */
#include <string>
#include <vector>

#include "ui/kit/form.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/panel.h"
#include "ui/kit/tab_strip.h"
#include "ui/language_file.h"
#include "ui/ui_texts.h"
#include "ui_test_support.h"

namespace roundup {
namespace {

using Strings = std::vector<std::string>;

// Numbers 0, 15 and 101 read as an empty string. This test has no fixture, so it resets the table
// itself: first to start from known texts, and last to show that the override of 5 is dropped.
TEST(UiTexts, DefaultsAndNumbersWithoutText) {
  ResetUiTexts();
  EXPECT_EQ(UiText(50), "ВНИМАНИЕ !"_cp);
  EXPECT_EQ(UiText(57), "Отмена"_cp);
  EXPECT_EQ(UiText(14), "Обычный,Парольный,Служебный,Государ.,Вне_очереди"_cp);
  EXPECT_EQ(UiText(94), "Неизвестная ошибка тарификации! Индекс базы %d. Код: %d(0x%x)"_cp);
  EXPECT_EQ(UiText(100), "Конференц-связь"_cp);
  EXPECT_EQ(UiText(15), "");
  EXPECT_EQ(UiText(0), "");
  EXPECT_EQ(UiText(101), "");
  SetUiText(101, "ignored");
  SetUiText(5, "x");
  EXPECT_EQ(UiText(5), "x");
  ResetUiTexts();
  EXPECT_EQ(UiText(5), "неогр."_cp);
}

// Quotes come off only as a pair around the whole text, so a lone quote stays and inner quotes are
// kept. An escaped n becomes CR LF, while an unknown escape or a final backslash stays as written.
TEST(UnescapeText, QuotesLineBreaksAndTabs) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {R"("two\nlines")", "two\r\nlines"},
      {R"(a\tb)", "a\tb"},
      {R"("only start)", R"("only start)"},
      {R"(")", R"(")"},
      {R"("")", ""},
      {R"(\x and \)", R"(\x and \)"},
      {R"("inner "quotes" kept")", R"(inner "quotes" kept)"},
  };
  for (const Case& c : cases) EXPECT_EQ(UnescapeText(c.in), c.out) << c.in;
}

class LanguageFileTest : public testing::UiTest {};

// Only four-digit keys count, so 57= leaves that text at its default, and of two lines with the
// same key the first wins. The doubled backslash puts a literal \n escape into the file, which is
// unescaped on loading.
TEST_F(LanguageFileTest, MessagesReplaceTheTextsTheyNameAndOnlyThose) {
  std::string path = WriteLanguageFile(
      "[Messages]\n"
      "0050=\"ВНИМАНИЕ\\nСРОЧНО\"\n"
      "0074=Другая ошибка\n"
      "57=не ключ\n"
      "0101=вне таблицы\n"
      "0056=первый\n"
      "0056=второй\n");
  SetLanguageFile(path);
  EXPECT_EQ(UiText(50), "ВНИМАНИЕ\r\nСРОЧНО"_cp);
  EXPECT_EQ(UiText(74), "Другая ошибка"_cp);
  EXPECT_EQ(UiText(56), "первый"_cp);
  EXPECT_EQ(UiText(57), "Отмена"_cp);
  EXPECT_EQ(LanguageFileName(), path);
}

// The file is written as other.lng, but the path gets a further suffix and names nothing. A text
// set earlier must survive this, not fall back to its default.
TEST_F(LanguageFileTest, AMissingFileLeavesEveryText) {
  SetUiText(3, "kept");
  SetLanguageFile(WriteLanguageFile("[Messages]\n0003=x\n", "other.lng") + ".absent");
  EXPECT_EQ(UiText(3), "kept");
}

class TranslateFormTest : public testing::UiTest {
 protected:
  TranslateFormTest() {
    form.SetName("fmTest");
    form.SetCaption("old");
    panel = &form.Add<kit::Panel>("pnl");
    label = &panel->Add<kit::Label>("Label1");
    label->SetCaption("&1.Phone");
    tabs = &form.Add<kit::TabStrip>("tbsPages");
    tabs->SetTabs({" Осн.поля"_cp.data(), " Доп.поля"_cp.data(), " История "_cp.data()});
    // This index and the list's below differ from the first item so that a selection lost while
    // the lines are replaced would show.
    tabs->SetTabIndex(2);
    list = &form.Add<kit::ListBox>("lbItems");
    list->SetItems({"one", "two"});
    list->SetItemIndex(1);
  }
  kit::Form form;
  kit::Panel* panel;
  kit::Label* label;
  kit::TabStrip* tabs;
  kit::ListBox* list;
};

// Items are matched by position: the single item for the list replaces "one" and leaves "two", and
// the quoted "B, b" stays one item despite its comma. Lines for an unknown control or an
// unsupported property are skipped without disturbing the rest.
TEST_F(TranslateFormTest, ReplacesCaptionsAndListLinesOfTheFormsSection) {
  SetLanguageFile(WriteLanguageFile(
      "[Common]\nCharSet=204\n"
      "[fmTest]\n"
      "Caption=Новый\n"
      "Label1.Caption=\"&1.Телефон\\t№\"\n"
      "tbsPages.Tabs=A,\"B, b\",C,D\n"
      "lbItems.Items=uno\n"
      "Missing.Caption=x\n"
      "Label1.Width=5\n"
      "lbItems.Caption=not a property of a list\n"
      "[fmOther]\nCaption=other\n"));
  TranslateForm(&form);
  EXPECT_EQ(form.caption(), "Новый"_cp);
  EXPECT_EQ(label->caption(), "&1.Телефон\t№"_cp);
  EXPECT_EQ(tabs->tabs(), (Strings{"A", "B, b", "C"}));  // the fourth item has no tab
  EXPECT_EQ(tabs->tab_index(), 2);
  EXPECT_EQ(list->items(), (Strings{"uno", "two"}));
  EXPECT_EQ(list->item_index(), 1);
  EXPECT_EQ(form.font().char_set, 204);
  EXPECT_EQ(panel->font().char_set, 204);
  EXPECT_EQ(label->font().char_set, 204);
  EXPECT_EQ(tabs->font().char_set, 204);
}

// The explicit section name replaces the form's own, fmTest. Without a CharSet in the file the
// font gets 1. The second file is written to the same path, so no further SetLanguageFile is
// needed before the next TranslateForm.
TEST_F(TranslateFormTest, ANamedSectionOrADefaultCharSetAndEveryTranslationRereadsTheFile) {
  std::string path = WriteLanguageFile("[Other]\nCaption=from other\n");
  SetLanguageFile(path);
  TranslateForm(&form, "Other");
  EXPECT_EQ(form.caption(), "from other");
  EXPECT_EQ(form.font().char_set, 1);
  // The file is read again for the next form, "Messages" included.
  WriteLanguageFile("[Messages]\n0052=Справка\n[fmTest]\nCaption=again\n");
  TranslateForm(&form);
  EXPECT_EQ(form.caption(), "again");
  EXPECT_EQ(UiText(52), "Справка"_cp);
}

// The fixture has set a path at which no file was written, which covers the first call. The
// section with an empty name must not match the form without a name.
TEST_F(TranslateFormTest, NothingWithoutAFormASectionNameOrAFile) {
  TranslateForm(&form);  // no file
  EXPECT_EQ(form.caption(), "old");
  SetLanguageFile(WriteLanguageFile("[]\nCaption=x\n"));
  TranslateForm(nullptr);
  kit::Form unnamed;
  TranslateForm(&unnamed);
  EXPECT_EQ(unnamed.caption(), "");
}

}  // namespace
}  // namespace roundup
