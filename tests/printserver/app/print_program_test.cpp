// The ztprint program as a terminal meets it: jobs over a socket, pages out as PDF files made
// with the designs the project ships.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <thread>

#include "printserver/core/print_fixture.h"
#include "support/child_process.h"
#include "support/command_output.h"
#include "support/server_process.h"
#include "support/test_paths.h"

namespace zt::print::test {
namespace {

using zt::test::commandOutput;
using zt::test::pdfText;

class PrintProgramTest : public ::testing::Test {
 protected:
  // Copies the shipped designs into the home folder. The extension check is case-sensitive, so
  // only files ending exactly in ".Fr3" are copied.
  void SetUp() override {
    std::filesystem::create_directories(designs_);
    for (const auto& entry :
         std::filesystem::directory_iterator(zt::test::sourceDir() / "printserver" / "designs"))
      if (entry.path().extension() == ".Fr3") std::filesystem::copy(entry.path(), designs_);
  }

  void start() {
    // Starts the headless server on a free loopback port, writing PDFs into pdfs_, and waits until
    // the log says it is listening. If it fails, the log is printed.
    port_ = zt::test::freeLoopbackPort();
    ASSERT_TRUE(process_.start(
        {(zt::test::binDir() / "ztprint").string(), "--home", home_.path().string(), "--headless",
         "--port", std::to_string(port_), "--print-to-pdf", pdfs_.string()},
        log_, "listening on"))
        << zt::test::readTextFile(log_);
  }
  void writeSettings(const std::string& text) {
    std::ofstream(home_.path() / "ZENTARO.DAT") << text;
  }

  // The PDF files written so far, waiting up to ten seconds for `count` of them.
  std::vector<std::filesystem::path> pdfsAfter(std::size_t count) {
    std::vector<std::filesystem::path> files;
    // 1000 rounds of 10 ms give the ten seconds. The list is rebuilt each round and returned even
    // when fewer files appeared, so callers check the count themselves.
    for (int i = 0; i < 1000; ++i) {
      files.clear();
      if (std::filesystem::exists(pdfs_))
        for (const auto& entry : std::filesystem::directory_iterator(pdfs_))
          if (entry.path().extension() == ".pdf") files.push_back(entry.path());
      if (files.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // Sorted so indexes are stable between runs. The tests take pdfs[0] to be the first record's
    // page, which relies on the file names sorting in print order.
    std::sort(files.begin(), files.end());
    return files;
  }
  // What the log says once `text` is in it (or after ten seconds).
  std::string logOnce(const std::string& text) {
    std::string log;
    // On a timeout, this returns whatever the log holds by then, and callers search it again.
    for (int i = 0; i < 1000; ++i) {
      log = zt::test::readTextFile(log_);
      if (log.find(text) != std::string::npos) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return log;
  }

  zt::test::TempDir home_;
  // designs_ is the home folder itself. It can be initialised from home_ because home_ is declared
  // first.
  std::filesystem::path designs_ = home_.path();
  std::filesystem::path pdfs_ = home_.path() / "pdf";
  std::filesystem::path log_ = home_.path() / "ztprint.log";
  zt::test::ChildProcess process_;
  std::uint16_t port_ = 0;
};

TEST_F(PrintProgramTest, TwoLabelsGiveTheEchoAndTwoPagesWithTurkishNamesAndGrossPrices) {
  start();
  Bytes block;
  wire::appendRecord(block, sampleLabel("Çay Şekeri İnce"));
  wire::appendRecord(block, sampleLabel("Ğıda Özü"));
  RawPrintClient terminal(port_);
  terminal.sendJob("PRINTETIKET", {}, block);
  EXPECT_EQ(terminal.readEcho(), 4120);
  const std::vector<std::filesystem::path> pdfs = pdfsAfter(2);
  ASSERT_EQ(pdfs.size(), 2u);
  const std::string first = pdfText(pdfs[0]);
  EXPECT_NE(first.find("Çay Şekeri İnce"), std::string::npos) << first;
  EXPECT_NE(first.find("11,80"), std::string::npos) << first;  // 10 with 18 % VAT
  EXPECT_NE(pdfText(pdfs[1]).find("Ğıda Özü"), std::string::npos);
  // Each label becomes its own one-page PDF. The run of spaces matches pdfinfo's output format.
  for (const auto& pdf : pdfs)
    EXPECT_NE(commandOutput("pdfinfo '" + pdf.string() + "'").find("Pages:           1"),
              std::string::npos);
}

TEST_F(PrintProgramTest, AnInvoiceShowsItsLinesVatTotalsAndTheAmountInWords) {
  start();
  RawPrintClient terminal(port_);
  const Bytes block = invoiceBlock();
  terminal.sendJob("PRINTFATURA", {}, block);
  EXPECT_EQ(terminal.readEcho(), static_cast<std::int64_t>(block.size()));
  const std::vector<std::filesystem::path> pdfs = pdfsAfter(1);
  ASSERT_EQ(pdfs.size(), 1u) << zt::test::readTextFile(log_);
  const std::string text = pdfText(pdfs[0]);
  // 5,40 is 18 % of 30,00, and 35,40 is their sum.
  for (const char* expected :
       {"Beyaz Peynir", "Özgür Gıda", "A-17", "30,00", "5,40", "35,40", "OtuzBeş TL Kırk KR"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(PrintProgramTest, ANewHomeGetsTheSampleDesignsAndPrintsItsFirstJobs) {
  // With the copied designs removed the home has none, so the server has to put its sample designs
  // there when it starts.
  for (const auto& entry : std::filesystem::directory_iterator(designs_))
    if (entry.path().extension() == ".Fr3") std::filesystem::remove(entry.path());
  start();
  EXPECT_NE(logOnce("sample designs").find("sample designs"), std::string::npos)
      << zt::test::readTextFile(log_);
  EXPECT_TRUE(std::filesystem::exists(home_.path() / "Satis.Fr3"));
  // The first job of a new installation, then one after "Kaydet" stored the screen's defaults.
  for (const char* command : {"PRINTFATURA", "PRINTSATISIADE"}) {
    if (std::string(command) == "PRINTSATISIADE") {
      // Written while the server is running, so the second job meets settings the first job did
      // not have.
      writeSettings("[FATURA]\nSATISIADEDIZAYN=" + (home_.path() / "SatIade.Fr3").string() + "\n");
    }
    RawPrintClient terminal(port_);
    terminal.sendJob(command, {}, invoiceBlock());
    EXPECT_TRUE(terminal.readEcho().has_value());
  }
  const std::vector<std::filesystem::path> pdfs = pdfsAfter(2);
  ASSERT_EQ(pdfs.size(), 2u) << zt::test::readTextFile(log_);
  // Neither job failed to find its design.
  EXPECT_EQ(zt::test::readTextFile(log_).find("design not found"), std::string::npos);
}

TEST_F(PrintProgramTest, DesignsAreFoundInTheReportFolderAndAMissingOneIsLoggedByItsPath) {
  const std::filesystem::path reports = home_.path() / "raporlar";
  std::filesystem::create_directories(reports);
  std::filesystem::copy(designs_ / "Alis.Fr3", reports / "AlisOzel.fr3");
  // ALISDIZAYN gives a name without an extension, found in the report folder. SATISDIZAYN names a
  // file that is not there.
  writeSettings("[GENEL]\nRAPORDIZINI=" + reports.string() +
                "\n[FATURA]\nALISDIZAYN=AlisOzel\nSATISDIZAYN=Yok\n");
  start();
  {
    RawPrintClient terminal(port_);
    terminal.sendJob("PRINTFATURA", {}, invoiceBlock());
    // The echo still arrives although this job's design is missing.
    EXPECT_EQ(terminal.readEcho(), static_cast<std::int64_t>(invoiceBlock().size()));
  }
  const std::string log = logOnce("Yok.fr3");
  // The log names the full path in the report folder, with ".fr3" appended.
  EXPECT_NE(log.find((reports / "Yok.fr3").string()), std::string::npos) << log;
  EXPECT_NE(log.find("design not found"), std::string::npos) << log;
  {
    RawPrintClient terminal(port_);
    terminal.sendJob("PRINTALISFATURA", {}, invoiceBlock());
    EXPECT_TRUE(terminal.readEcho().has_value());
  }
  const std::vector<std::filesystem::path> pdfs = pdfsAfter(1);
  ASSERT_EQ(pdfs.size(), 1u);  // the missing design printed nothing
  EXPECT_NE(pdfText(pdfs[0]).find("Alış Faturası"), std::string::npos);
}

TEST_F(PrintProgramTest, ALabelDesignWithoutItsVariablesPrintsWithoutThem) {
  std::ofstream(designs_ / "Bos.fr3")
      << R"(<?xml version="1.0" encoding="utf-8"?><TfrxReport><TfrxReportPage Name="Page1" )"
         R"(PaperWidth="60" PaperHeight="40"><TfrxReportTitle Name="T" Height="60" Width="200">)"
         R"(<TfrxMemoView Name="M" Left="0" Top="0" Width="200" Height="20" Text="Sabit [CINSI]"/>)"
         R"(</TfrxReportTitle></TfrxReportPage></TfrxReport>)";
  // This design has a fixed text and a [CINSI] field but declares no variables.
  writeSettings("[ETIKET]\nDOSYAADI=" + (designs_ / "Bos.fr3").string() + "\n");
  start();
  RawPrintClient terminal(port_);
  terminal.sendJob("PRINTETIKET", {}, labelBlock(1));
  EXPECT_EQ(terminal.readEcho(), 2060);
  const std::vector<std::filesystem::path> pdfs = pdfsAfter(1);
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string text = pdfText(pdfs[0]);
  EXPECT_NE(text.find("Sabit"), std::string::npos) << text;
  EXPECT_EQ(text.find("Ürün"), std::string::npos) << text;
}

TEST_F(PrintProgramTest, ABrokenDesignIsLoggedAndTheServerKeepsServing) {
  // An unclosed element makes the invoice design unreadable.
  std::ofstream(designs_ / "Fatura.Fr3") << "<TfrxReport><not closed";
  start();
  {
    RawPrintClient terminal(port_);
    terminal.sendJob("PRINTFATURA", {}, invoiceBlock());
    EXPECT_TRUE(terminal.readEcho().has_value());
  }
  EXPECT_NE(logOnce("cannot be read").find("cannot be read"), std::string::npos);
  RawPrintClient next(port_);
  next.sendJob("PRINTETIKET", {}, labelBlock(1));
  // A later job on a new connection is still echoed and printed. Stopping the server afterwards
  // gives exit status 0.
  EXPECT_EQ(next.readEcho(), 2060);
  EXPECT_EQ(pdfsAfter(1).size(), 1u);
  EXPECT_EQ(process_.stop(), 0);
}

TEST_F(PrintProgramTest, ProtectPasswordSealsOnlyThePrintServersPassword) {
  writeSettings("[SERVER]\nPASSWORD=gizli\n[DATABASE]\nPASSWORD=other\n");
  // Runs the program once on the same home with --protect-password, with stderr merged into the
  // captured output.
  const std::string output = commandOutput((zt::test::binDir() / "ztprint").string() + " --home '" +
                                           home_.path().string() + "' --protect-password 2>&1");
  EXPECT_NE(output.find("SERVER/PASSWORD sealed"), std::string::npos) << output;
  const std::string settings = zt::test::readTextFile(home_.path() / "ZENTARO.DAT");
  // Only the [SERVER] value is replaced by an ENC: value; the [DATABASE] password stays as
  // written.
  EXPECT_EQ(settings.find("gizli"), std::string::npos) << settings;
  EXPECT_NE(settings.find("PASSWORD=ENC:"), std::string::npos) << settings;
  EXPECT_NE(settings.find("PASSWORD=other"), std::string::npos) << settings;
}

}  // namespace
}  // namespace zt::print::test
