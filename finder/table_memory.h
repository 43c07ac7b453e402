// Memory for the search's large tables.
//
// A search of a million lines fills tables of tens of megabytes, touched in no useful order. On the
// virtual machines where it was measured, the system's first touch of each 4 KiB page was a large
// share of the whole search (the README has the figures). Where the system offers
// huge pages on request (Linux's transparent huge pages in their "madvise" mode), a large table is
// placed on 2 MiB boundaries and asks for them, which turns 512 faults into one.
#ifndef DURORUDI_FINDER_TABLE_MEMORY_H_
#define DURORUDI_FINDER_TABLE_MEMORY_H_

#include <cstddef>
#include <new>

#if defined(_MSC_VER) && !defined(__clang__) && (defined(_M_X64) || defined(_M_IX86))
#include <xmmintrin.h>
#endif

namespace durorudi {

/// Asks the processor for the memory at `address` ahead of its use, where the compiler can ask
/// (GCC and Clang, and MSVC on x86); a hint, which changes nothing else.
inline void Prefetch(const void* address) {
#if defined(__GNUC__) || defined(__clang__)
  __builtin_prefetch(address);
#elif defined(_MSC_VER) && (defined(_M_X64) || defined(_M_IX86))
  _mm_prefetch(static_cast<const char*>(address), _MM_HINT_T0);
#else
  static_cast<void>(address);
#endif
}

/// `bytes` of zeroed memory, on huge pages where the system grants them. Throws std::bad_alloc.
void* AllocateTable(std::size_t bytes);

/// Frees what `AllocateTable(bytes)` returned.
void FreeTable(void* table, std::size_t bytes) noexcept;

/// An allocator for standard containers that hold a large table (`std::vector<T,
/// TableAllocator<T>>`).
template <class T>
struct TableAllocator {
  using value_type = T;

  TableAllocator() = default;
  template <class U>
  TableAllocator(const TableAllocator<U>&) noexcept {}

  T* allocate(std::size_t count) {
    if (count > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
    return static_cast<T*>(AllocateTable(count * sizeof(T)));
  }
  void deallocate(T* table, std::size_t count) noexcept { FreeTable(table, count * sizeof(T)); }

  template <class U>
  friend bool operator==(const TableAllocator&, const TableAllocator<U>&) {
    return true;
  }
};

/// A table of `count` zeroed values of an implicit-lifetime type, from `AllocateTable`. Unlike a
/// vector's, its values are not written when it is made: pages that are never written are never
/// faulted in.
template <class T>
class ZeroedTable {
 public:
  explicit ZeroedTable(std::size_t count)
      : count_(count), values_(TableAllocator<T>().allocate(count)) {}
  ZeroedTable(const ZeroedTable&) = delete;
  ZeroedTable& operator=(const ZeroedTable&) = delete;
  ~ZeroedTable() { TableAllocator<T>().deallocate(values_, count_); }

  T& operator[](std::size_t index) { return values_[index]; }
  const T& operator[](std::size_t index) const { return values_[index]; }

 private:
  std::size_t count_;
  T* values_;
};

}  // namespace durorudi

#endif  // DURORUDI_FINDER_TABLE_MEMORY_H_
