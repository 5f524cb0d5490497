// The connect-by phones shown in colour while their edit is closed: each phone
// red when the blank marked it as failing the account test, else green.
#include "base/comma_list.h"
#include "conference/fm_conference_mtf.h"
#include "ui/kit/edit.h"
#include "ui/kit/image.h"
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

}  // namespace roundup
