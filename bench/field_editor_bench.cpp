// Cost of keying a value: a full message line typed into a 70-cell field, and
// the same line inserted in front of an existing text (the widest redraws).
#include <benchmark/benchmark.h>

#include <string>

#include "input/field_editor.h"
#include "platform/memory_console.h"

namespace kumro {
namespace {

void BM_TypeFullLine(benchmark::State& state) {
  const std::string keys = std::string(70, 'A') + "{Enter}";
  EditorSettings settings;
  settings.FilterOn = 0;
  for (auto _ : state) {
    MemoryConsole console;
    console.screen().Locate(20, 5);
    console.Type(keys);
    std::string text;
    benchmark::DoNotOptimize(EditField(console, settings, text, 70));
  }
}
BENCHMARK(BM_TypeFullLine);

void BM_InsertInFront(benchmark::State& state) {
  const std::string keys = "{Ins}" + std::string(35, 'B') + "{Enter}";
  EditorSettings settings;
  settings.FilterOn = 0;
  for (auto _ : state) {
    MemoryConsole console;
    console.screen().Locate(20, 5);
    console.Type(keys);
    std::string text(35, 'A');
    benchmark::DoNotOptimize(EditField(console, settings, text, 70));
  }
}
BENCHMARK(BM_InsertInFront);

}  // namespace
}  // namespace kumro

BENCHMARK_MAIN();
