/*
 * Builds the dump by walking the component tree recursively, parent before children, appending to
 * one shared string; each component supplies its own attributes and details through Describe.
 */
#include "ui/kit/window_dump.h"

#include <cstdio>

#include "ui/kit/control.h"
#include "ui/kit/form.h"
#include "ui/kit/win_control.h"

namespace roundup::kit {
namespace {

void DumpOne(const Component& c, int depth, std::string& out) {
  // Two spaces per level: a component at depth 2 is indented by four, and its detail lines by the
  // same four plus their own marker.
  const std::string indent(depth * 2, ' ');
  std::string line = indent + std::string(c.Kind()) + " " + c.name();
  if (auto* ctl = dynamic_cast<const Control*>(&c)) {
    const Rect& b = ctl->bounds();
    char buf[64];
    std::snprintf(buf, sizeof buf, " [%d,%d %dx%d]", b.left, b.top, b.width, b.height);
    line += buf;
  }
  DumpEntry entry;
  c.Describe(entry);
  for (const std::string& a : entry.attributes) line += " " + a;
  if (auto* w = dynamic_cast<const WinControl*>(&c); w && !w->IsFormLevel() && w->Focused())
    line += " focused";
  out += line + "\n";
  for (const std::string& d : entry.details) out += indent + "    | " + d + "\n";
  for (const auto& child : c.children()) DumpOne(*child, depth + 1, out);
}

}  // namespace

std::string DumpWindow(const Component& root) {
  std::string out;
  DumpOne(root, 0, out);
  return out;
}

}  // namespace roundup::kit
