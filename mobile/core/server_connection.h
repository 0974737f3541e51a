#pragma once
// The terminal's TCP client of ztUniServer: command lines out (CR LF), lines, 8-byte lengths and
// blocks in, with a connect time-out and a read time-out so that a server that accepts and never
// answers cannot hang the terminal.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/bytes.h"
#include "common/framing.h"

namespace zt::mobile {

struct ServerAddress {
  std::string host = "127.0.0.1";
  std::uint16_t port = 1453;
};

struct ConnectionLimits {
  std::chrono::milliseconds connectTimeout{10000};
  // How long one read may wait for the next bytes (a whole page of records may take the server
  // a while on a large ERP, so this is generous).
  std::chrono::milliseconds readTimeout{120000};
  // The largest reply block accepted; a larger announced length is a protocol error.
  std::uint64_t maxBlockBytes = net::kDefaultMaxBlockBytes;
};

// The limits of an exchange the user waits for at the terminal (labels, printing): at most 5 s to
// connect and 15 s per read; shorter ones of `base` are kept.
ConnectionLimits interactiveLimits(const ConnectionLimits& base);

class ServerConnection {
 public:
  explicit ServerConnection(ConnectionLimits limits = {});
  ~ServerConnection();
  ServerConnection(const ServerConnection&) = delete;
  ServerConnection& operator=(const ServerConnection&) = delete;

  // Disconnects first when connected. Throws net::ConnectionClosed with the reason ("Connection
  // refused", "connect timed out", a name that does not resolve).
  void connect(const ServerAddress& address);
  bool connected() const;
  void disconnect();

  void writeLine(std::string_view line);  // adds CR LF
  void writeLength(std::int64_t length);
  void writeBytes(ByteView bytes);

  // Reads throw net::ConnectionClosed when the server closes, the connection breaks or the read
  // time-out passes (the connection is closed then), net::ProtocolError when a line is too long.
  std::string readLine();
  std::int64_t readLength();
  // Exactly `size` bytes; a size above maxBlockBytes throws net::ProtocolError before reading.
  Bytes readBlock(std::uint64_t size);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  ConnectionLimits limits_;
};

class TztDM;

// ConnectServer: (re)connects `client` to the data module's host and port. On failure plays the
// error sound and, with `showError`, shows "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n"
// and the reason titled "Hata"; returns false.
bool ConnectServer(ServerConnection& client, TztDM& dm, bool showError);

// ReadReply: a line; when it is "OK" (any case) an 8-byte length; when that is above 0 exactly
// that many bytes into `block`. True only when a non-empty block was read whole. A first line
// that is not "OK" or a length of 0 or less gives false without reading further. A broken
// connection throws net::ConnectionClosed.
bool ReadReply(ServerConnection& client, Bytes& block);

// SendBlock: the command line, the block's length, the block; then the 8-byte echo. True when
// the echo equals the length. Waits `pause` afterwards either way.
bool SendBlock(std::string_view command, ServerConnection& client, ByteView block,
               std::chrono::milliseconds pause);

}  // namespace zt::mobile
