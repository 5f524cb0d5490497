// TfmCustomMTF5: the order window of the standard blank. It adds to the shared
// order window the fields of a long-distance order (called and calling party,
// the information panel, date, time and duration, notes and services, the talk
// and the cost line) and a free message, writes the operator's edits back to
// the bound blank, and asks the host's directory for places, codes and
// subscribers as the operator leaves a field. The conference window derives
// from it. Host's user-interface thread only; every request gives the host a
// turn, so handlers re-check their blank afterwards (StillBound).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "ui/fm_custom_mtf.h"

namespace roundup {

class tCustomMTF5;
class tRMTCall;

namespace kit {
class Edit;
class GroupBox;
class Image;
class ListBox;
class MaskedEdit;
class Memo;
}  // namespace kit

class TfmCustomMTF5 : public TfmCustomMTF {
 public:
  ~TfmCustomMTF5() override;

  // ---- overrides of the shared window ----
  void FillFields() override;
  void AfterShow(std::int32_t mode) override;
  void ClearFields() override;
  void CommitActiveEdit() override;
  void UpdateEnabledState() override;
  void CmdDuplicate() override;
  void ShowInfoText(const std::string& text) override { DrawInfo(text); }
  void RefreshTariffView() override { ShowTalkAndCost(); }

  // ---- new operations, in slot order ----
  // The blank takes the list, then the window is refreshed.
  virtual void ApplyServices(const std::string& list);
  virtual void ApplyServNotes(const std::string& list);
  // The talk, the order sum and the cost line (the blank's tariff view).
  virtual void ShowTalkAndCost();

  // Draws the information panel; a text without "</body>" is made HTML.
  void DrawInfo(const std::string& text);
  const std::string& GetInfoHtml() const { return info_html_; }
  // Clears the modified mark of every edit of the window.
  void ClearModified();

  // The bound blank as a standard blank, or none.
  tCustomMTF5* Blank() const;

  // Components.
  kit::Label& Label11() const { return *Label11_; }
  kit::Edit& edCategType() const { return *edCategType_; }
  kit::Panel& pnlCalledParty() const { return *pnlCalledParty_; }
  kit::Label& lblCalledParty() const { return *lblCalledParty_; }
  kit::Edit& edDestPlace() const { return *edDestPlace_; }
  kit::Edit& edDestCode() const { return *edDestCode_; }
  kit::Edit& edDestPhones() const { return *edDestPhones_; }
  kit::Edit& edDestName() const { return *edDestName_; }
  kit::Edit& edDestAddress() const { return *edDestAddress_; }
  kit::Panel& pnlCallingParty() const { return *pnlCallingParty_; }
  kit::Label& lblCallingParty() const { return *lblCallingParty_; }
  kit::Panel& pnlAuthorizeData() const { return *pnlAuthorizeData_; }
  kit::Panel& pnlLocData() const { return *pnlLocData_; }
  kit::Edit& edLocPhones() const { return *edLocPhones_; }
  kit::Edit& edLocName() const { return *edLocName_; }
  kit::Panel& pnlAddInfo() const { return *pnlAddInfo_; }
  kit::Image& imgAdditionalInfo() const { return *imgAdditionalInfo_; }
  kit::Panel& pnlServices() const { return *pnlServices_; }
  kit::MaskedEdit& meOrderDate() const { return *meOrderDate_; }
  kit::MaskedEdit& meOrderTime() const { return *meOrderTime_; }
  kit::MaskedEdit& meZakDur() const { return *meZakDur_; }
  kit::ListBox& lbxSLNotes() const { return *lbxSLNotes_; }
  kit::ListBox& lbxServices() const { return *lbxServices_; }
  kit::Panel& Panel11() const { return *Panel11_; }
  kit::Label& lblOrderPayment() const { return *lblOrderPayment_; }
  kit::Label& lblMaxDuration() const { return *lblMaxDuration_; }
  kit::Panel& pnlPayment() const { return *pnlPayment_; }
  kit::Label& lblTalkInfo() const { return *lblTalkInfo_; }
  kit::Label& lblTalkDate() const { return *lblTalkDate_; }
  kit::Edit& edFullSumm() const { return *edFullSumm_; }
  kit::Panel& pnlAddFields() const { return *pnlAddFields_; }
  kit::Memo& mmNotes() const { return *mmNotes_; }
  kit::MenuItem& miPrint() const { return *miPrint_; }

 protected:
  friend class TfmCustomMTF;
  TfmCustomMTF5();

  void FormCreate() override;
  void FormShow() override;
  // Moving backwards out of a comma-list edit.
  bool dialog_key_event(kit::Key key, kit::ShiftState shift) override;
  void tbsPagesClick() override;
  virtual void miPrintClick();

 private:
  // fm_custom_mtf5_layout.cpp
  void BuildFields();
  void BuildCalledParty(kit::Control& page);
  void BuildCallingParty(kit::Control& page);
  void BuildServices(kit::Control& page);
  void BuildPayment(kit::Control& page);
  void BuildAdditionalPage();
  void ConnectEvents();

  // fm_custom_mtf5_lookups.cpp: the directory, as the operator leaves a field.
  // What both place and code do first: nothing for an unchanged field beside
  // a filled one, call B released, an emptied field clearing both. The text to
  // look up, or none when there is nothing more to do.
  std::optional<std::string> PlaceOrCodeToLookUp(tCustomMTF5& blank, bool place);
  void DestPlaceExit(ExitReason reason, kit::WinControl*& next);
  void DestCodeExit(ExitReason reason, kit::WinControl*& next);
  void DestNameExit(ExitReason reason, kit::WinControl*& next);
  // Releases call B when it is an outgoing line of our own (not a trunk), as a
  // changed place or code makes its number wrong.
  bool ReleaseOwnCallB(tCustomMTF5& blank, bool require_channel);
  // Whether the call dials a special number of the called code.
  static bool DialsSpecialNumber(tRMTCall& call);
  // Hands place and code to the blank and re-sends call B its dial address.
  void TakePlaceAndCode(tCustomMTF5& blank, const std::string& place, const std::string& code);

  // fm_custom_mtf5_fields.cpp: the plain fields.
  void RegisterFieldHandlers();
  void PhonesExit(kit::Edit& edit, int& fixed_length, bool dest);
  void OrderTimeExit(kit::WinControl& left);
  void ZakDurExit();
  // The date of meOrderDate plus the time of meOrderTime (today and now where
  // they do not read).
  DateTime EditedOrderTime() const;
  void ShowTalk(tCustomMTF5& blank);
  void ShowExpectedSum(tCustomMTF5& blank);
  void ShowCostLine(tCustomMTF5& blank);

  // fm_custom_mtf5_services.cpp: the two chosen lists and the category.
  void ChosenListKeyDown(kit::ListBox& list, kit::Key& key, kit::ShiftState shift);
  void OfferChosenItems(kit::ListBox& list);
  void RemoveChosenItem(kit::ListBox& list);
  void ApplyChosenList(kit::ListBox& list);
  void CategoryKeyDown(kit::Key& key);
  void FillChosenList(kit::ListBox& list, const std::string& comma_list);

  kit::Label* Label11_ = nullptr;
  kit::Edit* edCategType_ = nullptr;
  kit::Panel* pnlCalledParty_ = nullptr;
  kit::Label* lblCalledParty_ = nullptr;
  kit::Edit* edDestPlace_ = nullptr;
  kit::Edit* edDestCode_ = nullptr;
  kit::Edit* edDestPhones_ = nullptr;
  kit::Edit* edDestName_ = nullptr;
  kit::Edit* edDestAddress_ = nullptr;
  kit::Panel* pnlCallingParty_ = nullptr;
  kit::Label* lblCallingParty_ = nullptr;
  kit::Panel* pnlAuthorizeData_ = nullptr;
  kit::Panel* pnlLocData_ = nullptr;
  kit::Edit* edLocPhones_ = nullptr;
  kit::Edit* edLocName_ = nullptr;
  kit::Panel* pnlAddInfo_ = nullptr;
  kit::Image* imgAdditionalInfo_ = nullptr;
  kit::Panel* pnlServices_ = nullptr;
  kit::MaskedEdit* meOrderDate_ = nullptr;
  kit::MaskedEdit* meOrderTime_ = nullptr;
  kit::MaskedEdit* meZakDur_ = nullptr;
  kit::GroupBox* GroupBox1_ = nullptr;
  kit::ListBox* lbxSLNotes_ = nullptr;
  kit::GroupBox* GroupBox2_ = nullptr;
  kit::ListBox* lbxServices_ = nullptr;
  kit::Panel* Panel11_ = nullptr;
  kit::Label* lblOrderPayment_ = nullptr;
  kit::Label* lblMaxDuration_ = nullptr;
  kit::Panel* pnlPayment_ = nullptr;
  kit::Label* lblTalkInfo_ = nullptr;
  kit::Label* lblTalkDate_ = nullptr;
  kit::Edit* edFullSumm_ = nullptr;
  kit::Panel* pnlAddFields_ = nullptr;
  kit::Panel* pnlText_ = nullptr;
  kit::GroupBox* GroupBox3_ = nullptr;
  kit::Memo* mmNotes_ = nullptr;
  kit::MenuItem* miPrint_ = nullptr;
  std::vector<kit::Edit*> underlined_;

  std::string info_html_;
  // What a comma-list edit held when it was entered (its protected part).
  int dest_phones_fixed_ = 0;
  int loc_phones_fixed_ = 0;
  // The comma-list edit whose exit handler runs (filling leaves it closed).
  kit::Edit* leaving_comma_edit_ = nullptr;
};

}  // namespace roundup
