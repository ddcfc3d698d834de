#pragma once

#include <functional>
#include <string_view>

namespace talvex {

struct Context;

// Runs a typed command so that Ctrl-C can stop it at its next safe point: the loaded data are
// kept aside first (unless the command `readsOnly`), and an interrupted command leaves them as
// they were, with the results of the module it addressed dropped (they may be half made),
// "Interrupted." reported and the output flushed. Commands run from inside a batch or data file
// are part of the outer command and stop with it.
void runInterruptibly(Context& context, std::string_view word, bool readsOnly,
                      const std::function<void()>& work);

}  // namespace talvex
