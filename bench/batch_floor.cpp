#include "bench/batch_floor.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "bench/plain_formula.h"
#include "bench/plain_text.h"
#include "calc/cosine.h"
#include "calc/variants.h"
#include "presentation/command_line.h"

namespace bench {

namespace {

// The rows. Numbers come from splitmix64 started from the state kSeed:
//   state += 0x9E3779B97F4A7C15; z = state;
//   z = (z ^ z >> 30) · 0xBF58476D1CE4E5B9; z = (z ^ z >> 27) · 0x94D049BB133111EB;
//   next = z ^ z >> 31                                  (all modulo 2^64)
// and U(n) = next % n. Each row makes these draws in this order, every one of them whatever the
// row turns out to be:
//   fault   = U(400): 0 a variant not offered ("9"), 1 z = 0, 2 the feed "abc", 3 an empty
//             module, anything else none (so 1 % of the rows are faulty);
//   helical = U(10) < 6;
//   variant = the U(n)-th of the gear type's n variants, in the order 1 2 3 4 11 22 33 44 (spur)
//             or 1 2 3 4 5 6 7 8 11 22 33 44 55 66 77 88 (helical);
//   z = 10 + U(141); beta1 = 5 + U(41), written 0 for a spur gear; m = 1 + U(8);
//   the feed: negative = U(2), decimals = 1 + U(3), units = U(3 · 10^decimals + 1), written
//             "-" when negative, then units / 10^decimals with exactly that many decimals
//             ("-0.050", "2.5", "-0.0");
//   with the time columns, b = 10 + U(71), overrun = 2 + U(9), starts = 1 + U(3),
//             v = 30 + U(61), da0 = 63, 80 or 100 by U(3).
// The file: the header gear,variant,teeth,helix,module,feed, with the time columns followed by
// face_width,overrun,starts,cutting_speed,hob_diameter; then one line per row in that order,
// the fields separated by ',', every line ended by LF, the numbers in plain decimal.
//
// The operation's mix: the timed rows, each followed by the operation's columns drawn from a
// second generator started from kOperationSeed, in this order, every draw made in every row:
//   finishing = U(10) < 4; blanks = 1 + U(4); spacer = U(11); the roughing approach and return
//   5 + U(46) each; the finishing feed (0.3 + U(121)/100, of the roughing feed's sign, written
//   with two decimals), cutting speed 40 + U(81), approach and return 5 + U(46) each, written
//   only when finishing; radial feed (20 + U(81))/100; rapid rate 1000 + U(9001); handling
//   (20 + U(181))/100; allowances U(9) and U(9); set-up 10 + U(51); batch size 1 + U(500);
//   gashes 8 + U(9); shift length 60 + U(141); axial pitch (300 + U(2201))/100; tool life
//   (10 + U(71))/10; sharpenings 5 + U(16); the hob's price 1000·(10 + U(141)); a
//   sharpening 100·(5 + U(46)); the machine rate 500 + U(3501).
// Its header adds blanks,spacer,roughing_approach,roughing_return,finishing_feed,
// finishing_cutting_speed,finishing_approach,finishing_return,radial_feed,rapid_rate,
// handling_time,servicing_allowance,rest_allowance,setup_time,batch_size,hob_gashes,
// shift_length,axial_pitch,tool_life,sharpenings,hob_price,sharpening_cost,machine_rate.
constexpr uint64_t kSeed = 2026;
constexpr uint64_t kOperationSeed = 2029;

struct SplitMix {
  uint64_t state = kSeed;
  SplitMix() = default;
  explicit SplitMix(uint64_t seed) : state(seed) {}
  uint64_t Next() {
    uint64_t z = state += 0x9E3779B97F4A7C15;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }
  uint64_t U(uint64_t n) { return Next() % n; }
};

constexpr int32_t kSpur[] = {1, 2, 3, 4, 11, 22, 33, 44};
constexpr int32_t kHelical[] = {1, 2, 3, 4, 5, 6, 7, 8, 11, 22, 33, 44, 55, 66, 77, 88};

char* Put(char* p, std::string_view text) {
  std::memcpy(p, text.data(), text.size());
  return p + text.size();
}

char* Put(char* p, uint64_t value) {
  return std::to_chars(p, p + 24, value).ptr;
}

// One row of the mix at p, its line end included.
char* Row(SplitMix& r, bool timed, char* p, bool* negativeFeed = nullptr) {
  const uint64_t fault = r.U(400);
  const bool helical = r.U(10) < 6;
  const int32_t variant = helical ? kHelical[r.U(16)] : kSpur[r.U(8)];
  const uint64_t z = 10 + r.U(141), beta = 5 + r.U(41), m = 1 + r.U(8);
  const bool negative = r.U(2) != 0;
  if (negativeFeed) *negativeFeed = negative;
  const uint64_t decimals = 1 + r.U(3);
  const uint64_t scale = decimals == 1 ? 10 : decimals == 2 ? 100 : 1000;
  const uint64_t units = r.U(3 * scale + 1);
  p = Put(p, helical ? "helical," : "spur,");
  p = fault == 0 ? Put(p, "9") : Put(p, static_cast<uint64_t>(variant));
  *p++ = ',';
  p = Put(p, fault == 1 ? 0 : z);
  *p++ = ',';
  p = Put(p, helical ? beta : 0);
  *p++ = ',';
  if (fault != 3) p = Put(p, m);
  *p++ = ',';
  if (fault == 2) {
    p = Put(p, "abc");
  } else {
    if (negative) *p++ = '-';
    p = Put(p, units / scale);
    *p++ = '.';
    plain_text::Digits(p, units % scale, static_cast<int>(decimals));
    p += decimals;
  }
  if (timed) {
    constexpr uint64_t kDiameters[] = {63, 80, 100};
    const uint64_t b = 10 + r.U(71), overrun = 2 + r.U(9), starts = 1 + r.U(3);
    const uint64_t v = 30 + r.U(61), da0 = kDiameters[r.U(3)];
    for (const uint64_t value : {b, overrun, starts, v, da0}) {
      *p++ = ',';
      p = Put(p, value);
    }
  }
  *p++ = '\n';
  return p;
}

constexpr std::string_view kOperationHeader =
    ",blanks,spacer,roughing_approach,roughing_return,finishing_feed,finishing_cutting_speed,"
    "finishing_approach,finishing_return,radial_feed,rapid_rate,handling_time,servicing_allowance,"
    "rest_allowance,setup_time,batch_size,hob_gashes,shift_length,axial_pitch,tool_life,"
    "sharpenings,hob_price,sharpening_cost,machine_rate";

// A value of hundredths as "1.05".
char* PutHundredths(char* p, uint64_t hundredths) {
  p = Put(p, hundredths / 100);
  *p++ = '.';
  plain_text::Digits(p, hundredths % 100, 2);
  return p + 2;
}

// The operation's columns of one row at p, after its timed columns (without their line end).
char* OperationColumns(SplitMix& r, bool negative, char* p) {
  const bool finishing = r.U(10) < 4;
  const uint64_t blanks = 1 + r.U(4), spacer = r.U(11), approach = 5 + r.U(46), back = 5 + r.U(46);
  const uint64_t feed = 30 + r.U(121), speed = 40 + r.U(81), fApproach = 5 + r.U(46),
                 fBack = 5 + r.U(46);
  const uint64_t radial = 20 + r.U(81), rapid = 1000 + r.U(9001), handling = 20 + r.U(181);
  const uint64_t servicing = r.U(9), rest = r.U(9), setup = 10 + r.U(51), batch = 1 + r.U(500);
  const uint64_t gashes = 8 + r.U(9), shift = 60 + r.U(141), pitch = 300 + r.U(2201),
                 life = 10 + r.U(71), sharpenings = 5 + r.U(16);
  const uint64_t price = 1000 * (10 + r.U(141)), sharpening = 100 * (5 + r.U(46)),
                 rate = 500 + r.U(3501);
  for (const uint64_t v : {blanks, spacer, approach, back}) {
    *p++ = ',';
    p = Put(p, v);
  }
  *p++ = ',';
  if (finishing) {
    if (negative) *p++ = '-';
    p = PutHundredths(p, feed);
  }
  for (const uint64_t v : {speed, fApproach, fBack}) {
    *p++ = ',';
    if (finishing) p = Put(p, v);
  }
  *p++ = ',';
  p = PutHundredths(p, radial);
  *p++ = ',';
  p = Put(p, rapid);
  *p++ = ',';
  p = PutHundredths(p, handling);
  for (const uint64_t v : {servicing, rest, setup, batch, gashes, shift}) {
    *p++ = ',';
    p = Put(p, v);
  }
  *p++ = ',';
  p = PutHundredths(p, pitch);
  *p++ = ',';
  p = Put(p, life / 10);
  *p++ = '.';
  *p++ = static_cast<char>('0' + life % 10);
  for (const uint64_t v : {sharpenings, price, sharpening, rate}) {
    *p++ = ',';
    p = Put(p, v);
  }
  return p;
}

// Whatever the batch refuses from a whole number, the floor need not read: an optional minus
// and at most ten digits.
bool Whole(const char* p, const char* end, int32_t& value) {
  const bool negative = p < end && *p == '-';
  p += negative;
  if (p == end || end - p > 10) return false;
  int64_t x = 0;
  for (; p < end; ++p) {
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9) return false;
    x = x * 10 + digit;
  }
  x = negative ? -x : x;
  if (x < INT32_MIN || x > INT32_MAX) return false;
  value = static_cast<int32_t>(x);
  return true;
}

// A decimal column's text: read inline when it holds a whole number of up to 15 digits, which
// converts to its double exactly, else with std::from_chars.
bool Decimal(const char* p, const char* end, double& value) {
  if (p < end && end - p <= 15) {
    int64_t x = 0;
    const char* c = p;
    for (; c < end; ++c) {
      const unsigned digit = static_cast<unsigned char>(*c) - unsigned{'0'};
      if (digit > 9) break;
      x = x * 10 + digit;
    }
    if (c == end) {
      value = static_cast<double>(x);
      return true;
    }
  }
  const std::from_chars_result r = std::from_chars(p, end, value);
  return r.ec == std::errc() && r.ptr == end && p != end;
}

bool Offered(bool helical, int32_t variant) {
  switch (variant) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 11:
    case 22:
    case 33:
    case 44:
      return true;
    case 5:
    case 6:
    case 7:
    case 8:
    case 55:
    case 66:
    case 77:
    case 88:
      return helical;
  }
  return false;
}

constexpr double kPi = 3.14159265358979323846;
constexpr size_t kMaxFields = 40;
constexpr size_t kOperationColumns = 23;  // those of kOperationHeader
constexpr size_t kAbsent = static_cast<size_t>(-1);

// The titles of the operation's cells, as hobcalc-cli's CSV heads them.
constexpr std::string_view kOperationCells[] = {"finishing_cut",
                                                "roughing_los",
                                                "roughing_n0",
                                                "roughing_stroke",
                                                "roughing_time_min",
                                                "roughing_rapids_min",
                                                "roughing_feed_sign_matches",
                                                "roughing_los_in_range",
                                                "roughing_error",
                                                "finishing_los",
                                                "finishing_n0",
                                                "finishing_stroke",
                                                "finishing_time_min",
                                                "finishing_rapids_min",
                                                "finishing_feed_sign_matches",
                                                "finishing_los_in_range",
                                                "finishing_error",
                                                "depth",
                                                "depth_default",
                                                "plunge_time_min",
                                                "rapids_min",
                                                "machining_time_min",
                                                "auxiliary_time_min",
                                                "operating_time_min",
                                                "piece_time_min",
                                                "piece_setup_time_min",
                                                "parts_per_sharpening",
                                                "parts_quotient",
                                                "shift_per_part",
                                                "shift_per_stack",
                                                "hob_cost",
                                                "machine_cost",
                                                "operation_cost",
                                                "cost_currency",
                                                "not_given",
                                                "left_out",
                                                "issues"};

// The header's layout, as far as the floor reads one.
struct Layout {
  char delimiter = ',';
  size_t columns = 0;
  size_t gear = kAbsent, variant = kAbsent, teeth = kAbsent, helix = kAbsent, module = kAbsent,
         feed = kAbsent, faceWidth = kAbsent, overrun = kAbsent, starts = kAbsent,
         hobSpeed = kAbsent, cuttingSpeed = kAbsent, hobDiameter = kAbsent;
  bool timed = false;
  bool usable = false;  // the plunge calculation's columns are there, within kMaxFields
  std::string_view lengthUnit, timeUnit;
  // The operation's columns in the order of kOperationHeader, when the header has all of them.
  std::array<size_t, kOperationColumns> operation{};
  bool hasOperation = false;
  std::string operationHeader;  // the titles of the operation's cells, each after a delimiter
  std::string yes, no;          // the data formats' words
};

// Output bytes in one growing allocation, written into directly.
class Buffer {
 public:
  Buffer() = default;
  explicit Buffer(size_t capacity) { Grow(capacity); }
  Buffer(Buffer&& other) noexcept
      : data_(std::exchange(other.data_, nullptr)),
        size_(std::exchange(other.size_, 0)),
        capacity_(std::exchange(other.capacity_, 0)) {}
  Buffer& operator=(Buffer&& other) noexcept {
    std::swap(data_, other.data_);
    std::swap(size_, other.size_);
    std::swap(capacity_, other.capacity_);
    return *this;
  }
  ~Buffer() { std::free(data_); }

  // Where at least n more bytes may be written.
  char* Room(size_t n) {
    if (capacity_ - size_ < n) Grow(std::max(2 * capacity_, size_ + n));
    return data_ + size_;
  }
  void Done(char* end) { size_ = static_cast<size_t>(end - data_); }
  const char* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  void Grow(size_t capacity) {
    char* grown = static_cast<char*>(std::realloc(data_, capacity));
    if (!grown) std::abort();
    data_ = grown;
    capacity_ = capacity;
  }

  char* data_ = nullptr;
  size_t size_ = 0, capacity_ = 0;
};

// The first line's layout; returns where the rows start.
const char* ReadHeader(const char* p, const char* end, Layout& layout) {
  const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
  if (!eol) eol = end;
  const char* first = std::find_if(p, eol, [](char c) { return c == ';' || c == ','; });
  layout.delimiter = first < eol ? *first : ',';
  const std::pair<std::string_view, size_t Layout::*> names[] = {
      {"gear", &Layout::gear},
      {"variant", &Layout::variant},
      {"teeth", &Layout::teeth},
      {"helix", &Layout::helix},
      {"module", &Layout::module},
      {"feed", &Layout::feed},
      {"face_width", &Layout::faceWidth},
      {"overrun", &Layout::overrun},
      {"starts", &Layout::starts},
      {"hob_speed", &Layout::hobSpeed},
      {"cutting_speed", &Layout::cuttingSpeed},
      {"hob_diameter", &Layout::hobDiameter},
  };
  std::array<std::string_view, kOperationColumns> operationNames;
  for (size_t i = 0, start = 1; i < kOperationColumns; ++i) {
    const size_t stop = std::min(kOperationHeader.find(',', start), kOperationHeader.size());
    operationNames[i] = kOperationHeader.substr(start, stop - start);
    start = stop + 1;
  }
  layout.operation.fill(kAbsent);
  for (const char* field = p;; ++layout.columns) {
    const char* stop = std::find(field, eol, layout.delimiter);
    const std::string_view name(field, static_cast<size_t>(stop - field));
    for (const auto& [text, member] : names)
      if (name == text) layout.*member = layout.columns;
    for (size_t i = 0; i < kOperationColumns; ++i)
      if (name == operationNames[i]) layout.operation[i] = layout.columns;
    if (stop == eol) break;
    field = stop + 1;
  }
  ++layout.columns;
  layout.timed = layout.faceWidth != kAbsent || layout.overrun != kAbsent ||
                 layout.starts != kAbsent || layout.hobSpeed != kAbsent ||
                 layout.cuttingSpeed != kAbsent || layout.hobDiameter != kAbsent;
  layout.usable = layout.columns <= kMaxFields && layout.gear != kAbsent &&
                  layout.variant != kAbsent && layout.teeth != kAbsent &&
                  layout.module != kAbsent && layout.feed != kAbsent;
  const presentation::CommandLineWords& words = presentation::CommandLineWords::Data();
  layout.lengthUnit = words.LengthUnit();
  layout.timeUnit = words.TimeUnit();
  layout.hasOperation = std::none_of(layout.operation.begin(), layout.operation.end(),
                                     [](size_t at) { return at == kAbsent; });
  layout.yes = words.Agreement(true);
  layout.no = words.Agreement(false);
  for (const std::string_view title : kOperationCells) {
    layout.operationHeader += layout.delimiter;
    layout.operationHeader += title;
  }
  return eol < end ? eol + 1 : end;
}

void WriteHeader(const char* begin, const char* rows, const Layout& layout, Buffer& out) {
  const char* eol = rows > begin && rows[-1] == '\n' ? rows - 1 : rows;
  char* p = out.Room(static_cast<size_t>(eol - begin) + 64 + layout.operationHeader.size());
  p = Put(p, std::string_view(begin, static_cast<size_t>(eol - begin)));
  const char d = layout.delimiter;
  for (const std::string_view name : {"los", "stroke", "time_min"}) {
    if (!layout.timed && (name == "stroke" || name == "time_min")) continue;
    *p++ = d;
    p = Put(p, name);
  }
  if (layout.hasOperation) p = Put(p, layout.operationHeader);
  *p++ = d;
  p = Put(p, "error");
  *p++ = d;
  p = Put(p, "error_kind\n");
  out.Done(p);
}

// The fields of one row, as offsets of their starts; a field ends one byte before the next
// starts.
struct Fields {
  const char* start[kMaxFields + 1];
  size_t count = 0;
  const char* Begin(size_t i) const { return start[i]; }
  const char* End(size_t i) const { return start[i + 1] - 1; }
  bool Empty(size_t i) const { return start[i + 1] - 1 == start[i]; }
};

// The time columns of a row: n0 from its text or from v and da0, as the program works it out.
bool TimeInputs(const Fields& f, const Layout& l, double& b, double& overrun, int32_t& starts,
                double& n0) {
  if (l.faceWidth == kAbsent || l.overrun == kAbsent || l.starts == kAbsent) return false;
  if (!Decimal(f.Begin(l.faceWidth), f.End(l.faceWidth), b) || !(b >= 0)) return false;
  if (!Decimal(f.Begin(l.overrun), f.End(l.overrun), overrun) || !(overrun >= 0)) return false;
  if (!Whole(f.Begin(l.starts), f.End(l.starts), starts) || starts < 1) return false;
  if (l.hobSpeed != kAbsent && !f.Empty(l.hobSpeed)) {
    if (l.cuttingSpeed != kAbsent && !f.Empty(l.cuttingSpeed)) return false;
    if (l.hobDiameter != kAbsent && !f.Empty(l.hobDiameter)) return false;
    return Decimal(f.Begin(l.hobSpeed), f.End(l.hobSpeed), n0) && n0 > 0 && std::isfinite(n0);
  }
  if (l.cuttingSpeed == kAbsent || l.hobDiameter == kAbsent) return false;
  double v = 0, da0 = 0;
  if (!Decimal(f.Begin(l.cuttingSpeed), f.End(l.cuttingSpeed), v) || !(v > 0)) return false;
  if (!Decimal(f.Begin(l.hobDiameter), f.End(l.hobDiameter), da0) || !(da0 > 0)) return false;
  n0 = 1000.0 * v / (kPi * da0);
  return n0 > 0 && std::isfinite(n0);
}

// A figure to `decimals` places, trailing zeros dropped when trim, as the operation's cells
// write it; false beyond what fixed decimals show.
bool Fixed(char*& p, double value, int decimals, bool trim = false) {
  if (value == 0) value = 0.0;
  if (!(std::fabs(value) < 1e11)) return false;
  char* const start = p;
  p = std::to_chars(p, p + 40, value, std::chars_format::fixed, decimals).ptr;
  if (trim && decimals > 0) {
    while (p[-1] == '0') --p;
    if (p[-1] == '.') --p;
  }
  return p > start;
}

// The units of the operation's cells, the data formats' (Russian) words.
constexpr std::string_view kMm = " \xD0\xBC\xD0\xBC", kMin = " \xD0\xBC\xD0\xB8\xD0\xBD",
                           kRpm = " \xD0\xBE\xD0\xB1/\xD0\xBC\xD0\xB8\xD0\xBD",
                           kRub = "\xD1\x80\xD1\x83\xD0\xB1.";

// The operation's cells of a row whose Los, stroke and time were worked out, each after the
// delimiter, in the order and grouping of calc/operation.h; false when a figure is out of the
// floor's way (a fault, q = 0, an empty field the rows never leave).
bool Operation(const Fields& f, const Layout& l, bool helical, const calc::TPlungeInput& in,
               int32_t helix, int32_t module, double los, double b, double overrun, int32_t k,
               double n0, char*& out) {
  double v[kOperationColumns];
  enum {
    kBlanks,
    kSpacer,
    kApproach,
    kReturn,
    kFFeed,
    kFSpeed,
    kFApproach,
    kFReturn,
    kRadial,
    kRapid,
    kHandling,
    kServicing,
    kRest,
    kSetup,
    kBatch,
    kGashes,
    kShift,
    kPitch,
    kLife,
    kSharpenings,
    kPrice,
    kSharpening,
    kRate
  };
  const bool finishing = !f.Empty(l.operation[kFFeed]);
  for (size_t i = 0; i < kOperationColumns; ++i) {
    if (!finishing && i >= kFFeed && i <= kFReturn) continue;
    if (!Decimal(f.Begin(l.operation[i]), f.End(l.operation[i]), v[i])) return false;
  }
  double da0 = 0;
  if (!Decimal(f.Begin(l.hobDiameter), f.End(l.hobDiameter), da0)) return false;
  const double p = v[kBlanks], z = in.Teeth;
  if (p < 1 || v[kBatch] < 1 || z <= 0) return false;
  const auto sign = [&](double feed) {
    if (!helical || feed == 0) return true;
    return (feed < 0) == (calc::FindVariantInfo(in.VariantNo)->FeedSign < 0);
  };
  double width = p * b;
  if (p > 1) width = width + (p - 1) * v[kSpacer];
  // The roughing cut.
  const double stroke = width + los + overrun;
  const double time = z * stroke / (n0 * k * std::fabs(in.Feed));
  const double rapids = (v[kApproach] + v[kReturn]) / v[kRapid];
  // The finishing cut.
  double fLos = 0, fN0 = 0, fStroke = 0, fTime = 0, fRapids = 0;
  if (finishing) {
    calc::TPlungeInput fin = in;
    fin.Feed = v[kFFeed];
    fLos = static_cast<double>(PlainFormula(helical ? calc::gtHelical : calc::gtSpur, fin));
    fN0 = 1000.0 * v[kFSpeed] / (kPi * da0);
    fStroke = width + fLos + overrun;
    if (fin.Feed == 0) return false;
    fTime = z * fStroke / (fN0 * k * std::fabs(fin.Feed));
    fRapids = (v[kFApproach] + v[kFReturn]) / v[kRapid];
  }
  const double m = module, beta = helical ? helix : 0;
  const double h = 2.25 * m;
  const double plunge = z * h / (n0 * k * v[kRadial]);
  double stack = time;
  if (finishing) stack = stack + fTime;
  stack = stack + plunge;
  const double machining = stack / p;
  const double rapidsStack = finishing ? rapids + fRapids : rapids;
  const double auxiliary = v[kHandling] + rapidsStack / p;
  const double operating = machining + auxiliary;
  const double piece = operating * (1.0 + (v[kServicing] + v[kRest]) / 100.0);
  const double pieceSetup = piece + v[kSetup] / v[kBatch];
  const double cosine = calc::CosDegrees(beta);
  const double quotient = v[kLife] * 1000.0 * v[kGashes] * cosine * v[kShift] / (z * b * v[kPitch]);
  const double q = std::floor(quotient);
  if (!(q >= 1) || !(cosine > 0)) return false;
  const double shiftPart = v[kShift] / q, shiftStack = p * v[kShift] / q;
  const double hob = (v[kPrice] + v[kSharpenings] * v[kSharpening]) / ((v[kSharpenings] + 1.0) * q);
  const double machine = pieceSetup * v[kRate] / 60.0;
  const double cost = hob + machine;
  if (!std::isfinite(cost) || !std::isfinite(fTime) || !std::isfinite(machining)) return false;

  const char d = l.delimiter;
  char* o = out;
  bool ok = true;
  const auto cell = [&]() { *o++ = d; };
  const auto figure = [&](double x, int decimals, std::string_view unit, bool trim = false) {
    cell();
    ok = Fixed(o, x, decimals, trim) && ok;
    o = Put(o, unit);
  };
  const auto flag = [&](bool x) {
    cell();
    o = Put(o, x ? l.yes : l.no);
  };
  const auto speed = [&](double x) {
    cell();
    o = Put(WriteFifteenDigits(o, std::round(x), '.'), kRpm);
    *o++ = ' ';
    *o++ = '(';
    ok = Fixed(o, x, 4) && ok;
    *o++ = ')';
  };
  const auto empty = [&](int n) {
    for (int i = 0; i < n; ++i) cell();
  };
  flag(finishing);
  figure(los, 5, kMm, true);
  speed(n0);
  figure(stroke, 5, kMm, true);
  figure(time, 4, kMin);
  figure(rapids, 4, kMin);
  flag(sign(in.Feed));
  flag(los > 0);
  empty(1);
  if (finishing) {
    figure(fLos, 5, kMm, true);
    speed(fN0);
    figure(fStroke, 5, kMm, true);
    figure(fTime, 4, kMin);
    figure(fRapids, 4, kMin);
    flag(sign(v[kFFeed]));
    flag(fLos > 0);
    empty(1);
  } else {
    empty(8);
  }
  figure(h, 5, kMm, true);
  flag(true);
  for (const double x : {plunge, rapidsStack, machining, auxiliary, operating, piece, pieceSetup})
    figure(x, 4, kMin);
  figure(q, 0, {});
  cell();
  o = WriteFifteenDigits(o, quotient, '.');
  figure(shiftPart, 4, kMm);
  figure(shiftStack, 4, kMm);
  for (const double x : {hob, machine, cost}) {
    figure(x, 2, " ");
    o = Put(o, kRub);
  }
  cell();
  o = Put(o, kRub);
  empty(3);
  out = o;
  return ok;
}

// Writes the outcome of one row after it; false when the floor does not calculate the row.
bool Calculate(const Fields& f, const Layout& l, char*& out) {
  if (f.count != l.columns || !l.usable) return false;
  const size_t gearLength = static_cast<size_t>(f.End(l.gear) - f.Begin(l.gear));
  const bool helical = gearLength == 7 && std::memcmp(f.Begin(l.gear), "helical", 7) == 0;
  if (!helical && !(gearLength == 4 && std::memcmp(f.Begin(l.gear), "spur", 4) == 0)) return false;
  calc::TPlungeInput in;
  // The rows' m and beta1 are whole numbers: read inline, exact in the extended type.
  int32_t helix = 0, module = 0;
  if (!Whole(f.Begin(l.teeth), f.End(l.teeth), in.Teeth)) return false;
  if (l.helix != kAbsent) {
    if (!Whole(f.Begin(l.helix), f.End(l.helix), helix)) return false;
  } else if (helical) {
    return false;
  }
  if (!Whole(f.Begin(l.module), f.End(l.module), module)) return false;
  in.HelixAngle = helix;
  in.Module = module;
  if (!Decimal(f.Begin(l.feed), f.End(l.feed), in.Feed)) return false;
  if (!Whole(f.Begin(l.variant), f.End(l.variant), in.VariantNo)) return false;
  if (!Offered(helical, in.VariantNo)) return false;
  const double los =
      static_cast<double>(PlainFormula(helical ? calc::gtHelical : calc::gtSpur, in));
  if (!std::isfinite(los)) return false;
  const char d = l.delimiter;
  char* p = out;
  *p++ = d;
  if (l.timed) {
    double b = 0, overrun = 0, n0 = 0;
    int32_t starts = 1;
    if (!TimeInputs(f, l, b, overrun, starts, n0)) return false;
    const double stroke = b + los + overrun;
    if (!std::isfinite(stroke)) return false;
    p = Put(WriteFifteenDigits(p, los, '.'), l.lengthUnit);
    *p++ = d;
    p = Put(WriteFifteenDigits(p, stroke, '.'), l.lengthUnit);
    *p++ = d;
    if (in.Teeth > 0 && in.Feed != 0) {
      const double time = in.Teeth * stroke / (n0 * starts * std::fabs(in.Feed));
      if (std::isfinite(time)) {
        if (!WriteHundredths(p, time, '.')) p = WriteFifteenDigits(p, time, '.');
        p = Put(p, l.timeUnit);
      }
    }
    if (l.hasOperation) {
      if (in.Teeth <= 0 || in.Feed == 0) return false;
      if (!Operation(f, l, helical, in, helix, module, los, b, overrun, starts, n0, p))
        return false;
    }
  } else {
    p = Put(WriteFifteenDigits(p, los, '.'), l.lengthUnit);
  }
  *p++ = d;
  *p++ = d;
  *p++ = '\n';
  out = p;
  return true;
}

// The most a row's outcome adds to it: three figures with their units and the delimiters.
constexpr size_t kAddedMax = 3 * (kFifteenDigitsMax + 16) + 16 + 40 * 48;

// Converts the rows of [p, end), which start at a row and end after one, into out.
void ConvertRows(const char* p, const char* end, const Layout& l, Buffer& out) {
  const char d = l.delimiter;
  while (p < end) {
    const char* eol = static_cast<const char*>(std::memchr(p, '\n', static_cast<size_t>(end - p)));
    if (!eol) eol = end;
    if (eol == p) {  // an empty line is no row
      ++p;
      continue;
    }
    Fields f;
    f.start[0] = p;
    for (const char* c = p; c < eol; ++c)
      if (*c == d && ++f.count < kMaxFields) f.start[f.count] = c + 1;
    ++f.count;
    const size_t length = static_cast<size_t>(eol - p);
    char* o = out.Room(length + kAddedMax);
    std::memcpy(o, p, length);
    o += length;
    if (f.count <= kMaxFields) f.start[f.count] = eol + 1;
    if (f.count > kMaxFields || !Calculate(f, l, o)) {
      // Written differently from the batch: only the rows it calculates are compared.
      for (size_t i = (l.timed ? 4 : 2) + (l.hasOperation ? std::size(kOperationCells) : 0); i > 0;
           --i)
        *o++ = d;
      o = Put(o, "floor\n");
    }
    out.Done(o);
    p = eol + 1;
  }
}

// The input, mapped for reading.
class Mapped {
 public:
  explicit Mapped(int fd) {
    struct stat st {};
    if (fstat(fd, &st) != 0 || st.st_size <= 0) return;
    size_ = static_cast<size_t>(st.st_size);
    void* at = mmap(nullptr, size_, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    if (at == MAP_FAILED) {
      size_ = 0;
      return;
    }
    data_ = static_cast<const char*>(at);
  }
  ~Mapped() {
    if (data_) munmap(const_cast<char*>(data_), size_);
  }
  Mapped(const Mapped&) = delete;
  Mapped& operator=(const Mapped&) = delete;
  const char* begin() const { return data_; }
  const char* end() const { return data_ + size_; }
  size_t size() const { return size_; }

 private:
  const char* data_ = nullptr;
  size_t size_ = 0;
};

size_t WriteAll(int fd, const char* p, size_t n) {
  size_t done = 0;
  while (done < n) {
    const ssize_t put = write(fd, p + done, n - done);
    if (put <= 0) break;
    done += static_cast<size_t>(put);
  }
  return done;
}

constexpr size_t kChunk = size_t{1} << 20;

}  // namespace

bool WriteBatchRows(std::FILE* out, uint64_t rows, bool timed) {
  std::vector<char> buffer(kChunk + 256);
  char* p = buffer.data();
  p = Put(p, "gear,variant,teeth,helix,module,feed");
  if (timed) p = Put(p, ",face_width,overrun,starts,cutting_speed,hob_diameter");
  *p++ = '\n';
  SplitMix random;
  for (uint64_t i = 0; i < rows; ++i) {
    p = Row(random, timed, p);
    if (static_cast<size_t>(p - buffer.data()) >= kChunk) {
      const size_t n = static_cast<size_t>(p - buffer.data());
      if (std::fwrite(buffer.data(), 1, n, out) != n) return false;
      p = buffer.data();
    }
  }
  const size_t n = static_cast<size_t>(p - buffer.data());
  return std::fwrite(buffer.data(), 1, n, out) == n && std::fflush(out) == 0;
}

bool WriteOperationRows(std::FILE* out, uint64_t rows) {
  std::vector<char> buffer(kChunk + 1024);
  char* p = buffer.data();
  p = Put(p,
          "gear,variant,teeth,helix,module,feed,face_width,overrun,starts,cutting_speed,"
          "hob_diameter");
  p = Put(p, kOperationHeader);
  *p++ = '\n';
  SplitMix random, operation(kOperationSeed);
  for (uint64_t i = 0; i < rows; ++i) {
    bool negative = false;
    p = Row(random, true, p, &negative) - 1;  // before its line end
    p = OperationColumns(operation, negative, p);
    *p++ = '\n';
    if (static_cast<size_t>(p - buffer.data()) >= kChunk) {
      const size_t n = static_cast<size_t>(p - buffer.data());
      if (std::fwrite(buffer.data(), 1, n, out) != n) return false;
      p = buffer.data();
    }
  }
  const size_t n = static_cast<size_t>(p - buffer.data());
  return std::fwrite(buffer.data(), 1, n, out) == n && std::fflush(out) == 0;
}

size_t FloorOneCore(int in, int out) {
  const Mapped input(in);
  Layout layout;
  const char* rows = ReadHeader(input.begin(), input.end(), layout);
  Buffer buffer((layout.hasOperation ? 6 : 2) * input.size() + 4096);
  WriteHeader(input.begin(), rows, layout, buffer);
  ConvertRows(rows, input.end(), layout, buffer);
  lseek(out, 0, SEEK_SET);
  return WriteAll(out, buffer.data(), buffer.size());
}

size_t FloorPipelined(int in, int out, unsigned threads) {
  const Mapped input(in);
  Layout layout;
  const char* const rows = ReadHeader(input.begin(), input.end(), layout);
  const char* const end = input.end();
  const size_t chunks = (static_cast<size_t>(end - rows) + kChunk - 1) / kChunk;
  // Chunk i starts at the first row that starts at or after rows + i MiB.
  const auto start = [rows, end](size_t i) {
    if (i == 0) return rows;
    const char* at = rows + i * kChunk - 1;
    if (at >= end) return end;
    const char* eol =
        static_cast<const char*>(std::memchr(at, '\n', static_cast<size_t>(end - at)));
    return eol ? eol + 1 : end;
  };
  std::vector<Buffer> parts(chunks);
  std::vector<char> finished(chunks, 0);
  std::mutex mutex;
  std::condition_variable done;
  std::atomic<size_t> next{0};
  const auto convert = [&](size_t i) {
    Buffer part((layout.hasOperation ? 6 : 2) * kChunk + 4096);
    ConvertRows(start(i), start(i + 1), layout, part);
    {
      std::lock_guard<std::mutex> lock(mutex);
      parts[i] = std::move(part);
      finished[i] = 1;
    }
    done.notify_one();
  };
  // The main thread is the Nth: it writes while the others convert.
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < std::max(threads, 2u); ++t)
    pool.emplace_back([&] {
      for (size_t i; (i = next.fetch_add(1)) < chunks;) convert(i);
    });
  Buffer header;
  WriteHeader(input.begin(), rows, layout, header);
  lseek(out, 0, SEEK_SET);
  size_t written = WriteAll(out, header.data(), header.size());
  for (size_t j = 0; j < chunks; ++j) {
    Buffer part;
    {
      std::unique_lock<std::mutex> lock(mutex);
      done.wait(lock, [&] { return finished[j] != 0; });
      part = std::move(parts[j]);
    }
    written += WriteAll(out, part.data(), part.size());
  }
  for (std::thread& thread : pool) thread.join();
  return written;
}

std::string FloorMismatch(std::string_view cli, std::string_view floor) {
  size_t line = 0, compared = 0;
  while (!cli.empty() || !floor.empty()) {
    ++line;
    const size_t a = cli.find('\n'), b = floor.find('\n');
    if (a == std::string_view::npos || b == std::string_view::npos)
      return "line " + std::to_string(line) + ": " +
             (a == b                        ? "no line end"
              : a == std::string_view::npos ? "the batch ended"
                                            : "the floor ended");
    const std::string_view x = cli.substr(0, a + 1), y = floor.substr(0, b + 1);
    // A row the batch calculated ends with its empty error and error_kind fields.
    const bool calculated = x.size() >= 3 && x[x.size() - 2] == x[x.size() - 3] &&
                            (x[x.size() - 2] == ',' || x[x.size() - 2] == ';');
    if ((line == 1 || calculated) && x != y)
      return "line " + std::to_string(line) + ": the batch wrote\n  " + std::string(x) +
             "the floor\n  " + std::string(y);
    compared += calculated;
    cli.remove_prefix(a + 1);
    floor.remove_prefix(b + 1);
  }
  if (compared * 10 < (line - 1) * 9)
    return "only " + std::to_string(compared) + " of " + std::to_string(line - 1) +
           " rows calculated";
  return {};
}

}  // namespace bench
