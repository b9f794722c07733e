#include "Models/Foundation/ISOTimestamp.h"


namespace ISOTimestamp {
namespace {

// Reads `count` ASCII digits at `pos`; advances `pos`.
std::optional<int> digits(QStringView text, qsizetype& pos, int count)
{
    if (pos + count > text.size())
        return std::nullopt;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char16_t c = text[pos + i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    pos += count;
    return value;
}

bool expect(QStringView text, qsizetype& pos, char16_t c)
{
    if (pos >= text.size() || text[pos].unicode() != c)
        return false;
    ++pos;
    return true;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : days[month - 1];
}

// Days from 1970-01-01 to the proleptic Gregorian date (year 0 included).
qint64 daysFromCivil(qint64 year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const qint64 era = (year >= 0 ? year : year - 399) / 400;
    const qint64 yearOfEra = year - era * 400;
    const qint64 dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const qint64 dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

} // namespace

std::optional<QDateTime> parse(QStringView text)
{
    qsizetype pos = 0;
    const auto year = digits(text, pos, 4);
    if (!year || !expect(text, pos, u'-'))
        return std::nullopt;
    const auto month = digits(text, pos, 2);
    if (!month || *month < 1 || *month > 12 || !expect(text, pos, u'-'))
        return std::nullopt;
    const auto day = digits(text, pos, 2);
    if (!day || *day < 1 || *day > daysInMonth(*year, *month) || !expect(text, pos, u'T'))
        return std::nullopt;
    const auto hour = digits(text, pos, 2);
    if (!hour || *hour > 23 || !expect(text, pos, u':'))
        return std::nullopt;
    const auto minute = digits(text, pos, 2);
    if (!minute || *minute > 59 || !expect(text, pos, u':'))
        return std::nullopt;
    const auto second = digits(text, pos, 2);
    if (!second || *second > 60)
        return std::nullopt;

    int millisecond = 0;
    if (pos < text.size() && text[pos] == u'.') {
        ++pos;
        const qsizetype start = pos;
        int scale = 100;
        while (pos < text.size() && text[pos].unicode() >= u'0' && text[pos].unicode() <= u'9') {
            millisecond += (text[pos].unicode() - u'0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
    }

    int offsetMinutes = 0;
    if (pos >= text.size())
        return std::nullopt;
    const char16_t zone = text[pos].unicode();
    ++pos;
    if (zone == u'+' || zone == u'-') {
        const auto offsetHour = digits(text, pos, 2);
        if (!offsetHour || *offsetHour > 23 || !expect(text, pos, u':'))
            return std::nullopt;
        const auto offsetMinute = digits(text, pos, 2);
        if (!offsetMinute || *offsetMinute > 59)
            return std::nullopt;
        offsetMinutes = (*offsetHour * 60 + *offsetMinute) * (zone == u'-' ? -1 : 1);
    } else if (zone != u'Z') {
        return std::nullopt;
    }
    if (pos != text.size())
        return std::nullopt;

    const qint64 days = daysFromCivil(*year, *month, *day);
    const qint64 seconds = days * 86400 + *hour * 3600 + *minute * 60 + *second - qint64(offsetMinutes) * 60;
    return QDateTime::fromMSecsSinceEpoch(seconds * 1000 + millisecond, Qt::UTC);
}

} // namespace ISOTimestamp
