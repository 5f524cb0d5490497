/*
 * Keeps the numbered interface texts in a table that can be changed at run time, over a fixed set
 * of built-in Russian wordings. The table is filled from Builtin at its first use; SetUiText
 * replaces single entries and ResetUiTexts restores them all. UiText hands out references into the
 * table, so a caller that keeps one sees later changes. There is no locking around the shared
 * table.
 */
#include "ui/ui_texts.h"

#include <array>

#include "base/win1251.h"

namespace roundup {
namespace {

// Unassigned numbers, such as 15 to 49, give an empty text, and so does a number outside the
// range.
std::string_view Builtin(int n) {
  switch (n) {
    case 1: return "Кредит"_cp;
    case 2: return "--Вызывающая сторона----"_cp;
    case 3: return " Стоим.заказа: "_cp;
    case 4: return " Макс.длит.: "_cp;
    case 5: return "неогр."_cp;
    // A replacement must keep the same placeholders in the same order. In printf notation the
    // values 1 and 5 come out as "   1:05с.".
    case 6: return "%4d:%2.2dс."_cp;
    case 7: return "  Разговор "_cp;
    case 8: return "%4d:%2.2dс."_cp;
    case 9: return "АКТИВЕН"_cp;
    case 10: return "ПРОСМОТР"_cp;
    case 11: return "ДЕБЕТ"_cp;
    case 12: return "КРЕДИТ"_cp;
    case 13: return "БЕЗЛИМИТ"_cp;
    // The position in this comma list becomes the category index, so "Служебный" is 2. Reordering
    // the names changes what an index stands for.
    case 14: return "Обычный,Парольный,Служебный,Государ.,Вне_очереди"_cp;
    // The four captions follow the order of MsgDlgKind, whose value the message dialog adds to
    // kWarningCaption.
    case 50: return "ВНИМАНИЕ !"_cp;
    case 51: return "ОШИБКА !!"_cp;
    case 52: return "Информация"_cp;
    case 53: return "Подтвердите .."_cp;
    // The button table of the message dialog refers to 54 to 58 and 61 to 66 by number.
    case 54: return "Да"_cp;
    case 55: return "Нет"_cp;
    case 56: return "OK"_cp;
    case 57: return "Отмена"_cp;
    case 58: return "&Справка"_cp;
    case 59: return "Справка не доступна"_cp;
    case 60: return "Помощь"_cp;
    case 61: return "Прервать"_cp;
    case 62: return "Повтор"_cp;
    case 63: return "Пропустить"_cp;
    case 64: return "Все"_cp;
    case 65: return "Нет для всех"_cp;
    case 66: return "Да для всех"_cp;
    case 67: return "Авторизация"_cp;
    case 68: return "Введите необходимые параметры авторизации."_cp;
    case 69: return "Ответить"_cp;
    case 70: return "Вызвать"_cp;
    case 71: return "РМТ"_cp;
    case 72: return "Оператор"_cp;
    case 73: return "Громкость"_cp;
    case 74: return "Системная ошибка"_cp;
    case 75: return "Неизвестная функция"_cp;
    case 76: return "Функция не реализована"_cp;
    case 77: return "Неверные параметры функции"_cp;
    case 78: return "Подсистема тарификации не инициализирована"_cp;
    case 79: return "Истек тайм-аут ожидания завершения операции"_cp;
    case 80: return "Нет данных"_cp;
    case 81: return "Неудалось открыть ключ настроек Kovalink"_cp;
    case 82: return "Ошибка при чтении ключа настроек Kovalink"_cp;
    // The two placeholders show one code in decimal and in hexadecimal, so it is passed twice: 26
    // gives "26(0x1a)".
    case 83: return "Неизвестная ошибка. Error: %d(0x%x)"_cp;
    case 84: return "Подсистема тарификации уже инициализирована"_cp;
    case 85: return "Неудалось открыть ключ настроек драйвера"_cp;
    case 86: return "Ошибка при чтении ключа настроек драйвера"_cp;
    case 87: return "Неудалось загрузить Kovacore"_cp;
    case 88: return "Неверный формат Kovacore"_cp;
    case 89: return "Неудалось загрузить драйвер"_cp;
    case 90: return "Неверный формат драйвера"_cp;
    case 91: return "Ошибка при обращении к очереди драйвера"_cp;
    case 92: return "Ошибка при обращении к очереди Kovacore"_cp;
    case 93: return "Неизвестная ошибка Kovalink. Error: %d(0x%x)"_cp;
    case 94: return "Неизвестная ошибка тарификации! Индекс базы %d. Код: %d(0x%x)"_cp;
    case 100: return "Конференц-связь"_cp;
    default: return {};
  }
}

// One element more than there are texts lets a number be used directly as the index; element 0
// stays empty. The initialiser runs once, at the first call.
std::array<std::string, kUiTextCount + 1>& Table() {
  static std::array<std::string, kUiTextCount + 1> table = [] {
    std::array<std::string, kUiTextCount + 1> t;
    for (int n = 1; n <= kUiTextCount; ++n) t[n] = std::string(Builtin(n));
    return t;
  }();
  return table;
}

}  // namespace

const std::string& UiText(int number) {
  // A static string, because the function returns a reference that must outlive the call.
  static const std::string empty;
  if (number < 1 || number > kUiTextCount) return empty;
  return Table()[number];
}

void SetUiText(int number, std::string_view text) {
  if (number < 1 || number > kUiTextCount) return;
  // The copy is finished before the entry is overwritten, so `text` may even point into that same
  // entry.
  Table()[number] = std::string(text);
}

// Reads the built-in wording directly, so SetUiText has no effect on it.
std::string_view DefaultUiText(int number) { return Builtin(number); }

// The strings are assigned in place: references from UiText stay valid but show the default text
// again.
void ResetUiTexts() {
  for (int n = 1; n <= kUiTextCount; ++n) Table()[n] = std::string(Builtin(n));
}

}  // namespace roundup
