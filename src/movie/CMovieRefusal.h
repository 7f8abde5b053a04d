#pragma once

#include <stdexcept>
#include <string>

// Why a movie is left as it is: it is malformed, too large, or holds
// something the conversion cannot carry over faithfully. Thrown while a
// movie is read and caught where its conversion is decided.
class CMovieRefusal : public std::runtime_error {
public:
    explicit CMovieRefusal(const std::string& reason) : std::runtime_error(reason) {}
};
