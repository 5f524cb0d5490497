// The host's directory, asked through query records (request 0x50001): number
// forms for dialling and tariffing, places and special numbers of a dialling
// code, codes of a place name, subscribers of a name, what the host knows of a
// phone, and the lists of currencies and input zones. Each turns the host's
// answer into texts and lists; a host that does not answer leaves its default.
// Host's user-interface thread only; anyone in the module may use it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace roundup {

// The three forms of a number that the host's rewriting rules give.
struct NumberForms {
  std::string first;
  std::string second;
  std::string third;
};

// Query 25 for a zone. Each form is the number itself unless the host answers a
// prefix that begins the number; then each form is its replacement followed by
// the rest of the number.
NumberForms QueryNumberForms(std::int32_t zone, std::string_view number);

// What the directory holds for one dialling code besides its places.
struct CodeAnswer {
  // The special-number lists ВРМ, СПР, ТЕХ and НАЧ, in this order.
  std::array<std::string, 4> special_numbers;
  std::int32_t attribute = 0;  // the code attribute
  std::int32_t value = 0;      // the second integer the host gives
};

// Query 300 for one code (`code` as dialled, trunk prefix included). `places` is
// cleared, then gets the code's place names in upper case. On success `answer`
// is filled and the result is 0; otherwise it is the query's result and `answer`
// is left as it was.
std::int32_t QueryCode(std::int32_t tariff_group, std::string_view code,
                       std::vector<std::string>& places, CodeAnswer& answer);

// Query 300 by place name. `lines` is cleared, then gets, for every answered code
// and every one of its names that begins with `name` (or every name when `name`
// holds "%"), the comma text of the code without trunk prefix and the names
// matched so far. The query's result (0 on success).
std::int32_t QueryPlaces(std::int32_t tariff_group, std::string_view name,
                         std::vector<std::string>& lines);

// A name with the host's code attached (currencies, input zones).
struct NamedCode {
  std::string name;
  std::int32_t code = 0;
  bool operator==(const NamedCode&) const = default;
};
using NamedCodeList = std::vector<NamedCode>;

// Queries 302 and 304: `list` is cleared, then gets every currency (zone) name in
// upper case with its code. Empty when the host does not answer.
void LoadCurrencies(NamedCodeList& list);
void LoadZones(NamedCodeList& list);

// Query 303: the host's number for the phone and its text; -1 and `text` left as
// it was when the query fails.
std::int32_t QueryPhoneInfo(std::string_view phone, std::string& text);

// Query 305. `lines` is cleared, then gets for every subscriber with phones the
// comma text of the phones, the name and the address. The query's result.
std::int32_t QuerySubscribers(std::int32_t tariff_group, std::string_view name,
                              std::vector<std::string>& lines);

}  // namespace roundup
