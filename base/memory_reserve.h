// Memory kept back for the way out of a program that runs out of it. When an allocation
// fails, what unwinds to the handler still allocates: destructors of large structures (a
// parsed JSON tree frees its nodes through a list it allocates), the message, the listing.
// An allocation that fails there, inside a destructor, ends the program at once. So a block
// is reserved at the start; the first failure gives it back and throws std::bad_alloc, and
// the way out has that block to spend.
#pragma once

#include <cstdlib>
#include <new>

namespace base {

class MemoryReserve {
 public:
  // Reserves `bytes` (address space only: the pages are never touched), or as much of it
  // as there is down to `least`, and takes over the failures of operator new. False when
  // not even `least` is there: the program cannot start its work then (below that the C++
  // run time itself may have had no room for its exceptions).
  static bool Keep(size_t bytes, size_t least) {
    for (; bytes >= least && !reserve_; bytes /= 2) reserve_ = std::malloc(bytes);
    std::set_new_handler(&OnFailure);
    return reserve_ != nullptr;
  }

 private:
  static void OnFailure() {
    std::set_new_handler(nullptr);  // a further failure throws as usual
    std::free(reserve_);
    reserve_ = nullptr;
    throw std::bad_alloc();
  }
  static inline void* reserve_ = nullptr;
};

}  // namespace base
