// The language file: the module's own file name with ".lng", a
// sections-and-keys file whose "Messages" section replaces the UI texts
// ("0001" ... "0100"), whose "Common" section gives the character set of
// translated forms, and whose section per form (named by the form) sets
// captions, texts and lists of the form and its components by name.
// Host's user-interface thread only.
#pragma once

#include <string>
#include <string_view>

namespace roundup {

namespace kit {
class Form;
}

// A value as written in the file: surrounding double quotes removed, then
// every backslash-n becomes "\r\n" and every backslash-t a tab.
std::string UnescapeText(std::string_view value);

// Remembers the language file's name (empty: the module's path with ".lng")
// and loads it: each UI text whose key the "Messages" section holds is
// replaced. A missing file leaves every text as it is.
void SetLanguageFile(std::string_view file_name = {});
const std::string& LanguageFileName();

// Applies the language file to a form: its section (the form's component name
// when none is given), then the character set of "Common" on the fonts of the
// form and of its direct children. Unknown components and properties and
// properties of another type are skipped; a list value replaces existing
// lines only. Does nothing without a form, a section name or a file.
void TranslateForm(kit::Form* form, std::string_view section = {});

}  // namespace roundup
