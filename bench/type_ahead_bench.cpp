// Type-ahead on a huge folder: the time the list takes to find the row a
// typed letter completes from, for every first letter, before the full
// order is known (the first seconds of a huge folder) and after it.
//
//   cmake --build build --target type_ahead_bench
//   build/type_ahead_bench 1000000
//
// The folder is made up in memory (no disk): the list reads it through a
// source of its own, so only the search is timed. Three folders: half
// take*.wav and half note*.txt (as bench/dialog_bench.py makes), all
// take*.wav, and names that start with every letter.
#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/list/folder_list.h"
#include "core/list/type_ahead.h"

namespace {

using Clock = std::chrono::steady_clock;

posix_dialog::FolderSource Source(std::function<std::string(std::size_t)> name, std::size_t count) {
  return [name, count](const std::string&, const posix_dialog::EntrySink& sink, std::size_t batch) {
    std::vector<posix_dialog::FolderEntry> entries;
    for (std::size_t i = 0; i < count; ++i) {
      entries.push_back({name(i), false});
      if (entries.size() >= batch || i + 1 == count) {
        if (!sink(std::move(entries))) break;
        entries.clear();
      }
    }
    return posix_dialog::Status();
  };
}

// Takes the list's news until `done`, sleeping on the wake-up as the loop does.
void TakeUntil(posix_dialog::FolderList* list, const posix_dialog::WakeupPtr& wakeup,
               const std::function<bool()>& done, bool frame_shown) {
  while (!done()) {
    pollfd fd = {wakeup->descriptor(), POLLIN, 0};
    poll(&fd, 1, 100);
    wakeup->Drain();
    list->Take();
    if (frame_shown) list->FirstFrameShown();
  }
}

struct Spread {
  double median, low, high;
};

Spread SpreadOf(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values[values.size() / 2], values.front(), values.back()};
}

// Each letter a-z typed into an empty field: FindCompletion, as the model
// calls it for a first letter. Milliseconds.
std::vector<double> TimeLetters(posix_dialog::FolderList* list) {
  std::vector<double> times;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto start = Clock::now();
    list->FindCompletion(std::string(1, letter));
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  return times;
}

void Run(const char* what, std::function<std::string(std::size_t)> name, std::size_t count) {
  const auto list_entries = [&name](std::size_t i) {
    return posix_dialog::FolderEntry{name(i), false};
  };
  auto wakeup = std::make_shared<posix_dialog::Wakeup>();
  posix_dialog::FolderList list({false, {"*.wav"}}, wakeup, Source(name, count));
  list.Open("/bench");
  // Read, but no frame shown yet: no order, no index.
  TakeUntil(
      &list, wakeup, [&] { return !list.reading(); }, false);
  const Spread before = SpreadOf(TimeLetters(&list));
  const auto shown = Clock::now();
  list.FirstFrameShown();
  TakeUntil(
      &list, wakeup, [&] { return list.indexed() || list.ordered(); }, true);
  const double index_in = std::chrono::duration<double>(Clock::now() - shown).count();
  const bool order_first = list.ordered();
  const Spread indexed = SpreadOf(TimeLetters(&list));
  TakeUntil(
      &list, wakeup, [&] { return list.ordered() && !list.busy(); }, true);
  const double order_in = std::chrono::duration<double>(Clock::now() - shown).count();
  const Spread after = SpreadOf(TimeLetters(&list));
  std::printf("%s, %zu entries\n", what, count);
  std::printf("  read, nothing else yet:             %7.3f ms [%.3f-%.3f]\n", before.median,
              before.low, before.high);
  std::printf("  indexed (%.1f s after the frame)%s: %7.3f ms [%.3f-%.3f]\n", index_in,
              order_first ? ", ordered first" : "", indexed.median, indexed.low, indexed.high);
  std::printf("  ordered (%.1f s after the frame):   %7.3f ms [%.3f-%.3f]\n", order_in,
              after.median, after.low, after.high);
  // Whichever came first above, the state where the index is in and the
  // order is not, made directly: the rows as read, the index and minima.
  posix_dialog::EntryList entries;
  for (std::size_t i = 0; i < count; ++i) entries.push_back(list_entries(i));
  const posix_dialog::EntryFilter filter{false, {"*.wav"}};
  std::vector<std::size_t> visible;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (filter.Shows(entries[i])) visible.push_back(i);
  }
  const auto indexing = Clock::now();
  const posix_dialog::NameIndex index = posix_dialog::IndexNames(entries);
  const double index_ms =
      std::chrono::duration<double, std::milli>(Clock::now() - indexing).count();
  const posix_dialog::EntryMinima minima = posix_dialog::BuildEntryMinima(entries, index, filter);
  const posix_dialog::ShownRows rows{entries, visible, 0, false, &index, nullptr, &minima};
  posix_dialog::TypeAhead type_ahead;
  std::vector<double> times;
  for (char letter = 'a'; letter <= 'z'; ++letter) {
    const auto start = Clock::now();
    type_ahead.FindCompletion(rows, std::string(1, letter));
    times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
  }
  const Spread early = SpreadOf(times);
  std::printf(
      "  indexed, not ordered:                %7.3f ms [%.3f-%.3f]  (the index alone made "
      "in %.0f ms)\n",
      early.median, early.low, early.high, index_ms);
}

}  // namespace

int main(int argc, char** argv) {
  const std::size_t count = argc > 1 ? std::strtoul(argv[1], nullptr, 10) : 1000000;
  std::printf("first letters a-z typed, median [lowest-highest] of 26\n");
  Run(
      "half take*.wav, half .txt",
      [](std::size_t i) {
        return i % 2 == 0 ? "take" + std::to_string(i) + ".wav"
                          : "note" + std::to_string(i) + ".txt";
      },
      count);
  Run(
      "all take*.wav", [](std::size_t i) { return "take" + std::to_string(i) + ".wav"; }, count);
  Run(
      "every first letter",
      [](std::size_t i) {
        return std::string(1, static_cast<char>('a' + (i * 7) % 26)) + std::to_string(i) + ".wav";
      },
      count);
  return 0;
}
