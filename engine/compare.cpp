/*
 * Builds a new titration request, either from an existing run with another built-in set or from a
 * sequence file, runs it, and hands back a shared, read-only result. A refused titration becomes a
 * warning to the desktop and a null result.
 */
#include "engine/compare.h"

#include <optional>
#include <utility>

#include "core/chain_content.h"
#include "core/pka_table.h"
#include "engine/sequence_file.h"
#include "engine/workspace.h"

namespace solvane {
namespace {

std::shared_ptr<const TitrationResult> titrated(Engine& e, TitrationRequest request) {
  try {
    return std::make_shared<const TitrationResult>(run_titration(std::move(request)));
  } catch (const TitrationRefused& refused) {
    e.desktop.tell(Notice::Warning, refused.what());
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const TitrationResult> titrate_with_set(Engine& e, const TitrationResult& run,
                                                        std::string_view set_name) {
  const BuiltinPkaSet* set = find_builtin_pka_set(set_name);
  if (set == nullptr) {
    e.desktop.tell(Notice::Warning, "There is no built-in pKa set \"" + std::string(set_name) +
                                        "\" to compare with.");
    return nullptr;
  }
  // The copy keeps the run's name, content and chain settings; only the pKa values and the set's
  // name change.
  TitrationRequest request = run.request;
  request.pka = set->values;
  request.set_name = std::string(set->name);
  return titrated(e, std::move(request));
}

std::shared_ptr<const TitrationResult> titrate_file_to_compare(Engine& e, const std::string& path) {
  const std::optional<SequenceToCompare> sequence = sequence_to_compare(e, path);
  // Without a sequence, null is returned at once and no titration is run.
  if (!sequence) return nullptr;
  TitrationRequest request;
  request.name = sequence->name;
  request.content = chain_content(sequence->body);
  // Set and chain come from the workspace as it stands now, not from any earlier run.
  request.pka = pka_set_of(e.ws);
  request.set_name = e.ws.pka_set_name;
  request.chain = e.ws.chain;
  return titrated(e, std::move(request));
}

}  // namespace solvane
