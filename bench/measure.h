#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// What a piece of work took, in seconds.
struct Cost {
  double wall = 0;
  double cpu = 0;
};

// Counts every thread of this process.
Cost Measure(const std::function<void()>& work);
// Runs another program, whose output is thrown away.
Cost MeasureProgram(const std::vector<std::string>& arguments);

double Median(std::vector<double> values);
double ResidentBytes();

// Throws when it does not hold.
void Require(bool holds, const std::string& what);

// A blocking socket, connected to a loopback port: the references do without any library.
class BareSocket {
 public:
  BareSocket(int type, std::uint16_t port);
  BareSocket(const BareSocket&) = delete;
  ~BareSocket();

  void Send(const std::vector<std::uint8_t>& bytes) const;
  std::size_t Receive(std::vector<std::uint8_t>& buffer) const;

 private:
  int native_;
};

struct Target {
  enum Sense { kAtMost, kAtLeast };
  Sense sense;
  double limit;
};

// Each prints one row of the table.
void PrintHeading();
void PrintFigure(const std::string& work, double value, const char* unit, Target target);
// The target is for the ratio of the value to its reference.
void PrintRatio(const std::string& work, double value, double reference, const char* unit,
                Target target);

}  // namespace bench
