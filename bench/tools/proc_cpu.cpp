// The CPU time of whole processes, side by side: each command is run once per round, rounds after
// one round of warming up, and the median user + system time (and wall time) of each is printed, with
// its ratio to another command of the same run.
//
//   nj93_proc_cpu [--runs N] GROUP [:: GROUP]...
//   GROUP: [name=LABEL] [base=LABEL] [pty] [type=TEXT] [out=FILE] [--] COMMAND [ARG]...
//
// name     the label printed (default: the command).
// base     the label of the command this one is compared with (its ratio is printed).
// pty      run on a pseudo-terminal of 80 x 25 (TERM=xterm-256color) instead of /dev/null; what the
//          command writes there is read and dropped.
// type     bytes typed on the terminal once the command has written its first output (\e, \r, \n,
//          \\ and \xHH as in C).
// out      keeps what the command wrote on the terminal in its last run in FILE.
// An argument @FILE is replaced by the bytes of FILE (so that printf can be given a screen).
// A command that exits with a status other than 0 stops the measurement (exit status 1).
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

namespace {

struct Group {
  std::string name, base, type, out;
  bool pty = false;
  std::vector<std::string> command;
  std::vector<double> cpu, wall;  // microseconds
};

std::string unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '\\' || i + 1 == s.size()) {
      out += s[i];
      continue;
    }
    char c = s[++i];
    if (c == 'e')
      out += '\x1b';
    else if (c == 'r')
      out += '\r';
    else if (c == 'n')
      out += '\n';
    else if (c == 'x' && i + 2 < s.size()) {
      out += static_cast<char>(std::strtol(s.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += c;
    }
  }
  return out;
}

double micros(const timeval& t) {
  return double(t.tv_sec) * 1e6 + double(t.tv_usec);
}

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return double(t.tv_sec) * 1e6 + double(t.tv_nsec) / 1e3;
}

[[noreturn]] void execCommand(const Group& g) {
  std::vector<char*> argv;
  for (const std::string& a : g.command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  std::fprintf(stderr, "nj93_proc_cpu: cannot run %s: %s\n", argv[0], std::strerror(errno));
  _exit(127);
}

// Runs the group's command once; false when it could not be run or failed.
bool runOnce(Group& g, bool keep) {
  int master = -1;
  std::string slaveName;
  if (g.pty) {
    master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (master < 0 || grantpt(master) != 0 || unlockpt(master) != 0) return false;
    slaveName = ptsname(master);
  }
  double start = now();
  pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (g.pty) {
      setsid();
      int slave = open(slaveName.c_str(), O_RDWR);
      if (slave < 0) _exit(127);
      winsize ws{};
      ws.ws_row = 25;
      ws.ws_col = 80;
      ioctl(slave, TIOCSWINSZ, &ws);
      ioctl(slave, TIOCSCTTY, 0);
      dup2(slave, 0);
      dup2(slave, 1);
      dup2(slave, 2);
      if (slave > 2) close(slave);
      setenv("TERM", "xterm-256color", 1);
    } else {
      int null = open("/dev/null", O_RDWR);
      dup2(null, 0);
      dup2(null, 1);
      if (null > 2) close(null);
    }
    execCommand(g);
  }
  std::string screen;
  if (g.pty) {
    std::string typed = unescape(g.type);
    bool sent = typed.empty();
    char buf[65536];
    for (;;) {
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 10000) <= 0) break;  // nothing for ten seconds: the command hangs
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) break;  // EIO once the terminal's last user has gone
      screen.append(buf, size_t(n));
      if (!sent) {
        sent = write(master, typed.data(), typed.size()) == ssize_t(typed.size());
      }
    }
  }
  int status = 0;
  rusage ru{};
  if (wait4(pid, &status, 0, &ru) != pid) return false;
  double wall = now() - start;
  if (master >= 0) close(master);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "nj93_proc_cpu: %s failed (status %d)\n", g.name.c_str(), status);
    return false;
  }
  if (keep) {
    g.cpu.push_back(micros(ru.ru_utime) + micros(ru.ru_stime));
    g.wall.push_back(wall);
  }
  if (!g.out.empty()) std::ofstream(g.out, std::ios::binary) << screen;
  return true;
}

double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

bool startsWith(const std::string& s, const char* prefix) {
  return s.compare(0, std::strlen(prefix), prefix) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = 20;
  std::vector<Group> groups(1);
  bool inCommand = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "::") {
      groups.emplace_back();
      inCommand = false;
    } else if (!inCommand && a == "--runs" && i + 1 < argc) {
      runs = std::max(1, std::atoi(argv[++i]));
    } else if (!inCommand && a == "--") {
      inCommand = true;
    } else if (!inCommand && startsWith(a, "name=")) {
      groups.back().name = a.substr(5);
    } else if (!inCommand && startsWith(a, "base=")) {
      groups.back().base = a.substr(5);
    } else if (!inCommand && startsWith(a, "type=")) {
      groups.back().type = a.substr(5);
    } else if (!inCommand && startsWith(a, "out=")) {
      groups.back().out = a.substr(4);
    } else if (!inCommand && a == "pty") {
      groups.back().pty = true;
    } else {
      inCommand = true;
      if (a.size() > 1 && a[0] == '@') {
        std::ifstream in(a.substr(1), std::ios::binary);
        if (!in) {
          std::fprintf(stderr, "nj93_proc_cpu: cannot read %s\n", a.c_str() + 1);
          return 2;
        }
        a.assign(std::istreambuf_iterator<char>(in), {});
      }
      groups.back().command.push_back(a);
    }
  }
  for (Group& g : groups) {
    if (g.command.empty()) {
      std::fprintf(stderr,
                   "usage: nj93_proc_cpu [--runs N] [name=L] [base=L] [pty] [type=T] [out=F] "
                   "COMMAND... [:: ...]\n");
      return 2;
    }
    if (g.name.empty()) g.name = g.command[0];
  }
  for (int round = 0; round <= runs; ++round) {
    for (Group& g : groups) {
      if (!runOnce(g, round > 0)) return 1;
    }
  }
  std::printf("%-28s %12s %12s %10s\n", "command", "cpu us", "wall us", "ratio");
  for (const Group& g : groups) {
    double cpu = median(g.cpu);
    std::printf("%-28s %12.0f %12.0f", g.name.c_str(), cpu, median(g.wall));
    auto base = std::find_if(groups.begin(), groups.end(), [&](const Group& b) { return b.name == g.base; });
    if (base != groups.end() && median(base->cpu) > 0) {
      std::printf(" %9.2fx  (against %s)", cpu / median(base->cpu), g.base.c_str());
    }
    std::printf("\n");
  }
  return 0;
}
