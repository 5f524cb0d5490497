// roundup-host --describe MESSAGE: a message's record as a scenario writer
// needs it for "send": each field's offset, type, who fills it and whether
// "send" can set it. Host emulator and roundup-host only.
#pragma once

#include <optional>
#include <string>

namespace roundup::host {

// MESSAGE is a number (0x30002) or a name as the transcript prints it ("get
// property", or get-property); nullopt when no message of the interface has it.
std::optional<std::string> DescribeMessage(const std::string& message);

}  // namespace roundup::host
