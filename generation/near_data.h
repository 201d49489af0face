// The near data of a generated 16-bit library: what its data segment holds of the generated
// source, counted at 16-bit sizes (near pointers 2 bytes, far pointers 4), and the limit the
// segment sets. Counted from the generated text, so that whatever a generator writes counts.
#pragma once

#include <cstddef>
#include <string_view>

// One 64 KB segment, less what the compiler's and run time's own data take.
constexpr size_t kMaxNearData = 60000;

// The bytes of every string constant (each with its closing zero) and every initialised
// table the source defines: PROPINFO, EVENTINFO and MODEL records, the lists of pointers to
// them and the lists of parameter types (and the library's module handle in C).
size_t NearDataBytes(std::string_view source, bool pascal);
// The HEAPSIZE a module definition asks for, 0 without one.
size_t DefinitionHeapSize(std::string_view def);
