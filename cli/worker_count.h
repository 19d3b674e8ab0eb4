// How many worker threads a parallel job gets by default.
#pragma once

namespace cli {

// One fewer than the processors this process may run on (which taskset or a container may
// make fewer than the machine has), at least one: the submitting thread keeps one.
unsigned DefaultWorkerCount();

}  // namespace cli
