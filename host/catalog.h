// The catalogue of the interface: for every message number, request number and
// query code, its readable name and its record layout. The transcript and the
// request dispatcher look numbers up here. Host emulator only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/layout.h"

namespace roundup::host {

struct CatalogEntry {
  const char* name = nullptr;
  Layout layout{};
};

// Null when the number is not part of the interface.
const CatalogEntry* FindMessage(std::uint32_t number);
// Every message number of the interface, in order.
std::vector<std::uint32_t> MessageNumbers();
// Request 5 has two layouts, told apart by the record size it states.
const CatalogEntry* FindRequest(std::uint32_t number, std::uint32_t stated_size);
// Query 300 has two layouts (one code, places by name), told apart by size.
const CatalogEntry* FindQuery(std::int32_t code, std::uint32_t size);

// "0x3001F dial address list" style labels; unknown numbers print as hex.
std::string MessageLabel(std::uint32_t number);
std::string RequestLabel(std::uint32_t number);
std::string QueryLabel(std::int32_t code);

}  // namespace roundup::host
