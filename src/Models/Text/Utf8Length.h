#pragma once

#include <QStringView>

namespace Utf8Length {

// The length in UTF-8 bytes of a text, read without encoding it (a lone surrogate counts as
// the U+FFFD it is written as).
qint64 of(QStringView text);

} // namespace Utf8Length
