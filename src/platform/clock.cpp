/*
 * Reads the host's local time into DOS date and time fields, moves a fixed clock on by calendar
 * arithmetic, and packs such fields into the two 16-bit words DOS keeps for a file.
 */
#include "platform/clock.h"

#include <ctime>

#include <sys/time.h>

namespace nj93::platform {

DosDateTime HostClock::now() {
  timeval tv{};
  gettimeofday(&tv, nullptr);
  std::tm tm{};
  time_t secs = tv.tv_sec;
  localtime_r(&secs, &tm);
  return DosDateTime{tm.tm_year + 1900,
                     tm.tm_mon + 1,
                     tm.tm_mday,
                     tm.tm_hour,
                     tm.tm_min,
                     tm.tm_sec,
                     static_cast<int>(tv.tv_usec / 10000)};
}

void FixedClock::advanceSeconds(int seconds) {
  std::tm tm{};
  tm.tm_year = now_.year - 1900;
  tm.tm_mon = now_.month - 1;
  tm.tm_mday = now_.day;
  tm.tm_hour = now_.hour;
  tm.tm_min = now_.minute;
  // The seconds may run past 59 here; timegm carries them over, so 23:59:50 on 31 December plus 15
  // becomes 00:00:05 on 1 January. UTC both ways keeps time zones out of it.
  tm.tm_sec = now_.second + seconds;
  tm.tm_isdst = 0;
  time_t t = timegm(&tm);
  std::tm out{};
  gmtime_r(&t, &out);
  now_.year = out.tm_year + 1900;
  now_.month = out.tm_mon + 1;
  now_.day = out.tm_mday;
  now_.hour = out.tm_hour;
  now_.minute = out.tm_min;
  now_.second = out.tm_sec;
}

uint16_t packDosDate(const DosDateTime& t) {
  // The year has seven bits counted from 1980, hence the clamp to 1980-2107. 15 March 1994 packs
  // as 14 * 512 + 3 * 32 + 15 = 7279.
  int y = t.year - 1980;
  if (y < 0) y = 0;
  if (y > 127) y = 127;
  return static_cast<uint16_t>((y << 9) | (t.month << 5) | t.day);
}

uint16_t packDosTime(const DosDateTime& t) {
  return static_cast<uint16_t>((t.hour << 11) | (t.minute << 5) | (t.second / 2));
}

}  // namespace nj93::platform
