// The standard blank's information panel: the template (a file beside the
// module, a compiled-in one for the screen width, or the built-in default), the
// expansion of its macros from the account record, and the panel of a stored
// blank rebuilt from the values it saved.
#include <optional>

#include "base/date_format.h"
#include "base/format.h"
#include "base/win1251.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/paths.h"
#include "services/blank_tar_session.h"
#include "standard/custom_mtf5.h"
#include "standard/info_macro.h"
#include "standard/info_templates.h"
#include "ui/fm_custom_mtf.h"
#include "ui/screen_scaling.h"
#include "ui/trim_text.h"
#include "ui/ui_texts.h"

namespace roundup {
namespace {

// Only ASCII letters count, so a Cyrillic letter directly after a macro name ends the name.
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsNameChar(char c) { return IsLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

// A last service older than this many days is not shown.
constexpr double kLastServiceDays = 3650;

// A format that cannot be carried out gives an empty text, never itself.
std::string Apply(std::string_view format, std::initializer_list<FormatArg> args) {
  return TryFormat(format, args).value_or(std::string());
}

std::string_view Or(std::string_view format, std::string_view fallback) {
  return format.empty() ? fallback : format;
}

}  // namespace

// In "Sum %Account_Summ[0.00]!" the position is 5 and the length 18 (12 for the name, 6 for the
// bracketed format). Position plus length is 23, exactly the prefix ExpandInfoMacros removes,
// leaving "!".
InfoMacro ParseInfoMacro(std::string_view text) {
  InfoMacro macro;
  const std::size_t percent = text.find('%');
  if (percent == std::string_view::npos) return macro;
  macro.position = percent + 1;
  std::size_t i = percent + 1;
  // A lone percent sign returns its position with an empty name and length 0. The expander then
  // still moves past it, so its loop always advances.
  if (i >= text.size() || !IsLetter(text[i])) return macro;
  while (i < text.size() && IsNameChar(text[i])) ++i;
  macro.name = std::string(text.substr(percent + 1, i - percent - 1));
  if (i < text.size() && text[i] == '[') {
    const std::size_t close = text.find(']', i + 1);
    // Without a closing bracket the format runs to the end of the text, and all of that text is
    // consumed with the macro.
    const std::size_t end = close == std::string_view::npos ? text.size() : close + 1;
    macro.format = std::string(text.substr(i + 1, (close == std::string_view::npos
                                                        ? text.size()
                                                        : close) - i - 1));
    i = end;
  }
  macro.length = i - percent - 1;
  return macro;
}

std::string tCustomMTF5::DefaultInfoTemplate() {
  return std::string(kInfoPanelBodyTag) + std::string(
      "<b>%Account_Status</b> Cчет:<b>%Account_Type</b> "
      "На счете:<b><i>%Account_Summ</i></b>(%Account_Currency)</body>"_cp);
}

// A template file beside the module takes precedence over the compiled-in one. A file that is
// present but blank or unreadable leads straight to the default template, not to the compiled-in
// one.
std::string tCustomMTF5::LoadInfoTemplate() {
  std::string text;
  try {
    const std::string module = platform::ModulePath();
    const std::string file = platform::ReplaceExtension(module.substr(0, 520), ".nfo");
    if (!module.empty() && platform::FileExists(file)) {
      text = platform::ReadWholeFile(file).value_or(std::string());
    } else {
      // The dots become underscores to form the resource name, so "mp_Roundup.nfo" is looked up as
      // "mp_Roundup_nfo".
      std::string resource = platform::FileNameOf(file);
      for (char& c : resource)
        if (c == '.') c = '_';
      text = CompiledInfoTemplate(resource, ScreenSuffix());
    }
  } catch (...) {
    text.clear();
  }
  if (TrimText(text).empty()) return DefaultInfoTemplate();
  return text;
}

// Gives the text of one macro, with names compared in upper case. An unknown name, or one whose
// data is absent, gives an empty text, while a last service that is unknown or too old gives
// "---".
std::string tCustomMTF5::GetInfoMacro(const std::string& name, const std::string& format) {
  const std::string macro = UpperCase(name);
  const std::int32_t state = GetTarState();
  if (macro == "ACCOUNT_STATUS") {
    if (state == account_state::kActive) return Apply(Or(format, "%s"), {UiText(ui_text::kActive)});
    if (state == account_state::kViewing)
      return Apply(Or(format, "%s"), {UiText(ui_text::kPreview)});
    return {};
  }
  if (macro == "ACCOUNT_CURRENCY") {
    const std::string currency = GetCurrencyName();
    // Name and code are both passed, so a template's format can pick either by index; the default
    // prints the name.
    return Apply(Or(format, "%s"), {currency, GetCurrencyCode()});
  }
  // The rest read the account record, which exists only with an account session.
  const std::optional<RecordView> account = tar_session_ ? tar_session_->GetAccount() : std::nullopt;
  if (!account) return {};
  namespace A = account_record;
  if (macro == "ACCOUNT_TYPE") {
    const std::int32_t type = account->I32(A::kPaymentType);
    static constexpr int kTypeTexts[] = {ui_text::kDebit, ui_text::kCredit,
                                         ui_text::kUnlimitedAccount};
    if (type >= 0 && type <= 2) return Apply(Or(format, "%s"), {UiText(kTypeTexts[type])});
    return Apply("??" "?(%2d)", {type});
  }
  // Amounts are stored in ten-thousandths of the currency unit: 1234500 is shown as 123.45.
  // LASTSERV_PAY uses the same scale.
  if (macro == "ACCOUNT_SUMM")
    return FormatFloat(Or(format, "0.00"), static_cast<double>(account->I64(A::kBalance)) / 10000.0);
  if (macro.rfind("LASTSERV_", 0) != 0) return {};

  const DateTime time = account->F64(A::kLastTime);
  // Both the record's flag and a recent enough time are required before any detail of the last
  // service is shown.
  const bool known = account->U8(A::kLastKnown) != 0 &&
                     time > platform::Now() - kLastServiceDays;
  if (macro == "LASTSERV_TIME") {
    if (!known) return "---";
    return FormatDateTime(Or(format, "DD.MM.YYYY в HH:NN"_cp), time);
  }
  if (macro == "LASTSERV_TYPE") {
    if (!known) return "---";
    // Types 11 and 12 pass two grammatical forms of the word and then the number. The default
    // "%1:s" takes the second form, and a template can ask for the first with "%0:s".
    const std::int32_t type = account->I32(A::kLastType);
    if (type == 11)
      return Apply(Or(format, "%1:s"), {"автоматика"_cp, "автоматике"_cp, 11});
    if (type == 12) return Apply(Or(format, "%1:s"), {"заказа"_cp, "заказу"_cp, 12});
    return Apply("тип услуги №%d"_cp, {type});
  }
  if (macro == "LASTSERV_PAY") {
    if (!known) return "---";
    return FormatFloat(Or(format, "0.00"),
                       static_cast<double>(account->I64(A::kLastAmount)) / 10000.0);
  }
  if (macro == "LASTSERV_CURR") {
    if (!known) return "---";
    // The last payment carries its own currency code, which may differ from the account's.
    const std::int32_t code = account->I32(A::kLastCurrency);
    const std::string currency = FindCurrencyName(code);
    return Apply(Or(format, "%s"), {currency, code});
  }
  return {};
}

// Reads the account anew, expands the template and records each macro's text for later display.
// Without a session, or when the read fails, the saved values and the stored text both end up
// empty.
std::string tCustomMTF5::BuildInfoText() {
  info_values_.Clear();
  std::string result;
  if (tar_session_ && tar_session_->ReadAccount(nullptr)) {
    if (auto account = tar_session_->GetAccount()) {
      currency_code_ = account->I32(account_record::kCurrency);
      currency_name_ = FindCurrencyName(currency_code_);
    }
    // The expander works on a view of this text, so the local copy keeps the view valid even if
    // `info_template_` changes meanwhile.
    const std::string template_text = info_template_;
    result = ExpandInfoMacros(template_text, [this](const std::string& name,
                                                    const std::string& format) {
      std::string value;
      try {
        // A macro that throws becomes empty by itself, and the rest of the panel is still built.
        value = GetInfoMacro(name, format);
      } catch (const std::exception&) {
        value.clear();
      }
      // Saved under the name alone, so a macro used twice with different formats keeps the text of
      // its last use.
      info_values_.Set(name, value);
      return value;
    });
  }
  stored_info_text_ = result;
  return result;
}

// With a host handle the base class answers; otherwise the text of the last build is used. If that
// is empty, the template is expanded from the saved values, whose formats were already applied, so
// the format argument is ignored.
std::string tCustomMTF5::GetInfoText() {
  if (GetHostHandle()) return tRMTBlank::GetInfoText();
  if (!stored_info_text_.empty()) return stored_info_text_;
  // A stored blank shown without a tariff session: the panel it last had.
  return ExpandInfoMacros(info_template_, [this](const std::string& name, const std::string&) {
    return info_values_.Get(name);
  });
}

void tCustomMTF5::SetInfoText(const std::string& text) {
  tRMTBlank::SetInfoText(text);
  // The base class has the text before this test, so a blank not shown in the window still keeps
  // it.
  if (IsShownInWindow()) window_->ShowInfoText(text);
}

}  // namespace roundup
