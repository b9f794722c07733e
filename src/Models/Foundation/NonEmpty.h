#pragma once

#include <optional>

// True when an optional text or list is present and holds something: the test every
// optional field of a generated draft passes before it is shown or sent.
template <class T>
bool nonEmpty(const std::optional<T>& value)
{
    return value && !value->isEmpty();
}
