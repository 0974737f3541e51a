/*
 * Maps T-SQL type names to a type class and back to text. parseType reads a name and an optional
 * size, scale or MAX from lexer tokens and checks the name against a fixed table.
 * TypeSpec::declared turns the result into the text kept in the SQLite schema, and
 * typeFromDeclared parses that text again for columnInfoFor, which maps it to a field type and
 * display size. Size -1 marks MAX throughout.
 */
#include "server/erpdb/tsql_types.h"

#include <charconv>

#include "common/number_text.h"

namespace zt::erp::tsql {
namespace {

struct KnownType {
  const char* name;
  TypeClass typeClass;
};

// Names must be upper case: findType compares them exactly, and parseType upper-cases the token
// before the lookup.
constexpr KnownType kTypes[] = {
    {"INT", TypeClass::Integer},        {"INTEGER", TypeClass::Integer},
    {"SMALLINT", TypeClass::Integer},   {"TINYINT", TypeClass::Integer},
    {"BIGINT", TypeClass::Integer},     {"BIT", TypeClass::Integer},
    {"DECIMAL", TypeClass::Decimal},    {"NUMERIC", TypeClass::Decimal},
    {"MONEY", TypeClass::Decimal},      {"SMALLMONEY", TypeClass::Decimal},
    {"FLOAT", TypeClass::Float},        {"REAL", TypeClass::Float},
    {"CHAR", TypeClass::Text},          {"VARCHAR", TypeClass::Text},
    {"NCHAR", TypeClass::Text},         {"NVARCHAR", TypeClass::Text},
    {"TEXT", TypeClass::Text},          {"NTEXT", TypeClass::Text},
    {"DATETIME", TypeClass::DateTime},  {"SMALLDATETIME", TypeClass::DateTime},
    {"DATETIME2", TypeClass::DateTime}, {"DATE", TypeClass::DateTime},
    {"IMAGE", TypeClass::Binary},       {"VARBINARY", TypeClass::Binary},
    {"BINARY", TypeClass::Binary},
};

const KnownType* findType(const std::string& upperName) {
  for (const KnownType& type : kTypes) {
    if (upperName == type.name) return &type;
  }
  return nullptr;
}

// Returns 0 when the text has no leading digits or the number does not fit in an int, because
// from_chars then leaves value untouched.
int toInt(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace

std::string TypeSpec::declared() const {
  if (!hasSize) return name;
  // Example: NVARCHAR(MAX) becomes NTEXT, VARCHAR(MAX) becomes TEXT and VARBINARY(MAX) becomes
  // IMAGE; those parse back with hasSize false, so the -1 marker itself is not kept.
  if (size < 0) {  // SQLite type names take numbers only: keep MAX as the matching long type
    if (typeClass == TypeClass::Binary) return "IMAGE";
    return name.front() == 'N' ? "NTEXT" : "TEXT";
  }
  std::string out = name + "(" + formatInteger(size);
  // Scale is written only when positive: DECIMAL(18,8) gives "DECIMAL(18,8)", while DECIMAL(10,0)
  // gives "DECIMAL(10)".
  if (typeClass == TypeClass::Decimal && scale > 0) out += "," + formatInteger(scale);
  return out + ")";
}

TypeSpec parseType(const std::vector<Token>& tokens, std::size_t& pos) {
  if (pos >= tokens.size() || tokens[pos].kind != TokenKind::Word) {
    throw ErpError("T-SQL type expected");
  }
  TypeSpec spec;
  spec.name = tokens[pos].upper();
  const KnownType* known = findType(spec.name);
  if (!known) throw ErpError("unsupported T-SQL type: " + tokens[pos].text);
  spec.typeClass = known->typeClass;
  ++pos;
  if (pos < tokens.size() && tokens[pos].isSymbol("(")) {
    ++pos;
    // MAX is tested before the number case and stored as size -1, which declared() and
    // columnInfoFor treat as the long text or binary type.
    if (pos < tokens.size() && tokens[pos].is("MAX")) {
      spec.size = -1;
    } else if (pos < tokens.size() && tokens[pos].kind == TokenKind::Number) {
      spec.size = toInt(tokens[pos].text);
    } else {
      throw ErpError("type size expected after " + spec.name + "(");
    }
    spec.hasSize = true;
    ++pos;
    if (pos < tokens.size() && tokens[pos].isSymbol(",")) {
      ++pos;
      if (pos >= tokens.size() || tokens[pos].kind != TokenKind::Number) {
        throw ErpError("type scale expected in " + spec.name);
      }
      spec.scale = toInt(tokens[pos].text);
      ++pos;
    }
    if (pos >= tokens.size() || !tokens[pos].isSymbol(")")) {
      throw ErpError(") expected after the size of " + spec.name);
    }
    ++pos;
  }
  // A bare DECIMAL, NUMERIC, MONEY or SMALLMONEY gets precision 18 but keeps hasSize false, so
  // declared() still writes the name alone.
  if (spec.typeClass == TypeClass::Decimal && !spec.hasSize) {
    spec.size = 18;  // T-SQL's default precision and scale 0
  }
  return spec;
}

std::optional<TypeSpec> typeFromDeclared(const std::string& declared) {
  try {
    // Any failure to lex or parse, including an unknown type name, becomes nullopt below.
    const std::vector<Token> tokens = lex(declared);
    std::size_t pos = 0;
    TypeSpec spec = parseType(tokens, pos);
    return spec;
  } catch (const ErpError&) {
    return std::nullopt;
  }
}

ColumnInfo columnInfoFor(const std::string& name, const std::string& declared) {
  ColumnInfo info;
  info.name = name;
  const std::optional<TypeSpec> spec = typeFromDeclared(declared);
  // Unknown declared text leaves the ColumnInfo with only its name set.
  if (!spec) return info;
  const std::string& t = spec->name;
  // A text type without a size counts as length 1, so a plain CHAR reports FixedChar of size 1;
  // MAX gives -1, which selects the memo branches below.
  const int textSize = spec->hasSize ? spec->size : 1;
  if (t == "INT" || t == "INTEGER")
    info.type = FieldType::Integer;
  else if (t == "SMALLINT")
    info.type = FieldType::SmallInt;
  else if (t == "TINYINT")
    info.type = FieldType::Byte;
  else if (t == "BIGINT")
    info.type = FieldType::LargeInt;
  else if (t == "BIT")
    info.type = FieldType::Boolean;
  else if (t == "DECIMAL" || t == "NUMERIC")
    info.type = FieldType::FmtBCD;
  else if (t == "MONEY" || t == "SMALLMONEY")
    info.type = FieldType::Currency;
  else if (t == "FLOAT" || t == "REAL")
    info.type = FieldType::Float;
  else if (t == "DATETIME" || t == "SMALLDATETIME" || t == "DATETIME2") {
    info.type = FieldType::DateTime;
  } else if (t == "DATE")
    info.type = FieldType::Date;
  else if (t == "IMAGE" || t == "VARBINARY" || t == "BINARY")
    info.type = FieldType::Blob;
  else if (t == "NTEXT" || ((t == "NVARCHAR" || t == "NCHAR") && textSize < 0)) {
    info.type = FieldType::WideMemo;
  } else if (t == "TEXT" || ((t == "VARCHAR" || t == "CHAR") && textSize < 0)) {
    info.type = FieldType::Memo;
  } else if (t == "NVARCHAR" || t == "NCHAR") {
    info.type = FieldType::WideString;
    info.size = textSize;
  } else if (t == "VARCHAR") {
    info.type = FieldType::String;
    info.size = textSize;
  } else if (t == "CHAR") {
    info.type = FieldType::FixedChar;
    info.size = textSize;
  }
  return info;
}

}  // namespace zt::erp::tsql
