// What a request handler of the emulated host gets: the request, its record
// (limited by the size the module stated), the exchange model and the emulator
// (for messages back to the module while the request is outstanding), and
// helpers that put texts on the wire in Windows-1251. Query handlers get the
// query record inside the 0x50001 envelope. Host emulator only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "host/exchange_model.h"
#include "host/layout.h"
#include "host/record_bytes.h"

namespace roundup::host {

class Emulator;

// Thrown by a handler when the module's record breaks the layout; the request
// is refused and the reason kept among the emulator's protocol violations.
class ProtocolViolation : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct WireContext {
  Emulator& host;
  ExchangeModel& model;
  std::string note;

  // UTF-8 model text to the Windows-1251 wire and back.
  static std::string Wire(std::string_view utf8);
  static std::string Utf8(std::string_view cp1251);

  // Writes a model text (UTF-8) into a text field of at most `chars`
  // characters, honouring the unterminated-texts fault.
  void PutText(RecordBytes& rec, const Field& field, std::string_view utf8,
               std::size_t chars = 0) const;
  // Reads a text field the module filled, as UTF-8.
  static std::string GetText(const RecordBytes& rec, const Field& field);
  // The count to write for `written` list entries of a record that holds
  // `room` (more than the room under the excess-entries fault).
  std::int32_t EntryCount(std::int32_t written, std::int32_t room) const;
};

struct RequestContext : WireContext {
  std::int32_t kind_code = 0;
  Handle handle = 0;
  std::uint32_t number = 0;
  void* record = nullptr;
  RecordBytes rec;  // empty when the module sent no record

  // Demands a record of at least `size` bytes (the layout's size).
  void NeedRecord(std::uint32_t size) const;
};

struct QueryContext : WireContext {
  std::int32_t code = 0;
  RecordBytes q;  // the query record, limited by its own size field
  std::int32_t key_low = -1;
  std::int32_t key_high = -1;
  std::int32_t status = 0;  // what the host answers at 24
  std::int32_t result = 0;  // and at 28 (0 = success)

  void NeedSize(std::uint32_t size) const;
  void Fail(std::int32_t status_code, std::int32_t result_code = 1) {
    status = status_code;
    result = result_code;
  }
  // The tariff group of the key (low 4 bits of the high half; 15 is -1).
  std::int32_t TariffGroup() const;
};

using RequestHandler = std::function<bool(RequestContext&)>;
using QueryHandler = std::function<void(QueryContext&)>;
// A test's own answer for a request: a value answers, nullopt lets the
// emulator's handler answer.
using RequestHook = std::function<std::optional<bool>(RequestContext&)>;
using QueryHook = std::function<bool(QueryContext&)>;  // true: handled

}  // namespace roundup::host
