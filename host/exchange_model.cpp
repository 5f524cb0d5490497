/*
 * Finds the exchange's objects by handle, phone or number prefix, and picks handles for new ones.
 * Returned pointers lead into the model's own containers, so they must not outlive the entry they
 * point to. A miss gives nullptr, except that the caller zone falls back to a default.
 */
#include "host/exchange_model.h"

#include <algorithm>

namespace roundup::host {

namespace {
template <typename Map>
auto* FindIn(Map& map, Handle h) {
  // Unlike operator[], find adds no empty object on a miss.
  auto it = map.find(h);
  return it == map.end() ? nullptr : &it->second;
}
}  // namespace

Session* ExchangeModel::FindSession(Handle h) { return FindIn(sessions, h); }
Call* ExchangeModel::FindCall(Handle h) { return FindIn(calls, h); }
Connection* ExchangeModel::FindConnection(Handle h) { return FindIn(connections, h); }
HostBlank* ExchangeModel::FindBlank(Handle host_handle) { return FindIn(blanks, host_handle); }

HostBlank* ExchangeModel::FindBlankByModuleHandle(Handle module_handle) {
  // Blanks start with module handle 0, so a search for 0 would match one that has none yet.
  if (module_handle == 0) return nullptr;
  for (auto& [h, b] : blanks)
    if (b.module_handle == module_handle) return &b;
  return nullptr;
}

HostBlank* ExchangeModel::FindBlankOfCall(Handle call) {
  for (auto& [handle, blank] : blanks)
    for (const auto& [party, attached] : blank.calls)
      if (attached == call) return &blank;
  return nullptr;
}

Handle ExchangeModel::NewHandle() const {
  Handle top = 1000;
  auto consider = [&](const auto& map) {
    // The maps are sorted, so the last key is the largest: sessions up to 1002 and blanks up to
    // 1010 give 1011. Nothing is reserved; insert the object before asking again.
    if (!map.empty()) top = std::max(top, map.rbegin()->first);
  };
  consider(sessions);
  consider(calls);
  consider(connections);
  consider(blanks);
  return top + 1;
}

Account* TariffModel::FindAccountByPhone(const std::string& phone) {
  if (phone.empty()) return nullptr;
  for (auto& a : accounts)
    if (std::find(a.phones.begin(), a.phones.end(), phone) != a.phones.end()) return &a;
  return nullptr;
}

Account* TariffModel::FindAccount(std::int32_t number) {
  for (auto& a : accounts)
    if (a.number == number) return &a;
  return nullptr;
}

const Rate* TariffModel::FindRate(const std::string& number, std::int32_t tariff_group,
                                  bool calling_party) const {
  const Rate* best = nullptr;
  for (const auto& r : rates) {
    if (r.calling_party != calling_party) continue;
    if (r.tariff_group != -1 && r.tariff_group != tariff_group) continue;
    // An empty prefix is the rate of a leg without a number (the conference
    // bridge); it never stands in for a number without a tariff. A calling
    // party's rate with an empty prefix serves every caller.
    if (!calling_party && number.empty() != r.prefix.empty()) continue;
    if (number.compare(0, r.prefix.size(), r.prefix) != 0) continue;
    // The longest prefix wins: for 4951, 495 beats 4. At equal length a later rate replaces one
    // for any group (-1), while one for the exact group stays.
    if (!best || r.prefix.size() > best->prefix.size() ||
        (r.prefix.size() == best->prefix.size() && best->tariff_group == -1))
      best = &r;
  }
  // Passing false ends the recursion after one step.
  if (!best && calling_party) return FindRate(number, tariff_group, false);
  return best;
}

std::int32_t TariffModel::CallerZoneOf(const std::string& number) const {
  const CallerZone* best = nullptr;
  // At equal prefix length the earlier zone stays.
  for (const auto& z : caller_zones)
    if (number.compare(0, z.prefix.size(), z.prefix) == 0 &&
        (!best || z.prefix.size() > best->prefix.size()))
      best = &z;
  return best ? best->zone : caller_zone;
}

}  // namespace roundup::host
