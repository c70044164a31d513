// Curves titrated beside the graph's run, to compare with it: the run's chain under another
// built-in pKa set, or another sequence file under the set and chain settings in use. The
// workspace is read, never written: the graph's run stays the program's run.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "core/titration.h"
#include "engine/engine.h"

namespace solvane {

// `run`'s chain (or free amino acid) titrated with the built-in set `set_name`. Nothing, after a
// message, when there is no such set or it cannot titrate the chain.
std::shared_ptr<const TitrationResult> titrate_with_set(Engine& e, const TitrationResult& run,
                                                        std::string_view set_name);

// The sequence file at `path` (the record the user picks when it holds several), titrated with
// the workspace's pKa set and chain settings. Nothing, after a message, when the file is no
// sequence file or cannot be read, when the user cancels, or when the titration is refused.
std::shared_ptr<const TitrationResult> titrate_file_to_compare(Engine& e, const std::string& path);

}  // namespace solvane
