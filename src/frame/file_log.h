// The module's diagnostic log classes: tCustomLog (the lock), tFileLog (lines
// into one file), tTimeSeparatedFileLog (a file per hour in a folder per day,
// its path built from a template at every write). Every write may come from any
// thread; the lock serialises the whole file write. Used through module_log.h.
#pragma once

#include <mutex>
#include <string>
#include <string_view>

namespace roundup {

class tCustomLog {
 public:
  tCustomLog() = default;
  virtual ~tCustomLog() = default;
  tCustomLog(const tCustomLog&) = delete;
  tCustomLog& operator=(const tCustomLog&) = delete;

  virtual bool WriteLine(const std::string& text) = 0;

 protected:
  std::recursive_mutex lock_;
};

class tFileLog : public tCustomLog {
 public:
  // The longest line written, line end included; longer lines are cut.
  static constexpr std::size_t kLineBuffer = 8192;

  explicit tFileLog(std::string file_name) : file_name_(std::move(file_name)) {}

  bool WriteLine(const std::string& text) override;
  virtual std::string GetFileName();
  virtual bool WriteLineTo(const std::string& text, const std::string& prefix);
  virtual bool WriteRaw(const std::string& text);
  virtual bool WriteRawTo(const std::string& text, const std::string& prefix);

 protected:
  // The file write shared by the four writes.
  bool WriteToFile(const std::string& text, const std::string* prefix, bool time_stamp);
  std::string file_name_;
};

class tTimeSeparatedFileLog : public tFileLog {
 public:
  // `file_template` is a date-time format (base/date_format.h): text in double
  // quotes is literal, YYYY, MM, DD and HH are the current date and hour.
  explicit tTimeSeparatedFileLog(std::string file_template)
      : tFileLog(std::string()), template_(std::move(file_template)) {}

  // Formats the template with the current time and creates the folders of the
  // path; empty when they can't be created.
  std::string GetFileName() override;

  const std::string& Template() const { return template_; }

 private:
  std::string template_;
};

}  // namespace roundup
