// Win32 half of the platform layer. Paths are ANSI (the system code page).
#include <windows.h>

#include <cstdlib>
#include <fstream>
#include <optional>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/library.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace roundup::platform {

// The separator handed to callers; CreateFolders below accepts '/' as well.
char PathSeparator() { return '\\'; }

bool IsWindowOfThisProcess(std::uintptr_t window) {
  HWND hwnd = reinterpret_cast<HWND>(window);
  // A number that is no live window is turned away before its owner is asked for.
  if (window == 0 || !IsWindow(hwnd)) return false;
  DWORD process = 0;
  GetWindowThreadProcessId(hwnd, &process);
  // Window handles are valid across the whole desktop, so a live handle may belong to another
  // process.
  return process == GetCurrentProcessId();
}

ScreenMetrics SystemScreenMetrics() {
  ScreenMetrics m;
  m.width = GetSystemMetrics(SM_CXSCREEN);
  m.height = GetSystemMetrics(SM_CYSCREEN);
  // A null window asks for the device context of the whole screen; it has to be released again. If
  // there is none, the default of 96 dots per inch stays.
  if (HDC screen = GetDC(nullptr)) {
    m.dots_per_inch = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
  }
  RECT work{};
  // The system gives the edges of the work area, the metrics hold origin and size: top 0 and
  // bottom 984 give a height of 984. On failure the area stays empty, meaning the whole screen.
  if (SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0)) {
    m.work_left = work.left;
    m.work_top = work.top;
    m.work_width = work.right - work.left;
    m.work_height = work.bottom - work.top;
  }
  // One unusable value discards all of them, so that callers never get a mixture with a zero size
  // or density.
  if (m.width <= 0 || m.height <= 0 || m.dots_per_inch <= 0) return ScreenMetrics{};
  return m;
}

#if defined(ROUNDUP_TEST_CLOCK)
// Test builds only: the time named by the clock file of FAKETIME_TIMESTAMP_FILE
// ("YYYY-MM-DD HH:MM:SS", the form libfaketime reads on other systems), so that
// the host emulator can move this module's clock where no preloading exists.
std::optional<DateTime> TestClockNow() {
  const char* path = std::getenv("FAKETIME_TIMESTAMP_FILE");
  if (!path) return std::nullopt;
  std::ifstream in(path);
  int y, mo, d, h, mi, s;
  char c1, c2, c3, c4;
  // The separators are read into c1 to c4 without being compared. A missing file or field gives no
  // time, and SystemNow then uses the real clock.
  if (!(in >> y >> c1 >> mo >> c2 >> d >> h >> c3 >> mi >> c4 >> s)) return std::nullopt;
  return EncodeDateTime(y, mo, d, h, mi, s);
}
#endif

DateTime SystemNow() {
#if defined(ROUNDUP_TEST_CLOCK)
  // A clock file that cannot be read or encoded falls through to the system's time.
  if (auto faked = TestClockNow()) return *faked;
#endif
  SYSTEMTIME st{};
  GetLocalTime(&st);
  // The value is local time, as on POSIX; a date that cannot be encoded becomes 0.0.
  return EncodeDateTime(st.wYear, st.wMonth, st.wDay, st.wHour, st.wMinute, st.wSecond,
                        st.wMilliseconds)
      .value_or(0.0);
}

namespace {
HMODULE ThisModule() {
  HMODULE module = nullptr;
  // With FROM_ADDRESS the name argument is taken as an address inside the module.
  // UNCHANGED_REFCOUNT means the handle is only borrowed and must not be freed.
  GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS |
                         GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCSTR>(&ThisModule), &module);
  return module;
}

std::string ModuleFileName(HMODULE module) {
  char buf[1024];
  DWORD n = GetModuleFileNameA(module, buf, sizeof buf);
  // A name that does not fit is cut and reported with the full buffer size, so it counts as a
  // failure rather than being returned shortened.
  if (n == 0 || n >= sizeof buf) return {};
  return std::string(buf, n);
}
}  // namespace

std::string ModulePath() {
  HMODULE module = ThisModule();
  // The null check matters: GetModuleFileNameA takes a null handle as the executable, and its path
  // would pass for the module's.
  return module ? ModuleFileName(module) : std::string();
}

std::string ExecutablePath() { return ModuleFileName(nullptr); }

LibraryHandle LoadLibraryFile(const std::string& path) {
  return reinterpret_cast<LibraryHandle>(LoadLibraryA(path.c_str()));
}

void* FindSymbol(LibraryHandle library, const char* name) {
  if (!library) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

void FreeLibraryFile(LibraryHandle library) {
  if (library) FreeLibrary(static_cast<HMODULE>(library));
}

std::string LibraryFileName(const std::string& stem) { return stem + ".dll"; }

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  for (std::size_t i = 0; i <= path.size(); ++i) {
    bool at_sep = i == path.size() || path[i] == '\\' || path[i] == '/';
    // A bare drive such as "C:" is no folder to create: "C:\a\b" makes "C:\a", then "C:\a\b".
    // partial is empty at a leading separator.
    if (at_sep && !partial.empty() && partial.back() != ':') {
      // A folder that exists already, or an unreadable drive root, is no failure:
      // only whether the whole path exists at the end counts.
      (void)CreateDirectoryA(partial.c_str(), nullptr);
    }
    if (i < path.size()) partial.push_back(path[i]);
  }
  DWORD attributes = GetFileAttributesA(path.c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  // OPEN_ALWAYS opens the file or creates it. While it is open here, others may read it but not
  // write to it.
  HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  bool ok = SetFilePointer(file, 0, nullptr, FILE_END) != INVALID_SET_FILE_POINTER;
  if (ok) {
    DWORD written = 0;
    // Success needs the full count written; an incomplete write is reported as failure.
    ok = WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) &&
         written == bytes.size();
  }
  CloseHandle(file);
  return ok;
}

bool FileExists(const std::string& path) {
  DWORD attributes = GetFileAttributesA(path.c_str());
  // A folder has attributes too, so it is ruled out explicitly.
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace roundup::platform
