// The service's instants: whatever reads is a valid instant in UTC, and the instant written
// back in the service's own form reads as the same instant.
#include "FuzzInput.h"
#include "Models/Foundation/ISOTimestamp.h"

using FuzzInput::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QString text = FuzzInput::text(data, size);
    const auto instant = ISOTimestamp::parse(text);
    if (!instant)
        return 0;
    require(instant->isValid());
    require(instant->timeSpec() == Qt::UTC);
    // Only a text of the exact form reads: the date, "T", the time and a zone.
    require(text.size() >= 20 && text.at(10) == QLatin1Char('T'));

    const int year = instant->date().year();
    if (year < 1 || year > 9999)
        return 0; // the written form has a four-digit year
    const QString written = instant->toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    const auto again = ISOTimestamp::parse(written);
    require(again.has_value());
    require(*again == *instant);
    require(again->toMSecsSinceEpoch() == instant->toMSecsSinceEpoch());
    return 0;
}
