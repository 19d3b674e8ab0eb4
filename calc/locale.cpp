// The user's decimal separator, read from LC_NUMERIC without touching the process's locale.
#include <langinfo.h>
#include <locale.h>

#include "calc/text.h"

namespace calc {

char DecimalPoint = '.';

void LoadDecimalPoint() {
  char point = '.';
  if (locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0))) {
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    const unsigned char first = radix ? static_cast<unsigned char>(radix[0]) : 0;
    if (first != 0 && first < 0x80 && radix[1] == '\0') point = static_cast<char>(first);
    freelocale(loc);
  }
  DecimalPoint = point;
}

}  // namespace calc
