#pragma once
// The print dialog's rules ("Yazıcı Seçenekleri"): what it shows for whom, and the question
// asked before printing for a customer who gets electronic invoices.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt::mobile {
class LocalDatabase;
struct TerminalSettings;
}  // namespace zt::mobile

namespace zt::mobile::printing {

// Who opens the dialog.
enum class PrintCaller { TradeDocument = 0, WarehouseVoucher = 2 };

// The hand-held printer's designs, in the order of the "Dizayn" choice (its index is PRNTYPE).
inline constexpr std::array<std::string_view, 5> kHandheldDesignNames = {
    "Fatura", "İade Faturası", "İrsaliye", "Sipariş", "Fiş"};

struct PrintSetup {
  std::string addressCaption;    // "Printer Port" or "Printer IP"
  std::string address;           // PRINTERIP
  bool handheldChoices = false;  // "Dizayn", "Bakiye Yazdır" and "Tahsilat" shown
};

// The hand-held printer's choices are offered only for trade documents and only when the
// settings choose that printer (BLUETOOTHPRINTER); its port name then goes in the address field.
PrintSetup printSetup(const TerminalSettings& settings, PrintCaller caller);

// What the user chose: "Yazdır" returns it, "İptal" prints nothing.
struct PrintChoice {
  std::string address;  // print server "host[:port]", or the hand-held printer's port
  int design = 0;       // index in kHandheldDesignNames
  bool withBalance = true;
};

inline constexpr std::string_view kEInvoiceQuestionCaption = "Danışma";
inline constexpr std::string_view kEInvoiceQuestion =
    "E-Fatura Müşterisine\r\nFatura Yazdırılamaz.\r\n\r\nYinede Yazdırmak İstiyor musunuz?";

// True when the customer's EFATURACARI is 1: the invoice is sent electronically, so a paper one
// is printed only after the question. False for no customer (0) or a customer not found.
bool isEInvoiceCustomer(LocalDatabase& db, std::int64_t customer);

}  // namespace zt::mobile::printing
