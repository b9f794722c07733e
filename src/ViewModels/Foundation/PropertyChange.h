#pragma once

#include <utility>

// Writes `value` into a view model's field; true when the value changed (so the
// caller emits the field's change signal only then).
template <class T>
bool changes(T& field, T value)
{
    if (field == value)
        return false;
    field = std::move(value);
    return true;
}
