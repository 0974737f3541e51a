#pragma once
// Printing what a form has just saved: the print dialog, then the job on its way off the screen
// thread with its progress shown, then any failure shown titled "Hata". Printing never touches
// what was saved and never throws: the caller goes on to close either way.
#include <QWidget>

#include "mobile/app/terminal_session.h"
#include "mobile/operations/document_save.h"
#include "mobile/operations/trade_document.h"
#include "mobile/operations/warehouse_voucher_save.h"

namespace zt::mobile::app {

// A trade document: to the hand-held printer when the settings choose it (each kind with the
// design picked in the dialog), otherwise to the print server with the kind's command. Orders
// have no print-server command, so without the hand-held printer no dialog is shown for them.
void printSavedDocument(TerminalSession& session, const ops::TradeDocument& document,
                        const ops::SavedDocument& saved, QWidget* parent);

// A warehouse voucher (kinds 0, 1 and 3): always to the print server; nothing for a voucher
// that wrote no lines.
void printSavedVoucher(TerminalSession& session, const ops::SavedVoucher& saved, QWidget* parent);

}  // namespace zt::mobile::app
