// The languages the program speaks.
#pragma once

namespace presentation {

enum class Language { Russian, English };

}  // namespace presentation
