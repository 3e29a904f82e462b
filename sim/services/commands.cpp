#include "sim/services/commands.h"

namespace sim {
namespace {

constexpr Route kAcknowledged[] = {{1, 9},  {2, 3},  {2, 5},  {2, 7},  {2, 9},  {2, 15}, {2, 17},
                                   {2, 21}, {2, 29}, {2, 34}, {2, 38}, {2, 44}, {2, 50}, {2, 56},
                                   {6, 1},  {6, 23}, {6, 27}, {6, 34}, {6, 40}};

constexpr std::pair<Route, std::size_t> kAnswerSizes[] = {
    {{2, 11}, 380}, {{2, 19}, 44},  {{2, 40}, 256}, {{2, 42}, 1028}, {{2, 46}, 1028}, {{2, 48}, 36},
    {{2, 52}, 20},  {{2, 54}, 328}, {{6, 19}, 4},   {{6, 29}, 4},    {{6, 38}, 108}};

}  // namespace

void ServeCommands(Platform& platform) {
  for (const Route& route : kAcknowledged) platform.directory.AnswerDatagram(route, 0);
  for (const auto& [route, size] : kAnswerSizes) {
    platform.directory.AnswerDatagram(route, 0, Noise(size));
  }
}

}  // namespace sim
