/*
 * Gives, for each printer-design field code, the section it is drawn in and the value it prints
 * for an invoice job. fieldPlace decides whether headerField, lineField or footerField applies to
 * a code. Each of these returns an InvoiceFieldValue that is nothing, text or a number. Nothing
 * means not even the caption is drawn, while empty text draws the caption alone. Numbers are
 * computed in float from the job's single-precision fields and only widened when stored.
 */
#include "mobile/printing/invoice_fields.h"

#include <cstdio>
#include <string>
#include <utility>

#include "common/wire_date.h"
#include "mobile/printing/printer_field_codes.h"
#include "mobile/printing/printer_fields.h"

namespace zt::mobile::printing {
namespace {

using Kind = InvoiceFieldValue::Kind;

// plain is used for names, codes and addresses, whose Turkish letters are printed as ASCII
// letters. text keeps the letters, as for the barcode, dates and amounts in words.
InvoiceFieldValue text(std::string value, bool plainLetters = false) {
  return {Kind::kText, std::move(value), plainLetters, 0};
}
InvoiceFieldValue plain(std::string value) {
  return text(std::move(value), true);
}
// The double member receives a float, so the printed precision is float's.
InvoiceFieldValue number(float value) {
  return {Kind::kNumber, {}, false, value};
}

// An empty date prints nothing at all.
InvoiceFieldValue dateField(double wireDate, bool timeOnly) {
  // A no-date value returns kNothing, so neither the caption nor a value is drawn for that row.
  if (wire::isNoDate(wireDate)) return {};
  const wire::CivilDateTime when = wire::fromWireDate(wireDate);
  char buffer[32];
  if (timeOnly) {
    // Zero-padded fields: hour 9 and minute 5 give "09:05". Dates print as day.month.year with
    // two, two and four digits.
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", when.hour, when.minute);
  } else {
    std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", when.day, when.month, when.year);
  }
  return text(buffer);
}

// Both ends are inclusive.
bool inRange(int islem, int first, int last) {
  return islem >= first && islem <= last;
}

// Rows that print their caption and nothing else.
InvoiceFieldValue captionOnly(int islem, int first, int last) {
  // Inside the range the result is empty text, so only the caption is drawn; outside it the result
  // is nothing.
  return inRange(islem, first, last) ? text("") : InvoiceFieldValue{};
}

}  // namespace

FieldPlace fieldPlace(int islem) {
  using namespace field;
  // Header ranges are tested before line ranges and line ranges before footer ranges. A code in
  // none of them is not drawn.
  if (inRange(islem, kCustomerCode, kUserName) || islem == kSpecialCode1 ||
      islem == kSpecialCode2 || islem == kIdentityNumber ||
      inRange(islem, kFirstHeaderCaption, kLastHeaderCaption)) {
    return FieldPlace::kHeader;
  }
  if (inRange(islem, kLineNumber, kLineTotal) || islem == kPriceWithVat ||
      islem == kLineTotalWithVat) {
    return FieldPlace::kLine;
  }
  if (inRange(islem, kGrossAmount, kLastVatSummary) ||
      inRange(islem, kFirstFooterCaption, kLastFooterCaption)) {
    return FieldPlace::kFooter;
  }
  return FieldPlace::kNotDrawn;
}

float documentTotal(const wire::TPrnFaturaBaslikRec& header) {
  return header.NETTOPLAM + header.KDVT;
}

InvoiceFieldValue headerField(int islem, const wire::InvoicePrintJob& job) {
  const wire::TPrnCariRec& c = job.customer;
  const wire::TPrnFaturaBaslikRec& h = job.header;
  switch (islem) {
    case field::kCustomerCode:
      return plain(c.FIRMAKODU);
    case field::kCustomerName:
      return plain(c.FIRMAADI);
    case field::kCustomerTitle:
      return plain(c.FIRMAUNVANI);
    case field::kAddress:
      return plain(c.ADRES);
    case field::kTaxOffice:
      return plain(c.VERGIDAIRESI);
    case field::kTaxNumber:
      return plain(c.VERGINOSU);
    case field::kDate:
      return dateField(h.TARIH, false);
    case field::kTime:
      return dateField(h.SAAT, true);
    case field::kUserName:
      return plain(h.KULLANICI);
    case field::kSpecialCode1:
      return plain(h.KOD1);
    case field::kSpecialCode2:
      return plain(h.KOD2);
    case field::kIdentityNumber:
      return plain(c.TCKIMLIKNO);
    default:
      return captionOnly(islem, field::kFirstHeaderCaption, field::kLastHeaderCaption);
  }
}

InvoiceFieldValue lineField(int islem, const wire::TPrnFaturaSatirRec& line, int lineNumber) {
  // Computed once for both line-total fields; it is quantity times price with no discount applied.
  // For example, 3 × 2.5 gives 7.5, and at KDV 18 the total with VAT is 7.5 + 1.35 = 8.85.
  const float amount = line.MIKTARI * line.FIYATI;
  switch (islem) {
    case field::kLineNumber:
      return text(std::to_string(lineNumber));
    case field::kStockCode:
      return plain(line.STOKKODU);
    case field::kItemName:
      return plain(line.CINSI);
    case field::kBarcode:
      return text(line.BARKOD);
    case field::kQuantity:
      return number(line.MIKTARI);
    case field::kUnitName:
      return plain(line.BIRIMADI);
    case field::kVatRate:
      return number(line.KDV);
    case field::kVatAmount:
      return number(line.KDVT);
    case field::kDiscount1:
      return number(line.ISK1);
    case field::kDiscount2:
      return number(line.ISK2);
    case field::kDiscount3:
      return number(line.ISK3);
    case field::kDiscount4:
      return number(line.ISK4);
    case field::kLineDiscount:
      return number(line.ISKT);
    case field::kUnitPrice:
      return number(line.FIYATI);
    case field::kLineTotal:
      return number(amount);
    case field::kPriceWithVat:
      // With a price of 10 at KDV 18 this gives 10 + 1.8 = 11.8.
      return number(line.FIYATI + line.FIYATI * line.KDV / 100);
    case field::kLineTotalWithVat:
      return number(amount + amount * line.KDV / 100);
    default:
      return {};
  }
}

InvoiceFieldValue footerField(int islem, const wire::InvoicePrintJob& job,
                              const HandheldLayoutOptions& options, int decimals) {
  const wire::TPrnFaturaBaslikRec& h = job.header;
  // The gross amount adds these discounts back onto NETTOPLAM: NETTOPLAM 90 with discounts of 6 +
  // 4 gives 100.
  const float discounts = h.ISK1T + h.ISK2T + h.SATIRISKONTOSU;
  const float total = documentTotal(h);
  switch (islem) {
    case field::kGrossAmount:
      return number(h.NETTOPLAM + discounts);
    case field::kFooterDiscount1:
      return number(h.ISK1T);
    case field::kFooterDiscount2:
      return number(h.ISK2T);
    case field::kLineDiscounts:
      return number(h.SATIRISKONTOSU);
    case field::kAllDiscounts:
      return number(discounts);
    case field::kTotalWithoutVat:
      return number(h.NETTOPLAM);
    case field::kVatTotal:
      return number(h.KDVT);
    case field::kDocumentTotal:
      return number(total);
    case field::kTotalInWords:
      return text(amountInWords(total));
    case field::kPreviousBalance: {
      if (!options.withBalance) return {};
      // balanceSign is reduced to -1, 0 or 1, so 5 counts as 1. With BAKIYE 500 and a total of
      // 120, sign 1 gives 380 and sign 0 gives 500.
      const int sign = (options.balanceSign > 0) - (options.balanceSign < 0);
      return number(job.customer.BAKIYE - static_cast<float>(sign) * total);
    }
    case field::kBalance:
      // When withBalance is off, both balance fields return nothing, caption included.
      return options.withBalance ? number(job.customer.BAKIYE) : InvoiceFieldValue{};
    case field::kFirstVatSummary:
    case field::kFirstVatSummary + 1:
    case field::kFirstVatSummary + 2:
    case field::kFirstVatSummary + 3:
    case field::kLastVatSummary: {
      // Codes kFirstVatSummary to kLastVatSummary map to slots 0 to 4 of job.vat.
      const wire::TPrnKdvRec& slot =
          job.vat[static_cast<std::size_t>(islem - field::kFirstVatSummary)];
      if (slot.KDVTUTARI == 0) return {};  // an unused slot: not even the caption
      return text(vatSummaryLine(slot, decimals));
    }
    default:
      return captionOnly(islem, field::kFirstFooterCaption, field::kLastFooterCaption);
  }
}

}  // namespace zt::mobile::printing
