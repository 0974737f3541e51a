#pragma once
// The adapter between the terminal protocol and one ERP product's database. One object per
// server process, created at start-up; every command reaches the ERP through it. Not thread
// safe: the server serialises all use with one lock (see protocol/adapter_lock.h).
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/bytes.h"
#include "server/adapters/document_kinds.h"
#include "server/adapters/erp_query.h"
#include "server/erpdb/erp_connection.h"

namespace zt::adapters {

// Raised by an operation that an ERP product does not support.
class NotSupportedError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct AdapterOptions {
  // Folder of the server program: settings file, store files, failure and count files.
  std::filesystem::path exeDir;
  // Command-line arguments after the program name ("1" first makes the vehicle-loading switch
  // check the vehicle-loading tables).
  std::vector<std::string> programArgs;
  // Shows an error text to the server operator (a message box on the desktop, standard error
  // when headless). Defaults to standard error.
  std::function<void(const std::string&)> notifyOperator;
};

class TztUniversalDataMod {
 public:
  // Creation: reads the settings file "ZENTARO.DAT" of options.exeDir.
  TztUniversalDataMod(std::unique_ptr<erp::ErpConnection> connection, AdapterOptions options);
  virtual ~TztUniversalDataMod();
  TztUniversalDataMod(const TztUniversalDataMod&) = delete;
  TztUniversalDataMod& operator=(const TztUniversalDataMod&) = delete;

  // --- operations, in interface order ---
  virtual std::string GetTablePrefixForAracYukleme();
  virtual void openQ(const std::string& sql, ErpQuery* qry);
  // Open mode: opens `sqlStr` on `query` (or tempQ); a failure is shown to the operator and
  // leaves the query closed. Execute mode: runs `sqlStr` as one batch; a failure rolls back,
  // writes the batch followed by the error as "--" comment lines to "HATALI.SQL" in the program
  // folder (replacing an older one) and is not raised. Either way a transaction still open at
  // the end is committed. Returns false when the statement failed.
  // Inside a posting frame (posting_frame.h) nothing is committed and nothing is swallowed: a
  // failure (after "HATALI.SQL" is written, in execute mode) raises FailedBatch.
  virtual bool ExecQuery(const std::string& sqlStr, bool openExecute, ErpQuery* query = nullptr);
  virtual void ConnectToDB() = 0;
  virtual void CreateStokStream(Bytes& S, const std::string& uS) = 0;
  virtual void CreateBirimStream(Bytes& S, const std::string& uS) = 0;
  virtual void CreateCariStream(Bytes& S, const std::string& uS) = 0;
  virtual void CreateDepoStream(Bytes& S) = 0;
  virtual void CreatePersonelStream(Bytes& S) = 0;
  // Base: one TBayrakKodRec per code of "BAYRAKKOD.TXT" (see flag_code_file.h); nothing when the
  // file is missing; throws when a line is not a whole number.
  virtual void CreateBayrakKodStream(Bytes& S);
  // Base: writes nothing (also CreatePictureStream, CreateFaturaStream, CreateEnvanterStream,
  // CreateStokHareketTanimStream).
  virtual void CreateMuadilKodStream(Bytes& S);
  virtual void CreatePictureStream(Bytes& S, const std::string& uS);
  virtual void ReadDepoHareket(TDepoHareketTip tip, ByteView S) = 0;
  virtual void ReadFatura(TFaturaTip tip, ByteView S) = 0;
  // Writes the TSayimRec records of `S` to the count file SAYIMLAR/<Adi>_dd_mm_yyyy_hh_nn
  // (Windows-1254 text, CR LF; see count_file.h), never replacing a file: a name taken already
  // gets a suffix (createCountFile). No file when `S` holds no whole record. Throws std::invalid_argument, writing nothing, when `Adi` is not
  // a plain file name; std::runtime_error when the file cannot be written.
  virtual void ReadSayim(const std::string& Adi, ByteView S);
  // Posts one vehicle loading (header, then its lines) as one batch executed on conn(); a block
  // shorter than a header and one line is ignored. SQL failures propagate to the caller.
  virtual void ReadAracYukleme(ByteView S);
  // Base: StokNo and BirimNo become -1; nothing is posted.
  virtual void ReadYeniStok(ByteView S, std::int64_t& StokNo, std::int64_t& BirimNo);
  virtual void CreateEkstreStream(std::int32_t CariID, Bytes& S) = 0;
  virtual void ReadCariIslem(int tip, ByteView S) = 0;
  virtual void CreateFaturaStream(Bytes& S, const std::string& BelgeNo);
  virtual std::string CreateAracYuklemeListSQL() = 0;
  virtual std::string SelectCariSQL(const std::string& EID) = 0;
  virtual std::string ReadCariSQL(const std::string& EID) = 0;
  virtual std::string SelectPersonelSQL() = 0;
  virtual std::string SelectDepoSQL() = 0;
  virtual std::string SelectKasaSQL() = 0;
  virtual std::string SelectStokSQL(int DepoID) = 0;
  virtual void CreateEnvanterStream(Bytes& S);
  virtual void CreateStokHareketTanimStream(Bytes& S);

  // --- shared services ---
  // A new query on `conn`, owned by the caller.
  std::unique_ptr<ErpQuery> CreateQ();
  // Closes `q` (tempQ when null) and clears its SQL text.
  void closeQ(ErpQuery* q = nullptr);
  // First column of the first row of `S`, opened on a query of its own, or `Def` when there is
  // no row or it is NULL. A failing query is reported to the operator as by ExecQuery and gives
  // `Def`; inside a posting frame it raises, so that no posting goes on with a default it did
  // not mean. The integer form takes a whole number as it is and rounds a decimal one; other text
  // throws erp::ErpError.
  std::string GetDBValue(const std::string& S, const std::string& Def);
  std::int64_t GetDBValue(const std::string& S, std::int64_t Def);
  // Warehouse and cash box of staff member `PID` from the store "ZENTARO.DB"; 1 and 1 when
  // the staff member has no permission row. Throws when the store cannot be opened.
  void ReadDepoKasa(int PID, int& DepoID, int& KasaID);
  // Writes FFirma and FDonem back to the settings file as FIRMA and DONEM of [DATABASE]; other
  // keys are kept.
  void SaveData();

  bool UseAracYukleme() const { return FUseAracYukleme; }
  // Switching it on with "1" as first program argument creates or repairs the
  // vehicle-loading tables in the ERP database.
  void setUseAracYukleme(bool value);

  erp::ErpConnection& conn() { return *conn_; }
  ErpQuery& tempQ() { return tempQ_; }

  const std::filesystem::path& exeDir() const { return FExeDir; }
  // True while a posting frame is open on this adapter (posting_frame.h).
  bool insidePostingFrame() const { return postingFrame_; }

 protected:
  // Turns a filter operator part into the whole condition once the column is known:
  // column + " " + operator part, or empty (no filter) when the operator part is empty.
  static std::string filterCondition(const std::string& column, const std::string& operatorPart);

  std::filesystem::path FExeDir;
  std::string FServer, FUser, FDatabaseName;
  std::string FPassword;  // only for connecting: never logged, shown or written back
  std::string FFirmaAdi, FDonemAdi, FFirma, FDonem;
  std::string FDepoID = "-1", FKasaID = "-1";
  bool FTumCariler = false;
  bool FBirimDonustur = false;
  std::string FBarkodSeperatorForSayim = " ";
  int FReadCariField = 0;
  int FReadStokField = 0;
  std::string FReadCariFilter;  // operator part after creation, whole condition after connect
  std::string FReadStokFilter;
  std::string FCariFilterFldValue;
  std::string FStokFilterFldValue;
  bool FUseAracYukleme = false;
  std::vector<std::string> FProgramArgs;

 private:
  // Fills the F-fields from "ZENTARO.DAT" in FExeDir (defaults when the file is missing).
  void readSettings();

  std::unique_ptr<erp::ErpConnection> conn_;
  ErpQuery tempQ_;
  std::function<void(const std::string&)> notifyOperator_;
  bool postingFrame_ = false;

  friend class PostingFrame;
};

}  // namespace zt::adapters
