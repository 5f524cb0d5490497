// roundup-host, first version: loads the module as a workstation does, starts
// it with a recording callback, creates one blank, reads its field text,
// releases it and stops the module, printing every answer.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <vector>

#include "base/win1251.h"
#include "host/module.h"
#include "host/record_bytes.h"

namespace {

using roundup::host::Record;

struct Seen {
  std::int32_t kind;
  std::uintptr_t handle;
  std::uint32_t number;
};
std::vector<Seen> g_requests;

std::uint8_t PT_CALL RecordingCallback(std::int32_t kind, std::uintptr_t handle,
                                       std::uint32_t number, void*, std::int32_t* result) {
  g_requests.push_back({kind, handle, number});
  if (result) *result = PT_RC_NOT_HANDLED;
  return 0;
}

std::string ModuleBesideExecutable() {
  char buf[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string exe = n > 0 ? std::string(buf, static_cast<std::size_t>(n)) : std::string();
  auto slash = exe.rfind('/');
  return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/mp_Roundup.so";
}

bool Step(const char* what, const roundup::host::ExportAnswer& a) {
  std::printf("%-28s answer %d, result code %d\n", what, a.answer, a.result);
  return a.ok();
}

}  // namespace

int main(int argc, char** argv) {
  std::string path = argc > 1 ? argv[1] : ModuleBesideExecutable();
  std::string error;
  auto module = roundup::host::Module::Load(path, &error);
  if (!module) {
    std::printf("cannot load %s: %s\n", path.c_str(), error.c_str());
    return 3;
  }
  auto init = module->Initialize(0, &RecordingCallback);
  Step("PT_Initialize", init);
  if (!init.ok()) {
    std::printf("the module refused to start (result code %d)\n", init.result);
    return 3;
  }
  std::printf("kind code %d, kind name \"%s\"\n", init.kind_code,
              roundup::Cp1251ToUtf8(init.kind_name).c_str());
  bool all = true;
  Record create(37);
  create.SetI32(9, 1001).SetI32(13, 501).SetI32(17, 7).SetI32(21, 0);
  all &= Step("create blank (2)", module->ProcessMessage(0, PT_MSG_CREATE_BLANK, create.data()));
  std::uint32_t blank = static_cast<std::uint32_t>(create.I32(33));
  std::printf("module handle of the blank %u\n", blank);
  Record probe(13);
  Step("field text (0x30001)", module->ProcessMessage(blank, PT_MSG_BLANK_SAVE_TEXT, probe.data()));
  std::int32_t length = probe.I32(9);
  Record text(13 + static_cast<std::size_t>(length > 0 ? length : 0));
  text.SetI32(9, length);
  all &= Step("field text again", module->ProcessMessage(blank, PT_MSG_BLANK_SAVE_TEXT, text.data()));
  std::string body(reinterpret_cast<const char*>(text.bytes().data()) + 13,
                   static_cast<std::size_t>(length > 0 ? length : 0));
  std::printf("field text (%d bytes):\n%s\n", length, roundup::Cp1251ToUtf8(body).c_str());
  all &= Step("release (1)", module->ProcessMessage(blank, PT_MSG_RELEASE_OBJECT, nullptr));
  all &= Step("PT_Finalize", module->Finalize());
  std::printf("%zu requests from the module\n", g_requests.size());
  return all ? 0 : 1;
}
