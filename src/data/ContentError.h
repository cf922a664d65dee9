#pragma once

#include <stdexcept>

// The shipped content is broken: the content document does not parse, lacks
// an element or attribute the game reads, holds too few episodes or stages, or
// a number that does not read; or a stage names a picture that is not there.
// The message names the element, the attribute and the episode and stage.
class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
