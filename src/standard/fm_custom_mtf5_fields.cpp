// The standard order window's plain fields: what each hands to the blank as
// the operator leaves it, and the talk, order sum and cost line the blank's
// tariff view shows.
#include <algorithm>
#include <cstdio>
#include <optional>

#include "base/format.h"
#include "frame/object_hold.h"
#include "platform/clock.h"
#include "standard/cost_line.h"
#include "standard/custom_mtf5.h"
#include "standard/fm_custom_mtf5.h"
#include "standard/window_texts.h"
#include "ui/comma_edit.h"
#include "ui/kit/edit.h"
#include "ui/kit/label.h"
#include "ui/kit/masked_edit.h"
#include "ui/order_categories.h"
#include "ui/parse_min_sec.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

// "DD.MM.YYYY" and "HH:NN" as the masks hold them; nothing when they do not read.
std::optional<DateTime> ReadDate(std::string_view text) {
  int day = 0, month = 0, year = 0;
  char tail = 0;
  if (std::sscanf(std::string(text).c_str(), "%d.%d.%d%c", &day, &month, &year, &tail) != 3) return std::nullopt;
  return EncodeDate(year, month, day);
}

std::optional<DateTime> ReadTime(std::string_view text) {
  int hour = 0, minute = 0;
  char tail = 0;
  if (std::sscanf(std::string(text).c_str(), "%d:%d%c", &hour, &minute, &tail) != 2) return std::nullopt;
  return EncodeTime(hour, minute, 0);
}

}  // namespace

void TfmCustomMTF5::RegisterFieldHandlers() {
  using kit::WinControl;
  auto on = [this](kit::WinControl& control, auto handler) {
    RegisterExitHandler(control, [this, handler](WinControl& left, ExitReason reason, WinControl*& next) {
      if (Blank()) handler(left, reason, next);
    });
  };
  on(*edDestPlace_, [this](WinControl&, ExitReason r, WinControl*& next) { DestPlaceExit(r, next); });
  on(*edDestCode_, [this](WinControl&, ExitReason r, WinControl*& next) { DestCodeExit(r, next); });
  on(*meZakDur_, [this](WinControl&, ExitReason, WinControl*&) { ZakDurExit(); });
  on(*edLocName_, [this](WinControl&, ExitReason, WinControl*&) {
    if (edLocName_->modified()) Blank()->SetLocName(edLocName_->text());
  });
  for (kit::MaskedEdit* edit : {meOrderDate_, meOrderTime_})
    on(*edit, [this](WinControl& left, ExitReason, WinControl*&) { OrderTimeExit(left); });
  on(*edDestPhones_, [this](WinControl&, ExitReason, WinControl*&) {
    PhonesExit(*edDestPhones_, dest_phones_fixed_, true);
  });
  on(*edDestName_, [this](WinControl&, ExitReason r, WinControl*& next) { DestNameExit(r, next); });
  on(*edDestAddress_, [this](WinControl&, ExitReason, WinControl*&) {
    if (edDestAddress_->modified()) Blank()->SetDestAddress(edDestAddress_->text());
  });
  on(*edLocPhones_, [this](WinControl&, ExitReason, WinControl*&) {
    PhonesExit(*edLocPhones_, loc_phones_fixed_, false);
  });
  on(*edCategType_, [this](WinControl&, ExitReason, WinControl*&) {
    if (edCategType_->modified()) Blank()->SetCategory(OrderCategoryIndex(edCategType_->text()));
  });
}

void TfmCustomMTF5::PhonesExit(kit::Edit& edit, int& fixed_length, bool dest) {
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  struct Leaving {
    kit::Edit*& slot;
    kit::Edit* previous;
    ~Leaving() { slot = previous; }
  } leaving{leaving_comma_edit_, leaving_comma_edit_};
  leaving_comma_edit_ = &edit;
  // Always: an edit left unchanged must not keep the comma added on entering.
  CommaEditExit(edit, fixed_length);
  if (!edit.modified()) return;
  const std::string current = dest ? blank->GetDestPhones() : blank->GetLocPhones();
  if (edit.text() == current) return;
  std::string list(TrimText(edit.text()));
  if (!list.empty() && list.back() == ',') list.pop_back();
  if (dest) blank->SetDestPhones(list);
  else blank->SetLocPhones(list);
  if (StillBound(blank)) blank->RefreshWindow();
}

DateTime TfmCustomMTF5::EditedOrderTime() const {
  const DateTime now = platform::Now();
  const DateTime date = ReadDate(meOrderDate_->text()).value_or(DatePart(now));
  const DateTime time = ReadTime(meOrderTime_->text()).value_or(TimePart(now));
  return date + time;
}

void TfmCustomMTF5::OrderTimeExit(kit::WinControl& left) {
  auto* edit = dynamic_cast<kit::Edit*>(&left);
  if (!edit || !edit->modified()) return;
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  DateTime t = EditedOrderTime();
  const DateTime created = blank->GetOrderTime();
  if (!StillBound(blank)) return;
  if (created > t) t = created;
  const bool changed = t != blank->GetOrderedTime();
  if (changed) blank->SetOrderedTime(t);
  // A date raised to the creation may equal the blank's already: the fields
  // must still stop showing what the blank did not take.
  const bool shown = meOrderDate_->text() == OrderDateText(t) && meOrderTime_->text() == OrderTimeText(t);
  if ((changed || !shown) && StillBound(blank)) blank->RefreshWindow();
}

void TfmCustomMTF5::ZakDurExit() {
  if (!meZakDur_->modified()) return;
  tCustomMTF5* blank = Blank();
  tObjectHold hold(blank);
  const std::int32_t d = ParseMinSec(meZakDur_->text());
  if (d >= 0) blank->SetOrderedDuration(d);
  if (StillBound(blank)) blank->RefreshWindow();
}

// ---- the tariff view ----

void TfmCustomMTF5::ShowTalk(tCustomMTF5& blank) {
  const std::int32_t talk = blank.GetTalkDuration();
  if (talk < 1) {
    lblTalkInfo_->SetCaption("");
    lblTalkDate_->SetCaption("");
    return;
  }
  lblTalkInfo_->SetCaption(TalkText(talk));
  lblTalkDate_->SetCaption(TalkStartText(blank.GetTalkStart()));
}

void TfmCustomMTF5::ShowTalkAndCost() {
  tCustomMTF5* blank = Blank();
  if (!blank) return;
  tObjectHold hold(blank);
  ShowTalk(*blank);
  if (!StillBound(blank)) return;
  ShowExpectedSum(*blank);
  if (!StillBound(blank)) return;
  ShowCostLine(*blank);
}

void TfmCustomMTF5::ShowExpectedSum(tCustomMTF5& blank) {
  // The colour belongs to this blank's amount: the window is shared by every
  // blank, so the last one's red or green must not stay.
  edFullSumm_->EditFont([](kit::Font& f) { f.color = kit::kBlack; });
  edFullSumm_->SetText(AmountText(blank.GetOrderSum()));
  edFullSumm_->SetReadOnly(true);
  const Money amount = blank.GetOrderAmount();
  if (!StillBound(&blank)) return;
  if (amount > 0) {
    edFullSumm_->SetText(AmountText(amount));
    edFullSumm_->EditFont([](kit::Font& f) { f.color = kit::kRed; });
    return;
  }
  if (!blank.GetHostHandle() || blank.GetTarNumberB().empty() || !StillBound(&blank)) return;
  const Money expected = std::max<Money>(blank.GetExpectedSum(blank.GetTalkDuration()), 0);
  if (!StillBound(&blank)) return;
  edFullSumm_->SetText(AmountText(expected));
  edFullSumm_->EditFont([](kit::Font& f) { f.color = kit::kGreen; });
}

void TfmCustomMTF5::ShowCostLine(tCustomMTF5& blank) {
  lblOrderPayment_->SetCaption("");
  lblMaxDuration_->SetCaption("");
  lblMaxDuration_->SetColor(lblOrderPayment_->color());
  const kit::Color text_color = lblOrderPayment_->font().color;
  lblMaxDuration_->EditFont([text_color](kit::Font& f) { f.color = text_color; });

  if (!blank.GetHostHandle()) return;
  const bool can_execute = blank.CanExecute();
  if (!can_execute || !StillBound(&blank)) return;
  const std::string number_b = blank.GetTarNumberB();
  if (number_b.empty() || !StillBound(&blank)) return;
  auto has_room = [](const kit::Label& label) {
    return label.visible() && label.width() > 2 && label.height() > 2;
  };
  if (has_room(*lblOrderPayment_)) {
    Money cost_b = 0, cost_ab = 0;
    blank.GetTalkCosts(blank.GetOrderedDuration(), cost_b, cost_ab);
    if (!StillBound(&blank)) return;
    lblOrderPayment_->SetCaption(OrderCostLine(cost_b, cost_ab, blank.FindCurrencyName(blank.GetCurrencyCode())));
  }
  if (has_room(*lblMaxDuration_)) {
    std::int32_t longest = blank.GetMaxDuration();
    if (!StillBound(&blank)) return;
    if (longest < 1) {
      lblMaxDuration_->SetColor(kit::kRed);
      lblMaxDuration_->EditFont([](kit::Font& f) { f.color = kit::kWhite; });
      longest = 0;
    }
    lblMaxDuration_->SetCaption(MaxDurationLine(longest));
  }
}

}  // namespace roundup
