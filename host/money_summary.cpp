/*
 * Turns the model into a printed report: the legs grouped under the account that pays them, then
 * the conferences of each connection. The model holds current balances only, so Balances has to be
 * called before the play and its map handed to WriteMoneySummary afterwards. Both functions only
 * read the model.
 */
#include "host/money_summary.h"

#include <set>

#include "host/wire_format.h"

namespace roundup::host {
namespace {

// The party letter of the call on a leg's channel, '?' when none is known.
char PartyOf(const ExchangeModel& model, std::int32_t channel) {
  if (channel < 0) return '?';
  // The call's own letter comes first. Where the party is still a space, the search goes through
  // the blanks instead and takes the letter under which one of them keeps the handle of a call on
  // this channel.
  for (const auto& [handle, call] : model.calls)
    if (call.channel == channel && call.party != ' ') return call.party;
  for (const auto& [host, blank] : model.blanks)
    for (const auto& [letter, handle] : blank.calls)
      if (auto it = model.calls.find(handle); it != model.calls.end() && it->second.channel == channel)
        return letter;
  return '?';
}

const char* StateName(std::int32_t state) {
  switch (state) {
    case 1: return "opened";
    case 2: return "running";
    case 3: return "running, final";
    case 4: return "closed";
    default: return "?";
  }
}

}  // namespace

std::map<std::int32_t, std::int64_t> Balances(const ExchangeModel& model) {
  std::map<std::int32_t, std::int64_t> out;
  for (const Account& a : model.tariff.accounts) out[a.number] = a.balance;
  return out;
}

void WriteMoneySummary(const ExchangeModel& model, const std::map<std::int32_t, std::int64_t>& balances_before,
                       std::ostream& out) {
  // Accounts are gathered from the legs, so one that paid for no leg is not listed; the set puts
  // them in rising order.
  std::set<std::int32_t> accounts;
  for (const auto& [id, leg] : model.tariff.services) accounts.insert(leg.account);
  bool conferences = false;
  for (const auto& [handle, conn] : model.connections) conferences |= !conn.conferences.empty();
  if (accounts.empty() && !conferences) return;
  out << "\n== money and the switch\n";
  for (std::int32_t number : accounts) {
    const Account* a = nullptr;
    // The loop has no break: if a number is listed twice the last account counts, the same one
    // whose balance Balances keeps.
    for (const Account& each : model.tariff.accounts)
      if (each.number == number) a = &each;
    if (a) {
      // An account missing from balances_before shows its present balance alone, without the
      // arrow.
      auto before = balances_before.find(number);
      out << "   account " << number << ": "
          << (before != balances_before.end() ? FormatMoney(before->second) + " -> " : "")
          << FormatMoney(a->balance) << "\n";
    } else {
      out << "   no account (cash):\n";
    }
    for (const auto& [id, leg] : model.tariff.services) {
      // Each account walks through all legs again, which groups them without a sorted copy.
      if (leg.account != number) continue;
      // The calling party's own leg is the payer's, whatever its channel became.
      const char party = leg.leg == kCallingPartyLeg ? 'A' : PartyOf(model, leg.channel);
      out << "     leg " << id << " party " << party << " "
          << (leg.number.empty() ? "-" : leg.number) << ": " << leg.seconds << " s, "
          << FormatMoney(leg.amount) << ", " << StateName(leg.state)
          << (leg.unpaid ? ", " + FormatMoney(leg.unpaid) + " unpaid" : "") << "\n";
    }
  }
  for (const auto& [handle, conn] : model.connections)
    for (const UserConference& uc : conn.conferences) {
      std::string members;
      // Channels 3 and 7 come out as 3,7; an empty list is printed as none.
      for (std::int32_t channel : uc.channels) members += (members.empty() ? "" : ",") + std::to_string(channel);
      out << "   connection " << handle << ", conference " << uc.id << ": members "
          << (members.empty() ? "none" : members) << (uc.deleted ? ", deleted" : "") << "\n";
    }
}

}  // namespace roundup::host
