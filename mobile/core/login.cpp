/*
 * Logs a staff member in against the local database and loads that member's permissions into a
 * LoginState. LoginUser clears the state and takes the connection's lock. It then fetches every
 * TBLPERSONEL row with the trimmed user name and checks the entered password against each stored
 * hash in ID order. The first row that matches hands its KARTNO to LoadUserRights, which fills the
 * rights from the settings file and the member's TBLYETKILER row. isAdministrator does not touch
 * the database: it checks the administrator account kept in the terminal settings.
 */
#include "mobile/core/login.h"

#include "common/number_text.h"
#include "common/sql_text.h"
#include "common/utf16.h"
#include "mobile/core/password_hash.h"
#include "mobile/core/terminal_data_module.h"

namespace zt::mobile {
namespace {

// Strips spaces, tabs, CR and LF from both ends, so "  ali\r\n" gives "ali". Empty or all-blank
// text gives an empty view. The result points into the caller's text, which must outlive it.
std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// Uses the same fold as the password hash: only ASCII a to z are raised to upper case, and every
// other byte must match exactly.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
  return foldPassword(a) == foldPassword(b);
}

// Always reads row 0 and narrows the 64-bit column value to 32 bits.
std::int32_t int32Of(const QueryResult& rows, std::string_view column) {
  return static_cast<std::int32_t>(rows.integer(0, column));
}

}  // namespace

// Copies units up to the first zero; a port that fills all 65 units is copied whole.
// LoadUserRights leaves the unused tail zero, which is what ends the copy.
std::string TUserRights::printerPort() const {
  std::u16string units;
  for (char16_t unit : YAZICIPORTU) {
    if (unit == 0) break;
    units.push_back(unit);
  }
  return utf16ToUtf8(units);
}

bool isAdministrator(const TerminalSettings& settings, std::string_view user,
                     std::string_view password) {
  // Without the adminUser check, a blank or all-space user name would trim to "" and equal an
  // unset administrator name.
  if (settings.adminUser.empty() || settings.adminPasswordHash.empty()) return false;
  return sameIgnoringCase(trimmed(user), settings.adminUser) &&
         verifyPassword(settings.adminPasswordHash, password);
}

// The state is cleared before anything can fail, so a failed attempt never keeps the previous
// user's name or rights. UserDisplayName ends up "", not the struct's default.
int LoginUser(TztDM& dm, LoginState& state, std::string_view user, std::string_view password) {
  state.LoginKind = -1;
  state.UserDisplayName.clear();
  state.UserRights = TUserRights{};
  LocalDatabase& db = dm.db();
  auto guard = db.lock();
  // The state is already cleared here, so returning -1 leaves no user behind.
  if (!db.connected()) return -1;

  // The password hash is salted, so SQL cannot compare it: find the candidates by user name
  // (NOCASE column) and verify the entered password against each stored hash.
  const QueryResult rows = db.query(
      "Select KARTNO, PERSONELTIP, AD || ' ' || SOYAD As ADSOYAD, DEPO, PASSWORD,  (Select "
      "PROGRAMTIP FROM TBLAYARLAR LIMIT 1) AS PROGRAMTIP  From TBLPERSONEL  WHERE KULLANICIADI = " +
      sqlQuote(trimmed(user)) + " ORDER BY ID");
  const std::string_view entered = trimmed(password);
  // Each check is a full Argon2id hash, so the time grows with the number of rows sharing the
  // name. When two rows share both name and password, the lower ID wins.
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (!verifyPassword(rows.text(row, "PASSWORD"), entered)) continue;
    state.ProgramType = static_cast<std::int32_t>(rows.integer(row, "PROGRAMTIP"));
    state.UserDisplayName = rows.text(row, "ADSOYAD");
    // LoadUserRights resets the rights. If the member has no TBLYETKILER row, PERSONELID stays 0
    // and LoginUser returns 0, even though the password matched.
    LoadUserRights(dm, state, rows.integer(row, "KARTNO"));
    return state.UserRights.PERSONELID;
  }
  return -1;
}

void LoadUserRights(TztDM& dm, LoginState& state, std::int64_t kartno) {
  TUserRights& rights = state.UserRights;
  rights = TUserRights{};
  // The settings file is read on every call, and the two serial-number flags are set even when the
  // query below finds no row.
  const TerminalSettings settings = readTerminalSettings(dm.settingsFile());
  rights.USEBARKODSERINO = settings.useBarkodSeriNo ? 1 : 0;
  rights.ONLINESERINO = settings.onlineSeriNo ? 1 : 0;

  // COALESCE turns "no region" into BOLGEID 0. In that case the inner SELECT yields NULL, BOLGEID
  // = NULL matches nothing, and CARICOUNT is 0. kartno goes in as a formatted integer, so it needs
  // no quoting.
  const QueryResult rows = dm.db().query(
      "Select  COALESCE((SELECT ID FROM TBLBOLGELER WHERE PERSONEL = Y.PERSONELID), 0) AS "
      "BOLGEID,  (Select Count(*) FROM TBLBOLGELERDETAY WHERE BOLGEID =     (SELECT ID FROM "
      "TBLBOLGELER WHERE PERSONEL = Y.PERSONELID))  AS CARICOUNT,  * from TBLYETKILER Y WHERE "
      "PERSONELID = " +
      formatInteger(kartno));
  // With no permission row, every right keeps its zero default apart from the two serial-number
  // flags.
  if (rows.empty()) return;
  // A port longer than 65 UTF-16 units is cut at 65. "COM4" fills 4 units and leaves the other 61
  // zero from the reset above.
  const std::u16string port = utf8ToUtf16(rows.text(0, "YAZICIPORTU"));
  for (std::size_t i = 0; i < port.size() && i < rights.YAZICIPORTU.size(); ++i) {
    rights.YAZICIPORTU[i] = port[i];
  }
  rights.DEPOID = int32Of(rows, "DEPOID");
  rights.KASAID = int32Of(rows, "KASAID");
  rights.PERSONELID = int32Of(rows, "PERSONELID");
  rights.CARILISTELEME = int32Of(rows, "CARILISTELEME");
  rights.TARIHDEGISTIR = int32Of(rows, "TARIHDEGISTIR");
  rights.FATURASIL = int32Of(rows, "FATURASIL");
  rights.TAHSILATSIL = int32Of(rows, "TAHSILATSIL");
  rights.KDVDAHILFIYAT = int32Of(rows, "KDVDAHILFIYAT");
  rights.SATIRBIRLESTIR = int32Of(rows, "SATIRBIRLESTIR");
  rights.EKSISATIS = int32Of(rows, "EKSISATIS");
  rights.ISKONTOYAPAR = int32Of(rows, "ISKONTOYAPAR");
  rights.FIYATDEGISTIR = int32Of(rows, "FIYATDEGISTIR");
  rights.BOLGEID = int32Of(rows, "BOLGEID");
  rights.CARICOUNT = int32Of(rows, "CARICOUNT");
}

}  // namespace zt::mobile
