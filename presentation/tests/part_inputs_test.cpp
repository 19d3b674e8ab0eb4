/*
 * Checks how an operation is turned into a map of texts by key and back. The first test keeps the
 * key lists apart from one another and ties the machining time's inputs to the operation's keys.
 * The second sends a filled operation through WriteOperation and ReadOperation, then writes a
 * nearly empty one into the same map. The third gives ReadOperation hand-made maps and checks
 * which texts, speed sources and finishing switch it settles on. Field texts are compared as
 * strings, not as numbers.
 */
#include "presentation/part_inputs.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "presentation/operation_texts.h"
#include "presentation/time_inputs.h"

namespace presentation {
namespace {

using F = calc::TOperationField;
using calc::THobSpeedSource;

// The operation field each machining-time input stands for.
F OperationFieldOf(calc::TTimeField field) {
  // The default stands for the hob diameter, but a field added to TTimeField later would land
  // there too and be compared with the hob diameter's key, so it needs a case of its own.
  switch (field) {
    case calc::TTimeField::FaceWidth:
      return F::FaceWidth;
    case calc::TTimeField::Overrun:
      return F::RoughingOverrun;
    case calc::TTimeField::Starts:
      return F::Starts;
    case calc::TTimeField::HobSpeed:
      return F::RoughingHobSpeed;
    case calc::TTimeField::CuttingSpeed:
      return F::RoughingCuttingSpeed;
    default:
      return F::HobDiameter;
  }
}

// One list: a field of the machining time is kept under the batch's column for it, whichever
// front end writes the part, and no key means two things.
TEST(PartInputs, OneKeyPerTextAndTheBatchsOwnForItsFields) {
  for (const TimeInputDescription& input : TimeInputs())
    EXPECT_STREQ(OperationFieldKey(OperationFieldOf(input.Field)), input.Column) << input.Column;
  // One set gathers the keys of all the groups below. insert().second is false for a key already
  // present, so a clash fails both within a group and between two, at the later holder.
  std::set<std::string> keys;
  for (const OperationInputDescription& input : OperationInputs())
    EXPECT_TRUE(keys.insert(OperationFieldKey(input.Field)).second) << input.Column;
  for (const char* key : kPartColumns) EXPECT_TRUE(keys.insert(key).second) << key;
  for (const char* key :
       {part_key::kGear, part_key::kVariant, part_key::kTeeth, part_key::kHelix, part_key::kModule,
        part_key::kFeed, part_key::kFinishing, part_key::kRoughingSpeedSource,
        part_key::kFinishingSpeedSource, part_key::kCurrency, part_key::kHobDesignation})
    EXPECT_TRUE(keys.insert(key).second) << key;
  for (const char* key : kPartColumns) EXPECT_TRUE(IsPartColumn(key)) << key;
  EXPECT_FALSE(IsPartColumn(part_key::kVariant));
  // The two feeds have different keys: the shared one counts as a main window input, the roughing
  // cut's own does not.
  EXPECT_TRUE(IsMainWindowInput(part_key::kFeed));
  EXPECT_FALSE(IsMainWindowInput(OperationFieldKey(F::RoughingFeed)));
}

// Written and read back, every text, switch and source is the same; the speed the source does
// not choose is left out, as a batch row gives one.
TEST(PartInputs, AnOperationComesBackAsWritten) {
  SheetOperationSource source;
  calc::TOperationRequest& request = source.Request;
  // Each text carries its own column name, so two fields exchanged on the way would show. The
  // spaces, semicolon, quotes and degree sign have to come back unchanged.
  for (const OperationInputDescription& input : OperationInputs())
    request.Text(input.Field) = std::string("t ") + input.Column + " ; \"15°30'\"";
  // Element 0 is the roughing cut, element 1 the finishing cut. They differ on purpose of the
  // check: exchanged sources would fail, and each cut leaves out a different speed.
  request.SpeedSource = {THobSpeedSource::CuttingSpeed, THobSpeedSource::HobSpeed};
  request.Finishing = true;
  request.DecimalPoint = ',';
  source.Currency = "€";
  source.HobDesignation = "2510-4187 «А»";

  PartTexts texts;
  WriteOperation(source, texts);
  EXPECT_EQ(texts.at("finishing"), "yes");
  EXPECT_EQ(texts.at("roughing_speed_source"), "cutting_speed");
  EXPECT_EQ(texts.at("finishing_speed_source"), "hob_speed");
  // The speed left out keeps its key with an empty text; at() would throw if the key were absent.
  EXPECT_EQ(texts.at("hob_speed"), "");
  EXPECT_EQ(texts.at("finishing_cutting_speed"), "");
  EXPECT_EQ(texts.at("overrun"), "t overrun ; \"15°30'\"");

  const SheetOperationSource back = ReadOperation(texts, ',');
  for (const OperationInputDescription& input : OperationInputs()) {
    const bool unchosen =
        input.Field == F::RoughingHobSpeed || input.Field == F::FinishingCuttingSpeed;
    EXPECT_EQ(back.Request.Text(input.Field), unchosen ? "" : request.Text(input.Field))
        << input.Column;
  }
  EXPECT_EQ(back.Request.SpeedSource, request.SpeedSource);
  EXPECT_TRUE(back.Request.Finishing);
  EXPECT_EQ(back.Request.DecimalPoint, ',');
  EXPECT_EQ(back.Currency, source.Currency);
  EXPECT_EQ(back.HobDesignation, source.HobDesignation);

  // Written over with a switched-off cut and empty texts, nothing of the first stays.
  SheetOperationSource off;
  off.Request.Text(F::FaceWidth) = "30";
  // The map still holds the first operation, so a key that this write merely skipped would bring
  // back the old switch, spacer or currency.
  WriteOperation(off, texts);
  const SheetOperationSource again = ReadOperation(texts, '.');
  EXPECT_FALSE(again.Request.Finishing);
  EXPECT_EQ(again.Request.Text(F::Spacer), "");
  EXPECT_EQ(again.Currency, "");
}

// A part written by another program, such as a batch row imported as a part: the operation is
// read as the batch and the command line would take it.
TEST(PartInputs, ReadsWhatAnotherProgramWrote) {
  struct Case {
    const char* what;
    PartTexts texts;
    std::string roughingVariant, roughingFeed;
    THobSpeedSource roughing, finishing;
    bool finishingCut;
  };
  const THobSpeedSource n0 = THobSpeedSource::HobSpeed, v = THobSpeedSource::CuttingSpeed;
  // In the first row the roughing cut has no variant or feed of its own, so it takes "4" and
  // "-1,5" from the shared keys; in the second its own "1" and "-2" win. A cutting speed alone
  // selects v, but a hob speed beside it selects n0. A finishing field switches the finishing cut
  // on unless the switch says no, whereas a source word alone does not. The unknown word "fast" is
  // passed over, and the hob speed "200" decides.
  const Case cases[] = {
      {"a batch row",
       {{"variant", "4"}, {"feed", "-1,5"}, {"overrun", "5"}, {"cutting_speed", "60"}},
       "4",
       "-1,5",
       v,
       n0,
       false},
      {"the operation's own roughing cut",
       {{"variant", "4"}, {"feed", "-1,5"}, {"roughing_variant", "1"}, {"roughing_feed", "-2"}},
       "1",
       "-2",
       n0,
       n0,
       false},
      {"both speeds given: the hob speed, as the batch reads them",
       {{"hob_speed", "200"}, {"cutting_speed", "60"}},
       "",
       "",
       n0,
       n0,
       false},
      {"a finishing field asks for the cut",
       {{"finishing_cutting_speed", "80"}},
       "",
       "",
       n0,
       v,
       true},
      {"the switch says no",
       {{"finishing", "no"}, {"finishing_feed", "-1"}},
       "",
       "",
       n0,
       n0,
       false},
      {"the switch says yes, any case", {{"finishing", "Yes"}}, "", "", n0, n0, true},
      {"the sources said, their fields empty",
       {{"roughing_speed_source", "cutting_speed"}, {"finishing_speed_source", "cutting_speed"}},
       "",
       "",
       v,
       v,
       false},
      {"a source word not known: as if not given",
       {{"roughing_speed_source", "fast"}, {"hob_speed", "200"}},
       "",
       "",
       n0,
       n0,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const calc::TOperationRequest r = ReadOperation(c.texts, ',').Request;
    EXPECT_EQ(r.Text(F::RoughingVariant), c.roughingVariant);
    EXPECT_EQ(r.Text(F::RoughingFeed), c.roughingFeed);
    EXPECT_EQ(r.SpeedSource[0], c.roughing);
    EXPECT_EQ(r.SpeedSource[1], c.finishing);
    EXPECT_EQ(r.Finishing, c.finishingCut);
  }
}

}  // namespace
}  // namespace presentation
