/*
 * Loads the module and the baseline library with dlopen and hands out their entry points as plain
 * function pointers, each looked up once and kept in a function-local static. A StartedModule
 * brings the module up and down around a benchmark, and its message methods go through Send.
 * Answers come back in the record that carried the question, so it is read after the call.
 */
#include "bench_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <stdexcept>

namespace roundup::bench {
namespace {

long g_requests = 0;

std::uint8_t PT_CALL RefusingHost(std::int32_t, std::uintptr_t, std::uint32_t, void*,
                                  std::int32_t*) {
  ++g_requests;
  return 0;
}

// The library handle is never closed, so the returned address stays valid for the rest of the run.
// RTLD_NOW binds symbols at load, so a missing one fails here and no lazy binding falls into a
// timed loop.
void* Symbol(const char* path, const char* name) {
  void* library = dlopen(path, RTLD_NOW | RTLD_LOCAL);
  if (!library) throw std::runtime_error(std::string("cannot load ") + path + ": " + dlerror());
  void* symbol = dlsym(library, name);
  if (!symbol) throw std::runtime_error(std::string("no ") + name + " in " + path);
  return symbol;
}

template <class Fn>
Fn ModuleExport(const char* name) {
  return reinterpret_cast<Fn>(Symbol(ROUNDUP_MODULE_PATH, name));
}

}  // namespace

PT_ProcessMessageFn ModuleProcessMessage() {
  static const auto fn = ModuleExport<PT_ProcessMessageFn>("PT_ProcessMessage");
  return fn;
}

PT_ProcessMessageFn BareProcessMessage() {
  static const auto fn =
      reinterpret_cast<PT_ProcessMessageFn>(Symbol(ROUNDUP_BARE_EXPORT_PATH, "Bare_ProcessMessage"));
  return fn;
}

StartedModule::StartedModule() {
  static const auto initialize = ModuleExport<PT_InitializeFn>("PT_Initialize");
  std::int32_t kind = 0;
  const char* name = nullptr;
  std::int32_t result = 0;
  started_ = initialize(0, &kind, &name, &RefusingHost, &result) == 1;
}

StartedModule::~StartedModule() {
  static const auto finalize = ModuleExport<PT_FinalizeFn>("PT_Finalize");
  std::int32_t result = 0;
  finalize(&result);
}

std::uint8_t StartedModule::Send(std::uint32_t handle, std::uint32_t message, void* record) {
  std::int32_t result = 0;
  return ModuleProcessMessage()(handle, message, record, &result);
}

std::uint32_t StartedModule::CreateBlank(const std::string& stored_text) {
  Record r(PT_CREATE_BLANK_MIN + static_cast<std::uint32_t>(stored_text.size()));
  r.SetI32(PT_CREATE_BLANK_HOST_HANDLE, 1001);
  r.SetI32(PT_CREATE_BLANK_SESSION, 501);
  r.SetI32(PT_CREATE_BLANK_KEY_LOW, 1001);
  r.SetI32(PT_CREATE_BLANK_KEY_HIGH, 0);
  // The text follows the fixed part directly: 100 bytes of it make a record of PT_CREATE_BLANK_MIN
  // + 100. Without text, length and offset keep Record's zeros.
  if (!stored_text.empty()) {
    r.SetI32(PT_CREATE_BLANK_DATA_LENGTH, static_cast<std::int32_t>(stored_text.size()));
    r.SetI32(PT_CREATE_BLANK_DATA_OFFSET, PT_CREATE_BLANK_MIN);
    std::memcpy(r.bytes() + PT_CREATE_BLANK_MIN, stored_text.data(), stored_text.size());
  }
  if (!Send(0, PT_MSG_CREATE_BLANK, r.data())) return 0;
  return static_cast<std::uint32_t>(r.I32(PT_CREATE_BLANK_BLANK));
}

bool StartedModule::Release(std::uint32_t handle) {
  return Send(handle, PT_MSG_RELEASE_OBJECT, nullptr) == 1;
}

bool StartedModule::SaveText(std::uint32_t handle, Record& record) {
  return Send(handle, PT_MSG_BLANK_SAVE_TEXT, record.data()) == 1;
}

// Asks twice: the probe has no room for text and only fetches the length, so its status is
// ignored; the second record is sized to that length.
std::string StartedModule::FieldText(std::uint32_t handle) {
  Record probe(PT_FIELD_TEXT_MIN);
  SaveText(handle, probe);
  const std::int32_t length = probe.I32(PT_FIELD_TEXT_LENGTH);
  Record r(PT_FIELD_TEXT_MIN + static_cast<std::uint32_t>(length));
  r.SetI32(PT_FIELD_TEXT_LENGTH, length);
  if (!SaveText(handle, r)) return {};
  return std::string(reinterpret_cast<const char*>(r.bytes()) + PT_FIELD_TEXT_TEXT,
                     static_cast<std::size_t>(length));
}

long StartedModule::requests() { return g_requests; }

long ResidentKiB() {
  long pages_total = 0, pages_resident = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    // The second number counts resident pages: at 4096 bytes a page, 2500 pages give 10000 KiB. An
    // unreadable file gives 0.
    if (std::fscanf(f, "%ld %ld", &pages_total, &pages_resident) != 2) pages_resident = 0;
    std::fclose(f);
  }
  return pages_resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace roundup::bench
