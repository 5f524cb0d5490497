// Services and service notes of the standard blank: the offered list and its
// classes, the priced change of the chosen lists, the priority service and the
// flags of the choice; and the special numbers of the called code.
#include <algorithm>
#include <vector>

#include "base/comma_list.h"
#include "base/win1251.h"
#include "services/blank_tar_service.h"
#include "services/blank_tar_session.h"
#include "services/directory_queries.h"
#include "services/tariff_errors.h"
#include "standard/custom_mtf5.h"
#include "ui/trim_text.h"

namespace roundup {
namespace {

bool IsServiceCode(std::uint32_t code) { return code >= 16 && code <= 999; }
bool IsNoteCode(std::uint32_t code) { return code >= 1000 && code <= 1999; }

template <class IsOfClass>
std::int32_t NamesOfClass(const OfferedItemList* offered, std::vector<std::string>* list,
                          IsOfClass is_of_class) {
  if (!list) return 0;
  list->clear();
  if (!offered) return 0;
  for (const OfferedItem& item : *offered)
    if (is_of_class(item.Code())) list->push_back(item.name);
  return static_cast<std::int32_t>(list->size());
}

std::vector<std::string> SortedItems(std::string_view list) {
  std::vector<std::string> items = ReadCommaList(TrimText(list));
  std::sort(items.begin(), items.end());
  return items;
}

// Whether every item of `changed` is an item of `old` (as multisets).
bool OnlyRemoves(std::string_view old_list, std::string_view changed) {
  const std::vector<std::string> old_items = SortedItems(old_list);
  const std::vector<std::string> new_items = SortedItems(changed);
  return std::includes(old_items.begin(), old_items.end(), new_items.begin(), new_items.end());
}

// The chosen items that are still offered, in their order.
std::string KeepOffered(std::string_view chosen, const std::vector<std::string>& offered) {
  std::vector<std::string> kept;
  for (std::string& item : ReadCommaList(TrimText(chosen))) {
    const bool still = std::any_of(offered.begin(), offered.end(), [&](const std::string& o) {
      return SameTextIgnoringCase(o, item);
    });
    if (still) kept.push_back(std::move(item));
  }
  return WriteCommaList(kept);
}

}  // namespace

std::string tCustomMTF5::GetAllServices() {
  std::vector<std::string> items = ReadCommaList(TrimText(serv_notes_));
  for (std::string& item : ReadCommaList(TrimText(services_))) items.push_back(std::move(item));
  return WriteCommaList(items);
}

std::int32_t tCustomMTF5::GetServiceList(std::vector<std::string>* list) {
  return NamesOfClass(offered_items_.get(), list, IsServiceCode);
}

std::int32_t tCustomMTF5::GetNoteList(std::vector<std::string>* list) {
  return NamesOfClass(offered_items_.get(), list, IsNoteCode);
}

std::int32_t tCustomMTF5::GetItemPriority(const std::string& name, std::int32_t& flags) const {
  if (!offered_items_) return -1;
  for (const OfferedItem& item : *offered_items_) {
    if (!SameTextIgnoringCase(item.name, TrimText(name))) continue;
    flags = static_cast<std::int32_t>(item.Flags());
    return static_cast<std::int32_t>(item.Priority());
  }
  return -1;
}

void tCustomMTF5::FindPriorService(const std::string& list, std::int32_t& priority,
                                   std::string& name, std::int32_t& flags) const {
  name.clear();
  flags = 0;
  std::int32_t best = 0;
  for (const std::string& item : ReadCommaList(TrimText(list))) {
    std::int32_t item_flags = 0;
    const std::int32_t p = GetItemPriority(item, item_flags);
    flags |= item_flags;
    if (p > best) {
      name = item;
      best = p;
    }
  }
  if (!name.empty()) priority = best;
}

void tCustomMTF5::RefreshServiceLists() {
  if (offered_items_) offered_items_->clear();
  if (GetTarState() == account_state::kNone || !tar_session_) return;
  if (!tar_session_->FillOfferList(ClassRef().GetKindCode(), offered_items_.get())) return;
  std::vector<std::string> offered;
  GetServiceList(&offered);
  SetServices(KeepOffered(services_, offered));
  GetNoteList(&offered);
  SetServNotes(KeepOffered(serv_notes_, offered));
}

void tCustomMTF5::SetServNotes(const std::string& list) {
  ChangeChosenList(serv_notes_, list, /*notes=*/true);
}

void tCustomMTF5::SetServices(const std::string& list) {
  ChangeChosenList(services_, list, /*notes=*/false);
}

void tCustomMTF5::ChangeChosenList(std::string& chosen, const std::string& new_list,
                                   bool notes) {
  if (SortedItems(chosen) == SortedItems(new_list)) return;
  const std::string old_list = chosen;
  const std::string old_all = GetAllServices();
  // Taking items away never costs money, so it is never refused for want of it
  // (otherwise an account without money could never drop what is no longer offered).
  const bool only_removes = OnlyRemoves(old_list, new_list);
  const std::string& other = notes ? services_ : serv_notes_;
  std::vector<std::string> combined = ReadCommaList(TrimText(notes ? new_list : other));
  for (std::string& item : ReadCommaList(TrimText(notes ? other : new_list)))
    combined.push_back(std::move(item));

  if (auto b = service_b_; b && b->IsRunning()) {
    const bool priced = b->Recalculate(talk_duration_, false, WriteCommaList(combined), 0, false);
    // A refused recalculation leaves the old allowance in place: the change is
    // not known to be affordable and is refused like one that is not.
    if (!only_removes && (!priced || b->AllowedSeconds() < talk_duration_)) {
      b->Recalculate(talk_duration_, false, old_all, 0, false);
    } else {
      chosen = new_list;
    }
  } else {
    chosen = new_list;
    std::int32_t error = 0;
    if (!only_removes && GetMaxDuration(&error) == 0 && error != 0) {
      chosen = old_list;
      const std::string text = TariffErrorText(GetTarGroup(), error);
      if (!text.empty()) {
        last_message_ = text;
        ShowMessage(text);
      }
    }
  }
  std::int32_t priority = prior_serv_value_;
  FindPriorService(GetAllServices(), priority, prior_service_, serv_flags_value_);
  prior_serv_value_ = priority;
  RefreshWindow();
}

void tCustomMTF5::LoadSpecialNumbers() {
  if (!special_numbers_stale_) return;
  special_numbers_stale_ = false;
  special_numbers_ = {};
  if (dest_code_.empty()) return;
  std::vector<std::string> places;
  CodeAnswer answer;
  if (QueryCode(GetTarGroup(), TrunkPrefix() + dest_code_, places, answer) != 0) return;
  special_numbers_ = answer.special_numbers;
  code_attribute_ = answer.attribute;
}

}  // namespace roundup
