// A saved part as hobcalc-cli calculates it: its stored texts as the options of a single
// calculation (--part), and as the rows of a batch (--all-parts).
//
// The part's texts are read as the windows read them (presentation/part_inputs.h): each option
// takes its key's text, the batch's column (gear, variant, teeth, helix, module, feed,
// face_width, overrun, starts, hob_speed, cutting_speed, hob_diameter), the roughing cut's
// overtravel and speeds under their earlier names (roughing_overrun, roughing_hob_speed,
// roughing_cutting_speed) where the batch's column is empty; the operation's other fields by
// their names (blanks, finishing_feed, ...). A speed that its cut's source (roughing_speed_source,
// finishing_speed_source) does not choose is left out, and so is the finishing cut when its
// switch (finishing) is "no". The library's Tpc of a part is worked out of the same keys by the
// same rules (presentation/part_operation.h). A spur gear without a helix angle has 0, as a
// single calculation gives it, and the hob diameter goes only with a cutting speed, which alone
// reads it. Any other key is left out.
#pragma once

#include <string>
#include <vector>

#include "storage/records.h"

namespace cli {

// The options, each as "--name=text", in the order of --help.
std::vector<std::string> PartOptions(const storage::Part& part);

// The parts as a batch's CSV: `designation` first, which the batch keeps as it is, then gear,
// variant, teeth, helix, module and feed, then each column of the machining time that a part
// has a text for; ',' between fields, quoted where a field needs it.
std::string PartsBatchCsv(const std::vector<storage::Part>& parts);

}  // namespace cli
