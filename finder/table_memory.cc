#include "finder/table_memory.h"

#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#endif
#if defined(__linux__) && defined(MADV_HUGEPAGE)
#define DURORUDI_HUGE_PAGES 1
#endif

namespace durorudi {
namespace {

#ifdef DURORUDI_HUGE_PAGES
constexpr std::size_t kHugePage = std::size_t{2} << 20;

// Smaller tables stay with malloc, which serves them from memory already faulted in.
bool IsLarge(std::size_t bytes) { return bytes >= kHugePage; }

std::size_t RoundUp(std::size_t bytes, std::size_t to) { return (bytes + to - 1) / to * to; }
#endif

}  // namespace

void* AllocateTable(std::size_t bytes) {
#ifdef DURORUDI_HUGE_PAGES
  if (IsLarge(bytes)) {
    if (bytes > SIZE_MAX - 2 * kHugePage) throw std::bad_alloc();
    const std::size_t size = RoundUp(bytes, kHugePage);
    // One huge page more than needed, so that a 2 MiB boundary lies within the first, then the
    // ends are given back.
    void* mapped =
        mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED) throw std::bad_alloc();
    const auto raw = reinterpret_cast<std::uintptr_t>(mapped);
    const std::uintptr_t start = RoundUp(raw, kHugePage);
    const std::size_t head = start - raw;
    if (head > 0) munmap(mapped, head);
    if (kHugePage - head > 0) munmap(reinterpret_cast<char*>(start) + size, kHugePage - head);
    // Only advice: where huge pages are off, the table is an ordinary mapping.
    madvise(reinterpret_cast<void*>(start), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(start);
  }
#endif
  void* table = std::calloc(bytes > 0 ? bytes : 1, 1);
  if (table == nullptr) throw std::bad_alloc();
  return table;
}

void FreeTable(void* table, [[maybe_unused]] std::size_t bytes) noexcept {
  if (table == nullptr) return;
#ifdef DURORUDI_HUGE_PAGES
  if (IsLarge(bytes)) {
    munmap(table, RoundUp(bytes, kHugePage));
    return;
  }
#endif
  std::free(table);
}

}  // namespace durorudi
