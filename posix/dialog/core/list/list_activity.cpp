#include "core/list/list_activity.h"

#include "core/list/entry_order.h"
#include "core/support/words.h"
#include "i18n.h"
#include "words/numbers.h"

namespace posix_dialog {

std::string ListActivityText(const FolderList& list) {
  if (list.reading()) {
    // TRANSLATORS: %s is how many entries are read so far ("12,345").
    return Fill(
        P_("Reading folder... %s entry", "Reading folder... %s entries", list.entry_count()),
        {common::CountText(list.entry_count())});
  }
  if (!list.sorting()) return "";
  const SortKey key = list.sort().key;
  // TRANSLATORS: what the list is sorted by, put into "Sorting by %s...".
  static const char* const kKeys[] = {N_("name"), N_("size"), N_("date"), N_("length")};
  const std::string by = _(kKeys[static_cast<int>(key)]);
  const auto [done, total] = list.sort_progress();
  if (total == 0 || FactsFor(key) == FactsNeeded::kNone) {
    // TRANSLATORS: %s is what the list is sorted by ("length").
    return Fill(_("Sorting by %s..."), {by});
  }
  // TRANSLATORS: %1$s is what the list is sorted by, %2$s how many files are read, %3$s of how
  // many.
  return Fill(_("Sorting by %1$s... %2$s of %3$s"),
              {by, common::CountText(done), common::CountText(total)});
}

}  // namespace posix_dialog
