// Memory made ready before a large buffer is filled: the pages of a freshly reserved block
// are mapped in one request instead of one fault per page as the block is first written.
#pragma once

#include <cstddef>

namespace lambro {

// Maps the whole pages within [data, data + bytes) for writing ahead of use. Does nothing
// where the system offers no such request; the contents are unchanged either way.
void PrepareMemoryPages(void* data, std::size_t bytes);

} // namespace lambro
