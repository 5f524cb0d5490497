#include "frame/file_log.h"

#include <cstdio>

#include "base/date_time.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/paths.h"

namespace roundup {

std::string ExpandLogTemplate(std::string_view file_template, double date_time) {
  DateTimeFields f = DecodeDateTime(date_time);
  std::string out;
  char buf[8];
  for (std::size_t i = 0; i < file_template.size();) {
    char c = file_template[i];
    if (c == '"') {
      std::size_t close = file_template.find('"', i + 1);
      if (close == std::string_view::npos) close = file_template.size();
      out.append(file_template.substr(i + 1, close - i - 1));
      i = close + 1;
    } else if (file_template.substr(i, 4) == "YYYY") {
      std::snprintf(buf, sizeof buf, "%04d", f.year);
      out += buf;
      i += 4;
    } else if (file_template.substr(i, 2) == "MM" || file_template.substr(i, 2) == "DD" ||
               file_template.substr(i, 2) == "HH") {
      int v = c == 'M' ? f.month : c == 'D' ? f.day : f.hour;
      std::snprintf(buf, sizeof buf, "%02d", v);
      out += buf;
      i += 2;
    } else {
      out.push_back(c);
      ++i;
    }
  }
  return out;
}

std::string tFileLog::GetFileName() { return file_name_; }

bool tFileLog::WriteLine(const std::string& text) { return WriteToFile(text, nullptr, true); }
bool tFileLog::WriteLineTo(const std::string& text, const std::string& prefix) {
  return WriteToFile(text, &prefix, true);
}
bool tFileLog::WriteRaw(const std::string& text) { return WriteToFile(text, nullptr, false); }
bool tFileLog::WriteRawTo(const std::string& text, const std::string& prefix) {
  return WriteToFile(text, &prefix, false);
}

bool tFileLog::WriteToFile(const std::string& text, const std::string* prefix, bool time_stamp) {
  std::lock_guard<std::recursive_mutex> guard(lock_);
  std::string name = GetFileName();
  if (prefix && !prefix->empty() && !name.empty())
    name = platform::FolderOf(name) + *prefix + "_" + platform::FileNameOf(name);
  if (name.empty()) return false;

  std::string line;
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
  std::string path = ExpandLogTemplate(template_, platform::Now());
  std::string folder = platform::FolderOf(path);
  file_name_ = (folder.empty() || platform::CreateFolders(folder)) ? path : std::string();
  return file_name_;
}

}  // namespace roundup
