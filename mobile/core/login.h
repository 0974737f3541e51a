#pragma once
// Log-in state and the staff log-in against the local database.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "mobile/core/terminal_settings.h"

namespace zt::mobile {

class TztDM;

// The logged-in user's permissions, as the operation screens read them.
struct TUserRights {
  std::array<char16_t, 65> YAZICIPORTU{};  // printer port, up to 65 characters, zero-filled
  std::int32_t DEPOID = 0;
  std::int32_t KASAID = 0;
  std::int32_t PERSONELID = 0;
  std::int32_t CARILISTELEME = 0;
  std::int32_t TARIHDEGISTIR = 0;
  std::int32_t FATURASIL = 0;
  std::int32_t TAHSILATSIL = 0;
  std::int32_t KDVDAHILFIYAT = 0;
  std::int32_t SATIRBIRLESTIR = 0;
  std::int32_t EKSISATIS = 0;
  std::int32_t ISKONTOYAPAR = 0;
  std::int32_t FIYATDEGISTIR = 0;
  std::int32_t BOLGEID = 0;
  std::int32_t CARICOUNT = 0;
  std::uint8_t USEBARKODSERINO = 0;
  std::uint8_t ONLINESERINO = 0;

  std::string printerPort() const;  // YAZICIPORTU as UTF-8
};

struct LoginState {
  std::int32_t LoginKind = -1;  // -1 none yet, 1 administrator, 0 staff member
  std::string UserDisplayName = "Bilinmiyor";
  std::int32_t ProgramType = 0;
  TUserRights UserRights{};
};

// True when the trimmed user name and the password match the administrator account of the
// settings (both without regard to case). False when no account is configured.
bool isAdministrator(const TerminalSettings& settings, std::string_view user,
                     std::string_view password);

// LoginUser: the PERSONELID of the loaded permissions (greater than 0 means logged in), or -1
// when the database is not connected or no staff member matches. The user name is trimmed and
// matched without regard to case; the password is verified against the stored hash. Fills
// UserDisplayName, ProgramType and UserRights. A query failure (no such table in an empty
// file) throws DatabaseError.
int LoginUser(TztDM& dm, LoginState& state, std::string_view user, std::string_view password);

// LoadUserRights: clears the rights, copies the two serial-number options of the settings file
// and the first TBLYETKILER row of the staff member `kartno` with region and customer count.
void LoadUserRights(TztDM& dm, LoginState& state, std::int64_t kartno);

}  // namespace zt::mobile
