// Reading an exchange description (JSON, UTF-8 texts) into the exchange model,
// and the default description that ships with the tree (compiled in, so that
// roundup-host works from any folder). A bad file is reported with the place
// of the fault, never half-loaded. Host emulator only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/exchange_model.h"

namespace roundup::host {

struct ExchangeLoad {
  std::optional<ExchangeModel> model;
  std::string error;  // "file: path.to.field: what is wrong" when model is empty
  std::vector<std::string> warnings;  // "exchange.path.key: unknown key, ignored"
};

ExchangeLoad ParseExchange(std::string_view json_text, const std::string& source_name);
ExchangeLoad LoadExchangeFile(const std::string& path);

// The text of host/data/default_exchange.json as built into the emulator.
std::string_view DefaultExchangeText();
// The default description, parsed; it is part of the build, so it always loads.
ExchangeModel DefaultExchange();

}  // namespace roundup::host
