/*
 * Words a byte count in the largest unit that divides it exactly: 1572864 gives "1536 KiB", 1536
 * gives "1536 bytes".
 */
#include "cli/batch_limits.h"

namespace cli {

std::string SizeText(size_t bytes) {
  if (bytes >= (1u << 20) && bytes % (1u << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
  if (bytes >= (1u << 10) && bytes % (1u << 10) == 0) return std::to_string(bytes >> 10) + " KiB";
  return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

}  // namespace cli
