/*
 * Defines the module's single registration record, fills it from the caller's classes and hooks,
 * and reads the kind code back from it.
 */
#include "frame/plugin_descriptor.h"

#include "frame/blank_class.h"
#include "frame/dispatcher.h"

namespace roundup {

constinit PluginDescriptor g_plugin_descriptor;

void RegisterPlugin(const BlankClassRef* blank_class, WindowFactory window_class,
                    PluginHook start_hook, MessageHandlerFn message_handler,
                    PluginHook stop_hook) {
  PluginDescriptor& d = Plugin();
  d.BlankClass = blank_class;
  d.WindowClass = window_class;
  d.StartHook = start_hook;
  // The stored handler is therefore non-null once registration has run, whatever the caller
  // passed.
  d.MessageHandler = message_handler ? message_handler : &Dispatch;
  d.StopHook = stop_hook;
  d.MainWindow = nullptr;
}

std::int32_t RegisteredKindCode() {
  const BlankClassRef* blank_class = Plugin().BlankClass;
  return blank_class ? blank_class->GetKindCode() : 0;
}

}  // namespace roundup
