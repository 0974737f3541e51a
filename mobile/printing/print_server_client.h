#pragma once
// The terminal's client of the print server (ztprint, port 1455): one job per connection. The
// command line, its argument lines, the block's length as a decimal text line and the block go
// out; the server confirms with the length as an 8-byte number and prints.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "common/bytes.h"
#include "mobile/core/server_connection.h"

namespace zt::mobile::printing {

inline constexpr std::uint16_t kPrintServerPort = 1455;

struct PrintServerAddress {
  std::string host;
  std::uint16_t port = kPrintServerPort;
};

// PRINTERIP of the settings: "host" or "host:port" (blanks around either are dropped). nullopt
// when empty, when the host is missing or when the port is not a number from 1 to 65535.
std::optional<PrintServerAddress> parsePrintServerAddress(std::string_view text);

// What the terminal shows, titled "Hata", before the reason when a job was not delivered.
inline constexpr std::string_view kPrintServerNotFound =
    "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";

// The job could not be delivered; the text is the reason (refused connection, time-out, an echo
// that is not the length).
class PrintError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Sends one job and waits for its confirmation. An empty block is refused before anything is
// sent (the server would not answer a zero length). Lines go as ASCII: Turkish letters as their
// Latin letters, any other non-ASCII character as '?'; a line break inside a line is refused
// before connecting. Throws PrintError: the connection's reason, or an echo that is not the
// length (both numbers named).
void sendPrintJob(const PrintServerAddress& address, std::string_view command,
                  const std::vector<std::string>& arguments, ByteView block,
                  const ConnectionLimits& limits);

}  // namespace zt::mobile::printing
