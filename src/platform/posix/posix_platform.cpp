// POSIX half of the platform layer.
#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/library.h"
#include "platform/paths.h"
#include "platform/screen.h"

namespace roundup::platform {

// Callers join and split paths with this one character; CreateFolders below splits on '/' alone.
char PathSeparator() { return '/'; }

// The module drives no windows of its own here: the screen is the kit's model.
bool IsWindowOfThisProcess(std::uintptr_t) { return false; }
// Gives 1280 x 1024 at 96 dots per inch with an empty work area, which stands for the whole
// screen.
ScreenMetrics SystemScreenMetrics() { return ScreenMetrics{}; }

DateTime SystemNow() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  tm local{};
  localtime_r(&secs, &local);
  // tm counts years from 1900 and months from 0, so both are shifted. A leap second arrives as 60
  // and is held at 59. Microseconds are cut to milliseconds: 123456 becomes 123.
  auto v = EncodeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                          local.tm_min, local.tm_sec > 59 ? 59 : local.tm_sec,
                          static_cast<int>(tv.tv_usec / 1000));
  // A date that cannot be encoded comes out as 0.0.
  return v.value_or(0.0);
}

std::string ModulePath() {
  Dl_info info{};
  // The address of this very function tells dladdr which loaded file to name.
  if (dladdr(reinterpret_cast<void*>(&ModulePath), &info) == 0 || !info.dli_fname) return {};
  std::string path = info.dli_fname;
  char resolved[PATH_MAX];
  // realpath turns a relative or linked name into the full one; when it fails, the name from
  // dladdr is returned as it is.
  if (path.find('/') != std::string::npos && realpath(path.c_str(), resolved)) return resolved;
  // dladdr reports the executable itself by the name it was started with.
  if (path.find('/') == std::string::npos) return ExecutablePath();
  return path;
}

std::string ExecutablePath() {
  char buf[PATH_MAX];
  // readlink writes no terminating zero, so the string is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return std::string(buf, static_cast<std::size_t>(n));
}

LibraryHandle LoadLibraryFile(const std::string& path) {
  // RTLD_NOW makes unresolved symbols fail the load here instead of at a later call; RTLD_LOCAL
  // keeps the library's symbols from serving other libraries.
  return dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindSymbol(LibraryHandle library, const char* name) {
  return library ? dlsym(library, name) : nullptr;
}

void FreeLibraryFile(LibraryHandle library) {
  if (library) dlclose(library);
}

std::string LibraryFileName(const std::string& stem) { return stem + ".so"; }

bool CreateFolders(const std::string& path) {
  if (path.empty()) return false;
  std::string partial;
  // Runs one step past the end so that the last part is made too: "/a/b" makes "/a", then "/a/b".
  for (std::size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      if (!partial.empty() && partial != "/") {
        if (mkdir(partial.c_str(), 0777) != 0 && errno != EEXIST) return false;
      }
    }
    if (i < path.size()) partial.push_back(path[i]);
  }
  // EEXIST may also mean a plain file of that name, so the whole path is checked once more.
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool AppendToFile(const std::string& path, std::string_view bytes) {
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return false;
  bool ok = lseek(fd, 0, SEEK_END) != static_cast<off_t>(-1);
  if (ok) {
    ssize_t n = write(fd, bytes.data(), bytes.size());
    // A short write counts as failure, though the bytes already written stay in the file.
    ok = n == static_cast<ssize_t>(bytes.size());
  }
  close(fd);
  return ok;
}

bool FileExists(const std::string& path) {
  struct stat st{};
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

}  // namespace roundup::platform
