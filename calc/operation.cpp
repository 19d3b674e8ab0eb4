// The hobbing operation's inputs and figures; the formulas and their order are in the header.
#include "calc/operation.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "calc/all_variants.h"
#include "calc/cosine.h"
#include "calc/faults.h"
#include "calc/text.h"
#include "calc/variants.h"

namespace calc {

namespace {

using F = TOperationField;
using R = TOperationRule;

// Serves both as the position in kOperationFields and as the slot in the per-field flags of
// Evaluation, so the enumerators must stay consecutive from 0.
constexpr size_t Index(F field) {
  return static_cast<size_t>(field);
}

// Checked at compile time: entry i of the field table describes the field with value i,
// MachineRate is the last field, and CutField lands on the named Return field of either cut. CutOf
// and the loops that cast an index back to a field rest on this order, so reordering the enum or
// the table alone stops the build.
constexpr bool InFieldOrder() {
  for (size_t i = 0; i < kOperationFieldCount; ++i)
    if (Index(kOperationFields[i].Field) != i) return false;
  return Index(F::MachineRate) + 1 == kOperationFieldCount &&
         CutField(TCut::Finishing, TCutField::Return) == F::FinishingReturn &&
         CutField(TCut::Roughing, TCutField::Return) == F::RoughingReturn;
}
static_assert(InFieldOrder());

constexpr size_t CutIndex(TCut cut) {
  return static_cast<size_t>(cut);
}

// An empty text counts as blank too. Only the space character does: a tab makes the text non-blank
// and sends it to the number parsers.
bool IsBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

// The two gear types have separate variant lists, so a number has to be looked up with the gear
// type it will be used for.
bool IsVariant(TGearType gear, int32_t number) {
  auto in = [number](const auto& list) {
    return std::find(list.begin(), list.end(), number) != list.end();
  };
  return gear == gtSpur ? in(SpurVariants) : in(HelicalVariants);
}

// Reads a text that is not blank by its rule; a broken rule gives its error.
std::optional<TOperationErrorCode> ReadField(std::string_view text, char point, R rule,
                                             TGearType gear, double& value) {
  // These three rules share the whole-number parser. An int32_t fits a double exactly, so the
  // later casts back to int32_t lose nothing.
  if (rule == R::WholeAtLeastOne || rule == R::WholeNotNegative || rule == R::Variant) {
    int32_t whole;
    try {
      whole = ParseWholeNumber(text);
    } catch (const EConvertError&) {
      return TOperationErrorCode::NotWhole;
    }
    if (rule == R::WholeAtLeastOne && whole < 1) return TOperationErrorCode::LessThanOne;
    if (rule == R::WholeNotNegative && whole < 0) return TOperationErrorCode::Negative;
    if (rule == R::Variant && !IsVariant(gear, whole)) return TOperationErrorCode::NotAVariant;
    value = whole;
    return std::nullopt;
  }
  // Parsed into a long double so that, where that type is wider than double, a number such as
  // 1e400 is still seen as too large before it is narrowed.
  long double wide;
  try {
    wide = ParseDecimal(text, point);
  } catch (const EConvertError&) {
    return TOperationErrorCode::NotANumber;
  }
  if (std::fabs(wide) > std::numeric_limits<double>::max()) return TOperationErrorCode::TooLarge;
  value = static_cast<double>(wide);
  // The sign is tested after narrowing. A tiny positive number that narrows to 0 is therefore
  // NotPositive under Positive, while a tiny negative one becomes −0, passes NotNegative and is
  // turned into +0 below.
  if (rule == R::NotNegative && value < 0) return TOperationErrorCode::Negative;
  if (rule == R::Positive && !(value > 0)) return TOperationErrorCode::NotPositive;
  // −0 reads as +0 where the sign means nothing; the feed keeps it.
  if (rule != R::Number && value == 0) value = 0.0;
  return std::nullopt;
}

// Whether the request reads a field: not the finishing cut's without one, not the other speed
// source's, and the hob diameter only for a cut that gives its cutting speed.
bool IsRead(const TOperationRequestView& request, F field) {
  const std::optional<TCut> cut = CutOf(field);
  // A field common to both cuts has an empty optional here, which never equals Finishing, so it
  // goes on to the checks below.
  if (cut == TCut::Finishing && !request.Finishing) return false;
  auto source = [&](TCut c) { return request.SpeedSource[CutIndex(c)]; };
  if (cut) {
    if (field == CutField(*cut, TCutField::HobSpeed))
      return source(*cut) == THobSpeedSource::HobSpeed;
    if (field == CutField(*cut, TCutField::CuttingSpeed))
      return source(*cut) == THobSpeedSource::CuttingSpeed;
    return true;
  }
  // The diameter is shared: one cut that gives its cutting speed is enough to have it read. The
  // finishing cut's source counts only when that cut is on, as its setting may be left over in the
  // request.
  if (field == F::HobDiameter)
    return source(TCut::Roughing) == THobSpeedSource::CuttingSpeed ||
           (request.Finishing && source(TCut::Finishing) == THobSpeedSource::CuttingSpeed);
  return true;
}

}  // namespace

// The inverse of CutField. The cuts' fields form kCutCount blocks of kCutFieldCount fields each,
// starting at RoughingVariant, so the offset divided by the block length is the cut: offset 0
// gives the first cut, offset kCutFieldCount the second. Fields before or after the blocks belong
// to no cut.
std::optional<TCut> CutOf(TOperationField Field) {
  const size_t first = Index(F::RoughingVariant);
  const size_t i = Index(Field);
  if (i < first || i >= first + kCutCount * kCutFieldCount) return std::nullopt;
  return static_cast<TCut>((i - first) / kCutFieldCount);
}

// The pointer refers into Errors, so it holds only while that vector is neither changed nor
// destroyed.
const TOperationFieldError* TOperationInputs::ErrorFor(TOperationField Field) const {
  for (const TOperationFieldError& error : Errors)
    if (error.Field == Field) return &error;
  return nullptr;
}

bool TOperationResult::Has(TOperationIssue Issue) const {
  return std::find(Issues.begin(), Issues.end(), Issue) != Issues.end();
}

TOperationRequestView ViewOf(const TOperationRequest& Request) {
  TOperationRequestView view;
  for (size_t i = 0; i < kOperationFieldCount; ++i) view.Texts[i] = Request.Texts[i];
  view.SpeedSource = Request.SpeedSource;
  view.Finishing = Request.Finishing;
  view.DecimalPoint = Request.DecimalPoint;
  return view;
}

TOperationInputs ConvertOperation(const TOperationRequest& Request, TGearType GearType) {
  return ConvertOperationView(ViewOf(Request), GearType);
}

// Each field is read independently, so one bad text does not hide the errors of the others. A
// field with an error gets no value, and the figures that need it later treat it like an empty
// one.
TOperationInputs ConvertOperationView(const TOperationRequestView& Request, TGearType GearType) {
  TOperationInputs out;
  TOperationInput& in = out.Input;
  in.SpeedSource = Request.SpeedSource;
  in.Finishing = Request.Finishing;
  for (const TOperationInputField& field : kOperationFields) {
    if (!IsRead(Request, field.Field)) continue;
    const std::string_view text = Request.Text(field.Field);
    // A blank text is no error: the field stays without a value, and Evaluation::Need lists it if
    // a figure asks for it.
    if (IsBlank(text)) continue;
    double value = 0.0;
    if (const auto code = ReadField(text, Request.DecimalPoint, field.Rule, GearType, value))
      out.Errors.push_back({field.Field, *code, Request.DecimalPoint});
    else
      in.Set(field.Field, value);
  }
  // Both positive and finite, v and da0 can still give no usable n0.
  for (const TCut cut : {TCut::Roughing, TCut::Finishing}) {
    const F speed = CutField(cut, TCutField::CuttingSpeed);
    const auto v = in.Value(speed), d = in.Value(F::HobDiameter);
    // A cutting speed or diameter that already failed has no value and is skipped here, so no
    // field collects a second error.
    if (!IsRead(Request, speed) || !v || !d) continue;
    const double n0 = HobSpeedFromCuttingSpeed(*v, *d);
    // For example v = 1e308 with da0 = 1 puts n0 near 3e310, beyond the double range; a tiny v
    // with a huge da0 can underflow to 0.
    if (!std::isfinite(n0) || !(n0 > 0)) {
      out.Errors.push_back({speed, TOperationErrorCode::HobSpeedOutOfRange, Request.DecimalPoint});
      // Only the speed is cleared. The diameter keeps its value, since the other cut may still
      // give a usable n0 with it.
      in.Set(speed, std::nullopt);
    }
  }
  // The hob speed errors were appended after the reading loop, so the list has to be brought back
  // into field order.
  std::stable_sort(out.Errors.begin(), out.Errors.end(),
                   [](const TOperationFieldError& a, const TOperationFieldError& b) {
                     return a.Field < b.Field;
                   });
  return out;
}

namespace {

// A cut's variant and feed, with the finishing cut's variant defaulting to the roughing one's.
std::optional<double> CutVariant(const TOperationInput& in, TCut cut) {
  const auto own = in.Value(CutField(cut, TCutField::Variant));
  // Evaluation::Cut applies the same fallback. The two must agree, or the Los calculated here
  // would belong to another variant than the VariantNo reported with it.
  return own || cut == TCut::Roughing ? own : in.Value(F::RoughingVariant);
}

// The figures in the order the header gives, noting the empty fields and the terms left out.
class Evaluation {
 public:
  // Keeps references, so the gear and the input must outlive the object. The flags only accumulate
  // and are not reset, so one object serves one Run.
  Evaluation(const TOperationGear& gear, const TOperationInput& in) : gear_(gear), in_(in) {}

  TOperationResult Run(const std::array<TCutLos, kCutCount>& los);

 private:
  // The value of a field a figure needs; an empty one is noted.
  std::optional<double> Need(F field) {
    // Reading through in_.Value instead leaves no note; that is used for fields that have a
    // default or that were already asked for through Need.
    const auto value = in_.Value(field);
    if (!value) notGiven_[Index(field)] = true;
    return value;
  }
  // A figure that left the doubles is out.
  std::optional<double> Finite(double value) {
    // A NaN is dropped as well and reported as the same issue.
    if (std::isfinite(value)) return value;
    Raise(TOperationIssue::Overflow);
    return std::nullopt;
  }
  void Raise(TOperationIssue issue) { issues_[static_cast<size_t>(issue)] = true; }
  void LeaveOut(TOperationTerm term) { leftOut_[static_cast<size_t>(term)] = true; }

  void Cut(TCut cut, const TCutLos& los, TCutResult& out);

  const TOperationGear& gear_;
  const TOperationInput& in_;
  std::array<bool, kOperationFieldCount> notGiven_ = {};
  // Slots are enumerator values, so a new term or issue needs a larger array. Flags rather than
  // lists make a repeated note count once and give the output in enum order.
  std::array<bool, 9> leftOut_ = {};
  std::array<bool, 4> issues_ = {};
};

// Fills one cut's figures as far as its inputs reach: Los, then n0, then the stroke and time, then
// the rapids. A figure that cannot be had stays empty and does not stop those that don't depend on
// it.
void Evaluation::Cut(TCut cut, const TCutLos& los, TCutResult& out) {
  out.On = true;
  const auto field = [cut](TCutField f) { return CutField(cut, f); };
  // The finishing cut's variant and overtravel default to the roughing cut's.
  std::optional<double> variant = in_.Value(field(TCutField::Variant));
  // Asking for the roughing field means an empty finishing variant is not listed as not given;
  // only the roughing one it falls back on is.
  if (!variant) variant = Need(F::RoughingVariant);
  if (variant) out.VariantNo = static_cast<int32_t>(*variant);
  out.Feed = Need(field(TCutField::Feed));
  // The entry in los means something only when both variant and feed are given; CalcOperation
  // leaves it at its default otherwise.
  if (out.VariantNo && out.Feed) {
    out.FeedSignMatches = FeedSignMatches(gear_.GearType, *out.VariantNo, *out.Feed);
    out.LosFault = los.Fault;
    if (los.Fault == TFaultKind::None) {
      out.Los = los.Los;
      out.LosInFormulaRange = LosInFormulaRange(los.Los);
    }
  }
  std::optional<double> overrun = in_.Value(field(TCutField::Overrun));
  if (!overrun) overrun = Need(F::RoughingOverrun);
  // n0.
  if (in_.SpeedSource[CutIndex(cut)] == THobSpeedSource::HobSpeed) {
    out.HobSpeed = Need(field(TCutField::HobSpeed));
  } else {
    const auto v = Need(field(TCutField::CuttingSpeed));
    const auto d = Need(F::HobDiameter);
    if (v && d) {
      out.HobSpeed = Finite(HobSpeedFromCuttingSpeed(*v, *d));
      // Guards the division by n0 in the time and the plunge, for an input whose speeds did not
      // pass through ConvertOperationView.
      if (out.HobSpeed && !(*out.HobSpeed > 0)) out.HobSpeed.reset();
    }
  }
  const auto b = Need(F::FaceWidth), p = Need(F::Blanks), k = Need(F::Starts);
  // A single blank needs no spacer, so an empty Spacer is then not noted. With p itself empty the
  // 0 is not used, as the condition below asks for p too.
  const auto c = p && *p > 1 ? Need(F::Spacer) : std::optional<double>(0.0);
  if (out.Los && overrun && b && p && c) {
    TTimeInput time;
    time.FaceWidth = *p * *b;
    // The stack is cut as one wide face: 4 blanks of 20 mm with 2 mm spacers give 80 + 3·2 = 86
    // mm.
    if (*p > 1) time.FaceWidth = time.FaceWidth + (*p - 1) * *c;
    time.Overrun = *overrun;
    // The stroke depends on neither k nor n0. Without them the calculation runs with 1 and 1.0
    // just to get L, and the time it returns is not used.
    const bool timed = k && out.HobSpeed;
    time.Starts = timed ? static_cast<int32_t>(*k) : 1;
    time.HobSpeed = timed ? *out.HobSpeed : 1.0;
    const TMachiningTime t = CalcMachiningTime(time, gear_.Teeth, *out.Feed, *out.Los);
    if (std::isfinite(time.FaceWidth) && t.HasStroke()) out.Stroke = t.Stroke;
    if (!out.Stroke) Raise(TOperationIssue::Overflow);
    // These two faults come from z and S alone, so they are reported even without k or n0. An
    // overflow of the time says something only when the real k and n0 were used, hence the
    // separate check below.
    if (t.Fault == TTimeFault::Teeth || t.Fault == TTimeFault::ZeroFeed) out.TimeFault = t.Fault;
    if (timed && out.Stroke) {
      if (t.Succeeded())
        out.Time = t.Time;
      else if (t.Fault == TTimeFault::Overflow)
        Raise(TOperationIssue::Overflow);
      if (t.Fault == TTimeFault::Overflow) out.TimeFault = t.Fault;
    }
  }
  // The rapids.
  const auto approach = Need(field(TCutField::Approach));
  const auto back = Need(field(TCutField::Return));
  const auto rate = Need(F::RapidRate);
  if (approach && back && rate) out.Rapids = Finite((*approach + *back) / *rate);
  if (!out.Rapids)
    LeaveOut(cut == TCut::Roughing ? TOperationTerm::RoughingRapids
                                   : TOperationTerm::FinishingRapids);
}

// The cuts come first, because the plunge needs the roughing n0 and the piece time needs the cuts'
// times. From there each figure builds on earlier ones: an absent base leaves the result empty,
// while an absent term is noted in LeftOut and the sum goes on without it.
TOperationResult Evaluation::Run(const std::array<TCutLos, kCutCount>& los) {
  TOperationResult out;
  const double z = gear_.Teeth;
  // The evaluation still continues: strokes, rapids and the auxiliary time do not need z.
  if (gear_.Teeth <= 0) Raise(TOperationIssue::TeethNotPositive);
  TCutResult& rough = out.Cuts[CutIndex(TCut::Roughing)];
  TCutResult& finish = out.Cuts[CutIndex(TCut::Finishing)];
  Cut(TCut::Roughing, los[CutIndex(TCut::Roughing)], rough);
  if (in_.Finishing) Cut(TCut::Finishing, los[CutIndex(TCut::Finishing)], finish);
  // Read without noting, since Cut has already asked for all three through Need.
  const auto p = in_.Value(F::Blanks), k = in_.Value(F::Starts), b = in_.Value(F::FaceWidth);

  // The radial plunge, by the roughing cut.
  out.PlungeDepth = in_.Value(F::PlungeDepth);
  // An empty depth is flagged as defaulted, not listed as not given. With m = 2 it becomes 4.5.
  if (!out.PlungeDepth) {
    out.PlungeDepthDefault = true;
    out.PlungeDepth = Finite(DefaultPlungeDepth(gear_));
  }
  const auto sr = Need(F::RadialFeed);
  // The workpiece turns n0·k/z times a minute. With z = 40, h = 4.5, n0 = 400, k = 1 and a radial
  // feed of 0.5 this is 180/200 = 0.9 min.
  if (sr && out.PlungeDepth && rough.HobSpeed && k && gear_.Teeth > 0)
    out.PlungeTime = Finite(z * *out.PlungeDepth / (*rough.HobSpeed * *k * *sr));
  if (!out.PlungeTime) LeaveOut(TOperationTerm::Plunge);

  // Tₒ per piece: every cut's time is needed, the plunge is a term.
  const bool cutsTimed = rough.Time && (!finish.On || finish.Time);
  // The cut and plunge times are for the whole stack: 6 + 3 + 0.9 min over 4 blanks is 2.475 min
  // per piece.
  if (cutsTimed && p) {
    double stack = *rough.Time;
    if (finish.On) stack = stack + *finish.Time;
    if (out.PlungeTime) stack = stack + *out.PlungeTime;
    out.MachiningTime = Finite(stack / *p);
  }

  // Th per piece: the handling time and the rapids per piece are its terms.
  if (rough.Rapids || finish.Rapids) {
    // Either cut's rapids may stand alone here; Cut has already noted the other as left out if
    // that cut is on.
    double rapids = rough.Rapids ? *rough.Rapids : *finish.Rapids;
    if (rough.Rapids && finish.Rapids) rapids = rapids + *finish.Rapids;
    out.RapidsPerStack = Finite(rapids);
  }
  const auto handling = Need(F::HandlingTime);
  if (!handling) LeaveOut(TOperationTerm::Handling);
  std::optional<double> rapidsPerPiece;
  if (out.RapidsPerStack && p) rapidsPerPiece = Finite(*out.RapidsPerStack / *p);
  // Handling is taken per piece, whereas the rapids were divided by the stack first: 0.5 min and
  // 0.08 min over 4 blanks give 0.52 min.
  if (handling && rapidsPerPiece)
    out.AuxiliaryTime = Finite(*handling + *rapidsPerPiece);
  else if (handling)
    out.AuxiliaryTime = handling;
  else if (rapidsPerPiece)
    out.AuxiliaryTime = rapidsPerPiece;

  // Tc, Tp, Tpc.
  if (out.MachiningTime)
    out.OperatingTime =
        out.AuxiliaryTime ? Finite(*out.MachiningTime + *out.AuxiliaryTime) : out.MachiningTime;
  const auto servicing = Need(F::ServicingAllowance), rest = Need(F::RestAllowance);
  if (!servicing) LeaveOut(TOperationTerm::ServicingAllowance);
  if (!rest) LeaveOut(TOperationTerm::RestAllowance);
  if (out.OperatingTime) {
    if (servicing || rest) {
      // The allowances are added before they are applied: 5 % and 3 % give a factor of 1.08, not
      // 1.05·1.03.
      double percent = servicing ? *servicing : *rest;
      if (servicing && rest) percent = percent + *rest;
      out.PieceTime = Finite(*out.OperatingTime * (1.0 + percent / 100.0));
    } else {
      out.PieceTime = out.OperatingTime;
    }
  }
  const auto setup = Need(F::SetupTime), batch = Need(F::BatchSize);
  std::optional<double> share;
  if (setup && batch) share = Finite(*setup / *batch);
  if (!share) LeaveOut(TOperationTerm::SetupShare);
  if (out.PieceTime) out.PieceSetupTime = share ? Finite(*out.PieceTime + *share) : out.PieceTime;

  // The hob's life.
  const auto life = Need(F::ToolLife), gashes = Need(F::Gashes), shift = Need(F::ShiftLength),
             pitch = Need(F::AxialPitch);
  if (life && gashes && shift && pitch && b && gear_.Teeth > 0) {
    const double cosine = CosDegrees(gear_.HelixAngle);
    const double below = z * *b * *pitch;
    // The cosine is not positive from 90° on, and the divisor is 0 for a zero face width. Written
    // as !(x > 0), the tests catch a NaN as well.
    if (!(cosine > 0) || !(below > 0) || !std::isfinite(cosine)) {
      Raise(TOperationIssue::HobLifeUndefined);
    } else {
      // With life 2, 12 gashes, cosine 1, shift 100, z = 40, b = 20 and pitch 6 this is
      // 2400000/4800 = 500 parts. The quotient is kept beside the whole number it is rounded down
      // to.
      out.PartsQuotient = Finite(*life * 1000.0 * *gashes * cosine * *shift / below);
      if (out.PartsQuotient) out.PartsPerSharpening = std::floor(*out.PartsQuotient);
    }
  }
  const auto price = Need(F::HobPrice), sharpenings = Need(F::Sharpenings),
             sharpening = Need(F::SharpeningCost);
  if (out.PartsPerSharpening) {
    const double q = *out.PartsPerSharpening;
    // A quotient of 0.8 rounds down to 0, and the figures below all divide by q.
    if (q == 0) {
      Raise(TOperationIssue::HobLifeBelowOnePart);
    } else {
      out.ShiftPerPart = Finite(*shift / q);
      if (p) out.ShiftPerStack = Finite(*p * *shift / q);
      // A hob sharpened n times is used n + 1 times. A price of 600 and 9 sharpenings at 40 each,
      // with q = 500, give 960/(10·500) = 0.192 per part.
      if (price && sharpenings && sharpening)
        out.HobCost = Finite((*price + *sharpenings * *sharpening) / ((*sharpenings + 1.0) * q));
    }
  }

  // The cost per part.
  const auto rate = Need(F::MachineRate);
  // The time is in minutes and the rate per hour: 3 min at 90 cost 4.5.
  if (rate && out.PieceSetupTime) out.MachineCost = Finite(*out.PieceSetupTime * *rate / 60.0);
  if (!out.HobCost) LeaveOut(TOperationTerm::HobCost);
  if (!out.MachineCost) LeaveOut(TOperationTerm::MachineCost);
  // One cost alone still gives an operation cost; LeftOut then tells that it is partial.
  if (out.HobCost && out.MachineCost)
    out.OperationCost = Finite(*out.HobCost + *out.MachineCost);
  else if (out.HobCost || out.MachineCost)
    out.OperationCost = out.HobCost ? out.HobCost : out.MachineCost;

  for (size_t i = 0; i < kOperationFieldCount; ++i)
    if (notGiven_[i]) out.NotGiven.push_back(static_cast<F>(i));
  for (size_t i = 0; i < leftOut_.size(); ++i)
    if (leftOut_[i]) out.LeftOut.push_back(static_cast<TOperationTerm>(i));
  for (size_t i = 0; i < issues_.size(); ++i)
    if (issues_[i]) out.Issues.push_back(static_cast<TOperationIssue>(i));
  return out;
}

}  // namespace

// For a caller that already has the Los values. They must belong to this gear and to each cut's
// variant and feed, with the finishing variant falling back as in CutVariant, since nothing here
// compares them.
TOperationResult CalcOperationWithLos(const TOperationGear& Gear, const TOperationInput& Input,
                                      const std::array<TCutLos, kCutCount>& Los) {
  return Evaluation(Gear, Input).Run(Los);
}

// The one place the operation narrows the plunge inputs' m and β1 to doubles, for h's default
// 2.25·m and for cos β1: rounded to nearest once, as the software type rounds (the same bits
// on every back end). A value beyond the double range becomes infinite, which the figures
// that need it report as an overflow.
TOperationGear OperationGear(TGearType GearType, const TPlungeInput& Gear) {
  TOperationGear gear;
  gear.GearType = GearType;
  gear.Teeth = Gear.Teeth;
  // Required by the conversion but not looked at: an overflow shows in the value itself.
  unsigned flags = 0;
  gear.Module = ExtendedToDouble(Gear.Module, flags);
  gear.HelixAngle = ExtendedToDouble(Gear.HelixAngle, flags);
  return gear;
}

double DefaultPlungeDepth(const TOperationGear& Gear) {
  return 2.25 * Gear.Module;
}

// Calculates Los from the full-precision m and β1 of Gear, replacing its variant and feed by each
// cut's own, and leaves the remaining figures to CalcOperationWithLos.
TOperationResult CalcOperation(TGearType GearType, const TPlungeInput& Gear,
                               const TOperationInput& Input) {
  std::array<TCutLos, kCutCount> los;
  for (const TCut cut : {TCut::Roughing, TCut::Finishing}) {
    const auto variant = CutVariant(Input, cut);
    const auto feed = Input.Value(CutField(cut, TCutField::Feed));
    if ((cut == TCut::Finishing && !Input.Finishing) || !variant || !feed) continue;
    TPlungeInput plunge = Gear;
    plunge.VariantNo = static_cast<int32_t>(*variant);
    plunge.Feed = *feed;
    TCutLos& out = los[CutIndex(cut)];
    // An arithmetic fault becomes data of its own cut, so the other cut is still calculated. For
    // example a spur gear with z = 0 and variant 11 faults on −14/z; Cut then records the fault
    // and gives that cut no stroke or time.
    try {
      out.Los = CalcPlungeLength(GearType, plunge);
    } catch (const EMathError& fault) {
      out.Fault = FaultKindOf(fault);
    }
  }
  return CalcOperationWithLos(OperationGear(GearType, Gear), Input, los);
}

}  // namespace calc
