#include "platform/memory_pages.h"

#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace lambro {

void PrepareMemoryPages(void* data, std::size_t bytes) {
#if defined(__linux__) && defined(MADV_POPULATE_WRITE)
    const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(data);
    const std::uintptr_t first = (begin + page - 1) / page * page;
    const std::uintptr_t last = (begin + bytes) / page * page;
    // Small blocks are not worth a request; a kernel without the request refuses it.
    if (last <= first + 16 * page) return;
    // A large block asks for huge pages where the kernel gives them on request: one fault
    // fills 2 MB instead of 512 faults filling 4 KB each.
    constexpr std::uintptr_t Huge = 2u << 20;
    const std::uintptr_t hugeFirst = (begin + Huge - 1) / Huge * Huge;
    const std::uintptr_t hugeLast = (begin + bytes) / Huge * Huge;
    if (hugeLast > hugeFirst)
        madvise(reinterpret_cast<void*>(hugeFirst), hugeLast - hugeFirst, MADV_HUGEPAGE);
    madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
#else
    (void)data;
    (void)bytes;
#endif
}

} // namespace lambro
