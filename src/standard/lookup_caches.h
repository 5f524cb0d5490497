// The standard blank's caches of directory answers: the three forms of a number
// (number translation) and what the host knows of a phone. Entries are keyed by
// the trimmed number. Owned by the blank; host's user-interface thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "services/directory_queries.h"

namespace roundup {

template <class Answer>
class AnswerCache {
 public:
  const Answer* Find(const std::string& number) const {
    auto it = entries_.find(number);
    return it == entries_.end() ? nullptr : &it->second;
  }
  void Store(const std::string& number, Answer answer) { entries_[number] = std::move(answer); }
  void Clear() { entries_.clear(); }

 private:
  std::map<std::string, Answer> entries_;
};

struct PhoneInfo {
  std::string text;         // a single blank when the host's text was empty
  std::int32_t value = -1;  // the host's number, -1 when the question failed
};

using NumberCache = AnswerCache<NumberForms>;
using PhoneInfoCache = AnswerCache<PhoneInfo>;

}  // namespace roundup
