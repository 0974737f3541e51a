#include "mobile/printing/print_server_client.h"

#include <algorithm>
#include <chrono>
#include <iterator>
#include <thread>
#include <utility>

#include "common/ascii_letters.h"
#include "common/number_text.h"

namespace zt::mobile::printing {
namespace {

constexpr std::chrono::milliseconds kAfterEchoPause{250};

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

// The print server reads its lines as ASCII: Turkish letters go as their plain Latin letters so
// that names stay readable on the printout.
std::string printLine(std::string_view text) {
  if (text.find_first_of("\r\n") != std::string_view::npos) {
    throw PrintError("a print line may not hold a line break");
  }
  return asciiLetters(text);
}

}  // namespace

std::optional<PrintServerAddress> parsePrintServerAddress(std::string_view text) {
  text = trimmed(text);
  if (text.empty()) return std::nullopt;
  PrintServerAddress address;
  const auto colon = text.find(':');
  if (colon == std::string_view::npos) {
    address.host = std::string(text);
    return address;
  }
  const std::string_view host = trimmed(text.substr(0, colon));
  const std::string_view port = trimmed(text.substr(colon + 1));
  if (host.empty() || port.empty() ||
      port.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  const std::optional<std::int64_t> number = parseWholeNumber(port);
  if (!number || *number < 1 || *number > 65535) return std::nullopt;
  address.host = std::string(host);
  address.port = static_cast<std::uint16_t>(*number);
  return address;
}

void sendPrintJob(const PrintServerAddress& address, std::string_view command,
                  const std::vector<std::string>& arguments, ByteView block,
                  const ConnectionLimits& limits) {
  if (block.empty()) throw PrintError("nothing to print");
  // Every line is checked before the connection opens, so a bad one sends nothing.
  std::vector<std::string> lines;
  lines.push_back(printLine(command));
  for (const std::string& argument : arguments) lines.push_back(printLine(argument));
  const auto length = static_cast<std::int64_t>(block.size());
  lines.push_back(formatInteger(length));

  ServerConnection client(limits);
  std::int64_t echo = 0;
  try {
    client.connect(ServerAddress{address.host, address.port});
    for (const std::string& line : lines) client.writeLine(line);
    client.writeBytes(block);
    echo = client.readLength();
  } catch (const std::exception& e) {
    throw PrintError(e.what());
  }
  // The print server starts printing once it has echoed; the connection stays a moment so that
  // it is not closed under the job.
  std::this_thread::sleep_for(kAfterEchoPause);
  client.disconnect();
  if (echo != length) {
    throw PrintError("the print server confirmed " + formatInteger(echo) + " bytes of " +
                     formatInteger(length));
  }
}

}  // namespace zt::mobile::printing
