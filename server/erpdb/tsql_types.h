#pragma once
// T-SQL column and variable types: parsing a type name, the declared type that the SQLite file
// keeps for it, and what the result sets report for a declared type.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "server/erpdb/erp_connection.h"
#include "server/erpdb/tsql_lexer.h"

namespace zt::erp::tsql {

enum class TypeClass { Integer, Decimal, Float, Text, DateTime, Binary };

struct TypeSpec {
  std::string name;  // upper case: NVARCHAR, INT, DECIMAL, ...
  int size = 0;      // length of text types (-1 for MAX), precision of DECIMAL
  int scale = 0;     // DECIMAL scale
  bool hasSize = false;
  TypeClass typeClass = TypeClass::Text;

  // The declared type kept in the SQLite schema, e.g. "NVARCHAR(64)", "DECIMAL(18,8)".
  std::string declared() const;
};

// Reads a type at tokens[pos] (a name and an optional "(n)", "(p, s)" or "(MAX)") and moves
// pos past it. Throws ErpError "unsupported T-SQL type: X" for a name it does not know.
TypeSpec parseType(const std::vector<Token>& tokens, std::size_t& pos);

// A type from its declared text (as kept in the schema); nullopt for text it does not know.
std::optional<TypeSpec> typeFromDeclared(const std::string& declared);

// The column description of a declared type (field type and display size).
ColumnInfo columnInfoFor(const std::string& name, const std::string& declared);

}  // namespace zt::erp::tsql
