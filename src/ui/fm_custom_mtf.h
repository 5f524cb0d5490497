// TfmCustomMTF: the module's single order window, in which the blank the host
// asks for is shown. It supplies what every order window shares: the header
// with number, date and kind, the pages switched by a tab strip, the history
// page, the popup menu of order commands with their shortcuts and
// confirmations, keyboard navigation with exit handlers per field, the
// read-only preview of stored blanks and the shadowed outline. The frame
// creates it hidden at start-up (through the registered window class) and
// reaches it through the plug-in descriptor as a tOrderWindow; blanks bind and
// unbind themselves. Descendants add the order's fields. Host's user-interface
// thread only.
//
// Every request to the host (and every dialog) gives the host a turn in which
// it may release the bound blank: window code holds the blank it works on
// (tObjectHold) and re-checks it afterwards (StillBound). Descendants clean up
// in their own destructors or in FormDestroy, which the owner runs through
// BeforeDestroy while the window is whole.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "frame/order_window.h"
#include "ui/exit_handlers.h"
#include "ui/kit/form.h"

namespace roundup {

class tBlankHistory;
class tRMTBlank;
class tRMTSession;

namespace kit {
class Label;
class MenuItem;
class PageControl;
class Panel;
class PopupMenu;
class RichEdit;
class TabSheet;
class TabStrip;
}  // namespace kit

class TfmCustomMTF : public kit::Form, public tOrderWindow {
 public:
  // The message that turns the pages: first parameter 0 for the next one.
  static constexpr std::uint32_t kNextPageMessage = 0x07E8;

  // Builds a window of class T (a descendant or this class) and runs its
  // creation handler; only so made windows are complete.
  template <class T>
  static std::unique_ptr<T> MakeForm() {
    std::unique_ptr<T> form(new T());
    static_cast<TfmCustomMTF*>(form.get())->FormCreate();
    return form;
  }

  ~TfmCustomMTF() override;
  void BeforeDestroy() override;

  // The window's handle as the host keeps it (non-zero, 32 bits; a real
  // window's handle is a 32-bit value on 64-bit Windows too).
  std::uint32_t Handle() const override { return static_cast<std::uint32_t>(window_handle()); }
  bool IsVisible() const override { return visible(); }
  void Hide() override { kit::Form::Hide(); }

  tRMTBlank* CurrentBlank() const override { return current_blank_; }
  tRMTBlank* PreviewBlank() const { return preview_blank_.get(); }
  std::int32_t FillCounter() const override { return fill_counter_; }
  // Sets the counter; a negative number sets 0.
  void SetFillCounter(std::int32_t n) { fill_counter_ = n < 0 ? 0 : n; }
  kit::WinControl* LastFocused() const { return last_focused_; }

  // Binds a blank (none unbinds and hides the window).
  void BindBlank(tRMTBlank* blank) override;
  void ForgetBlank(const tRMTBlank* blank) override;
  // The bound blank's session, or none.
  tRMTSession* GetBlankSession();

  // Registers or replaces the exit handler of a control; false for an empty one.
  bool RegisterExitHandler(kit::WinControl& control, ExitHandler handler);
  // Runs the control's handler, if any (its exceptions are swallowed), then
  // forgets LastFocused when it is that control.
  void RunExitHandler(kit::WinControl& control, ExitReason reason, kit::WinControl*& next);
  const tExitHandlers& ExitHandlers() const { return exit_handlers_; }

  // ---- virtual operations, in slot order ----
  // Screen position of point (3, 3) of MainPanel.
  ScreenPoint GetAnchorPoint() override;
  // A detached blank of the registered class (no handles, no tariff key).
  virtual std::unique_ptr<tRMTBlank> CreatePreviewBlank();
  virtual void OnActivated(kit::Form& sender);
  // An edit whose text the operator changed, while a blank is bound.
  virtual bool IsEditModified(kit::Control& control);
  // Clears every edit and list box of the window.
  virtual void ClearEdits();
  virtual void ShowHistory(const tBlankHistory& history);
  virtual void FillFields();
  void AfterShow(std::int32_t mode) override;
  virtual void ClearFields();
  virtual void RefreshAll();
  // Runs the focused control's exit handler (reason 1) when it is enabled.
  void CommitActiveEdit() override;
  void Refresh() override;
  void UpdateSourceGlyph() override;
  virtual void UpdateMenu();
  void UpdateEnabledState() override;
  virtual void CmdArchive();
  virtual void CmdAnnul();
  virtual void CmdPostpone();
  virtual void CmdExecute();
  virtual void CmdDuplicate();
  // Shows a stored blank's zero-terminated field text read-only; none clears
  // the fields and shows the window as it is.
  void ShowStoredBlank(const char* field_text) override;
  // The bound blank's information panel text changed; the base window has no
  // panel.
  void ShowInfoText(const std::string& /*text*/) override {}

  // Components.
  kit::Panel& pnlRShadow() const { return *pnlRShadow_; }
  kit::Panel& pnlBShadow() const { return *pnlBShadow_; }
  kit::Panel& MainPanel() const { return *MainPanel_; }
  kit::Panel& pnlHeader() const { return *pnlHeader_; }
  kit::Label& lblSource() const { return *lblSource_; }
  kit::Label& lblDate() const { return *lblDate_; }
  kit::Label& lblPaymType() const { return *lblPaymType_; }
  kit::Label& lblNOrder() const { return *lblNOrder_; }
  kit::Panel& pnlHdrFreeSpace() const { return *pnlHdrFreeSpace_; }
  kit::TabStrip& tbsPages() const { return *tbsPages_; }
  kit::PageControl& pcPages() const { return *pcPages_; }
  kit::TabSheet& tsMainFields() const { return *tsMainFields_; }
  kit::TabSheet& tsAddFields() const { return *tsAddFields_; }
  kit::TabSheet& tsHistory() const { return *tsHistory_; }
  kit::RichEdit& edHistory() const { return *edHistory_; }
  kit::PopupMenu& BlankMenu() const { return *BlankMenu_; }

 protected:
  // Lays the window out; the creation handler runs afterwards (MakeForm).
  TfmCustomMTF();

  // Event handlers; descendants extend them and call these first.
  virtual void FormCreate();
  virtual void FormDestroy();
  virtual void FormShow();
  virtual void FormHide();
  virtual void FormActivate();
  virtual void FormDeactivate(kit::Form* successor);
  virtual void FormKeyDown(kit::Key& key, kit::ShiftState shift);
  virtual void FormKeyUp(kit::Key& key, kit::ShiftState shift);
  virtual void tbsPagesClick();
  virtual void BlankMenuPopup();
  virtual void btnCloseClick();
  void miDuplicateClick() { CmdDuplicate(); }
  void miArchivateClick() { CmdArchive(); }
  void miAnnulateClick() { CmdAnnul(); }
  void miPostponeClick() { CmdPostpone(); }
  void miCancelClick();
  void miAttachAsAClick() { AttachCurrentCall('A'); }
  void miAttachAsBClick() { AttachCurrentCall('B'); }
  void miExecuteClick() { CmdExecute(); }

  // The kit's hooks, routed to the handlers above.
  void show_event() override;
  void hide_event() override;
  void activate_event() override;
  void deactivate_event(kit::Form* successor) override;
  void key_down_event(kit::Key& key, kit::ShiftState shift) override;
  void key_up_event(kit::Key& key, kit::ShiftState shift) override;
  bool dialog_key_event(kit::Key key, kit::ShiftState shift) override;
  bool sys_char_event(char ch) override;
  void focus_changed_event(kit::WinControl* previous) override;
  bool message_event(kit::WindowMessage& message) override;
  void ForgetReference(const kit::Component& gone) override;

  // The bound blank when commands may act on it (bound and not read-only).
  tRMTBlank* CommandBlank() const;
  // After a turn of the host: `blank` is still the bound blank and not released.
  bool StillBound(const tRMTBlank* blank) const;
  // Editable or read-only look of the header, pages and menu.
  void SetReadOnlyLook();
  // Raises the fill counter for a scope.
  class FillScope {
   public:
    explicit FillScope(TfmCustomMTF& window) : window_(window) {
      window_.SetFillCounter(window_.FillCounter() + 1);
    }
    ~FillScope() { window_.SetFillCounter(window_.FillCounter() - 1); }
    FillScope(const FillScope&) = delete;
    FillScope& operator=(const FillScope&) = delete;

   private:
    TfmCustomMTF& window_;
  };

 private:
  void BuildLayout();
  void BuildMenu();
  void AttachCurrentCall(char letter);
  // A command of the menu: the check, then (when a question is given) the
  // confirmation, then the action, each on the bound blank.
  void RunCommand(bool (tRMTBlank::*check)(), std::string_view question,
                  void (*action)(tRMTBlank& blank));
  // The window and its parts made visible and active, as showing a window does.
  void BringUp();
  // Tab and Enter between the fields.
  bool Navigate(kit::Key key, kit::ShiftState shift);

  kit::Panel* pnlRShadow_ = nullptr;
  kit::Panel* pnlBShadow_ = nullptr;
  kit::Panel* MainPanel_ = nullptr;
  kit::Panel* pnlHeader_ = nullptr;
  kit::Label* lblSource_ = nullptr;
  kit::Panel* pnlHdrInfo_ = nullptr;
  kit::Label* lblDate_ = nullptr;
  kit::Label* lblPaymType_ = nullptr;
  kit::Label* Label17_ = nullptr;
  kit::Label* lblNOrder_ = nullptr;
  kit::Panel* pnlHdrFreeSpace_ = nullptr;
  kit::TabStrip* tbsPages_ = nullptr;
  kit::PageControl* pcPages_ = nullptr;
  kit::TabSheet* tsMainFields_ = nullptr;
  kit::TabSheet* tsAddFields_ = nullptr;
  kit::TabSheet* tsHistory_ = nullptr;
  kit::RichEdit* edHistory_ = nullptr;
  kit::PopupMenu* BlankMenu_ = nullptr;

  tRMTBlank* current_blank_ = nullptr;
  std::unique_ptr<tRMTBlank> preview_blank_;
  std::int32_t fill_counter_ = 0;
  tExitHandlers exit_handlers_;
  kit::WinControl* last_focused_ = nullptr;
  // Set while BindBlank runs, so that hiding inside it does not unbind again.
  bool binding_ = false;
  bool destroying_ = false;
  bool destroyed_ = false;  // FormDestroy has run
};

}  // namespace roundup
