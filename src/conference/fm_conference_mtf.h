// TfmConferenceMTF: the order window of the conference blank, the window class
// this module registers. It is the standard order window without the called
// party's panel, with the payer's phone and account button, a coloured view of
// the connect-by phones and a grid of called parties (phone, description,
// service notes, services). Host's user-interface thread only; every request
// gives the host a turn, so handlers re-check their blank afterwards.
#pragma once

#include <cstdint>
#include <string>

#include "standard/fm_custom_mtf5.h"

namespace roundup {

class tConferenceMTF;

namespace kit {
class Button;
class StringGrid;
}  // namespace kit

class TfmConferenceMTF : public TfmCustomMTF5 {
 public:
  // The grid's columns.
  enum Column : int { kColMargin = 0, kColPhone = 1, kColInfo = 2, kColNotes = 3, kColServices = 4 };
  // The most called parties the tariff records can hold (record 0 is the payer).
  static constexpr int kMaxPartyRows = 31;

  // The window factory registered with the plug-in descriptor: a complete
  // window (its creation handler has run), owned by the caller.
  static tOrderWindow* NewWindow();

  ~TfmConferenceMTF() override;

  // ---- overrides of the standard window ----
  void FillFields() override;
  void AfterShow(std::int32_t mode) override;
  void ClearFields() override;
  void CommitActiveEdit() override;
  void UpdateEnabledState() override;

  // The bound blank as a conference blank, or none.
  tConferenceMTF* Conference() const;

  // Sets the grid up empty (one empty row); with `select_first` the phone of
  // row 1 becomes the current cell.
  void InitGrid(bool select_first);
  // Whether existing parties' phones and descriptions may change and rows may
  // move or go: no talk, no connection, no account in service, nothing charged.
  bool CanEditParties();
  // Swaps the edit of the connect-by phones in for its coloured view.
  void ShowLocPhonesEdit();
  // The check list of notes or services at the current cell.
  void PickCellItems();
  // Exchanges the texts and attached values of two rows.
  void SwapGridRows(int a, int b);

  // Components.
  kit::Label& Label8() const { return *Label8_; }
  kit::Edit& edCliPhone() const { return *edCliPhone_; }
  kit::Button& btnInfo() const { return *btnInfo_; }
  kit::Panel& pConfPhones() const { return *pConfPhones_; }
  kit::Label& lCalledParty() const { return *lCalledParty_; }
  kit::StringGrid& sgConfPhones() const { return *sgConfPhones_; }
  kit::Panel& pHint() const { return *pHint_; }
  kit::Panel& LocPhonesView() const { return *LocPhonesView_; }
  kit::Image& LocPhonesImage() const { return *LocPhonesImage_; }

 protected:
  friend class TfmCustomMTF;
  TfmConferenceMTF();

  void FormCreate() override;
  void FormShow() override;
  bool dialog_key_event(kit::Key key, kit::ShiftState shift) override;

  // Event handlers.
  void edCliPhoneChange();
  void btnInfoClick();
  void edLocPhonesExit();
  void sgConfPhonesDrawCell(int col, int row, const kit::Rect& rect);
  void sgConfPhonesEnter();
  void sgConfPhonesExit();
  void sgConfPhonesKeyDown(kit::Key& key, kit::ShiftState shift);
  void sgConfPhonesSelectCell(int col, int row, bool& can_select);

 private:
  // fm_conference_mtf_layout.cpp
  void BuildConferenceFields();
  void BuildPayer();
  void BuildParties();
  void ConnectConferenceEvents();
  void MakeLocPhonesView();

  // fm_conference_mtf_payer.cpp: the exit handlers of the payer phone and the
  // connect-by name.
  void CliPhoneExit();
  void WrapLocNameExit();

  // fm_conference_mtf_grid.cpp
  void FillGrid(tConferenceMTF& blank, bool can_edit);
  // The grid's rows as parties: the rows with a phone, numbered in order.
  void StoreGridParties(tConferenceMTF& blank);
  // The party a row shows, counting only the rows above with a phone; -1 for a
  // row without one.
  int PartyIndexOfRow(int row) const;
  bool PhoneBlank(int row) const;
  // Adds an empty row at the end and makes it current.
  void AppendGridRow(bool can_edit);
  // Removes `row`: the rows below move up; row 1 alone is emptied instead.
  void DeleteGridRow(int row);
  void ShowHint(const std::string& text);

  kit::Label* Label8_ = nullptr;
  kit::Edit* edCliPhone_ = nullptr;
  kit::Button* btnInfo_ = nullptr;
  kit::Panel* pConfPhones_ = nullptr;
  kit::Label* lCalledParty_ = nullptr;
  kit::StringGrid* sgConfPhones_ = nullptr;
  kit::Panel* pHint_ = nullptr;
  kit::Panel* LocPhonesView_ = nullptr;
  kit::Image* LocPhonesImage_ = nullptr;
  // The grid's cell-selection event is off while the grid is rebuilt.
  bool select_cell_off_ = false;
  // What CanEditParties answered last (filling, enabled states, the row keys):
  // drawing and selecting cells happen inside the grid's own work, where the
  // host must get no turn.
  bool parties_editable_ = true;
  // Set while Shift+Tab leaves the connect-by edit: the view passed on the way
  // must not open the edit again.
  bool leaving_loc_phones_back_ = false;
};

}  // namespace roundup
