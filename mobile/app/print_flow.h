#pragma once
// Printing what a form has just saved, and reprinting what is stored: the print dialog, then the
// job on its way off the screen thread with its progress shown, then any failure shown titled
// "Hata". Printing never touches what was saved and never throws: the caller goes on to close
// either way.
#include <QWidget>
#include <cstdint>

#include "mobile/app/terminal_session.h"
#include "mobile/core/document_kinds.h"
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

// Reprints of stored documents ("Raporlar"): the same dialog and routes, the job read from the
// tables after the dialog has answered and sent only once nothing of the database is held.
// A trade document's dialog carries its customer as stored now (the balance a "Tahsilat" in the
// dialog starts from); the job names the user who reprints it. Orders follow the same routes as
// a save: without the hand-held printer there is nothing to print them with, and no dialog.
void reprintStoredDocument(TerminalSession& session, const DocumentKind& kind, std::int64_t kartno,
                           QWidget* parent);

// A stored transfer (voucher kind 0) or receipt (1): always to the print server, with the
// current user's display name as the staff line. Nothing for a voucher that is gone or has no
// lines.
void reprintStoredVoucher(TerminalSession& session, int voucherKind, std::int64_t kartno,
                          QWidget* parent);

}  // namespace zt::mobile::app
