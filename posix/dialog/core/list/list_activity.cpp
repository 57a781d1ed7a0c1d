#include "core/list/list_activity.h"

#include <cstddef>

#include "core/list/entry_order.h"
#include "core/support/words.h"
#include "i18n.h"
#include "words/numbers.h"

namespace posix_dialog {

std::string ListActivityText(const FolderList& list) {
  if (list.reading()) {
    const std::size_t count = list.entry_count();
    // TRANSLATORS: %s is how many entries are read so far ("12,345").
    const char* words = P_("Reading folder... %s entry", "Reading folder... %s entries", count);
    return Fill(words, {common::CountText(count)});
  }
  if (!list.sorting()) return "";
  // Whole sentences, one per key: a language may inflect the key after "by".
  struct SortWords {
    const char* plain;
    const char* progress;  // none where nothing is read first
  };
  static const SortWords kWords[] = {
      {N_("Sorting by name..."), nullptr},
      {N_("Sorting by size..."),
       // TRANSLATORS: %1$s is how many files are read, %2$s of how many.
       N_("Sorting by size... %1$s of %2$s")},
      {N_("Sorting by date..."), N_("Sorting by date... %1$s of %2$s")},
      {N_("Sorting by length..."), N_("Sorting by length... %1$s of %2$s")},
  };
  const SortKey key = list.sort().key;
  const SortWords& words = kWords[static_cast<int>(key)];
  const auto [done, total] = list.sort_progress();
  if (total == 0 || FactsFor(key) == FactsNeeded::kNone || words.progress == nullptr) {
    return _(words.plain);
  }
  return Fill(_(words.progress), {common::CountText(done), common::CountText(total)});
}

}  // namespace posix_dialog
