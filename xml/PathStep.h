#pragma once

#include <string_view>

namespace xml {

// True when `path` is a valid search step: a name, then any number of predicates "[n]" (n a
// positive decimal number), "[@attr]" or "[@attr='value']" (either quote), optionally followed by
// "/" and a further step or by "/@attr" at the end. An empty path is not a step.
bool IsValidPathStep(std::u16string_view path);

} // namespace xml
