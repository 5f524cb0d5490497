/* htmDraw: the drawing library of the order window's information panel.
 *
 * The module loads htmDraw (htmDraw.dll on Windows, htmDraw.so elsewhere) from
 * its own folder when it is loaded, looks up DrawHTMLEx by that undecorated
 * name and frees the library when it is unloaded. A site may supply its own
 * library with this entry. Without it the panel shows an error text instead.
 *
 * DrawHTMLEx draws an HTML text (zero-terminated, Windows-1251) into the
 * rectangle left, top, right, bottom (right and bottom just outside) of a
 * drawing context: a device context (HDC) on Windows, a cairo_t* elsewhere.
 * `window` is the window the drawing belongs to (an HWND on Windows; the
 * module's own window handle elsewhere) and may be ignored. The entry must
 * not change the context's state as its caller sees it, and must return
 * normally whatever the text holds. */
#ifndef ROUNDUP_HTMDRAW_H
#define ROUNDUP_HTMDRAW_H

#include <stdint.h>

#if defined(_WIN32) && !defined(_WIN64)
#  define HTMDRAW_CALL __stdcall
#else
#  define HTMDRAW_CALL
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef void(HTMDRAW_CALL *DrawHTMLExFunction)(const char *html, void *window, void *dc,
                                               int32_t left, int32_t top, int32_t right,
                                               int32_t bottom);

/* The entry a library exports (on 32-bit Windows without the @28 suffix). */
void HTMDRAW_CALL DrawHTMLEx(const char *html, void *window, void *dc, int32_t left, int32_t top,
                             int32_t right, int32_t bottom);

#ifdef __cplusplus
}
#endif

#endif /* ROUNDUP_HTMDRAW_H */
