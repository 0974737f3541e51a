#pragma once
// Wire dates: a double counting days since 30 December 1899 00:00 local time, with the time of
// day as the fraction; 0 means "no date". Civil fields are local time; no time zone is applied.

namespace zt::wire {

struct CivilDateTime {
  int year = 1899;
  int month = 12;  // 1-12
  int day = 30;    // 1-31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;

  friend bool operator==(const CivilDateTime&, const CivilDateTime&) = default;
};

// The wire value of a civil date and time. Before 30 December 1899 the whole part counts the days
// back and the fraction is still the time of day: 29.12.1899 06:00 is -1.25.
double toWireDate(const CivilDateTime& civil);

// True for 0 and for values that name no day in years 1 to 9999 (not finite, out of range), which
// a peer may send and which are therefore treated as no date rather than trusted.
bool isNoDate(double wireDate);

// The civil date and time of a wire value, rounded to the nearest millisecond (0.5 reads as
// 12:00:00.000). Every value for which isNoDate() holds reads as 30.12.1899 00:00.
CivilDateTime fromWireDate(double wireDate);

// The local date and time now. Safe to call from any thread.
CivilDateTime nowLocal();

}  // namespace zt::wire
