/*
 * Moves single SQL values between SQLite's C API and the engine, converts them as CAST does, and
 * reads and writes the stored date text. SqlValue holds one of five kinds, with text and blobs
 * sharing bytes; fromSqlite fills it, bind and result hand it back to SQLite, and the as...
 * readers convert between kinds. castTo chooses by the target's TypeClass and relies on the number
 * parser and the date readers, which try the stored "yyyy-mm-dd hh:nn:ss" form first and then a
 * day-first form.
 */
#include "server/erpdb/tsql_value.h"

#include <sqlite3.h>

#include <cctype>
#include <charconv>
#include <cmath>

#include "common/number_text.h"

namespace zt::erp::tsql {
namespace {

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
    text.remove_prefix(1);
  }
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
    text.remove_suffix(1);
  }
  return text;
}

std::optional<double> parseNumber(std::string_view text) {
  text = trimmed(text);
  // from_chars rejects a leading '+', so it is dropped here; the whole remaining text must be
  // consumed, so "12abc" or "1 2" gives nullopt.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// Reads digits at text[pos...], at most `maxDigits`; -1 when there are none.
int readNumber(std::string_view text, std::size_t& pos, std::size_t maxDigits) {
  int value = 0;
  std::size_t count = 0;
  while (pos < text.size() && count < maxDigits &&
         std::isdigit(static_cast<unsigned char>(text[pos]))) {
    // Callers ask for at most 9 digits, so value stays below 10^9 and cannot overflow int.
    // Example: "20240" with maxDigits 4 reads 2024 and leaves pos on the final 0.
    value = value * 10 + (text[pos] - '0');
    ++pos;
    ++count;
  }
  return count == 0 ? -1 : value;
}

bool validCivil(const wire::CivilDateTime& c) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (c.year < 1 || c.year > 9999 || c.month < 1 || c.month > 12 || c.day < 1) return false;
  const bool leap = (c.year % 4 == 0 && c.year % 100 != 0) || c.year % 400 == 0;
  const int days = c.month == 2 && !leap ? 28 : kDays[c.month - 1];
  return c.day <= days && c.hour >= 0 && c.hour < 24 && c.minute >= 0 && c.minute < 60 &&
         c.second >= 0 && c.second < 60;
}

// "hh:nn[:ss[.fff]]" after a blank, or nothing.
bool readTime(std::string_view text, std::size_t pos, wire::CivilDateTime& civil) {
  if (pos == text.size()) return true;
  // Both a blank and the ISO 'T' separator are accepted, so "2024-03-05T14:30" reads like
  // "2024-03-05 14:30".
  if (text[pos] != ' ' && text[pos] != 'T') return false;
  ++pos;
  civil.hour = readNumber(text, pos, 2);
  if (civil.hour < 0 || pos >= text.size() || text[pos] != ':') return false;
  ++pos;
  // Fields take one or two digits, so "9:5" reads as 09:05; without seconds, civil.second is left
  // as the caller set it.
  civil.minute = readNumber(text, pos, 2);
  if (civil.minute < 0) return false;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    civil.second = readNumber(text, pos, 2);
    if (civil.second < 0) return false;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      // Up to 9 fraction digits are consumed and dropped; the stored form has no fraction, and a
      // tenth digit fails the end check below.
      if (readNumber(text, pos, 9) < 0) return false;
    }
  }
  return pos == text.size();
}

std::string twoDigits(int value) {
  return std::string(1, static_cast<char>('0' + value / 10)) + static_cast<char>('0' + value % 10);
}

}  // namespace

SqlValue SqlValue::fromSqlite(sqlite3_value* value) {
  SqlValue out;
  switch (sqlite3_value_type(value)) {
    case SQLITE_INTEGER:
      out.kind = Kind::Integer;
      out.integer = sqlite3_value_int64(value);
      break;
    case SQLITE_FLOAT:
      out.kind = Kind::Real;
      out.real = sqlite3_value_double(value);
      break;
    case SQLITE_TEXT: {
      out.kind = Kind::Text;
      const auto* text = sqlite3_value_text(value);
      // sqlite3_value_text is called before sqlite3_value_bytes so that the byte count is that of
      // the UTF-8 text returned.
      out.bytes.assign(reinterpret_cast<const char*>(text),
                       static_cast<std::size_t>(sqlite3_value_bytes(value)));
      break;
    }
    case SQLITE_BLOB: {
      out.kind = Kind::Blob;
      const void* blob = sqlite3_value_blob(value);
      const auto size = static_cast<std::size_t>(sqlite3_value_bytes(value));
      // A zero-length blob can come back as a null pointer, so it is not copied and bytes stays
      // empty.
      if (size > 0) out.bytes.assign(static_cast<const char*>(blob), size);
      break;
    }
    default:
      break;
  }
  return out;
}

SqlValue SqlValue::fromColumn(sqlite3_stmt* statement, int column) {
  return fromSqlite(sqlite3_column_value(statement, column));
}

void SqlValue::bind(sqlite3_stmt* statement, int index) const {
  switch (kind) {
    case Kind::Null:
      sqlite3_bind_null(statement, index);
      break;
    case Kind::Integer:
      sqlite3_bind_int64(statement, index, integer);
      break;
    case Kind::Real:
      sqlite3_bind_double(statement, index, real);
      break;
    case Kind::Text:
      // SQLITE_TRANSIENT makes SQLite copy the bytes now, so this value may change or be destroyed
      // after the bind.
      sqlite3_bind_text64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT,
                          SQLITE_UTF8);
      break;
    case Kind::Blob:
      sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
  }
}

void SqlValue::result(sqlite3_context* context) const {
  switch (kind) {
    case Kind::Null:
      sqlite3_result_null(context);
      break;
    case Kind::Integer:
      sqlite3_result_int64(context, integer);
      break;
    case Kind::Real:
      sqlite3_result_double(context, real);
      break;
    case Kind::Text:
      sqlite3_result_text64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
      break;
    case Kind::Blob:
      sqlite3_result_blob64(context, bytes.data(), bytes.size(), SQLITE_TRANSIENT);
      break;
  }
}

double SqlValue::asReal() const {
  switch (kind) {
    case Kind::Integer:
      return static_cast<double>(integer);
    case Kind::Real:
      return real;
    case Kind::Text:
      // Text that is not a whole number after trimming, such as "abc" or "1.5x", reads as 0.
      return parseNumber(bytes).value_or(0);
    default:
      return 0;
  }
}

std::int64_t SqlValue::asInteger() const {
  if (kind == Kind::Integer) return integer;
  if (kind == Kind::Text) {
    std::string_view text = trimmed(bytes);
    std::int64_t value = 0;
    // The exact integer parse comes first to keep full 64-bit precision: "9007199254740993" stays
    // exact, which a pass through double would not. Text such as "+5" or "12.7" fails here and
    // takes the real path.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc() && end == text.data() + text.size()) return value;
  }
  const double number = asReal();
  // 9.2e18 is below the int64 maximum of about 9.22e18, so the cast below is defined; larger,
  // infinite or NaN values read as 0. The cast truncates toward zero: 12.7 gives 12 and -3.9 gives
  // -3.
  if (!std::isfinite(number) || std::fabs(number) > 9.2e18) return 0;
  return static_cast<std::int64_t>(number);
}

std::string SqlValue::asText() const {
  switch (kind) {
    case Kind::Integer:
      return formatInteger(integer);
    case Kind::Real:
      return formatShortest(real);
    case Kind::Text:
    case Kind::Blob:
      return bytes;
    default:
      return {};
  }
}

std::optional<wire::CivilDateTime> civilFromStoredDate(std::string_view text) {
  text = trimmed(text);
  wire::CivilDateTime civil;
  std::size_t pos = 0;
  civil.year = readNumber(text, pos, 4);
  // The year must be exactly four digits: "05-03-2024" stops after "05" with pos 2 and fails here,
  // which lets storedDateFromText try the day-first form.
  if (civil.year < 0 || pos != 4 || pos >= text.size() || text[pos] != '-') return std::nullopt;
  ++pos;
  civil.month = readNumber(text, pos, 2);
  if (civil.month < 0 || pos >= text.size() || text[pos] != '-') return std::nullopt;
  ++pos;
  civil.day = readNumber(text, pos, 2);
  if (civil.day < 0 || !readTime(text, pos, civil) || !validCivil(civil)) return std::nullopt;
  return civil;
}

std::string storedDate(const wire::CivilDateTime& c) {
  std::string year = formatInteger(c.year);
  while (year.size() < 4) year.insert(0, "0");
  return year + "-" + twoDigits(c.month) + "-" + twoDigits(c.day) + " " + twoDigits(c.hour) + ":" +
         twoDigits(c.minute) + ":" + twoDigits(c.second);
}

std::optional<std::string> storedDateFromText(std::string_view text) {
  text = trimmed(text);
  if (const auto stored = civilFromStoredDate(text)) return storedDate(*stored);
  wire::CivilDateTime civil;
  std::size_t pos = 0;
  civil.day = readNumber(text, pos, 2);
  if (civil.day < 0 || pos >= text.size()) return std::nullopt;
  const char separator = text[pos];
  if (separator != '.' && separator != '/' && separator != '-') return std::nullopt;
  ++pos;
  civil.month = readNumber(text, pos, 2);
  // The second separator must repeat the first: "05.03.2024" and "05/03/2024" pass, but
  // "05.03/2024" fails. Example: "05.03.2024 14:30:15" becomes "2024-03-05 14:30:15".
  if (civil.month < 0 || pos >= text.size() || text[pos] != separator) return std::nullopt;
  ++pos;
  const std::size_t yearStart = pos;
  civil.year = readNumber(text, pos, 4);
  if (civil.year < 0 || pos - yearStart != 4) return std::nullopt;
  if (!readTime(text, pos, civil) || !validCivil(civil)) return std::nullopt;
  return storedDate(civil);
}

SqlValue castTo(const SqlValue& value, const TypeSpec& type) {
  if (value.isNull()) return value;
  SqlValue out;
  switch (type.typeClass) {
    case TypeClass::Integer: {
      // Text must parse as a number or the cast throws; blobs are not checked and read as 0
      // through asInteger.
      if (value.kind == SqlValue::Kind::Text && !parseNumber(value.bytes)) {
        throw ErpError("conversion failed when converting '" + value.bytes + "' to " + type.name);
      }
      out.kind = SqlValue::Kind::Integer;
      out.integer = value.asInteger();
      // BIT keeps only 0 or 1: any non-zero value, such as 7 or -1, becomes 1.
      if (type.name == "BIT") out.integer = out.integer != 0 ? 1 : 0;
      return out;
    }
    case TypeClass::Decimal:
    case TypeClass::Float: {
      if (value.kind == SqlValue::Kind::Text && !parseNumber(value.bytes)) {
        throw ErpError("conversion failed when converting '" + value.bytes + "' to " + type.name);
      }
      out.kind = SqlValue::Kind::Real;
      out.real = value.asReal();
      if (type.typeClass == TypeClass::Decimal) {
        // Decimal rounds half away from zero at the type's scale: DECIMAL(10,2) turns 3.14159 into
        // round(314.159)/100 = 3.14.
        const double scale = std::pow(10.0, type.scale);
        out.real = std::round(out.real * scale) / scale;
      }
      return out;
    }
    case TypeClass::Text: {
      out.kind = SqlValue::Kind::Text;
      out.bytes = value.asText();
      // Sizes count characters: cut at a UTF-8 character boundary.
      const int limit =
          type.hasSize ? type.size : (type.name.find("CHAR") != std::string::npos ? 30 : -1);
      if (limit >= 0) {
        std::size_t chars = 0;
        for (std::size_t i = 0; i < out.bytes.size(); ++i) {
          // A byte that is not of the form 10xxxxxx starts a character; when the start of
          // character limit+1 is reached, the text is cut before it. With limit 3, "çay!" keeps
          // "çay" (4 bytes), and limit 0 gives an empty string.
          if ((static_cast<unsigned char>(out.bytes[i]) & 0xC0) != 0x80) {
            if (chars == static_cast<std::size_t>(limit)) {
              out.bytes.resize(i);
              break;
            }
            ++chars;
          }
        }
      }
      return out;
    }
    case TypeClass::DateTime: {
      if (value.kind != SqlValue::Kind::Text) {
        // Numbers count days since 01.01.1900, as in SQL Server.
        out.kind = SqlValue::Kind::Text;
        // Any non-text kind is read through asReal, so a blob counts as 0 before the +2 shift and
        // wire::fromWireDate.
        out.bytes = storedDate(wire::fromWireDate(value.asReal() + 2));
        return out;
      }
      const auto stored = storedDateFromText(value.bytes);
      if (!stored) {
        throw ErpError("conversion failed when converting '" + value.bytes + "' to a date");
      }
      out.kind = SqlValue::Kind::Text;
      out.bytes = *stored;
      // Offset 11 is the hour in "yyyy-mm-dd hh:nn:ss" and 8 spans "hh:nn:ss", so DATE keeps the
      // day at midnight.
      if (type.name == "DATE") out.bytes.replace(11, 8, "00:00:00");
      return out;
    }
    case TypeClass::Binary:
      out.kind = SqlValue::Kind::Blob;
      out.bytes = value.bytes;
      // Text and blobs keep their bytes as they are; numbers become the bytes of their asText
      // form.
      if (value.kind == SqlValue::Kind::Integer || value.kind == SqlValue::Kind::Real) {
        out.bytes = value.asText();
      }
      return out;
  }
  return out;
}

}  // namespace zt::erp::tsql
