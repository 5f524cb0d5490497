/*
 * Follows the module's windows and rewrites a window's PNG only when its newly rendered picture
 * differs from the remembered one. Installation hands the application a hook that holds the
 * folder, and each run of the hook makes one pass over the forms. The pass builds a new map and
 * swaps it in at the end, which forgets windows that are gone.
 */
#include "ui/window_snapshots.h"

#include <cstdlib>
#include <map>

#include "platform/paths.h"
#include "ui/kit/application.h"
#include "ui/kit/form.h"
#include "ui/kit/paint_backend.h"
#include "ui/kit/window_renderer.h"

namespace roundup {
namespace {

// The last picture written of each window, by its handle.
std::map<std::uint32_t, kit::Bitmap>& Written() {
  static std::map<std::uint32_t, kit::Bitmap> written;
  return written;
}

// A file name from the window's name: letters, digits, '-' and '_' only.
std::string FileNameFor(const kit::Form& form) {
  std::string name;
  for (char c : form.name())
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_')
      name += c;
  return name.empty() ? "window" + std::to_string(form.handle()) : name;
}

}  // namespace

void WriteWindowSnapshots(const std::string& folder) {
  std::map<std::uint32_t, kit::Bitmap> kept;
  for (kit::Form* form : kit::Application::Forms()) {
    auto previous = Written().find(form->handle());
    if (!form->visible()) {
      // A hidden window keeps its picture, so showing it again unchanged writes nothing.
      if (previous != Written().end()) kept[form->handle()] = std::move(previous->second);
      continue;
    }
    kit::Bitmap picture = kit::RenderWindow(*form);
    // Nothing is kept for an empty picture, so the next one that renders is written.
    if (picture.empty()) continue;
    if (previous == Written().end() || !(previous->second == picture))
      kit::WritePng(picture, folder + platform::PathSeparator() + FileNameFor(*form) + ".png");
    kept[form->handle()] = std::move(picture);
  }
  Written() = std::move(kept);
}

void WindowsMayHaveChanged() { kit::Application::WindowsMayHaveChanged(); }

void InstallWindowSnapshots() {
  const char* folder = std::getenv(kSnapshotFolderVariable);
  if (!folder || !*folder || !kit::HasPaintingBackend()) return;
  std::string dir = folder;
  kit::Application::SetWindowsChangedHook([dir] { WriteWindowSnapshots(dir); });
}

}  // namespace roundup
