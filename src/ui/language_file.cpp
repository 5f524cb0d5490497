/*
 * Loads translated texts from a language file and applies them to the UI texts and to forms.
 * SetLanguageFile records the name and loads at once; TranslateForm uses the file held in the
 * shared state, loading it if none is held, and drops it when done. The next form therefore reads
 * the file again, which also sets the UI texts again. The state has no locking, so calls must stay
 * on one thread.
 */
#include "ui/language_file.h"

#include <cstdio>
#include <exception>
#include <optional>
#include <vector>

#include "base/comma_list.h"
#include "base/sections_file.h"
#include "base/win1251.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "ui/kit/control.h"
#include "ui/kit/form.h"
#include "ui/ui_texts.h"

namespace roundup {
namespace {

struct LanguageState {
  std::string file_name;
  // The file's contents, held from a load until the next translation ends.
  std::optional<SectionsFile> file;
};

LanguageState& State() {
  static LanguageState state;
  return state;
}

void LoadLanguageFile() {
  LanguageState& s = State();
  // Dropped first, so a missing or unreadable file leaves no contents of an earlier one behind for
  // TranslateForm.
  s.file.reset();
  if (s.file_name.empty() || !platform::FileExists(s.file_name)) return;
  s.file = SectionsFile::Load(s.file_name);
  if (!s.file) return;
  // One extra slot lets the numbers, which start at 1, index the vector directly.
  std::vector<bool> seen(kUiTextCount + 1, false);
  for (const SectionsFile::Line& line : s.file->Lines("Messages")) {
    // Keys are the numbers written with four digits; the first line of a key counts.
    if (line.key.size() != 4) continue;
    int n = 0;
    bool digits = true;
    for (char c : line.key) {
      if (c < '0' || c > '9') digits = false;
      // Four characters cannot overflow n, so a non-digit may be added in here and the key is
      // rejected after the loop. "0042" gives 42.
      n = n * 10 + (c - '0');
    }
    if (!digits || n < 1 || n > kUiTextCount || seen[n]) continue;
    seen[n] = true;
    // Only values from the file are unescaped; a text without a key stays as it is.
    SetUiText(n, UnescapeText(line.value));
  }
}

int ReadCharSet(const SectionsFile& file) {
  std::string text = file.ReadString("Common", "CharSet", "1");
  // Nine digits reach at most 999999999, which fits a 32-bit int; longer, empty or non-digit text
  // falls back to 1.
  if (text.empty() || text.size() > 9) return 1;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 1;
    value = value * 10 + (c - '0');
  }
  return value;
}

void SetCharSet(kit::Control& control, int char_set) {
  control.EditFont([char_set](kit::Font& f) { f.char_set = char_set; });
}

void ApplyLine(kit::Form& form, const SectionsFile::Line& line) {
  const std::string value = UnescapeText(line.value);
  kit::Component* target = &form;
  std::string property = line.key;
  // The first dot splits the key: "A.B" sets property B of component A, and "A.B.C" looks for
  // property "B.C" there. A key without a dot names a property of the form itself.
  if (size_t dot = line.key.find('.'); dot != std::string::npos) {
    target = form.FindComponent(std::string_view(line.key).substr(0, dot));
    property = line.key.substr(dot + 1);
  }
  if (!target) return;
  switch (target->KindOfProperty(property)) {
    case kit::PropertyKind::kString:
    case kit::PropertyKind::kChar:
      target->SetProperty(property, value);
      break;
    case kit::PropertyKind::kStringList: {
      // Starts from the current lines so that those without a translation survive: with three
      // lines and two items, the third keeps its text.
      std::vector<std::string> lines = target->ListProperty(property).value_or(std::vector<std::string>{});
      std::vector<std::string> items = ReadCommaList(value);
      // Item i replaces line i; items beyond the existing lines are dropped.
      for (size_t i = 0; i < items.size() && i < lines.size(); ++i) lines[i] = items[i];
      target->SetProperty(property, lines);
      break;
    }
    case kit::PropertyKind::kNone:
      break;
  }
}

}  // namespace

std::string UnescapeText(std::string_view value) {
  std::string_view v = value;
  // The size check keeps a lone quote from counting as both ends. Only one pair is removed, and
  // before the escapes are read.
  if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
  std::string out;
  out.reserve(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    // A backslash before another character, or at the very end, is copied as it stands.
    if (v[i] == '\\' && i + 1 < v.size() && (v[i + 1] == 'n' || v[i + 1] == 't')) {
      out += v[i + 1] == 'n' ? "\r\n" : "\t";
      ++i;
    } else {
      out += v[i];
    }
  }
  return out;
}

void SetLanguageFile(std::string_view file_name) {
  State().file_name = file_name.empty() ? platform::ReplaceExtension(platform::ModulePath(), ".lng")
                                        : std::string(file_name);
  LoadLanguageFile();
}

const std::string& LanguageFileName() { return State().file_name; }

void TranslateForm(kit::Form* form, std::string_view section) {
  if (!form) return;
  const std::string name = section.empty() ? form->name() : std::string(section);
  if (name.empty()) return;
  LanguageState& s = State();
  if (!s.file) LoadLanguageFile();
  if (!s.file) return;
  const int char_set = ReadCharSet(*s.file);
  SetCharSet(*form, char_set);
  for (const SectionsFile::Line& line : s.file->Lines(name)) {
    // The try block sits inside the loop, so an exception costs only its own line and the later
    // steps still run, including the release of the file.
    try {
      ApplyLine(*form, line);
    } catch (const std::exception&) {
      // One property that cannot be set does not stop the others.
    }
  }
  SetCharSet(*form, char_set);
  for (kit::Control* child : form->ChildControls()) SetCharSet(*child, char_set);
  s.file.reset();
}

}  // namespace roundup
