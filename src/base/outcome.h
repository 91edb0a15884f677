// Outcome: what an operation that can fail gives back (a write, a file read, the
// configuration): success, or the message that the screen shows in its error box and the
// batch prints on standard error. The operation itself never shows anything.
#pragma once

#include <string>
#include <utility>

namespace lambro {

struct [[nodiscard]] Outcome {
    std::string failure; // "" when the operation succeeded; else the message for the user
    bool ok() const { return failure.empty(); }
};

inline Outcome Succeeded() { return {}; }
inline Outcome Failed(std::string message) { return Outcome{std::move(message)}; }

} // namespace lambro
