// tCreditBlankTarSession: the tariff session of a blank paid from a subscriber's
// account. Besides the plain session it loads the server's account groups once,
// authorises the account behind a phone number for viewing or for service, and
// keeps what the server told about the account and the phone's place.
// Owned by its blank; host's user-interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "services/blank_tar_session.h"

namespace roundup {

struct tPhoneInstallPlace {
  std::string City;
  std::string Street;
  std::string House;
  std::string Flat;
  std::string PlaceInfo;
};

struct AccountGroup {
  std::string name;
  std::int32_t id = 0;
  bool operator==(const AccountGroup&) const = default;
};
using AccountGroupList = std::vector<AccountGroup>;

// Bit 0 of an authorisation mode: open the account for viewing only.
inline constexpr std::int32_t kAuthorizeViewOnly = 1;

class tCreditBlankTarSession : public tBlankTarSession {
 public:
  // Loads the account groups (query 301) when the blank has a tariff key.
  explicit tCreditBlankTarSession(tRMTBlank& blank);
  ~tCreditBlankTarSession() override = default;

  // Slot 7. Query 20 for the account of `number`; on success the account is open
  // for viewing (mode bit 0) or for service and the answered texts are kept. On
  // failure the texts stay empty and, for statuses that call for it, the account
  // is read again and closed when that fails too. `status` gets the query's status
  // (0x03000100 without a tariff key).
  virtual bool Authorize(const std::string& number, std::int32_t mode, DateTime time,
                         std::int32_t kind_code, std::int32_t* status);

  // The name of the open account's group; empty without an account or when the
  // group is not among the loaded ones.
  std::string GetGroupName();

  const std::string& AuthNumber() const { return auth_number_; }
  const std::string& HolderName() const { return holder_name_; }
  const std::string& AccountInfo() const { return account_info_; }
  const tPhoneInstallPlace& InstallPlace() const { return install_place_; }
  const AccountGroupList& GroupList() const { return group_list_; }
  const std::string& AccountId() const { return account_id_; }

 private:
  void LoadGroups();
  void ClearTexts();

  std::string auth_number_;
  std::string holder_name_;
  std::string account_info_;
  tPhoneInstallPlace install_place_;
  AccountGroupList group_list_;
  std::string account_id_;
};

}  // namespace roundup
