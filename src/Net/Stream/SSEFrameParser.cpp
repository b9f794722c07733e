/*
 * Collects fields across calls until a blank line closes the event, keeping a byte count that lets
 * a caller bound an event still open.
 */
#include "Net/Stream/SSEFrameParser.h"

namespace {

// The value after "name:", less one leading space.
QString fieldValue(QStringView line, qsizetype prefixLength)
{
    QStringView value = line.mid(prefixLength);
    if (value.startsWith(QLatin1Char(' ')))
        value = value.mid(1);
    return value.toString();
}

qsizetype utf8Size(QStringView text)
{
    qsizetype size = 0;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // A surrogate pair is two halves of two bytes each.
        size += u < 0x80 ? 1 : (u < 0x800 || c.isSurrogate()) ? 2 : 3;
    }
    return size;
}

} // namespace

std::optional<SSERawEvent> SSEFrameParser::feed(QStringView line)
{
    if (line.isEmpty()) {
        // The exchange also resets the name, so none carries over to the next event.
        SSERawEvent event{std::exchange(m_event, QStringLiteral("message")), m_data.join(QLatin1Char('\n'))};
        m_data.clear();
        m_held = 0;
        // A single bare "data:" line joins to an empty text and is dropped under the default name;
        // two of them join to one line feed and are returned.
        if (!event.data.isEmpty() || event.event != QLatin1String("message"))
            return event;
        return std::nullopt;
    }
    if (line.startsWith(QLatin1Char(':')))
        return std::nullopt;
    static const QLatin1String eventField("event:");
    static const QLatin1String dataField("data:");
    if (line.startsWith(eventField)) {
        m_event = fieldValue(line, eventField.size());
    } else if (line.startsWith(dataField)) {
        m_data.append(fieldValue(line, dataField.size()));
        // The extra one is the joining line feed: "data: é" adds 2 + 1 = 3.
        m_held += utf8Size(m_data.constLast()) + 1;
    }
    return std::nullopt;
}
