/*
 * Appends log lines to a file. The four write methods all end in WriteToFile, which takes the
 * lock, asks the virtual GetFileName for the path and appends the finished line. The
 * time-separated class overrides GetFileName, so its path is worked out anew at each write.
 */
#include "frame/file_log.h"

#include <cstdio>

#include "base/date_format.h"
#include "base/date_time.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace roundup {

std::string tFileLog::GetFileName() { return file_name_; }

bool tFileLog::WriteLine(const std::string& text) { return WriteToFile(text, nullptr, true); }
bool tFileLog::WriteLineTo(const std::string& text, const std::string& prefix) {
  return WriteToFile(text, &prefix, true);
}
// Raw leaves out only the time stamp; the line end is still added.
bool tFileLog::WriteRaw(const std::string& text) { return WriteToFile(text, nullptr, false); }
bool tFileLog::WriteRawTo(const std::string& text, const std::string& prefix) {
  return WriteToFile(text, &prefix, false);
}

bool tFileLog::WriteToFile(const std::string& text, const std::string* prefix, bool time_stamp) {
  // Must be recursive: the time-separated GetFileName called below takes the same lock again.
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string name = GetFileName();
  // Prefix "err" turns file 10.log into err_10.log in the same folder.
  if (prefix && !prefix->empty() && !name.empty())
    name = platform::FolderOf(name) + *prefix + "_" + platform::FileNameOf(name);
  if (name.empty()) return false;

  std::string line;
  // Sixteen covers the 13-character stamp and the two line-end characters.
  line.reserve(text.size() + 16);
  if (time_stamp) {
    DateTimeFields f = DecodeDateTime(platform::Now());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%02d:%02d:%02d.%03d ", f.hour, f.minute, f.second,
                  f.millisecond);
    line += stamp;
  }
  line += text;
  line += "\r\n";
  // One write call of at most the buffer less one byte: a longer line loses its end.
  if (line.size() >= kLineBuffer) line.resize(kLineBuffer - 1);
  return platform::AppendToFile(name, line);
}

std::string tTimeSeparatedFileLog::GetFileName() {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string path = FormatDateTime(template_, platform::Now());
  std::string folder = platform::FolderOf(path);
  // A path without a folder is used as it is; a failed folder leaves the name empty, and
  // WriteToFile then returns false.
  file_name_ = (folder.empty() || platform::CreateFolders(folder)) ? path : std::string();
  return file_name_;
}

}  // namespace roundup
