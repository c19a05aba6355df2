// The DOS date and time (int 21h AH=2Ah, AH=2Ch), from the host or fixed for tests and batch runs.
#pragma once

#include <cstdint>

namespace nj93::platform {

struct DosDateTime {
  int year = 1994;  // four digits
  int month = 1;    // 1-12
  int day = 1;      // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int hundredths = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DosDateTime now() = 0;
};

// The host's local time.
class HostClock : public Clock {
 public:
  DosDateTime now() override;
};

// A clock that stands still until a test or a key script moves it on.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DosDateTime start = {}) : now_(start) {}
  DosDateTime now() override { return now_; }
  void set(const DosDateTime& t) { now_ = t; }
  void advanceSeconds(int seconds);

 private:
  DosDateTime now_;
};

// DOS packed date and time words of a file's last write.
uint16_t packDosDate(const DosDateTime& t);
uint16_t packDosTime(const DosDateTime& t);

}  // namespace nj93::platform
