// The listing of every routine of the bench units, and beside it the reference: a bare Zydis
// loop that decodes each instruction of the same bytes and formats it with Zydis' own
// formatter into a buffer. Besides the decoder module, this is the one place that includes
// Zydis: it is the yardstick the listing is measured against.
#include <Zydis/Zydis.h>
#include <benchmark/benchmark.h>

#include <ostream>

#include "benchunits.hpp"
#include "parsers/code/functiondefineparser.hpp"
#include "text/dcustringarray.hpp"

namespace unitrev::bench {
namespace {

const ParsedUnits &parsedUnits(bool debug) {
  static const ParsedUnits withDebug(true);
  static const ParsedUnits plain(false);
  return debug ? withDebug : plain;
}

std::uint64_t countLines(const ParsedUnits &units) {
  std::uint64_t lines = 0;
  for (const FunctionDefineParser *routine : units.routines()) {
    DcuStringArray text;
    routine->listCode(text);
    lines += text.lineCount();
  }
  return lines;
}

// The lines of all listings of the mode, counted once, outside the timed loop (which passes
// them on unkept).
std::uint64_t listingLines(bool debug) {
  if (debug) {
    static const std::uint64_t withDebug = countLines(parsedUnits(true));
    return withDebug;
  }
  static const std::uint64_t plain = countLines(parsedUnits(false));
  return plain;
}

void listing(benchmark::State &state, bool debug) {
  const ParsedUnits &units = parsedUnits(debug);
  const std::uint64_t lines = listingLines(debug);
  // As the program writes a routine: into a builder whose lines go on to the unit text, which
  // streams them out (here to a stream without a buffer, which drops them) instead of keeping
  // a text of its own per routine.
  std::ostream discard(nullptr);
  DcuStringArray unitText;
  unitText.streamTo(discard);
  for (auto _ : state) {
    for (const FunctionDefineParser *routine : units.routines()) {
      DcuStringArray text(unitText, ContentType::Function, 0);
      routine->listCode(text);
    }
  }
  unitText.finish();
  state.counters["lines/s"] = benchmark::Counter(
      static_cast<double>(lines) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
  state.counters["routines"] = static_cast<double>(units.routines().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(units.codeBytes() * state.iterations()));
}

void zydisReference(benchmark::State &state) {
  const ParsedUnits &units = parsedUnits(true);
  ZydisDecoder decoder;
  ZydisDecoderInit(&decoder, ZYDIS_MACHINE_MODE_LEGACY_32, ZYDIS_STACK_WIDTH_32);
  ZydisFormatter formatter;
  ZydisFormatterInit(&formatter, ZYDIS_FORMATTER_STYLE_INTEL_MASM);
  ZydisDecodedInstruction instruction;
  ZydisDecodedOperand operands[ZYDIS_MAX_OPERAND_COUNT];
  char buffer[256];
  std::uint64_t instructions = 0;
  for (auto _ : state) {
    for (const FunctionDefineParser *routine : units.routines()) {
      const ByteView code = routine->code;
      std::size_t offset = 0;
      while (offset < code.size()) {
        if (ZYAN_FAILED(ZydisDecoderDecodeFull(&decoder, code.data() + offset, code.size() - offset,
                                               &instruction, operands))) {
          ++offset; // as a db line
          continue;
        }
        ZydisFormatterFormatInstruction(&formatter, &instruction, operands,
                                        instruction.operand_count_visible, buffer, sizeof buffer,
                                        offset, ZYAN_NULL);
        benchmark::DoNotOptimize(buffer);
        offset += instruction.length;
        ++instructions;
      }
    }
  }
  state.counters["instructions/s"] =
      benchmark::Counter(static_cast<double>(instructions), benchmark::Counter::kIsRate);
  state.SetBytesProcessed(static_cast<std::int64_t>(units.codeBytes() * state.iterations()));
}

} // namespace

void registerListingBenchmarks() {
  benchmark::RegisterBenchmark("Listing/debug", listing, true)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Listing/plain", listing, false)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("ZydisReference", zydisReference)->Unit(benchmark::kMicrosecond);
}

} // namespace unitrev::bench
