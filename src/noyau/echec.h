#pragma once

#include <stdexcept>
#include <string>

namespace noyau {

// A failure raised by the platform layer or the core: its message is shown as it stands (UTF-8) in the
// default error box, which adds the full stop.
class Echec : public std::runtime_error {
public:
    explicit Echec(const std::string& message) : std::runtime_error(message) {}
};

} // namespace noyau
