#include "ui/fm_custom_mtf.h"

#include "blank/rmt_blank.h"

namespace roundup {
namespace {
std::uint32_t NextWindowHandle() {
  static std::uint32_t next = 0x00010000u;
  next += 4;
  return next;
}
}  // namespace

TfmCustomMTF::TfmCustomMTF() : handle_(NextWindowHandle()) {}

TfmCustomMTF::~TfmCustomMTF() {
  if (current_blank_) current_blank_->SetWindow(nullptr);
}

void TfmCustomMTF::Show() { visible_ = true; }

void TfmCustomMTF::Hide() { visible_ = false; }

void TfmCustomMTF::BindBlank(tRMTBlank* blank, std::int32_t mode) {
  (void)mode;
  if (current_blank_ && current_blank_ != blank) current_blank_->SetWindow(nullptr);
  current_blank_ = blank;
  if (blank) {
    blank->SetWindow(this);
    blank->IncrementShowCount();
    Show();
  }
}

ScreenPoint TfmCustomMTF::GetAnchorPoint() { return {}; }
void TfmCustomMTF::AfterShow(std::int32_t) {}
void TfmCustomMTF::CommitActiveEdit() {}
void TfmCustomMTF::Refresh() {}
void TfmCustomMTF::UpdateSourceGlyph() {}
void TfmCustomMTF::UpdateEnabledState() {}

void TfmCustomMTF::ShowStoredBlank(const char* field_text) {
  (void)field_text;
  BindBlank(nullptr);
  Show();
}

}  // namespace roundup
