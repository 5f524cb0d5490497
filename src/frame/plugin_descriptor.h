// The module-wide registration record: which blank class and window class the
// frame serves, the start and stop hooks, the message handler, the single order
// window and the host's callback. Filled once at library start-up by
// RegisterPlugin; read by the exports, the dispatcher and the host channel.
#pragma once

#include <cstdint>
#include <string>

#include "frame/message_record.h"
#include "roundup/plugin_abi.h"

namespace roundup {

class BlankClassRef;
class tOrderWindow;
class tRMTBlank;

using PluginHook = bool (*)(ResultCode* result);
using MessageHandlerFn = bool (*)(std::uintptr_t handle, std::uint32_t message, void* record,
                                  ResultCode* result);
// Creates the order window (a TfmCustomMTF descendant, without owner component);
// may throw.
using WindowFactory = tOrderWindow* (*)();
// form id, blank, macro name, in/out length, text buffer, format
using MacroTextFn = void (*)(std::int32_t form_id, tRMTBlank* blank, const std::string& macro,
                             std::int32_t* length, char* text, const std::string& format);

struct PluginDescriptor {
  const BlankClassRef* BlankClass = nullptr;
  WindowFactory WindowClass = nullptr;
  PluginHook StartHook = nullptr;
  MessageHandlerFn MessageHandler = nullptr;
  tOrderWindow* MainWindow = nullptr;  // owned
  ::HostCallback HostCallback = nullptr;
  PluginHook StopHook = nullptr;
  MacroTextFn MacroText = nullptr;
  // Runs when the outermost host message has been served and the objects it
  // released are gone: the windows may have changed. Must not throw.
  void (*AfterMessage)() = nullptr;
};

// The module's one descriptor: constant-initialised, so that start-up code of
// any translation unit may fill it, and read inline by every message.
extern constinit PluginDescriptor g_plugin_descriptor;
inline PluginDescriptor& Plugin() { return g_plugin_descriptor; }

// Stores the classes and hooks; a missing message handler means Dispatch.
// MainWindow is cleared; HostCallback is left alone.
void RegisterPlugin(const BlankClassRef* blank_class, WindowFactory window_class,
                    PluginHook start_hook, MessageHandlerFn message_handler,
                    PluginHook stop_hook);

// The kind code of the registered class, or 0 when none is registered.
std::int32_t RegisteredKindCode();

}  // namespace roundup
