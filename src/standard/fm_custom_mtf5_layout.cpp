// The standard order window's components: where each sits, its colours and
// fonts, the labels that lead to it, and the events it raises.
#include "standard/fm_custom_mtf5.h"

#include "base/win1251.h"
#include "standard/custom_mtf5.h"
#include "ui/comma_edit.h"
#include "ui/kit/edit.h"
#include "ui/kit/group_box.h"
#include "ui/kit/image.h"
#include "ui/kit/label.h"
#include "ui/kit/list_box.h"
#include "ui/kit/masked_edit.h"
#include "ui/kit/memo.h"
#include "ui/kit/page_control.h"
#include "ui/kit/panel.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/tab_strip.h"

namespace roundup {
namespace {

namespace layout {
constexpr int kClientWidth = 465;
constexpr int kClientHeight = 521;
constexpr int kCalledPartyHeight = 115;
constexpr int kAuthorizeHeight = 35;
constexpr int kLocDataHeight = 50;
constexpr int kServicesHeight = 105;
constexpr int kPaymentHeight = 46;
constexpr int kAddFieldsHeight = 89;
constexpr int kEditHeight = 20;
constexpr int kEditLeft = 104;
constexpr int kEditWidth = 330;
constexpr int kCaptionGray = 8421504;        // the caption lines' gray
constexpr kit::Color kCostColor = 11599871;  // red 255, green 255, blue 176
}  // namespace layout

kit::Panel& AddBorderless(kit::Control& parent, std::string name) {
  auto& panel = parent.Add<kit::Panel>(std::move(name));
  panel.SetBevelOuter(kit::Bevel::kNone);
  panel.SetBevelInner(kit::Bevel::kNone);
  return panel;
}

kit::Label& AddLabel(kit::Control& parent, std::string name, std::string_view caption, int left, int top,
                     kit::WinControl* focus = nullptr) {
  auto& label = parent.Add<kit::Label>(std::move(name));
  label.SetCaption(caption);
  label.SetBounds(left, top, 90, 16);
  label.SetFocusControl(focus);
  return label;
}

// A field as the order windows show it: white, without border, bold 16 pixels.
template <class T>
T& AddField(kit::Control& parent, std::string name, int left, int top, int width) {
  auto& edit = parent.Add<T>(std::move(name));
  edit.SetBorderStyle(kit::BorderStyle::kNone);
  edit.SetColor(kit::kWhite);
  edit.SetBounds(left, top, width, layout::kEditHeight);
  edit.SetFont(kit::MakeFont("MS Sans Serif", 16, kit::kBold, kit::kBlack));
  return edit;
}

kit::Edit& AddUpperField(kit::Control& parent, std::string name, int left, int top, int width) {
  auto& edit = AddField<kit::Edit>(parent, std::move(name), left, top, width);
  edit.SetCharCase(kit::CharCase::kUpper);
  return edit;
}

kit::Label& AddCaptionLine(kit::Control& parent, std::string name, std::string_view caption) {
  auto& label = parent.Add<kit::Label>(std::move(name));
  label.SetCaption(caption);
  label.SetBounds(4, 1, 440, 16);
  label.SetFont(kit::MakeFont("MS Sans Serif", 13, kit::kBold, layout::kCaptionGray));
  return label;
}

}  // namespace

TfmCustomMTF5::TfmCustomMTF5() {
  SetName("fmCustomMTF5");
  SetScaled(false);
  SetClientSize(layout::kClientWidth, layout::kClientHeight);
  tbsPages().SetTabs({std::string(" Осн.поля "_cp), std::string(" Доп.поля "_cp), std::string(" История"_cp)});
  BuildFields();
  ConnectEvents();
}

void TfmCustomMTF5::BuildFields() {
  Label11_ = &AddLabel(pnlHdrFreeSpace(), "Label11", "&Катег."_cp, 4, 18);
  Label11_->SetWidth(44);
  edCategType_ = &AddField<kit::Edit>(pnlHdrFreeSpace(), "edCategType", 50, 16, 110);
  edCategType_->SetReadOnly(true);
  edCategType_->SetTabStop(false);
  Label11_->SetFocusControl(edCategType_);

  // The pages show the window's own colour, as its panels do.
  pcPages().SetParentColor(true);
  tsMainFields().SetParentColor(true);
  tsAddFields().SetParentColor(true);

  kit::TabSheet& page = tsMainFields();
  BuildCalledParty(page);
  BuildPayment(page);
  BuildServices(page);
  BuildCallingParty(page);
  // Built bottom-up for the alignment; the operator goes top-down.
  pnlCallingParty_->SetTabOrder(1);
  pnlServices_->SetTabOrder(2);
  pnlPayment_->SetTabOrder(3);
  BuildAdditionalPage();

  BlankMenu().AddSeparator("N3");
  miPrint_ = &BlankMenu().AddItem("miPrint", "Печать"_cp);
}

void TfmCustomMTF5::BuildCalledParty(kit::Control& page) {
  pnlCalledParty_ = &AddBorderless(page, "pnlCalledParty");
  pnlCalledParty_->SetBounds(0, 0, 447, layout::kCalledPartyHeight);
  pnlCalledParty_->SetAlign(kit::Align::kTop);
  kit::Panel& p = *pnlCalledParty_;
  lblCalledParty_ = &AddCaptionLine(p, "lblCalledParty",
                                    std::string("--Вызываемая сторона"_cp) + std::string(60, '-'));

  edDestPlace_ = &AddUpperField(p, "edDestPlace", layout::kEditLeft, 20, 214);
  edDestCode_ = &AddUpperField(p, "edDestCode", layout::kEditLeft + 222, 20, layout::kEditWidth - 222);
  AddLabel(p, "Label4", "&1.Нас.пункт"_cp, 6, 22, edDestPlace_);
  edDestPhones_ = &AddUpperField(p, "edDestPhones", layout::kEditLeft, 43, layout::kEditWidth);
  AddLabel(p, "Label5", "&2.Телефон"_cp, 6, 45, edDestPhones_);
  edDestName_ = &AddUpperField(p, "edDestName", layout::kEditLeft, 66, 200);
  AddLabel(p, "Label6", "Фамилия"_cp, 6, 68, edDestName_);
  edDestAddress_ = &AddUpperField(p, "edDestAddress", layout::kEditLeft, 89, layout::kEditWidth);
  AddLabel(p, "Label15", "&Адрес"_cp, 6, 91, edDestAddress_);
}

void TfmCustomMTF5::BuildCallingParty(kit::Control& page) {
  pnlCallingParty_ = &AddBorderless(page, "pnlCallingParty");
  pnlCallingParty_->SetAlign(kit::Align::kClient);
  kit::Panel& p = *pnlCallingParty_;
  lblCallingParty_ = &AddCaptionLine(p, "lblCallingParty",
                                     std::string("--Вызывающая сторона"_cp) + std::string(60, '-'));
  lblCallingParty_->SetAlign(kit::Align::kTop);

  pnlAuthorizeData_ = &AddBorderless(p, "pnlAuthorizeData");
  pnlAuthorizeData_->SetBounds(0, 16, 447, layout::kAuthorizeHeight);
  pnlAuthorizeData_->SetAlign(kit::Align::kTop);
  pnlAuthorizeData_->SetParentColor(true);

  pnlLocData_ = &AddBorderless(p, "pnlLocData");
  pnlLocData_->SetBounds(0, 51, 447, layout::kLocDataHeight);
  pnlLocData_->SetAlign(kit::Align::kTop);
  pnlLocData_->SetParentColor(true);
  edLocPhones_ = &AddUpperField(*pnlLocData_, "edLocPhones", layout::kEditLeft, 2, layout::kEditWidth);
  AddLabel(*pnlLocData_, "Label1", "&4.Соед.по №"_cp, 6, 4, edLocPhones_);
  edLocName_ = &AddUpperField(*pnlLocData_, "edLocName", layout::kEditLeft, 26, layout::kEditWidth);
  AddLabel(*pnlLocData_, "Label9", "Фамилия"_cp, 6, 28, edLocName_);

  pnlAddInfo_ = &AddBorderless(p, "pnlAddInfo");
  pnlAddInfo_->SetAlign(kit::Align::kClient);
  pnlAddInfo_->SetBorderWidth(2);
  imgAdditionalInfo_ = &pnlAddInfo_->Add<kit::Image>("imgAdditionalInfo");
  imgAdditionalInfo_->SetAlign(kit::Align::kClient);
}

void TfmCustomMTF5::BuildServices(kit::Control& page) {
  pnlServices_ = &AddBorderless(page, "pnlServices");
  pnlServices_->SetBounds(0, 200, 447, layout::kServicesHeight);
  pnlServices_->SetAlign(kit::Align::kBottom);
  kit::Panel& p = *pnlServices_;

  meOrderDate_ = &AddField<kit::MaskedEdit>(p, "meOrderDate", 62, 4, 100);
  meOrderDate_->SetEditMask("!99/99/9999;1; ");
  meOrderDate_->SetMaxLength(10);
  AddLabel(p, "Label12", "&7.Дата"_cp, 6, 6, meOrderDate_);
  meOrderTime_ = &AddField<kit::MaskedEdit>(p, "meOrderTime", 62, 28, 56);
  meOrderTime_->SetEditMask("!90:00;1; ");
  meOrderTime_->SetMaxLength(5);
  AddLabel(p, "Label13", "&8.Время"_cp, 6, 30, meOrderTime_);
  meZakDur_ = &AddField<kit::MaskedEdit>(p, "meZakDur", 62, 52, 100);
  meZakDur_->SetEditMask("!999м.99с.;1; "_cp);
  meZakDur_->SetMaxLength(9);
  AddLabel(p, "Label14", "&9.Длит."_cp, 6, 54, meZakDur_);

  GroupBox1_ = &p.Add<kit::GroupBox>("GroupBox1");
  GroupBox1_->SetCaption("&Отметки"_cp);
  GroupBox1_->SetBounds(170, 0, 134, 78);
  lbxSLNotes_ = &GroupBox1_->Add<kit::ListBox>("lbxSLNotes");
  lbxSLNotes_->SetBounds(6, 15, 122, 58);
  lbxSLNotes_->SetItemHeight(16);
  GroupBox2_ = &p.Add<kit::GroupBox>("GroupBox2");
  GroupBox2_->SetCaption("&Услуги"_cp);
  GroupBox2_->SetBounds(308, 0, 134, 78);
  lbxServices_ = &GroupBox2_->Add<kit::ListBox>("lbxServices");
  lbxServices_->SetBounds(6, 15, 122, 58);
  lbxServices_->SetItemHeight(16);

  Panel11_ = &AddBorderless(p, "Panel11");
  Panel11_->SetBounds(0, 81, 447, 22);
  Panel11_->SetColor(layout::kCostColor);
  const kit::Font bold = kit::MakeFont("MS Sans Serif", 13, kit::kBold, kit::kBlack);
  lblOrderPayment_ = &Panel11_->Add<kit::Label>("lblOrderPayment");
  lblOrderPayment_->SetBounds(0, 3, 270, 16);
  lblOrderPayment_->SetFont(bold);
  lblOrderPayment_->SetCaption("      Стоимость заказа :"_cp);
  lblMaxDuration_ = &Panel11_->Add<kit::Label>("lblMaxDuration");
  lblMaxDuration_->SetBounds(272, 3, 172, 16);
  lblMaxDuration_->SetFont(bold);
  lblMaxDuration_->SetCaption("  ");
  for (kit::Label* label : {lblOrderPayment_, lblMaxDuration_}) {
    label->SetParentColor(false);
    label->SetColor(layout::kCostColor);
  }
}

void TfmCustomMTF5::BuildPayment(kit::Control& page) {
  pnlPayment_ = &AddBorderless(page, "pnlPayment");
  pnlPayment_->SetBounds(0, 300, 447, layout::kPaymentHeight);
  pnlPayment_->SetAlign(kit::Align::kBottom);
  pnlPayment_->SetEnabled(false);
  kit::Panel& p = *pnlPayment_;
  lblTalkInfo_ = &p.Add<kit::Label>("lblTalkInfo");
  lblTalkInfo_->SetBounds(4, 4, 200, 16);
  lblTalkInfo_->SetCaption("  Разговор "_cp);
  lblTalkDate_ = &p.Add<kit::Label>("lblTalkDate");
  lblTalkDate_->SetBounds(4, 24, 200, 16);
  edFullSumm_ = &AddField<kit::Edit>(p, "edFullSumm", 300, 12, 134);
  edFullSumm_->SetReadOnly(true);
  AddLabel(p, "Label2", "&0.Сумма"_cp, 230, 14, edFullSumm_);
}

void TfmCustomMTF5::BuildAdditionalPage() {
  kit::TabSheet& page = tsAddFields();
  pnlAddFields_ = &AddBorderless(page, "pnlAddFields");
  pnlAddFields_->SetBounds(0, 0, 447, layout::kAddFieldsHeight);
  pnlAddFields_->SetAlign(kit::Align::kTop);
  pnlText_ = &AddBorderless(page, "pnlText");
  pnlText_->SetAlign(kit::Align::kClient);
  pnlText_->SetBorderWidth(4);
  GroupBox3_ = &pnlText_->Add<kit::GroupBox>("GroupBox3");
  GroupBox3_->SetCaption("&Заметки"_cp);
  GroupBox3_->SetAlign(kit::Align::kClient);
  mmNotes_ = &GroupBox3_->Add<kit::Memo>("mmNotes");
  mmNotes_->SetAlign(kit::Align::kClient);
  mmNotes_->SetFont(kit::MakeFont("MS Sans Serif", 16, 0, kit::kBlack));
  mmNotes_->SetBorderStyle(kit::BorderStyle::kNone);
}

void TfmCustomMTF5::ConnectEvents() {
  using kit::Edit;
  using kit::Key;
  using kit::ShiftState;
  using kit::WinControl;

  miPrint_->on_click = [this](kit::MenuItem&) { miPrintClick(); };

  // The comma-list edits: the operator may only append to what they held.
  auto comma_edit = [this](Edit& edit, int& fixed) {
    edit.on_enter = [&edit, &fixed](WinControl&) { CommaEditEnter(edit, fixed); };
    edit.on_key_down = [&edit, &fixed](WinControl&, Key& key, ShiftState) {
      if (key == kit::keys::kTab || key == kit::keys::kReturn) return;
      if (edit.read_only()) {
        // Locked: nothing to type, yet the keys must not reach the edit itself.
        if (key == kit::keys::kBackspace || key == kit::keys::kDelete) key = 0;
        return;
      }
      CommaEditKeyDown(edit, fixed, key);
    };
    edit.on_key_press = [&edit, &fixed](WinControl&, char& ch) {
      if (edit.read_only()) {
        ch = 0;
        return;
      }
      CommaEditKeyPress(edit, fixed, ch);
    };
  };
  comma_edit(*edDestPhones_, dest_phones_fixed_);
  comma_edit(*edLocPhones_, loc_phones_fixed_);

  edCategType_->on_key_down = [this](WinControl&, Key& key, ShiftState) { CategoryKeyDown(key); };

  for (kit::ListBox* list : {lbxServices_, lbxSLNotes_}) {
    list->on_enter = [list](WinControl&) {
      if (list->count() > 0) list->SetItemIndex(0);
    };
    list->on_exit = [list](WinControl&, bool&) { list->SetItemIndex(-1); };
    list->on_key_down = [this, list](WinControl&, Key& key, ShiftState shift) {
      ChosenListKeyDown(*list, key, shift);
    };
  }

  meZakDur_->on_enter = [this](WinControl&) { meZakDur_->SelectAll(); };
  meZakDur_->on_key_down = [this](WinControl&, Key& key, ShiftState) {
    if (key == kit::keys::kTab) meZakDur_->SetSelStart(0);
  };

  mmNotes_->on_exit = [this](WinControl&, bool&) {
    tCustomMTF5* blank = Blank();
    if (blank && mmNotes_->modified()) blank->SetMessage(mmNotes_->text());
  };
}

}  // namespace roundup
