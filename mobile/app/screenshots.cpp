// Pictures of the screens for the documentation, rendered without a display.
#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <cstdio>
#include <fstream>
#include <tuple>

#include "common/wire_date.h"
#include "mobile/app/admin_form.h"
#include "mobile/app/collection_form.h"
#include "mobile/app/customer_choice_form.h"
#include "mobile/app/document_form.h"
#include "mobile/app/login_form.h"
#include "mobile/app/main_form.h"
#include "mobile/app/print_setup_form.h"
#include "mobile/app/report_forms.h"
#include "mobile/app/statement_form.h"
#include "mobile/app/terminal_program.h"
#include "mobile/app/warehouse_voucher_form.h"
#include "mobile/core/local_schema.h"
#include "mobile/operations/customer.h"

namespace zt::mobile::app {
namespace {

// A program folder of its own, so the pictures show the same fields on every machine.
class DemoHome {
 public:
  DemoHome() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "ztmobile-screens-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no temporary folder");
    path_ = pattern;
    std::ofstream(settingsFilePath(path_)) << "[SERVER]\nIP=192.168.1.20\nICIP=10.0.0.20\n"
                                              "PORT=1453\nPRINTERIP=192.168.1.30\n";
  }
  ~DemoHome() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  DemoHome(const DemoHome&) = delete;
  DemoHome& operator=(const DemoHome&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

bool save(QWidget& screen, const std::filesystem::path& file) {
  screen.show();
  QApplication::processEvents();
  // The form's own size: on a screen this small the window itself fills the screen.
  const QRect form(QPoint(0, 0), screen.minimumSize());
  const bool saved = screen.grab(form).save(QString::fromStdString(file.string()), "PNG");
  if (!saved) std::fprintf(stderr, "cannot write %s\n", file.c_str());
  screen.hide();
  return saved;
}

// A few customers and goods for the document pictures.
void fillSampleData(TztDM& dm) {
  CreateDatabase(dm.databasePath());
  dm.openStandardDatabase();
  dm.db().execute(
      "INSERT INTO TBLCARI (KARTNO, FIRMAKODU, FIRMAADI, FIRMAUNVANI, FIYATGRUBU, SATISISKONTO, "
      "BAKIYE, DELETED) VALUES (1, 'C001', 'Güneş Market', 'Güneş Gıda Ltd. Şti.', 1, '5', "
      "1250.4, 0), (2, 'C002', 'Yıldız Bakkal', 'Yıldız Ticaret', 1, '', -320, 0), "
      "(3, 'C003', 'Deniz Şarküteri', 'Deniz Gıda A.Ş.', 1, '', 0, 0);"
      "INSERT INTO TBLSTOKLAR (KARTNO, STOKKODU, CINSI, KDV, KDVDAHIL) VALUES "
      "(1, 'S001', 'Çay 1 kg', 18, 0), (2, 'S002', 'Beyaz Peynir', 8, 0), "
      "(3, 'S003', 'Zeytinyağı 1 lt', 8, 0);"
      "INSERT INTO TBLBIRIMLEREX (KARTNO, STOKID, BARKOD, BIRIMADI, SATISFIYATI1, CARPAN) VALUES "
      "(11, 1, '8690001000011', 'ADET', 89.9, 1), (12, 2, '12345', 'KG', 210, 1), "
      "(13, 3, '8690003000013', 'ADET', 245.5, 1);"
      "INSERT INTO TBLBAYRAKKODLARI (KOD) VALUES ('27')");
}

}  // namespace

int renderScreenshots(int& argc, char** argv, const std::filesystem::path& outDir) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  // Twice the pixels, so the small screens stay readable on a desktop.
  if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "2");
  QApplication app(argc, argv);
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);

  DemoHome home;
  QtFeedback feedback;
  TztDM dm(home.path(), feedback);
  LoginState login;
  TerminalSession session{dm, feedback, login};

  bool saved = true;
  {
    TloginFrm loginForm(session);
    saved &= save(loginForm, outDir / "login.png");
  }
  login.LoginKind = 0;
  login.UserDisplayName = "Ayşe Yılmaz";
  login.ProgramType = 1;
  {
    MainFormOptions options;
    options.startUpload = false;
    TztMainForm menu(session, builtScreens(session), options);
    menu.show();
    QApplication::processEvents();
    menu.updateClock();
    saved &= save(menu, outDir / "main-menu.png");
  }
  {
    TadminFrm admin(session);
    saved &= save(admin, outDir / "admin.png");
  }
  fillSampleData(dm);
  {
    TmusteriSecFrm chooser(session, 0);
    chooser.search();
    saved &= save(chooser, outDir / "customer-choice.png");
  }
  if (const std::optional<ops::TMusteri> customer = ops::readCustomer(dm.db(), 1, 0)) {
    TfaturaFrm document(session, 0, *customer, documentFormLinks(session));
    document.cbFast()->setChecked(true);
    for (const char* code : {"8690001000011", "8690001000011", "2712345012348", "8690003000013"}) {
      document.barkod()->setText(QString::fromLatin1(code));
      document.barkod()->EditControl()->returnPressed();
    }
    document.belgeNo()->setText(QStringLiteral("A-000124"));
    saved &= save(document, outDir / "document.png");
  }
  if (const std::optional<ops::TMusteri> customer = ops::readCustomer(dm.db(), 1, 0)) {
    TtahsilatFrm collection(session, *customer);
    ops::TahsilatItem cash = ops::newItem(ops::PaymentKind::Cash, wire::nowLocal());
    ops::setAmount(cash, 750);
    collection.addItem(cash);
    ops::TahsilatItem cheque = ops::newItem(ops::PaymentKind::Cheque, wire::nowLocal());
    auto& record = std::get<ops::TCekData>(cheque);
    record.Banka = "Ziraat Bankası";
    record.CekNo = "CK-004512";
    record.Vade = "30.04.2026";
    record.Tutari = 400;
    collection.addItem(cheque);
    saved &= save(collection, outDir / "collection.png");
  }
  {
    dm.db().execute(
        "INSERT INTO TBLDEPOLAR (KARTNO, KOD, ACIKLAMA, DELETED) VALUES (1, 'MRK', 'Merkez Depo', "
        "0), (2, 'SUB', 'Şube Depo', 0), (3, 'ARC', 'Araç Deposu 34 ZT 1453', 0)");
    login.UserRights.DEPOID = 1;
    TdepoHareketForm voucher(session, 0);
    voucher.cbFast()->setChecked(true);
    for (const char* code : {"8690001000011", "8690001000011", "2712345012348"}) {
      voucher.bKodEdit()->setText(QString::fromLatin1(code));
      voucher.bKodEdit()->EditControl()->returnPressed();
    }
    saved &= save(voucher, outDir / "voucher.png");
  }
  {
    dm.db().execute(
        "INSERT INTO TBLSATFATBASLIK (KARTNO, BELGENO, CARIID, TARIH, TUTARI, ENTEGRE) VALUES "
        "(1, 'A-000121', 1, '2026-12-14 09:12:00', 1480.5, 1), "
        "(2, 'A-000122', 2, '2026-12-14 10:40:00', 356.2, 1), "
        "(3, 'A-000123', 3, '2026-12-14 11:05:00', 2210, 0)");
    login.UserRights.CARILISTELEME = 1;
    TztRaporForm report(session, 3);
    saved &= save(report, outDir / "report.png");
  }
  if (const std::optional<ops::TMusteri> customer = ops::readCustomer(dm.db(), 1, 0)) {
    ThesapEkstresiForm statement(session);
    statement.setCustomer(*customer);
    ops::AccountStatement sample;
    const auto day = [](int d) { return wire::toWireDate({2026, 12, d, 0, 0, 0, 0}); };
    double balance = 0;
    for (const auto& [date, text, debit, credit] :
         {std::tuple{day(1), "Devir", 1250.4, 0.0},
          {day(3), "Satış Faturası A-000118", 860.0, 0.0},
          {day(5), "Tahsilat Nakit", 0.0, 1000.0},
          {day(9), "Satış Faturası A-000121", 1480.5, 0.0},
          {day(12), "Tahsilat Çek CK-004512", 0.0, 400.0}}) {
      sample.rows.push_back({date, text, debit, credit});
      balance += debit - credit;
    }
    sample.balance = balance;
    statement.showStatement(sample);
    saved &= save(statement, outDir / "statement.png");
  }
  if (const std::optional<ops::TMusteri> customer = ops::readCustomer(dm.db(), 1, 0)) {
    // The dialog as a driver with a Bluetooth printer sees it.
    std::ofstream(settingsFilePath(home.path()))
        << "[SERVER]\nIP=192.168.1.20\nPRINTERIP=/dev/rfcomm0\nBLUETOOTHPRINTER=1\n";
    TprnSetupFrm dialog(session, printing::PrintCaller::TradeDocument, *customer);
    saved &= save(dialog, outDir / "print-dialog.png");
  }
  return saved ? 0 : 1;
}

}  // namespace zt::mobile::app
