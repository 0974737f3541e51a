#pragma once
// Print jobs as a terminal builds them, a document printer that records what it was asked to
// print, and a raw loopback client that speaks the print protocol byte by byte.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "common/framing.h"
#include "common/invoice_print_job.h"
#include "common/print_records.h"
#include "common/record_layout.h"
#include "printserver/core/print_dispatcher.h"

namespace zt::print::test {

inline wire::TPrnEtiketRec sampleLabel(std::string name = "Çay Şekeri İnce") {
  return {"ST001", std::move(name), "8691234567890", "ADET", 18, 10, 1};
}

inline Bytes labelBlock(int count) {
  Bytes block;
  for (int i = 0; i < count; ++i)
    wire::appendRecord(block, sampleLabel("Ürün " + std::to_string(i)));
  return block;
}

// One line: KDV 18, FIYATI 10, MIKTARI 3; its VAT slot and totals.
inline wire::InvoicePrintJob sampleInvoice() {
  wire::InvoicePrintJob job;
  job.customer.FIRMAKODU = "C001";
  job.customer.FIRMAADI = "Özgür Gıda";
  job.customer.FIRMAUNVANI = "Özgür Gıda Ltd. Şti.";
  job.customer.VERGIDAIRESI = "Kadıköy";
  job.customer.VERGINOSU = "1234567890";
  job.customer.ADRES = "Moda Cad. 5 İstanbul";
  job.customer.BAKIYE = 250.5f;
  job.header.BELGENO = "A-17";
  job.header.DEPO = "Merkez";
  job.header.TARIH = 46000.5;
  job.header.KDVT = 5.4f;
  job.header.NETTOPLAM = 30;
  job.vat[0] = {30, 18, 5.4f};
  wire::TPrnFaturaSatirRec line;
  line.CINSI = "Beyaz Peynir";
  line.BIRIMADI = "KG";
  line.STOKKODU = "P-1";
  line.KDV = 18;
  line.KDVT = 5.4f;
  line.FIYATI = 10;
  line.MIKTARI = 3;
  job.lines.push_back(line);
  return job;
}

inline Bytes invoiceBlock(const wire::InvoicePrintJob& job = sampleInvoice()) {
  Bytes block;
  wire::appendBlock(block, job);
  return block;
}

struct PrintCall {
  std::filesystem::path design;
  std::string printer;
  ReportData data;
};

class RecordingPrinter : public DocumentPrinter {
 public:
  std::optional<std::string> failWith;  // every print fails with this when set

  std::optional<std::string> print(const std::filesystem::path& design, const std::string& printer,
                                   const ReportData& data, const std::string&) override {
    std::lock_guard lock(mutex_);
    calls_.push_back({design, printer, data});
    return failWith;
  }
  std::vector<PrintCall> calls() {
    std::lock_guard lock(mutex_);
    return calls_;
  }

 private:
  std::mutex mutex_;
  std::vector<PrintCall> calls_;
};

// A terminal's side of one connection, with nothing of the project's framing in between.
class RawPrintClient {
 public:
  explicit RawPrintClient(std::uint16_t port) : socket_(io_) {
    socket_.connect({asio::ip::address_v4::loopback(), port});
  }
  void send(std::string_view text) { asio::write(socket_, asio::buffer(text.data(), text.size())); }
  void send(const Bytes& bytes) { asio::write(socket_, asio::buffer(bytes)); }
  void sendJob(std::string_view command, const std::vector<std::string>& arguments,
               const Bytes& block) {
    std::string head = std::string(command) + "\r\n";
    for (const std::string& argument : arguments) head += argument + "\r\n";
    send(head + std::to_string(block.size()) + "\r\n");
    send(block);
  }
  void finishSending() { socket_.shutdown(asio::ip::tcp::socket::shutdown_send); }
  // The echo; nullopt when the server closed the connection without one.
  std::optional<std::int64_t> readEcho() {
    std::uint8_t bytes[8];
    asio::error_code error;
    asio::read(socket_, asio::buffer(bytes), error);
    if (error) return std::nullopt;
    return net::decodeLength(bytes);
  }
  // True when the server closed the connection (reading gives end of stream).
  bool closedByServer() {
    std::uint8_t byte = 0;
    asio::error_code error;
    socket_.read_some(asio::buffer(&byte, 1), error);
    return error == asio::error::eof || error == asio::error::connection_reset;
  }

 private:
  asio::io_context io_;
  asio::ip::tcp::socket socket_;
};

}  // namespace zt::print::test
