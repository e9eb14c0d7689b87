#pragma once
// The system date and time.
namespace kumro {

struct DateTime {
  int year = 2000;  // four digits
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime Now() const = 0;
};

// The local time of the machine.
class SystemClock : public Clock {
 public:
  DateTime Now() const override;
};

// A clock that stands still, for tests.
class FixedClock : public Clock {
 public:
  explicit FixedClock(DateTime now) : now_(now) {}
  void Set(DateTime now) { now_ = now; }
  DateTime Now() const override { return now_; }

 private:
  DateTime now_;
};

}  // namespace kumro
