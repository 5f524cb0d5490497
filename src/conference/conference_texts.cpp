/*
 * Holds one kind name and one zero-based array of labels in function-local statics, each built
 * with default text on first use. CopyConferenceTexts later overwrites both from the UI texts. The
 * accessors return references into this same storage, so a reference taken earlier shows the new
 * text after the copy.
 */
#include "conference/conference_texts.h"

#include <array>

#include "base/win1251.h"
#include "ui/ui_texts.h"

namespace roundup {
namespace {

std::string& KindNameStorage() {
  static std::string name(std::string("Конференц-связь"_cp));
  return name;
}

std::array<std::string, kConferenceLabelCount>& Labels() {
  static std::array<std::string, kConferenceLabelCount> labels = [] {
    std::array<std::string, kConferenceLabelCount> defaults;
    for (int i = 0; i < kConferenceLabelCount; ++i)
      defaults[i] = std::string(DefaultUiText(kConferenceLabelFirst + i));
    return defaults;
  }();
  return labels;
}

}  // namespace

const std::string& ConferenceKindName() { return KindNameStorage(); }
void SetConferenceKindName(const std::string& name) { KindNameStorage() = name; }

const std::string& ConferenceLabel(int number) {
  static const std::string kNone;
  // Numbers start at 2: label 2 is index 0 and label 13 is index 11, while 1 gives -1 and 14 gives
  // 12, which both get the empty string.
  const int i = number - kConferenceLabelFirst;
  if (i < 0 || i >= kConferenceLabelCount) return kNone;
  return Labels()[static_cast<std::size_t>(i)];
}

void CopyConferenceTexts() {
  SetConferenceKindName(UiText(ui_text::kConferenceKindName));
  for (int i = 0; i < kConferenceLabelCount; ++i)
    Labels()[static_cast<std::size_t>(i)] = UiText(kConferenceLabelFirst + i);
}

}  // namespace roundup
