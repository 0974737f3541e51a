/*
 * Parses and evaluates the report expression language. A recursive-descent Parser turns text into
 * an Expr tree, with comparison, additive, multiplicative, unary and primary as its precedence
 * levels from lowest to highest, and reports errors by throwing ParseError, which parseExpression
 * catches. evaluate walks the tree and asks the EvalContext for fields, variables, the clock and
 * aggregates; it reports failures by throwing EvalError, which evaluateText turns into a
 * Diagnostics message. ExpressionCache keeps parsed trees keyed by their text. expandText finds
 * each bracketed expression in an object's text, evaluates it and formats the result with the
 * object's DisplayFormat.
 */
#include "printserver/design/expression.h"

#include <cmath>
#include <utility>

#include "printserver/core/amount_in_words.h"

namespace zt::print {
namespace {

// Deeper nesting than any design needs; keeps recursion off the stack's end for hostile texts.
constexpr int kMaxDepth = 64;
// parseExpression checks this limit before parsing, so a longer text is rejected without building
// any tree.
constexpr std::size_t kMaxExpressionLength = 4096;

// Thrown only by Parser::fail and caught only in parseExpression, so it never leaves this file.
struct ParseError {
  std::string message;
};

// Folds ASCII only; bytes from 0x80 up, such as those of Turkish letters, pass unchanged. Keyword
// and function matching is therefore case-insensitive for ASCII letters alone.
char lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string lowered(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = lower(c);
  return out;
}

// Any byte from 0x80 up counts as a letter, so UTF-8 names are read whole without being decoded.
bool isIdentStart(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// '#' and digits are allowed after the first character but cannot start a name.
bool isIdentChar(char c) {
  return isIdentStart(c) || (c >= '0' && c <= '9') || c == '#';
}

// Only space, tab, CR and LF count as blanks; all-blank text gives "".
std::string trimmed(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return "";
  const std::size_t last = text.find_last_not_of(" \t\r\n");
  return std::string(text.substr(first, last - first + 1));
}

// The operator's text goes into name and the operands into args[0] and args[1]; binary()
// dispatches on that text.
Expr makeBinary(std::string op, Expr left, Expr right) {
  Expr e;
  e.kind = Expr::Kind::Binary;
  e.name = std::move(op);
  e.args.push_back(std::move(left));
  e.args.push_back(std::move(right));
  return e;
}

class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  // The whole text must be consumed: for "1 2", comparison reads 1 and then this fails with
  // "unexpected '2'".
  Expr parseAll() {
    Expr e = comparison();
    skipBlanks();
    if (pos_ < text_.size()) fail("unexpected '" + std::string(1, text_[pos_]) + "'");
    return e;
  }

 private:
  [[noreturn]] void fail(const std::string& message) { throw ParseError{message}; }

  void skipBlanks() {
    while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' ||
                                   text_[pos_] == '\r' || text_[pos_] == '\n'))
      ++pos_;
  }

  // Skips blanks first, then matches exactly and case-sensitively; on no match pos_ stays after
  // the skipped blanks.
  bool take(std::string_view symbol) {
    skipBlanks();
    if (text_.substr(pos_, symbol.size()) != symbol) return false;
    pos_ += symbol.size();
    return true;
  }

  // A word operator such as "and", not followed by more letters.
  bool takeWord(std::string_view word) {
    skipBlanks();
    if (pos_ + word.size() > text_.size()) return false;
    if (lowered(text_.substr(pos_, word.size())) != word) return false;
    // The boundary check keeps a word from matching inside a longer name: in "a order", "or" is
    // followed by 'd', so it is not taken as an operator.
    if (pos_ + word.size() < text_.size() && isIdentChar(text_[pos_ + word.size()])) return false;
    pos_ += word.size();
    return true;
  }

  // Counts depth while parsing. Only comparison and unary create one, and these cover parentheses,
  // call arguments and chains such as "- - - x", so all three are bounded by kMaxDepth.
  struct Nest {
    explicit Nest(Parser& p) : parser(p) {
      if (++parser.depth_ > kMaxDepth) parser.fail("expression nested too deeply");
    }
    ~Nest() { --parser.depth_; }
    Parser& parser;
  };

  // Lowest precedence, left-associative: "a = b = c" becomes (a = b) = c.
  Expr comparison() {
    Nest nest(*this);
    Expr left = additive();
    for (;;) {
      std::string op;
      // The two-character operators are tried first so that "<=" is not read as "<" followed by a
      // stray "=".
      for (std::string_view candidate : {"<=", ">=", "<>", "=", "<", ">"})
        if (take(candidate)) {
          op = candidate;
          break;
        }
      if (op.empty()) return left;
      left = makeBinary(op, std::move(left), additive());
    }
  }

  // "or" sits at the level of + and -, as in Pascal, so comparisons need parentheses. "a = 1 or b
  // = 2" parses as ((a = (1 or b)) = 2), while "(a = 1) or (b = 2)" gives the intended test.
  Expr additive() {
    Expr left = multiplicative();
    for (;;) {
      if (take("+"))
        left = makeBinary("+", std::move(left), multiplicative());
      else if (take("-"))
        left = makeBinary("-", std::move(left), multiplicative());
      else if (takeWord("or"))
        left = makeBinary("or", std::move(left), multiplicative());
      else
        return left;
    }
  }

  // "and" binds like "*", tighter than "or" and much tighter than any comparison.
  Expr multiplicative() {
    Expr left = unary();
    for (;;) {
      if (take("*"))
        left = makeBinary("*", std::move(left), unary());
      else if (take("/"))
        left = makeBinary("/", std::move(left), unary());
      else if (takeWord("div"))
        left = makeBinary("div", std::move(left), unary());
      else if (takeWord("mod"))
        left = makeBinary("mod", std::move(left), unary());
      else if (takeWord("and"))
        left = makeBinary("and", std::move(left), unary());
      else
        return left;
    }
  }

  // A unary plus is dropped. "-" and "not" apply only to the next unary, so "-3 * 2" is (-3) * 2.
  Expr unary() {
    Nest nest(*this);
    std::string op;
    if (take("-"))
      op = "-";
    else if (takeWord("not"))
      op = "not";
    else if (take("+"))
      return unary();
    if (op.empty()) return primary();
    Expr e;
    e.kind = Expr::Kind::Unary;
    e.name = op;
    e.args.push_back(unary());
    return e;
  }

  // `Set."FIELD"` or a bare name inside "<...>", or starting at pos_.
  Expr reference(std::string_view inner) {
    Expr e;
    // `Fatura Detay."CINSI"` gives data set "Fatura Detay", trimmed, and field CINSI, taken
    // between the quotes as written. Only blanks may follow the closing quote; text without `."`
    // becomes a Variable.
    const std::size_t quote = inner.find(".\"");
    if (quote != std::string_view::npos) {
      const std::size_t close = inner.find('"', quote + 2);
      if (close == std::string_view::npos) fail("field name without closing '\"'");
      if (!trimmed(inner.substr(close + 1)).empty()) fail("unexpected text after field name");
      e.kind = Expr::Kind::Field;
      e.name = trimmed(inner.substr(0, quote));
      e.field = std::string(inner.substr(quote + 2, close - quote - 2));
      if (e.name.empty()) fail("field without data set");
      return e;
    }
    e.kind = Expr::Kind::Variable;
    e.name = trimmed(inner);
    if (e.name.empty()) fail("empty name in '<>'");
    return e;
  }

  Expr primary() {
    skipBlanks();
    if (pos_ >= text_.size()) fail("expression ends too early");
    const char c = text_[pos_];
    // A parenthesised expression restarts at the lowest precedence level.
    if (c == '(') {
      ++pos_;
      Expr e = comparison();
      if (!take(")")) fail("missing ')'");
      return e;
    }
    if (c == '\'') return stringLiteral();
    // A number may start with '.', as in ".5".
    if ((c >= '0' && c <= '9') || c == '.') return number();
    // The first '>' ends the reference, so the text inside "<...>" cannot contain '>'. A
    // comparison '<' never reaches this point, because comparisons are only taken after an
    // operand.
    if (c == '<') {
      const std::size_t close = text_.find('>', pos_ + 1);
      if (close == std::string_view::npos) fail("'<' without '>'");
      const std::string_view inner = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close + 1;
      return reference(inner);
    }
    if (isIdentStart(c)) {
      // A data set name may hold blanks: "Fatura Detay."CINSI"".
      std::size_t end = pos_;
      while (end < text_.size() && (isIdentChar(text_[end]) || text_[end] == ' ')) ++end;
      if (text_.substr(end, 2) == ".\"") {
        const std::size_t close = text_.find('"', end + 2);
        if (close == std::string_view::npos) fail("field name without closing '\"'");
        const std::string_view inner = text_.substr(pos_, close + 1 - pos_);
        pos_ = close + 1;
        return reference(inner);
      }
      std::size_t nameEnd = pos_;
      while (nameEnd < text_.size() && isIdentChar(text_[nameEnd])) ++nameEnd;
      std::string name(text_.substr(pos_, nameEnd - pos_));
      pos_ = nameEnd;
      const std::string key = lowered(name);
      // true and false match in any case and become bool literals rather than variables.
      if (key == "true" || key == "false") {
        Expr e;
        e.literal = key == "true";
        return e;
      }
      Expr e;
      e.name = std::move(name);
      // A name followed by '(' is a call. "f()" has no arguments, and each argument is a full
      // comparison.
      if (take("(")) {
        e.kind = Expr::Kind::Call;
        if (!take(")")) {
          do {
            e.args.push_back(comparison());
          } while (take(","));
          if (!take(")")) fail("missing ')' after arguments of " + e.name);
        }
      } else {
        e.kind = Expr::Kind::Variable;
      }
      return e;
    }
    fail("unexpected '" + std::string(1, c) + "'");
  }

  // A quote inside the text is written twice, as in Pascal: 'it''s' gives it's. There are no other
  // escapes.
  Expr stringLiteral() {
    std::string value;
    ++pos_;
    for (;;) {
      if (pos_ >= text_.size()) fail("text without closing quote");
      if (text_[pos_] == '\'') {
        if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\'') {
          value += '\'';
          pos_ += 2;
          continue;
        }
        ++pos_;
        break;
      }
      value += text_[pos_++];
    }
    Expr e;
    e.literal = std::move(value);
    return e;
  }

  // Collects a run of digits and dots and leaves its validity to parseNumber. There is no sign,
  // exponent or hex form; a leading '-' is handled by unary.
  Expr number() {
    const std::size_t start = pos_;
    while (pos_ < text_.size() &&
           ((text_[pos_] >= '0' && text_[pos_] <= '9') || text_[pos_] == '.'))
      ++pos_;
    double value = 0;
    if (!parseNumber(text_.substr(start, pos_ - start), value) ||
        text_.substr(start, pos_ - start).find(',') != std::string_view::npos)
      fail("bad number '" + std::string(text_.substr(start, pos_ - start)) + "'");
    Expr e;
    e.literal = value;
    return e;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
};

[[noreturn]] void evalFail(std::string message) {
  throw EvalError{std::move(message)};
}

// No value maps to 0, a date to its day count, and a bool to 1 or 0. Text must parse as a number,
// otherwise evaluation fails with EvalError.
double toNumber(const ExprValue& value) {
  if (const auto* number = std::get_if<double>(&value)) return *number;
  if (std::holds_alternative<std::monostate>(value)) return 0;
  if (const auto* date = std::get_if<DateTimeValue>(&value)) return date->days;
  if (const auto* truth = std::get_if<bool>(&value)) return *truth ? 1 : 0;
  double parsed = 0;
  const auto& text = std::get<std::string>(value);
  if (parseNumber(text, parsed)) return parsed;
  evalFail("'" + text + "' is not a number");
}

// The texts "true" and "false" (ASCII case ignored) and the empty text are decided here. Any other
// text must be numeric, so 'yes' raises EvalError through toNumber.
bool toTruth(const ExprValue& value) {
  if (const auto* truth = std::get_if<bool>(&value)) return *truth;
  if (std::holds_alternative<std::monostate>(value)) return false;
  if (const auto* text = std::get_if<std::string>(&value)) {
    const std::string key = lowered(*text);
    if (key == "true") return true;
    if (key == "false" || key.empty()) return false;
  }
  return toNumber(value) != 0;
}

// Halves away from zero, as the amounts in words round.
double roundHalfAway(double value) {
  // std::round already rounds halves away from zero (2.5 gives 3, -2.5 gives -3). NaN and
  // infinities become 0.
  return std::isfinite(value) ? std::round(value) : 0;
}

// Compares numerically unless both values are text or a text operand is not numeric. Then the
// formatDefault texts are compared bytewise, so "10" against 9 gives 1, but "10" against "9" gives
// -1.
int compareValues(const ExprValue& a, const ExprValue& b) {
  const bool aText = std::holds_alternative<std::string>(a);
  const bool bText = std::holds_alternative<std::string>(b);
  if (aText || bText) {
    double x = 0, y = 0;
    const bool numeric = (!aText || parseNumber(std::get<std::string>(a), x)) &&
                         (!bText || parseNumber(std::get<std::string>(b), y));
    if (!numeric || (aText && bText)) {
      const std::string left = formatDefault(a), right = formatDefault(b);
      return left < right ? -1 : left > right ? 1 : 0;
    }
  }
  const double x = toNumber(a), y = toNumber(b);
  return x < y ? -1 : x > y ? 1 : 0;
}

// "and" and "or" short-circuit: the right side is not evaluated once the left decides, so "(x <>
// 0) and (10 / x > 1)" never divides by zero.
ExprValue binary(const Expr& e, EvalContext& context) {
  const std::string& op = e.name;
  if (op == "and")
    return toTruth(evaluate(e.args[0], context)) && toTruth(evaluate(e.args[1], context));
  if (op == "or")
    return toTruth(evaluate(e.args[0], context)) || toTruth(evaluate(e.args[1], context));
  const ExprValue a = evaluate(e.args[0], context);
  const ExprValue b = evaluate(e.args[1], context);
  if (op == "=") return compareValues(a, b) == 0;
  if (op == "<>") return compareValues(a, b) != 0;
  if (op == "<") return compareValues(a, b) < 0;
  if (op == ">") return compareValues(a, b) > 0;
  if (op == "<=") return compareValues(a, b) <= 0;
  if (op == ">=") return compareValues(a, b) >= 0;
  const bool aText = std::holds_alternative<std::string>(a);
  const bool bText = std::holds_alternative<std::string>(b);
  // "+" with any text operand concatenates: 'No: ' + 5 joins "No: " with formatDefault(5).
  if (op == "+" && (aText || bText)) return formatDefault(a) + formatDefault(b);
  const double x = toNumber(a), y = toNumber(b);
  const bool aDate = std::holds_alternative<DateTimeValue>(a);
  const bool bDate = std::holds_alternative<DateTimeValue>(b);
  // A date plus a number, in either order, stays a date. Two dates or two numbers add as plain
  // numbers.
  if (op == "+") {
    if (aDate != bDate) return DateTimeValue{x + y};
    return x + y;
  }
  // A date minus a number is a date, and a date minus a date is a plain count of days.
  if (op == "-") {
    if (aDate && !bDate) return DateTimeValue{x - y};
    return x - y;
  }
  if (op == "*") return x * y;
  // Checked for "/", "div" and "mod". For div and mod the truncated divisor is checked again, so
  // "7 div 0.5" also fails.
  if (y == 0) evalFail("division by zero");
  if (op == "/") return x / y;
  const double wholeX = std::trunc(x), wholeY = std::trunc(y);
  if (wholeY == 0) evalFail("division by zero");
  // Both operands are truncated toward zero: 7 div 2 gives 3 and -7 div 2 gives -3. fmod keeps the
  // dividend's sign, so -7 mod 2 gives -1.
  if (op == "div") return std::trunc(wholeX / wholeY);
  return std::fmod(wholeX, wholeY);  // mod
}

// The message reads, for example, "copy takes 3 argument(s)" or "sum takes 1 to 3 argument(s)".
void expectArgs(const Expr& e, std::size_t low, std::size_t high) {
  if (e.args.size() < low || e.args.size() > high)
    evalFail(e.name + " takes " + std::to_string(low) +
             (high != low ? " to " + std::to_string(high) : "") + " argument(s)");
}

// now counts days with a fraction: from 45000.75, "date" gives 45000, "time" 0.75 and "now" the
// whole value.
ExprValue dateOf(double now, const std::string& key) {
  if (key == "date") return DateTimeValue{std::floor(now)};
  if (key == "time") return DateTimeValue{now - std::floor(now)};
  return DateTimeValue{now};
}

// Function names match in any case. Arguments are evaluated only when arg(i) is called, so iif
// evaluates just the branch it picks.
ExprValue call(const Expr& e, EvalContext& context) {
  const std::string key = lowered(e.name);
  const auto arg = [&](std::size_t i) { return evaluate(e.args[i], context); };
  if (key == "iif") {
    expectArgs(e, 3, 3);
    return toTruth(arg(0)) ? arg(1) : arg(2);
  }
  if (key == "sum") {
    expectArgs(e, 1, 3);
    std::string band;
    // A bare name as the band argument is passed as its text without evaluation, so SUM(<x>,
    // MasterData1) passes "MasterData1". The first argument is passed unevaluated so the context
    // can evaluate it itself.
    if (e.args.size() >= 2) {
      band = e.args[1].kind == Expr::Kind::Variable ? e.args[1].name : formatDefault(arg(1));
    }
    return context.aggregate(AggregateKind::Sum, &e.args[0], band);
  }
  if (key == "count") {
    expectArgs(e, 0, 2);
    std::string band;
    if (!e.args.empty())
      band = e.args[0].kind == Expr::Kind::Variable ? e.args[0].name : formatDefault(arg(0));
    return context.aggregate(AggregateKind::Count, nullptr, band);
  }
  // Used as calls with empty parentheses; the bare names are handled in evaluate.
  if (key == "date" || key == "time" || key == "now") {
    expectArgs(e, 0, 0);
    return dateOf(context.now(), key);
  }
  if (key == "sayiyaziile" || key == "tlyaziile") {
    expectArgs(e, 1, 1);
    const double amount = toNumber(arg(0));
    return key == "sayiyaziile" ? SayiYaziIle(amount) : TLYaziIle(amount);
  }
  if (key == "formatfloat") {
    expectArgs(e, 2, 2);
    // The mask comes first and the number second; the separators passed are fixed at ',' and '.'.
    return formatFloatMask(formatDefault(arg(0)), toNumber(arg(1)), ",", ".");
  }
  if (key == "formatdatetime") {
    expectArgs(e, 2, 2);
    return formatDateTimeMask(formatDefault(arg(0)), toNumber(arg(1)));
  }
  if (key == "uppercase" || key == "ansiuppercase") {
    expectArgs(e, 1, 1);
    return turkishUpper(formatDefault(arg(0)));
  }
  if (key == "lowercase" || key == "ansilowercase") {
    expectArgs(e, 1, 1);
    return turkishLower(formatDefault(arg(0)));
  }
  if (key == "trim") {
    expectArgs(e, 1, 1);
    return trimmed(formatDefault(arg(0)));
  }
  if (key == "length") {
    expectArgs(e, 1, 1);
    return static_cast<double>(utf8Length(formatDefault(arg(0))));
  }
  // start is 1-based, as in Pascal, and a start below 1 counts as 1. A count of zero or less, or a
  // start beyond 1e9, gives ""; the length is capped at 1e9 before the cast. Copy('Fatura', 2, 3)
  // passes first 1 and length 3.
  if (key == "copy") {
    expectArgs(e, 3, 3);
    const std::string text = formatDefault(arg(0));
    const double start = roundHalfAway(toNumber(arg(1)));
    const double count = roundHalfAway(toNumber(arg(2)));
    if (count <= 0 || start > 1e9) return std::string();
    const auto first = static_cast<std::size_t>(start < 1 ? 0 : start - 1);
    const auto length = static_cast<std::size_t>(std::min(count, 1e9));
    return utf8Substring(text, first, length);
  }
  if (key == "inttostr" || key == "round" || key == "trunc" || key == "abs" ||
      key == "floattostr") {
    expectArgs(e, 1, 1);
    const double x = toNumber(arg(0));
    if (key == "floattostr") return formatNumber(x);
    if (key == "abs") return std::fabs(x);
    // trunc maps NaN and infinities to 0. inttostr rounds half away from zero and formats the
    // result, while round returns the rounded number.
    if (key == "trunc") return std::isfinite(x) ? std::trunc(x) : 0.0;
    const double whole = roundHalfAway(x);
    if (key == "round") return whole;
    return formatNumber(whole);
  }
  // An unknown function fails only when evaluated, not when parsed, so the message recurs each
  // time the expression runs.
  evalFail("unknown function " + e.name);
}

}  // namespace

// On failure error is set and nullopt returned; on success error is left as it was.
std::optional<Expr> parseExpression(std::string_view text, std::string& error) {
  if (text.size() > kMaxExpressionLength) {
    error = "expression longer than " + std::to_string(kMaxExpressionLength) + " characters";
    return std::nullopt;
  }
  try {
    return Parser(text).parseAll();
  } catch (const ParseError& failure) {
    error = failure.message;
    return std::nullopt;
  }
}

// Date, Time and Now are recognised here before context.variable is asked, so a design variable
// with one of those names is never read.
ExprValue evaluate(const Expr& expr, EvalContext& context) {
  switch (expr.kind) {
    case Expr::Kind::Literal:
      return expr.literal;
    case Expr::Kind::Field:
      return context.field(expr.name, expr.field);
    case Expr::Kind::Variable: {
      const std::string key = lowered(expr.name);
      if (key == "date" || key == "time" || key == "now") return dateOf(context.now(), key);
      return context.variable(expr.name);
    }
    case Expr::Kind::Unary: {
      const ExprValue value = evaluate(expr.args[0], context);
      if (expr.name == "not") return !toTruth(value);
      return -toNumber(value);
    }
    case Expr::Kind::Binary:
      return binary(expr, context);
    case Expr::Kind::Call:
      return call(expr, context);
  }
  return std::monostate{};
}

// Failed parses are cached as well, with their message. When the limit is reached the whole map is
// emptied and generation_ counts the clears, so pointers returned before a clear no longer refer
// to live entries.
const Expr* ExpressionCache::parse(std::string_view text, std::string& error) {
  // Bounded: a hostile design with endless distinct texts parses them afresh past the limit.
  constexpr std::size_t kMaxEntries = 10000;
  auto found = entries_.find(std::string(text));
  if (found == entries_.end()) {
    if (entries_.size() >= kMaxEntries) {
      entries_.clear();
      ++generation_;
    }
    Entry entry;
    entry.expr = parseExpression(text, entry.error);
    found = entries_.emplace(std::string(text), std::move(entry)).first;
  }
  error = found->second.error;
  return found->second.expr ? &*found->second.expr : nullptr;
}

// With no cache, the tree lives in `parsed` until the evaluation ends. Parse and evaluation
// failures both become one Diagnostics message, which quotes at most the first 80 bytes of the
// text.
std::optional<ExprValue> evaluateText(std::string_view text, EvalContext& context,
                                      Diagnostics& diagnostics, std::string_view where) {
  std::string error;
  std::optional<Expr> parsed;
  const Expr* expr = nullptr;
  if (ExpressionCache* cache = context.cache()) {
    expr = cache->parse(text, error);
  } else {
    parsed = parseExpression(text, error);
    if (parsed) expr = &*parsed;
  }
  if (!expr) {
    diagnostics.add(std::string(where) + ": [" + std::string(text.substr(0, 80)) +
                    "] is not a valid expression: " + error);
    return std::nullopt;
  }
  try {
    return evaluate(*expr, context);
  } catch (const EvalError& failure) {
    diagnostics.add(std::string(where) + ": " + failure.message);
    return std::nullopt;
  }
}

// Text outside brackets is copied unchanged. A failing expression adds nothing and the rest of the
// text is still expanded; an unmatched '[' is logged and the remainder copied as written.
std::string expandText(std::string_view text, EvalContext& context, const DisplayFormat& format,
                       bool hideZeros, Diagnostics& diagnostics, std::string_view where) {
  std::string out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t open = text.find('[', pos);
    if (open == std::string_view::npos) {
      out += text.substr(pos);
      break;
    }
    out += text.substr(pos, open - pos);
    // The matching ']': nested brackets count, quoted texts and field names are skipped.
    int depth = 0;
    char quote = 0;
    std::size_t close = std::string_view::npos;
    for (std::size_t i = open; i < text.size(); ++i) {
      const char c = text[i];
      if (quote) {
        if (c == quote) quote = 0;
      } else if (c == '\'' || c == '"') {
        quote = c;
      } else if (c == '[') {
        ++depth;
      } else if (c == ']' && --depth == 0) {
        close = i;
        break;
      }
    }
    if (close == std::string_view::npos) {
      diagnostics.add(std::string(where) + ": '[' without ']'");
      out += text.substr(open);
      break;
    }
    const std::optional<ExprValue> value =
        evaluateText(text.substr(open + 1, close - open - 1), context, diagnostics, where);
    if (value) out += formatValue(*value, format, hideZeros);
    pos = close + 1;
  }
  return out;
}

// An ASCII case-insensitive substring test, so "Total" is also found in "SubTotal".
bool mentionsName(std::string_view text, std::string_view name) {
  return lowered(text).find(lowered(name)) != std::string::npos;
}

}  // namespace zt::print
