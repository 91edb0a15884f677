// The error of reading or completing a crystal structure (a broken cell file, a missing or
// broken table): it carries the message that the error box shows. At start-up it ends the
// program; in the file chooser the current structure is kept.
#pragma once

#include <stdexcept>
#include <string>

namespace lambro {

struct StructureError : std::runtime_error {
    explicit StructureError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace lambro
