// A loaded plug-in module as the workstation sees it: the library file and its
// three exports, nothing else. Each call passes the arguments of the binary
// interface and hands back the answer byte and the result code exactly as the
// module left them. Host emulator only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "host/dynamic_library.h"
#include "roundup/plugin_abi.h"

namespace roundup::host {

// The value a result code keeps when the module never writes it.
inline constexpr std::int32_t kResultNotWritten = INT32_MIN;

struct ExportAnswer {
  std::uint8_t answer = 0;  // the byte the export returned
  std::int32_t result = kResultNotWritten;
  bool ok() const { return answer != 0; }
};

struct InitializeAnswer : ExportAnswer {
  std::int32_t kind_code = -1;
  std::string kind_name;  // Windows-1251, as the module gave it
  bool kind_name_given = false;
};

class Module {
 public:
  // Loads the library and resolves PT_Initialize, PT_Finalize and
  // PT_ProcessMessage; answers null with the reason in `error` when the file
  // does not load or an export is missing.
  static std::unique_ptr<Module> Load(const std::string& path, std::string* error);

  const std::string& path() const { return path_; }

  InitializeAnswer Initialize(std::uintptr_t owner_window, HostCallback callback);
  ExportAnswer Finalize();
  ExportAnswer ProcessMessage(std::uintptr_t handle, std::uint32_t message, void* record);

 private:
  Module() = default;
  std::string path_;
  std::unique_ptr<DynamicLibrary> library_;
  PT_InitializeFn initialize_ = nullptr;
  PT_FinalizeFn finalize_ = nullptr;
  PT_ProcessMessageFn process_message_ = nullptr;
};

}  // namespace roundup::host
