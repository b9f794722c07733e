#pragma once

#include <QList>

namespace Json {

// Keeps the first `count` items of a list that holds more, as a reply with more than was
// asked for is cut; what goes is released here, on the thread that reads the reply. True
// when something went.
template <class T>
bool keepFirst(QList<T>& items, qsizetype count)
{
    if (count < 0 || items.size() <= count)
        return false;
    items.resize(count);
    items.squeeze();
    return true;
}

} // namespace Json
