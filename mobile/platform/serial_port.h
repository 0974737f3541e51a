#pragma once
// The serial port of the hand-held printer. A Bluetooth printer paired through rfcomm appears as
// a serial device too (/dev/rfcomm0), so the same code serves both.
#include <chrono>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zt::platform {

// The port could not be used; what() is the message the terminal shows: "PORT AÇILAMADI",
// "COM Port açık Değil" or "Port Ayarlama Hatası!".
class SerialPortError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How long a write or the drain on close waits while the port takes no byte (a printer out of
// paper, a Bluetooth link that dropped) before giving up.
inline constexpr std::chrono::milliseconds kSerialStallLimit{10'000};

class SerialPort {
 public:
  // Opens the existing device `path` for writing, for this process alone, and sets its current
  // settings to 9600 baud, 8 data bits, space parity and 1 stop bit. Throws SerialPortError:
  // "PORT AÇILAMADI" when the device does not exist, cannot be opened or is held by another
  // program; "COM Port açık Değil" when its settings cannot be read (a regular file, a device
  // that is not a terminal); "Port Ayarlama Hatası!" when they cannot be set (the port is closed
  // again).
  explicit SerialPort(const std::string& path,
                      std::chrono::milliseconds stallLimit = kSerialStallLimit);
  ~SerialPort();  // flushes and closes
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  // Writes every byte (a short write goes on with the rest). 0 on success, otherwise the
  // system's error number (the terminal shows "Hata: " and that number): ETIMEDOUT when the
  // port took no byte for the stall limit, EBADF after close().
  int write(std::string_view bytes);

  // Waits until what was written has left, then closes; the destructor does the same. Output
  // that does not move for the stall limit is discarded. 0 when everything written left the
  // port, otherwise the system's error number: ETIMEDOUT when output was discarded after the
  // stall limit, EIO when the line hung up with output still queued. 0 when already closed.
  int close() noexcept;

 private:
  int fd_ = -1;
  std::chrono::milliseconds stallLimit_;
};

}  // namespace zt::platform
