/*
 * Serves the country, language and time zone choices from one constant table and names codes in
 * the user's locale through ICU. The lookups scan the table and the lists are derived from it, so
 * a new row reaches them all. The country and zone lists are built once and returned by reference,
 * whereas the language list is built on each call. A label first checks the code's form, then asks
 * ICU, and falls back to the bare code.
 */
#include "Models/Projects/ProjectMarketCatalog.h"

#include <QLocale>
#include <QRegularExpression>
#include <QSet>
#include <QTimeZone>

#include <unicode/uloc.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {

// One row of the table. The pointers refer to string literals, which last as long as the program.
struct Market {
    const char16_t* country;
    const char16_t* language;
    const char16_t* timezone;
};

// The row order shows outside: countries() returns it as it stands and languages() appends in it.
// The size is written out, so it must grow with a new row; a size larger than the number of rows
// would leave null pointers at the end.
constexpr std::array<Market, 37> markets{{
    {u"US", u"en", u"America/New_York"},
    {u"GB", u"en", u"Europe/London"},
    {u"DE", u"de", u"Europe/Berlin"},
    {u"FR", u"fr", u"Europe/Paris"},
    {u"ES", u"es", u"Europe/Madrid"},
    {u"MX", u"es", u"America/Mexico_City"},
    {u"AR", u"es", u"America/Argentina/Buenos_Aires"},
    {u"BR", u"pt", u"America/Sao_Paulo"},
    {u"PT", u"pt", u"Europe/Lisbon"},
    {u"IT", u"it", u"Europe/Rome"},
    {u"NL", u"nl", u"Europe/Amsterdam"},
    {u"PL", u"pl", u"Europe/Warsaw"},
    {u"TR", u"tr", u"Europe/Istanbul"},
    {u"RU", u"ru", u"Europe/Moscow"},
    {u"UA", u"uk", u"Europe/Kyiv"},
    {u"KZ", u"ru", u"Asia/Almaty"},
    {u"BY", u"ru", u"Europe/Minsk"},
    {u"ID", u"id", u"Asia/Jakarta"},
    {u"IN", u"en", u"Asia/Kolkata"},
    {u"JP", u"ja", u"Asia/Tokyo"},
    {u"KR", u"ko", u"Asia/Seoul"},
    {u"CN", u"zh", u"Asia/Shanghai"},
    {u"TW", u"zh", u"Asia/Taipei"},
    {u"HK", u"zh", u"Asia/Hong_Kong"},
    {u"AE", u"ar", u"Asia/Dubai"},
    {u"SA", u"ar", u"Asia/Riyadh"},
    {u"EG", u"ar", u"Africa/Cairo"},
    {u"NG", u"en", u"Africa/Lagos"},
    {u"ZA", u"en", u"Africa/Johannesburg"},
    {u"AU", u"en", u"Australia/Sydney"},
    {u"CA", u"en", u"America/Toronto"},
    {u"NZ", u"en", u"Pacific/Auckland"},
    {u"TH", u"th", u"Asia/Bangkok"},
    {u"VN", u"vi", u"Asia/Ho_Chi_Minh"},
    {u"PH", u"en", u"Asia/Manila"},
    {u"MY", u"ms", u"Asia/Kuala_Lumpur"},
    {u"SG", u"en", u"Asia/Singapore"},
}};

// The match is exact and case-sensitive, so "us" finds nothing. The result points into the
// constant table and is null for a country not listed.
const Market* marketOf(const QString& country)
{
    for (const Market& market : markets)
        if (country == QStringView(market.country))
            return &market;
    return nullptr;
}

// The user's locale as ICU names it.
QByteArray displayLocale()
{
    // Read afresh for each label, so a default locale set later shows in the next one.
    return QLocale().name().toLatin1();
}

// A name ICU gives for a code: the code alone when it has none (ICU then answers with the
// code itself, or a warning that it fell back to it).
using DisplayName = int32_t (*)(const char*, const char*, UChar*, int32_t, UErrorCode*);

// Gives nothing whenever ICU has no real name, which leaves the callers a single fallback to
// handle.
std::optional<QString> icuName(const QByteArray& localeId, const QString& code, DisplayName ask)
{
    std::array<UChar, 160> name{};
    // ICU functions return at once when the status passed in is already a failure, so it has to
    // start at zero.
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ask(localeId.constData(), displayLocale().constData(), name.data(), int32_t(name.size()),
                               &status);
    // A name that does not fit is a failure, but one that exactly fills the buffer only brings a
    // warning about the missing terminator. The text below is bounded by the length, so it needs
    // no terminator.
    if (U_FAILURE(status) || status == U_USING_DEFAULT_WARNING || length <= 0 || length > int32_t(name.size()))
        return std::nullopt;
    QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(name.data()), length);
    // The code echoed back, in whatever case, counts as no name.
    if (text.compare(code, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return text;
}

// Only letters and digits reach ICU: anything else would be read as a part of a locale name.
bool plainCode(const QString& code)
{
    // A code such as "en-US", or an empty one, does not match, and its label is then the code as
    // given.
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{2,8}$"));
    return pattern.match(code).hasMatch();
}

} // namespace

namespace ProjectMarketCatalog {

const QStringList& countries()
{
    static const QStringList list = [] {
        QStringList made;
        for (const Market& market : markets)
            made.append(QString::fromUtf16(market.country));
        return made;
    }();
    return list;
}

std::optional<QString> typicalLanguage(const QString& country)
{
    if (const Market* market = marketOf(country))
        return QString::fromUtf16(market->language);
    return std::nullopt;
}

std::optional<QString> typicalTimezone(const QString& country)
{
    if (const Market* market = marketOf(country))
        return QString::fromUtf16(market->timezone);
    return std::nullopt;
}

QStringList languages()
{
    QStringList list{QStringLiteral("en"), QStringLiteral("zh"), QStringLiteral("es"), QStringLiteral("fr"),
                     QStringLiteral("pt"), QStringLiteral("de"), QStringLiteral("ru"), QStringLiteral("tr"),
                     QStringLiteral("id"), QStringLiteral("ja"), QStringLiteral("ko"), QStringLiteral("uk")};
    // Adds what the leading twelve lack, in row order: it, nl, pl, ar, th, vi and ms, which makes
    // 19.
    for (const Market& market : markets) {
        const QString language = QString::fromUtf16(market.language);
        if (!list.contains(language))
            list.append(language);
    }
    return list;
}

const QStringList& timezones()
{
    static const QStringList list = [] {
        QStringList typical;
        for (const Market& market : markets)
            typical.append(QString::fromUtf16(market.timezone));
        // unique() removes only neighbouring repeats, so the sort has to come first.
        std::sort(typical.begin(), typical.end());
        typical.erase(std::unique(typical.begin(), typical.end()), typical.end());
        // Used to keep the typical zones out of the rest. They are listed in any case, even one
        // that the system does not report.
        const QSet<QString> first(typical.cbegin(), typical.cend());
        QStringList rest;
        for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
            const QString zone = QString::fromLatin1(id);
            if (!first.contains(zone) && !rest.contains(zone))
                rest.append(zone);
        }
        std::sort(rest.begin(), rest.end());
        return typical + rest;
    }();
    return list;
}

QString countryLabel(const QString& code)
{
    if (!plainCode(code))
        return code;
    // "und" stands for an undetermined language, so ICU reads what follows as the country: "FR" is
    // asked as "und_FR".
    const std::optional<QString> name = icuName("und_" + code.toLatin1(), code, uloc_getDisplayCountry);
    return name ? *name + QStringLiteral(" (") + code + QLatin1Char(')') : code;
}

QString languageLabel(const QString& code)
{
    if (!plainCode(code))
        return code;
    std::optional<QString> name = icuName(code.toLatin1(), code, uloc_getDisplayLanguage);
    if (!name)
        return code;
    // The first letter a capital, the rest as the locale writes it.
    const char32_t first = name->toUcs4().value(0);
    // Capitals depend on the locale: Turkish turns "i" into a dotted capital.
    const QString capital = QLocale().toUpper(QString::fromUcs4(&first, 1));
    // A character outside the basic plane takes two UTF-16 units, and both must go. For "français"
    // one unit is skipped, which gives "Français".
    return capital + name->mid(QChar::requiresSurrogates(first) ? 2 : 1);
}

} // namespace ProjectMarketCatalog
