#pragma once
// Pieces of the ZENTARO period schema, put together by zentaroPeriodSchemaSql().
#include <span>
#include <string>
#include <variant>

#include "server/adapters/document_kinds.h"

namespace zt::adapters {

// How the lines of one document kind move stock.
enum class StockEffect {
  None,        // orders
  In,          // purchases, sales returns
  Out,         // sales, purchase returns
  Transfer,    // out of DEPOID, into GIRDEPOID
  ByMoveType,  // in or out by the GIRIS of the movement type in ISLEMTIPI
};

// How a document kind books on the customer's account.
enum class AccountEffect { None, Debit, Credit };

enum class HeaderShape { Trade, Waybill, Warehouse, StockMove };

// The upload's document kind that a ZENTARO document kind posts (none for a collection).
using UploadedDocumentKind = std::variant<std::monostate, TFaturaTip, TDepoHareketTip>;

// One ZENTARO document kind: tables "TBL" + part + "BASLIK" / "HAREKET" and its module number.
struct ZentaroDocumentKind {
  UploadedDocumentKind uploaded;
  const char* part;
  int module;
  HeaderShape shape;
  StockEffect stock;
  AccountEffect account;
  const char* description;  // account statement text (ISLEM of CARIDOKUM)
};

std::span<const ZentaroDocumentKind> zentaroDocumentKinds();
// The kind that posts `uploaded`; std::invalid_argument for a value outside the enumeration.
const ZentaroDocumentKind& zentaroDocumentKind(UploadedDocumentKind uploaded);

// CREATE statements, each ending with ";" and a line break.
std::string zentaroCardTablesSql();
std::string zentaroDocumentTablesSql();
std::string zentaroViewsSql();

}  // namespace zt::adapters
