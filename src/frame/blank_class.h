// A "class reference" of a blank: what the frame can ask of the registered blank
// class without an instance (kind code and name, print forms, macro list,
// descriptions of stored blanks) and its virtual constructor. BlankClassOf<T>
// binds a concrete tRMTBlank descendant. Module-internal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "frame/internal_class.h"

namespace roundup {

class tRMTBlank;

class BlankClassRef {
 public:
  virtual ~BlankClassRef() = default;
  // Virtual constructor: host handle, session handle, high and low half of the key.
  // The blank answered is complete (its second creation step has run).
  virtual tRMTBlank* Create(HostHandle host_handle, HostHandle session_handle,
                            std::int32_t key_high, std::int32_t key_low) const = 0;
  virtual bool GetPrintForms(std::int32_t* ids, std::int32_t& count) const = 0;
  virtual std::string GetMacroList(std::int32_t form_id) const = 0;
  virtual std::int32_t GetKindCode() const = 0;
  // Zero-terminated; owned by the module and valid until it is unloaded.
  virtual const char* GetKindName() const = 0;
  virtual std::string DescribeStored(const char* data, std::int32_t length) const = 0;
  virtual std::int32_t GetClassValue() const = 0;
};

// The class operations of T are its static member functions; a descendant that
// does not declare one inherits its base's.
template <class T>
class BlankClassOf final : public BlankClassRef {
 public:
  tRMTBlank* Create(HostHandle host_handle, HostHandle session_handle, std::int32_t key_high,
                    std::int32_t key_low) const override {
    std::unique_ptr<T> blank(new T(host_handle, session_handle, key_high, key_low));
    blank->CompleteCreation();
    return blank.release();
  }
  bool GetPrintForms(std::int32_t* ids, std::int32_t& count) const override {
    return T::ClassGetPrintForms(ids, count, T::ClassGetKindCode());
  }
  std::string GetMacroList(std::int32_t form_id) const override {
    return T::ClassGetMacroList(form_id);
  }
  std::int32_t GetKindCode() const override { return T::ClassGetKindCode(); }
  const char* GetKindName() const override { return T::ClassGetKindName(); }
  std::string DescribeStored(const char* data, std::int32_t length) const override {
    return T::ClassDescribeStored(data, length);
  }
  std::int32_t GetClassValue() const override { return T::ClassGetClassValue(); }

  static const BlankClassOf& Instance() {
    static const BlankClassOf instance;
    return instance;
  }
};

}  // namespace roundup
