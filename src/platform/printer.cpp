#include "platform/printer.h"

#include <array>
#include <csignal>
#include <cstdio>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace nj93::platform {

namespace {

constexpr int kPorts = 4;
constexpr size_t kBlock = 4096;  // bytes handed to a sink at a time

// Keeps a command that stopped reading from killing the program with SIGPIPE: the signal is blocked
// while bytes go into the pipe, and one it raised is taken away before the block ends.
class SigpipeBlock {
 public:
  SigpipeBlock() {
    sigemptyset(&pipe_);
    sigaddset(&pipe_, SIGPIPE);
    sigset_t pending;
    sigpending(&pending);
    wasPending_ = sigismember(&pending, SIGPIPE) == 1;
    pthread_sigmask(SIG_BLOCK, &pipe_, &old_);
  }
  ~SigpipeBlock() {
    sigset_t pending;
    sigpending(&pending);
    if (!wasPending_ && sigismember(&pending, SIGPIPE) == 1) {
      timespec zero{0, 0};
      sigtimedwait(&pipe_, nullptr, &zero);
    }
    pthread_sigmask(SIG_SETMASK, &old_, nullptr);
  }
  SigpipeBlock(const SigpipeBlock&) = delete;
  SigpipeBlock& operator=(const SigpipeBlock&) = delete;

 private:
  sigset_t pipe_{}, old_{};
  bool wasPending_ = false;
};

// A host file opened for writing: appended to (file sinks, created when missing) or written as it is
// (devices, never created).
FILE* openForWriting(const std::string& path, bool append) {
  int flags = O_WRONLY | O_CLOEXEC | O_NOCTTY | (append ? O_APPEND | O_CREAT : 0);
  int fd = ::open(path.c_str(), flags, 0666);
  if (fd < 0) return nullptr;
  FILE* f = fdopen(fd, "wb");
  if (!f) ::close(fd);
  return f;
}

}  // namespace

struct PrinterPorts::Impl {
  struct Port {
    PrinterSink sink;
    FILE* stream = nullptr;                   // open during a job
    std::string pending;                      // bytes not yet handed to the sink
    bool failed = false;                      // the job could not be delivered whole
    std::unique_ptr<VirtualPrinter> printer;  // the pdf: and text: sinks
    int lastDocument = -1;                    // in documents
  };
  std::array<Port, kPorts> ports;
  std::vector<WrittenDocument> documents;

  // Ends the virtual printer's run; false when its document could not be written.
  bool endVirtual(Port& p, std::string& error) {
    if (!p.printer || !p.printer->running()) return true;
    WrittenDocument written;
    bool wrote = false;
    if (!p.printer->end(error, written, wrote)) return false;
    if (wrote) {
      documents.push_back(std::move(written));
      p.lastDocument = int(documents.size()) - 1;
    }
    return true;
  }

  Port* port(int index) { return index >= 0 && index < kPorts ? &ports[size_t(index)] : nullptr; }

  // Opens the port's sink for a job; false when it cannot be opened.
  bool open(Port& p) {
    if (p.stream) return true;
    switch (p.sink.kind) {
      case PrinterSink::Kind::None:
      case PrinterSink::Kind::Pdf:  // the virtual printer keeps the run's bytes itself
      case PrinterSink::Kind::Text:
        return false;
      case PrinterSink::Kind::File:
        p.stream = openForWriting(p.sink.target, true);
        break;
      case PrinterSink::Kind::Device:
        p.stream = openForWriting(p.sink.target, false);
        break;
      case PrinterSink::Kind::Command:
        p.stream = popen(p.sink.target.c_str(), "we");
        break;
    }
    p.failed = p.stream == nullptr;
    return p.stream != nullptr;
  }

  // Hands the pending bytes to the sink.
  void deliver(Port& p) {
    if (p.pending.empty() || !p.stream) return;
    SigpipeBlock block;
    if (std::fwrite(p.pending.data(), 1, p.pending.size(), p.stream) != p.pending.size() ||
        std::fflush(p.stream) != 0) {
      p.failed = true;
    }
    p.pending.clear();
  }

  // Ends the job: files and devices are closed; a command's pipe is closed and the command waited
  // for, its exit status telling whether it took the job.
  void close(Port& p) {
    if (!p.stream) return;
    deliver(p);
    SigpipeBlock block;
    bool command = p.sink.kind == PrinterSink::Kind::Command;
    if ((command ? pclose(p.stream) : std::fclose(p.stream)) != 0) p.failed = true;
    p.stream = nullptr;
  }
};

PrinterPorts::PrinterPorts() : impl_(std::make_unique<Impl>()) {}
PrinterPorts::~PrinterPorts() {
  flush();
  std::string error;
  for (auto& p : impl_->ports) impl_->endVirtual(p, error);
}

void PrinterPorts::configure(int port, PrinterSink sink) {
  Impl::Port* p = impl_->port(port);
  if (!p) return;
  impl_->close(*p);
  std::string error;
  impl_->endVirtual(*p, error);
  p->sink = std::move(sink);
  p->failed = false;
  p->lastDocument = -1;
  p->printer.reset();
  if (p->sink.kind == PrinterSink::Kind::Pdf || p->sink.kind == PrinterSink::Kind::Text) {
    p->printer = std::make_unique<VirtualPrinter>(
        p->sink.kind == PrinterSink::Kind::Pdf ? DocumentFormat::Pdf : DocumentFormat::Text, p->sink.target,
        p->sink.makesFolder);
  }
}

const PrinterSink& PrinterPorts::sink(int port) const {
  static const PrinterSink kNone;
  return port >= 0 && port < kPorts ? impl_->ports[size_t(port)].sink : kNone;
}

PrinterSink PrinterPorts::parseSink(const std::string& text) {
  using Kind = PrinterSink::Kind;
  static const std::pair<const char*, Kind> kPrefixes[] = {{"file:", Kind::File},
                                                           {"device:", Kind::Device},
                                                           {"command:", Kind::Command},
                                                           {"pdf:", Kind::Pdf},
                                                           {"text:", Kind::Text}};
  for (const auto& [prefix, kind] : kPrefixes) {
    std::string p = prefix;
    if (text.compare(0, p.size(), p) == 0) {
      std::string target = text.substr(p.size());
      return target.empty() ? PrinterSink{} : PrinterSink{kind, target};
    }
  }
  return text.empty() ? PrinterSink{} : PrinterSink{Kind::File, text};
}

uint8_t PrinterPorts::status(int port) {
  Impl::Port* p = impl_->port(port);
  if (!p || p->sink.kind == PrinterSink::Kind::None) return printer_status::kTimeOut;
  if (p->printer) return p->printer->ready() ? printer_status::kReady : printer_status::kIoError;
  // A file or device that cannot be opened is a printer that is not there.  A command is started only
  // when the first byte comes, so that asking does not start a job; one that failed its last job
  // reports an I/O error until the next job starts.
  bool ok = p->sink.kind == PrinterSink::Kind::Command ? !p->failed : impl_->open(*p);
  return ok ? printer_status::kReady : printer_status::kIoError;
}

uint8_t PrinterPorts::writeByte(int port, uint8_t byte) {
  Impl::Port* p = impl_->port(port);
  if (!p || p->sink.kind == PrinterSink::Kind::None) return printer_status::kTimeOut;
  if (p->printer) {
    if (!p->printer->running())
      p->printer->begin(PrintRunInfo{PrinterModel::Epson9, "LPT" + std::to_string(port + 1)});
    char c = char(byte);
    p->printer->add(std::string_view(&c, 1));
    return printer_status::kReady;
  }
  if (!impl_->open(*p)) return printer_status::kIoError;
  p->pending += char(byte);
  if (p->pending.size() >= kBlock) impl_->deliver(*p);
  return p->failed ? printer_status::kIoError : printer_status::kReady;
}

void PrinterPorts::flush() {
  for (auto& p : impl_->ports) impl_->close(p);
}

void PrinterPorts::beginRun(int port, const PrintRunInfo& info) {
  Impl::Port* p = impl_->port(port);
  if (!p) return;
  impl_->close(*p);
  if (p->printer) {
    std::string error;
    impl_->endVirtual(*p, error);
    p->printer->begin(info);
  }
  p->lastDocument = -1;
}

bool PrinterPorts::endRun(int port, std::string& error) {
  Impl::Port* p = impl_->port(port);
  if (!p) return true;
  impl_->close(*p);
  return impl_->endVirtual(*p, error);
}

void PrinterPorts::abandonRun(int port) {
  Impl::Port* p = impl_->port(port);
  if (p && p->printer) p->printer->abandon();
}

const std::vector<WrittenDocument>& PrinterPorts::documents() const {
  return impl_->documents;
}

const WrittenDocument* PrinterPorts::lastDocument(int port) const {
  if (port < 0 || port >= kPorts) return nullptr;
  int k = impl_->ports[size_t(port)].lastDocument;
  return k >= 0 ? &impl_->documents[size_t(k)] : nullptr;
}

}  // namespace nj93::platform
