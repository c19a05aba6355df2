/*
 * Checks how bytes written to numbered printer ports reach a file, a device or the standard input
 * of a shell command. A test gives a port its sink with configure, writes bytes one at a time, and
 * calls flush to end the job before reading back what arrived. The status values tell a port with
 * no sink (time-out) from one whose sink cannot be used (I/O error). Temporary directories hold
 * the targets, with /dev/null as the one real device.
 */
#include "platform/printer.h"

#include <string>

#include <gtest/gtest.h>

#include "support/temp_dir.h"

namespace nj93::platform {
namespace {

using Kind = PrinterSink::Kind;
using test::TempDir;

// Drops the status of each write, so a test can go on sending after a sink has failed and look at
// the port afterwards. The cast keeps bytes above 0x7F in the range 0 to 255 where char is signed.
void send(PrinterPorts& ports, int port, const std::string& bytes) {
  for (char c : bytes) ports.writeByte(port, uint8_t(c));
}

// The prefix picks the kind, and text without one is taken as a file path. A prefix with nothing
// after it gives no sink at all.
TEST(PrinterSinks, ParseSink) {
  struct Case {
    const char* text;
    Kind kind;
    const char* target;
  } cases[] = {
      {"file:/tmp/out.prn", Kind::File, "/tmp/out.prn"},
      {"device:/dev/usb/lp0", Kind::Device, "/dev/usb/lp0"},
      {"command:lp -o raw", Kind::Command, "lp -o raw"},
      {"/home/u/lpt1.prn", Kind::File, "/home/u/lpt1.prn"},
      {"relative.prn", Kind::File, "relative.prn"},
      {"file:", Kind::None, ""},
      {"command:", Kind::None, ""},
      {"", Kind::None, ""},
  };
  for (const auto& c : cases) {
    PrinterSink s = PrinterPorts::parseSink(c.text);
    EXPECT_EQ(s.kind, c.kind) << c.text;
    EXPECT_EQ(s.target, c.target) << c.text;
  }
}

TEST(PrinterPorts, APortWithoutSinkTimesOut) {
  PrinterPorts ports;
  // Ports 0 to 3 have no sink yet; -1 and 4 lie outside the range and must answer the same way.
  for (int port : {0, 1, 2, 3, -1, 4}) {
    EXPECT_EQ(ports.status(port), printer_status::kTimeOut) << port;
    EXPECT_EQ(ports.writeByte(port, 'x'), printer_status::kTimeOut) << port;
    EXPECT_EQ(ports.sink(port).kind, Kind::None) << port;
  }
}

TEST(PrinterPorts, AFileSinkAppendsEveryJob) {
  TempDir t;
  t.write("LPT1.PRN", "old|");
  PrinterPorts ports;
  ports.configure(0, PrinterSink{Kind::File, t.file("LPT1.PRN")});
  EXPECT_EQ(ports.status(0), printer_status::kReady);
  EXPECT_EQ(ports.status(1), printer_status::kTimeOut);
  EXPECT_EQ(ports.writeByte(0, 'A'), printer_status::kReady);
  send(ports, 0, "\x1B@job1\r\n\f");
  ports.flush();
  EXPECT_EQ(t.read("LPT1.PRN"), "old|A\x1B@job1\r\n\f");
  std::string big(10000, '\0');
  // Because 7 and 256 share no factor, the low byte of i * 7 runs through all 256 values, NUL and
  // line ends included, so any translation of bytes would show.
  for (size_t i = 0; i < big.size(); ++i) big[i] = char(i * 7);
  send(ports, 0, big);
  ports.flush();
  EXPECT_EQ(t.read("LPT1.PRN"), "old|A\x1B@job1\r\n\f" + big);
}

TEST(PrinterPorts, ASinkThatCannotBeOpenedIsNotReady) {
  TempDir t;
  PrinterPorts ports;
  ports.configure(0, PrinterSink{Kind::File, t.file("NODIR/LPT1.PRN")});
  ports.configure(1, PrinterSink{Kind::Device, t.file("lp0")});
  for (int port : {0, 1}) {
    EXPECT_EQ(ports.status(port), printer_status::kIoError) << port;
    EXPECT_EQ(ports.writeByte(port, 'x'), printer_status::kIoError) << port;
  }
  ports.flush();
  EXPECT_FALSE(t.exists("lp0"));  // a device is never created
  // Port 0 is not configured again: its status must come from a new attempt, not from the
  // remembered failure.
  t.makeDirectory("NODIR");
  EXPECT_EQ(ports.status(0), printer_status::kReady);
}

TEST(PrinterPorts, ADeviceIsWrittenFromItsStart) {
  TempDir t;
  t.write("lp0", "xxxxxx");
  PrinterPorts ports;
  ports.configure(2, PrinterPorts::parseSink("device:" + t.file("lp0")));
  EXPECT_EQ(ports.status(2), printer_status::kReady);
  send(ports, 2, "abc");
  ports.flush();
  // Three bytes over six leave "xxx" standing, which rules out both truncating and appending.
  EXPECT_EQ(t.read("lp0"), "abcxxx");
  ports.configure(3, PrinterSink{Kind::Device, "/dev/null"});
  EXPECT_EQ(ports.writeByte(3, 'x'), printer_status::kReady);
}

TEST(PrinterPorts, ACommandSinkGetsTheBytesOnItsStandardInput) {
  TempDir t;
  PrinterPorts ports;
  ports.configure(0, PrinterPorts::parseSink("command:cat > '" + t.file("out") + "'"));
  EXPECT_EQ(ports.status(0), printer_status::kReady);
  EXPECT_FALSE(t.exists("out"));  // asking the status starts no job
  // The length is explicit because the text holds a NUL. The literal is split after \x1B since the
  // E would otherwise be read as another hex digit.
  std::string bytes(
      "\x1B"
      "E\0\xFF\r\n",
      6);
  send(ports, 0, bytes);
  ports.flush();
  EXPECT_EQ(t.read("out"), bytes);
  send(ports, 0, "second");
  ports.flush();
  EXPECT_EQ(t.read("out"), "second");  // each job is a new run of the command
}

TEST(PrinterPorts, ACommandThatFailsOrStopsReadingReportsAnIoError) {
  TempDir t;
  PrinterPorts ports;
  // This command reads the whole job, so its failure shows only in the exit code, once flush has
  // ended the job.
  ports.configure(0, PrinterSink{Kind::Command, "cat > /dev/null; exit 3"});
  ports.configure(1, PrinterSink{Kind::Command, "head -c 1 > '" + t.file("one") + "'"});
  send(ports, 0, "job");
  // Writing to a pipe without a reader raises SIGPIPE, which by default ends the process; here it
  // must become a status instead.
  send(ports, 1, std::string(200000, 'x'));  // more than the pipe holds, after the reader has gone
  ports.flush();
  EXPECT_EQ(ports.status(0), printer_status::kIoError);
  EXPECT_EQ(ports.status(1), printer_status::kIoError);
  EXPECT_EQ(t.read("one"), "x");
  // The next job starts afresh.
  ports.configure(0, PrinterSink{Kind::Command, "cat > /dev/null"});
  EXPECT_EQ(ports.status(0), printer_status::kReady);
  // Port 1 keeps its old command, so the error of the last job must not block a new one.
  EXPECT_EQ(ports.writeByte(1, 'x'), printer_status::kReady);
  ports.flush();
}

TEST(PrinterPorts, ConfiguringAPortEndsItsJob) {
  TempDir t;
  PrinterPorts ports;
  ports.configure(0, PrinterSink{Kind::File, t.file("A.PRN")});
  send(ports, 0, "a");
  ports.configure(0, PrinterSink{Kind::File, t.file("B.PRN")});
  send(ports, 0, "b");
  // Read with no flush before it: configure itself must have written out the old job.
  EXPECT_EQ(t.read("A.PRN"), "a");
  EXPECT_EQ(ports.sink(0).target, t.file("B.PRN"));
  ports.flush();
  EXPECT_EQ(t.read("B.PRN"), "b");
}

}  // namespace
}  // namespace nj93::platform
