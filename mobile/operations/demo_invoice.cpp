/*
 * Writes a sales invoice through DocumentEditor, the same pricing and save path the form uses,
 * with no screens. Under one database lock it picks a customer, the first staff member with that
 * member's rights, and the first priced units. It adds those units as stock-list picks, then saves
 * under a DEMO document number. It returns the saved number, the line count and the total. Each
 * missing prerequisite throws std::runtime_error with its own message.
 */
#include "mobile/operations/demo_invoice.h"

#include <stdexcept>

#include "common/number_text.h"
#include "mobile/core/login.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/core/turkish_formats.h"
#include "mobile/operations/customer.h"
#include "mobile/operations/document_editor.h"

namespace zt::mobile {

WrittenInvoice writeDemoSalesInvoice(TztDM& dm, int lines) {
  LocalDatabase& db = dm.db();
  // The lock is held until the function returns, covering the reads, the editor's pricing and the
  // save.
  auto guard = db.lock();
  // A customer the sale does not push over its risk limit: one without a limit, otherwise the
  // one with the most room left.
  const std::int64_t customerNo = db.scalarInteger(
      "SELECT KARTNO FROM TBLCARI WHERE COALESCE(DELETED, 0) = 0 ORDER BY CASE WHEN "
      "COALESCE(RISKLIMITI, 0) <= 0 THEN 1e300 ELSE RISKLIMITI - COALESCE(BAKIYE, 0) END DESC, "
      "KARTNO LIMIT 1");
  // A customer number of 0 is taken as no customer, and readCustomer is not called.
  const std::optional<ops::TMusteri> customer =
      customerNo == 0 ? std::nullopt : ops::readCustomer(db, customerNo, 0);
  if (!customer) {
    throw std::runtime_error(
        "the terminal holds no customers (this program type does not download them)");
  }
  const std::int64_t staff = db.scalarInteger("SELECT MIN(KARTNO) FROM TBLPERSONEL");
  if (staff == 0) throw std::runtime_error("the terminal holds no staff");
  LoginState login;
  LoadUserRights(dm, login, staff);
  // These fallbacks cover rights that carry no staff or depot id, so the saved rows still name
  // both.
  if (login.UserRights.PERSONELID == 0)
    login.UserRights.PERSONELID = static_cast<std::int32_t>(staff);
  if (login.UserRights.DEPOID == 0) {
    login.UserRights.DEPOID =
        static_cast<std::int32_t>(db.scalarInteger("SELECT MIN(KARTNO) FROM TBLDEPOLAR"));
  }
  login.UserRights.USEBARKODSERINO = 0;  // no label server in a demo

  const QueryResult units = db.query(
      "SELECT B.KARTNO AS BIRIMID, B.STOKID FROM TBLBIRIMLEREX B "
      "JOIN TBLSTOKLAR S ON S.KARTNO = B.STOKID WHERE B.SATISFIYATI1 > 0 ORDER BY B.KARTNO LIMIT " +
      formatInteger(lines));
  if (units.empty()) throw std::runtime_error("the terminal holds no priced units to sell");

  ops::DocumentEditor editor(dm, login.UserRights, 0, *customer);
  std::vector<ops::StockPick> picks;
  for (std::size_t i = 0; i < units.size(); ++i) {
    // Quantities cycle through 1, 2, 3 by row, so row 0 gets 1 and row 4 gets 2.
    picks.push_back(
        {units.integer(i, "BIRIMID"), units.integer(i, "STOKID"), static_cast<double>(i % 3 + 1)});
  }
  editor.addPicked(picks);
  // addPicked skips units it cannot price or whose agreement fails, so units can exist while the
  // document stays empty.
  if (editor.document().empty()) throw std::runtime_error("no line could be priced");

  WrittenInvoice invoice;
  // The next header KARTNO becomes the suffix: a MAX of 41 gives "DEMO42".
  invoice.belgeNo =
      "DEMO" +
      formatInteger(db.scalarInteger("SELECT COALESCE(MAX(KARTNO), 0) + 1 FROM TBLSATFATBASLIK"));
  const wire::CivilDateTime now = wire::nowLocal();
  const std::optional<ops::SavedDocument> saved =
      editor.save({invoice.belgeNo, formatShortDate(now), "", "", false}, now);
  if (!saved) throw std::runtime_error("the invoice could not be saved");
  invoice.kartno = saved->kartno;
  invoice.lines = static_cast<int>(editor.document().lines().size());
  invoice.total = editor.document().totals().total;
  return invoice;
}

}  // namespace zt::mobile
