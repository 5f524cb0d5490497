/*
 * Binds the exports of a plug-in library to function pointers and wraps each call so that its
 * answer and result code come back as one value. Load hands out a Module only with all three
 * pointers set, so the wrappers call through them without a check. The order of the calls is left
 * to the caller.
 */
#include "host/module.h"

namespace roundup::host {

std::unique_ptr<Module> Module::Load(const std::string& path, std::string* error) {
  // The constructor is private, so make_unique could not reach it. An early return below destroys
  // the Module together with the library it holds.
  std::unique_ptr<Module> module(new Module());
  module->path_ = path;
  module->library_ = DynamicLibrary::Open(path, error);
  if (!module->library_) return nullptr;
  auto entry = [&](const char* name) {
    void* address = module->library_->Entry(name);
    if (!address && error) *error = std::string("the module does not export ") + name;
    return address;
  };
  module->initialize_ = reinterpret_cast<PT_InitializeFn>(entry("PT_Initialize"));
  if (!module->initialize_) return nullptr;
  module->finalize_ = reinterpret_cast<PT_FinalizeFn>(entry("PT_Finalize"));
  if (!module->finalize_) return nullptr;
  module->process_message_ = reinterpret_cast<PT_ProcessMessageFn>(entry("PT_ProcessMessage"));
  if (!module->process_message_) return nullptr;
  return module;
}

InitializeAnswer Module::Initialize(std::uintptr_t owner_window, HostCallback callback) {
  InitializeAnswer out;
  std::int32_t kind_code = -1;
  const char* kind_name = nullptr;
  out.answer = initialize_(owner_window, &kind_code, &kind_name, callback, &out.result);
  out.kind_code = kind_code;
  // kind_name_given keeps a null name apart from an empty one.
  if (kind_name) {
    out.kind_name = kind_name;
    out.kind_name_given = true;
  }
  return out;
}

ExportAnswer Module::Finalize() {
  ExportAnswer out;
  out.answer = finalize_(&out.result);
  return out;
}

ExportAnswer Module::ProcessMessage(std::uintptr_t handle, std::uint32_t message, void* record) {
  ExportAnswer out;
  out.answer = process_message_(handle, message, record, &out.result);
  return out;
}

}  // namespace roundup::host
