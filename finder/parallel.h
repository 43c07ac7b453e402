// Splitting the work of a large search between the processor's cores.
//
// A list of a million guardians keeps one core busy for a fifth of a second, most of it spent
// keying lines and placing them in tables, work that splits into independent parts. A small list
// is searched on the calling thread alone: starting a thread costs more than it would save.
#ifndef DURORUDI_FINDER_PARALLEL_H_
#define DURORUDI_FINDER_PARALLEL_H_

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>

namespace durorudi {

/// Asks a search to choose its number of parts from the work and the processor.
inline constexpr std::size_t kAutoParts = 0;

/// The number of parts to split the work on `items` items into: `requested` when it is not
/// `kAutoParts`, else one per core, at most 8, with at least `items_per_part` items in each.
std::size_t PartsFor(std::size_t items, std::size_t items_per_part, std::size_t requested);

/// Calls `work(part)` for each part from 0 to `parts` - 1 (none for 0), each on a thread of its
/// own, part 0 on the calling thread, and returns once all have returned. An exception thrown by
/// any part is thrown again here once all are done (the first part's first).
void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& work);

/// Starts a thread that runs `run`; throws std::system_error when the system has none to give.
using ThreadStarter = std::function<std::jthread(std::function<void()> run)>;

/// RunParts with threads started by `start`. A thread that cannot be started leaves its part, and
/// those after it, to the calling thread.
void RunParts(std::size_t parts, const std::function<void(std::size_t part)>& work,
              const ThreadStarter& start);

/// Splits `count` items into `parts` consecutive ranges, as equal as can be: where part `part`
/// begins.
inline std::size_t PartBegin(std::size_t count, std::size_t parts, std::size_t part) {
  return count / parts * part + std::min(part, count % parts);
}

}  // namespace durorudi

#endif  // DURORUDI_FINDER_PARALLEL_H_
