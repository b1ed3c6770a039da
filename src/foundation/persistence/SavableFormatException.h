#pragma once

#include <stdexcept>
#include <string>

namespace sr {

// A stored element whose class is known but whose members cannot be taken as
// they are (a Value of the wrong kind, a number out of range). The message
// says which member and why, for the one warning its set logs.
class SavableFormatException : public std::runtime_error {
public:
    explicit SavableFormatException(const std::string& why) : std::runtime_error(why) {}
};

}  // namespace sr
