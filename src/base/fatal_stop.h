// A fatal stop: an error after which the program cannot go on (a missing or broken cell
// file at start-up, a missing table). It carries the message that the error box shows;
// the program entry catches it, shows the message and ends without saving the settings.
#pragma once

#include <stdexcept>
#include <string>

namespace lambro {

struct FatalStop : std::runtime_error {
    explicit FatalStop(const std::string& message) : std::runtime_error(message) {}
};

} // namespace lambro
