/*
 * Caps the hardware thread count by the process's affinity mask.
 */
#include "cli/worker_count.h"

#include <sched.h>

#include <algorithm>
#include <climits>
#include <thread>

namespace cli {

unsigned DefaultWorkerCount() {
  unsigned threads = std::thread::hardware_concurrency();
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
    threads = std::min(threads ? threads : UINT_MAX, static_cast<unsigned>(CPU_COUNT(&allowed)));
  // Compared before subtracting, since an unknown count of 0 would wrap: 8 gives 7, 1 gives 1.
  return threads > 1 ? threads - 1 : 1;
}

}  // namespace cli
