/* A minimal host of the mp_Roundup module, written from roundup/plugin_abi.h
 * alone: it loads the module, starts it, creates a blank from a stored field
 * text, reads the field text back (asking first for its length), releases the
 * blank and stops. It answers no request of the module, which then falls back
 * to its defaults. Usage: minimal_host PATH-OF-MODULE; exit status 0 = all went
 * as the header says. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#define ROUNDUP_NO_EXPORT_PROTOTYPES
#include "roundup/plugin_abi.h"

#ifdef _WIN32
#  include <windows.h>
typedef HMODULE Library;
static Library OpenLibrary(const char *path) { return LoadLibraryA(path); }
static void *FindSymbol(Library library, const char *name) {
  FARPROC proc = GetProcAddress(library, name);
  void *symbol;
  memcpy(&symbol, &proc, sizeof symbol);
  return symbol;
}
static void CloseLibrary(Library library) { FreeLibrary(library); }
#else
#  include <dlfcn.h>
typedef void *Library;
static Library OpenLibrary(const char *path) { return dlopen(path, RTLD_NOW | RTLD_LOCAL); }
static void *FindSymbol(Library library, const char *name) { return dlsym(library, name); }
static void CloseLibrary(Library library) { dlclose(library); }
#endif

static const char kStoredText[] = "0=7\r\n14=3600\r\n";
static int g_requests;

/* Serves nothing: every request answers false. The result pointer is written
 * without a check, which the header allows. */
static uint8_t PT_CALL Callback(int32_t kind_code, uintptr_t handle, uint32_t request,
                                void *record, int32_t *result) {
  (void)kind_code;
  (void)handle;
  (void)request;
  (void)record;
  *result = PT_RC_NOT_HANDLED;
  ++g_requests;
  return 0;
}

static int Fail(const char *what) {
  fprintf(stderr, "minimal_host: %s\n", what);
  return 1;
}

/* Asks for the blank's field text: room 0 first, which answers false with the
 * length needed, then a record with that room. */
static char *ReadFieldText(PT_ProcessMessageFn process, uint32_t blank) {
  struct {
    PT_FieldTextRecord record;
    char room[1]; /* the message needs at least one byte of text area */
  } probe;
  int32_t result = -1;
  uint32_t size;
  int32_t length;
  unsigned char *record;
  char *text;

  memset(&probe, 0, sizeof probe);
  probe.record.header.size = (uint32_t)sizeof probe;
  probe.record.length = 0;
  if (process(blank, PT_MSG_BLANK_SAVE_TEXT, &probe, &result) || probe.record.header.success)
    return NULL;
  length = probe.record.length;
  printf("field text needs %ld bytes\n", (long)length);
  if (length <= 0) return NULL;

  size = (uint32_t)(PT_FIELD_TEXT_TEXT + length);
  record = (unsigned char *)calloc(1, size);
  if (!record) return NULL;
  memcpy(record + PT_REC_SIZE, &size, sizeof size);
  memcpy(record + PT_FIELD_TEXT_LENGTH, &length, sizeof length);
  text = NULL;
  if (process(blank, PT_MSG_BLANK_SAVE_TEXT, record, &result) && result == PT_RC_OK) {
    memcpy(&length, record + PT_FIELD_TEXT_LENGTH, sizeof length);
    text = (char *)malloc((size_t)length + 1);
    if (text) {
      memcpy(text, record + PT_FIELD_TEXT_TEXT, (size_t)length);
      text[length] = '\0';
    }
  }
  free(record);
  return text;
}

static int Run(Library library) {
  PT_InitializeFn initialize;
  PT_FinalizeFn finalize;
  PT_ProcessMessageFn process;
  void *symbol;
  int32_t kind = 0, result = -1;
  const char *kind_name = NULL;
  unsigned char create[sizeof(PT_CreateBlankRecord) + sizeof kStoredText];
  PT_CreateBlankRecord blank_record;
  char *text;
  int failed = 0;

  symbol = FindSymbol(library, "PT_Initialize");
  memcpy(&initialize, &symbol, sizeof symbol);
  symbol = FindSymbol(library, "PT_Finalize");
  memcpy(&finalize, &symbol, sizeof symbol);
  symbol = FindSymbol(library, "PT_ProcessMessage");
  memcpy(&process, &symbol, sizeof symbol);
  if (!initialize || !finalize || !process) return Fail("the module lacks an export");

  if (!initialize(0, &kind, &kind_name, Callback, &result) || result != PT_RC_OK)
    return Fail("PT_Initialize refused");
  printf("started: kind %ld, ABI version %d\n", (long)kind, PT_ABI_VERSION);
  if (kind != PT_KIND_CONFERENCE) failed = Fail("unexpected kind code");

  /* The stored text lies in the same record, right after the layout. */
  memset(&blank_record, 0, sizeof blank_record);
  blank_record.header.size = (uint32_t)sizeof create;
  blank_record.host_handle = 501;
  blank_record.session = 0;
  blank_record.key_low = 1;
  blank_record.key_high = 0;
  blank_record.data_length = (int32_t)strlen(kStoredText);
  blank_record.data_offset = (int32_t)sizeof blank_record;
  memcpy(create, &blank_record, sizeof blank_record);
  memcpy(create + sizeof blank_record, kStoredText, sizeof kStoredText);
  if (!process(0, PT_MSG_CREATE_BLANK, create, &result) || result != PT_RC_OK) {
    failed = Fail("creating the blank failed");
  } else {
    memcpy(&blank_record, create, sizeof blank_record);
    printf("created blank %lu\n", (unsigned long)blank_record.blank);
    text = ReadFieldText(process, blank_record.blank);
    if (!text) {
      failed = Fail("reading the field text failed");
    } else {
      printf("field text:\n%s", text);
      if (!strstr(text, "14=3600")) failed = Fail("the stored field did not come back");
      free(text);
    }
    if (!process(blank_record.blank, PT_MSG_RELEASE_OBJECT, NULL, &result) || result != PT_RC_OK)
      failed = Fail("releasing the blank failed");
    else
      printf("released blank %lu\n", (unsigned long)blank_record.blank);
  }

  if (!finalize(&result)) failed = Fail("PT_Finalize refused");
  printf("stopped; the module asked %d requests, all refused\n", g_requests);
  return failed;
}

int main(int argc, char **argv) {
  Library library;
  int status;
  if (argc != 2) {
    fprintf(stderr, "usage: minimal_host PATH-OF-MODULE\n");
    return 2;
  }
  library = OpenLibrary(argv[1]);
  if (!library) return Fail("cannot load the module");
  status = Run(library);
  CloseLibrary(library);
  return status;
}
