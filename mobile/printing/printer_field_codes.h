#pragma once
// The field codes (ISLEM) of the hand-held printer's design rows.

namespace zt::mobile::printing::field {

// Layout values, never drawn.
inline constexpr int kPageLength = 0;
inline constexpr int kPageWidth = 1;
inline constexpr int kLineAreaHeight = 2;
inline constexpr int kBlankRowsBetweenLines = 53;

// Header: every page.
inline constexpr int kCustomerCode = 3;
inline constexpr int kCustomerName = 4;
inline constexpr int kCustomerTitle = 5;
inline constexpr int kAddress = 6;
inline constexpr int kTaxOffice = 7;
inline constexpr int kTaxNumber = 8;
inline constexpr int kDate = 9;
inline constexpr int kTime = 10;
inline constexpr int kUserName = 11;
inline constexpr int kSpecialCode1 = 47;
inline constexpr int kSpecialCode2 = 48;
inline constexpr int kIdentityNumber = 54;
inline constexpr int kFirstHeaderCaption = 200;
inline constexpr int kLastHeaderCaption = 204;

// Lines: once per document line. Every code from kLineNumber to kLineTotal also marks the first
// row of the line area; kItemName and kLineTotal place the carried total.
inline constexpr int kLineNumber = 12;
inline constexpr int kStockCode = 13;
inline constexpr int kItemName = 14;
inline constexpr int kBarcode = 15;
inline constexpr int kQuantity = 16;
inline constexpr int kUnitName = 17;
inline constexpr int kVatRate = 18;
inline constexpr int kVatAmount = 19;
inline constexpr int kDiscount1 = 20;
inline constexpr int kDiscount2 = 21;
inline constexpr int kDiscount3 = 22;
inline constexpr int kDiscount4 = 23;
inline constexpr int kLineDiscount = 24;
inline constexpr int kUnitPrice = 25;
inline constexpr int kLineTotal = 26;
inline constexpr int kPriceWithVat = 51;
inline constexpr int kLineTotalWithVat = 52;

// Footer: the last page.
inline constexpr int kGrossAmount = 27;
inline constexpr int kFooterDiscount1 = 28;
inline constexpr int kFooterDiscount2 = 29;
inline constexpr int kLineDiscounts = 30;
inline constexpr int kAllDiscounts = 31;
inline constexpr int kTotalWithoutVat = 32;
inline constexpr int kVatTotal = 33;
inline constexpr int kDocumentTotal = 34;
inline constexpr int kTotalInWords = 35;
inline constexpr int kPreviousBalance = 36;
inline constexpr int kBalance = 37;
inline constexpr int kFirstVatSummary = 38;  // one per VAT slot, up to 42
inline constexpr int kLastVatSummary = 42;
inline constexpr int kFirstFooterCaption = 205;
inline constexpr int kLastFooterCaption = 209;

}  // namespace zt::mobile::printing::field
