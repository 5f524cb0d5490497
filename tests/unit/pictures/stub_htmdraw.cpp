// A stand-in for the drawing library: records the arguments of every call
// and fills the rectangle it is given with kStubColor (through cairo, or GDI
// on Windows).
#ifdef _WIN32
#include <windows.h>
// Exports DrawHTMLEx with the arguments the panel passes, plus getters through which a test reads
// back what the last call received. The record is one global that each call overwrites, so a test
// must read it before drawing again.
#define STUB_EXPORT __declspec(dllexport)
#else
#include <cairo.h>
#define STUB_EXPORT __attribute__((visibility("default")))
#endif

#include <string>

#include "roundup/htmdraw.h"

namespace {
struct LastCall {
  std::string html;
  void* window = nullptr;
  void* dc = nullptr;
  int32_t rect[4] = {0, 0, 0, 0};
  int calls = 0;
} g_last;
}  // namespace

extern "C" {

STUB_EXPORT void DrawHTMLEx(const char* html, void* window, void* dc,
                                                       int32_t left, int32_t top, int32_t right,
                                                       int32_t bottom) {
  // Copied into a string, so the record does not depend on the caller's buffer; null is stored as
  // empty text.
  g_last.html = html ? html : "";
  g_last.window = window;
  g_last.dc = dc;
  g_last.rect[0] = left;
  g_last.rect[1] = top;
  g_last.rect[2] = right;
  g_last.rect[3] = bottom;
  ++g_last.calls;
#ifdef _WIN32
  if (auto hdc = static_cast<HDC>(dc)) {
    RECT r{left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(RGB(0x12, 0x34, 0x56));  // kStubColor
    FillRect(hdc, &r, brush);
    DeleteObject(brush);
  }
#else
  // A null context is still recorded but nothing is drawn.
  if (auto* cr = static_cast<cairo_t*>(dc)) {
    cairo_save(cr);
    cairo_set_source_rgb(cr, 0x12 / 255.0, 0x34 / 255.0, 0x56 / 255.0);  // kStubColor
    // Cairo takes a width and height, so edges -3 and 310 become a width of 313.
    cairo_rectangle(cr, left, top, right - left, bottom - top);
    cairo_fill(cr);
    cairo_restore(cr);
  }
#endif
}

// The pointer refers to the record's own string and is good only until the next drawing call.
STUB_EXPORT const char* StubLastHtml() { return g_last.html.c_str(); }
STUB_EXPORT void* StubLastWindow() { return g_last.window; }
STUB_EXPORT void* StubLastDc() { return g_last.dc; }
STUB_EXPORT const int32_t* StubLastRect() { return g_last.rect; }
STUB_EXPORT int StubCalls() { return g_last.calls; }

}
