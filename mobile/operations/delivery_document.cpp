/*
 * Fetches a delivery document from the server by its number and turns the reply into a customer
 * and its loadable lines. askDeliveryDocument does only the exchange, sending GETFATURA and then
 * the number as two lines, and sorts the result into a DeliveryOutcome. decodeDeliveryDocument
 * turns the reply bytes into lines. reportDeliveryAnswer then records whether the server was
 * reached and shows the message for that outcome. fetchDeliveryDocument runs the two in that
 * order, so no screen or database work happens during the network step.
 */
#include "mobile/operations/delivery_document.h"

#include <cmath>
#include <utility>

#include "common/document_blocks.h"
#include "common/transport.h"
#include "mobile/core/terminal_data_module.h"
#include "mobile/operations/typed_number.h"

namespace zt::mobile::ops {
namespace {

constexpr const char* kServerNotFound = "Server Bulunamadı\r\nKontrol Edip Tekrar Deneyin\r\n";
// The smallest stream worth decoding is one header record plus one line record, so a reply that
// holds a header alone is refused before it is read.
constexpr std::size_t kMinDeliveryStream =
    wire::recordSize<wire::TAracFaturaBaslikRec> + wire::recordSize<wire::TAracFaturaSatirRec>;

// NaN fails isfinite, so it is never loadable; for example 0, -2 and NaN are skipped while 3.5 is
// kept.
bool loadable(double delivered) {
  return std::isfinite(delivered) && delivered > 0 && delivered <= kMaxDeliveredQuantity;
}

// Yuklenen stays 0, and Kalan starts at the delivered quantity MIKTAR.
TSevkFaturaSatir lineOf(const wire::TAracFaturaSatirRec& record) {
  TSevkFaturaSatir line;
  line.SatirId = record.DETAYID;
  line.Barkod = record.BARKOD;
  line.BirimAdi = record.BIRIMADI;
  line.Cinsi = record.CINSI;
  line.StokKodu = record.STOKKODU;
  line.Kalan = record.MIKTAR;
  return line;
}

}  // namespace

std::optional<DeliveryDocument> decodeDeliveryDocument(ByteView stream) {
  if (stream.size() < kMinDeliveryStream) return std::nullopt;
  const std::optional<wire::DeliveryInvoiceBlock> block = wire::readDeliveryInvoice(stream);
  if (!block) return std::nullopt;
  DeliveryDocument document;
  document.customer = block->header.FIRMAADI;
  for (const wire::TAracFaturaSatirRec& record : block->lines) {
    // If every line is skipped, the document comes back with no lines, and askDeliveryDocument
    // reports that as NothingToLoad.
    if (loadable(record.MIKTAR)) document.lines.push_back(lineOf(record));
  }
  return document;
}

DeliveryAnswer askDeliveryDocument(const ServerAddress& server, const ConnectionLimits& limits,
                                   std::string_view documentNumber) {
  DeliveryAnswer answer;
  // An empty number after trimming leaves outcome NotAsked and connected false, so nothing is sent
  // and reportDeliveryAnswer stays silent.
  const std::string number = trimmedValue(documentNumber);
  if (number.empty()) return answer;
  // A line break would end the command line early and smuggle in a command of its own.
  if (number.find_first_of("\r\n") != std::string::npos) {
    answer.outcome = DeliveryOutcome::NotFound;
    return answer;
  }
  Bytes stream;
  try {
    ServerConnection client(limits);
    client.connect(server);
    // Set right after connect, so a failure later in the exchange still records the server as
    // reached.
    answer.connected = true;
    client.writeLine("GETFATURA");
    client.writeLine(number);
    // A reply that ReadReply rejects means the document was not found, not that the connection
    // failed.
    if (!ReadReply(client, stream)) {
      answer.outcome = DeliveryOutcome::NotFound;
      return answer;
    }
  } catch (const net::ProtocolError&) {
    answer.outcome = DeliveryOutcome::NotFound;
    return answer;
  } catch (const std::exception& e) {
    // Also a server that reads the command and hangs up: its vehicle loading is off, which the
    // office has to change; the document number is not at fault.
    answer.outcome = DeliveryOutcome::Unreachable;
    // This text is appended to the server-not-found message when the answer is reported.
    answer.reason = e.what();
    return answer;
  }
  answer.document = decodeDeliveryDocument(stream);
  // A stream that fails to decode and one that decodes with no loadable lines both become
  // NothingToLoad. The document is then cleared, so only Found carries one.
  const bool anyLine = answer.document && !answer.document->lines.empty();
  answer.outcome = anyLine ? DeliveryOutcome::Found : DeliveryOutcome::NothingToLoad;
  if (!anyLine) answer.document.reset();
  return answer;
}

std::optional<DeliveryDocument> reportDeliveryAnswer(TztDM& dm, DeliveryAnswer answer) {
  // NotAsked leaves the online flag untouched, because no connection was tried.
  if (answer.outcome != DeliveryOutcome::NotAsked) dm.setOnline(answer.connected);
  switch (answer.outcome) {
    case DeliveryOutcome::NotAsked:
      return std::nullopt;
    case DeliveryOutcome::Unreachable:
      dm.playErrorSound();
      dm.feedback().showMessage("Hata", kServerNotFound + answer.reason);
      return std::nullopt;
    case DeliveryOutcome::NotFound:
      dm.playErrorSound();
      dm.feedback().showMessage(kDocumentNotFoundTitle, kDocumentNotFound);
      return std::nullopt;
    case DeliveryOutcome::NothingToLoad:
      dm.playErrorSound();
      dm.feedback().showMessage(kNothingToLoadTitle, kNothingToLoad);
      return std::nullopt;
    case DeliveryOutcome::Found:
      return std::move(answer.document);
  }
  return std::nullopt;
}

std::optional<DeliveryDocument> fetchDeliveryDocument(TztDM& dm, std::string_view documentNumber) {
  // The interactive limits are derived from the module's own limits, giving a user who waits at
  // the screen short time-outs.
  return reportDeliveryAnswer(
      dm, askDeliveryDocument(dm.server(), interactiveLimits(dm.limits()), documentNumber));
}

}  // namespace zt::mobile::ops
