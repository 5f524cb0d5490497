// The connect-by phones shown in colour while their edit is closed: each phone
// red when the blank marked it as failing the account test, else green. The
// view takes the edit's place in the tab order and opens the edit when entered.
#include "base/comma_list.h"
#include "conference/fm_conference_mtf.h"
#include "ui/kit/edit.h"
#include "ui/kit/image.h"
#include "ui/kit/keys.h"
#include "ui/kit/panel.h"

namespace roundup {

void TfmConferenceMTF::edLocPhonesExit() {
  if (!LocPhonesView_ || !LocPhonesImage_) return;
  kit::Edit& edit = edLocPhones();
  kit::Image& image = *LocPhonesImage_;
  const std::vector<std::string> phones = ReadCommaList(edit.text());
  const auto alerts = static_cast<std::uint64_t>(edit.tag());

  image.SetPictureSize(image.width(), image.height());
  kit::Canvas& canvas = image.canvas();
  canvas.font = edit.font();
  canvas.brush_color = kit::kWhite;
  canvas.FillRect({0, 0, image.width(), image.height()});
  int left = 0;
  for (std::size_t k = 0; k < phones.size(); ++k) {
    const std::string item = k + 1 < phones.size() ? phones[k] + "," : phones[k];
    const bool alert = k < 32 && (alerts >> k & 1u) != 0;
    canvas.font.color = alert ? kit::kRed : kit::kGreen;
    canvas.TextAt(left, 0, item);
    left += canvas.TextWidth(item);
  }
  image.Repaint();
  edit.SetVisible(false);
  LocPhonesView_->SetVisible(true);
}

void TfmConferenceMTF::ShowLocPhonesEdit() {
  if (!LocPhonesView_) return;
  LocPhonesView_->SetVisible(false);
  edLocPhones().SetVisible(true);
  FocusControl(&edLocPhones());
}

bool TfmConferenceMTF::dialog_key_event(kit::Key key, kit::ShiftState shift) {
  if (key != kit::keys::kTab || !shift.shift || !LocPhonesView_ || active_control() != &edLocPhones())
    return TfmCustomMTF5::dialog_key_event(key, shift);
  // Backwards the search finds the view beside the edit, whose entry would
  // re-open the edit: pass it and go on to the field before it.
  leaving_loc_phones_back_ = true;
  bool taken = false;
  try {
    taken = TfmCustomMTF5::dialog_key_event(key, shift);
  } catch (...) {
    leaving_loc_phones_back_ = false;
    throw;
  }
  leaving_loc_phones_back_ = false;
  kit::WinControl* landed = active_control();
  if (landed == LocPhonesView_ || landed == &edLocPhones()) {
    if (kit::WinControl* before = FindNextControl(LocPhonesView_, false, true, false);
        before && before != LocPhonesView_ && before != landed)
      FocusControl(before);
  }
  return taken;
}

}  // namespace roundup
