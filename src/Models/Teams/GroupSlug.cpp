#include "Models/Teams/GroupSlug.h"

#include <QTextBoundaryFinder>
#include <QUrl>

namespace GroupSlug {
namespace {

// Calls `visit` with each user-perceived character of the text.
template <class Visit>
void forEachCharacter(const QString& text, Visit visit)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        visit(text.mid(start, end - start));
        start = end;
    }
}

// Whether a character lies from `low` to `high` (single ASCII characters) in the
// canonical ordering of characters: their composed forms compared code point by code
// point. A character that begins with `high` and goes on orders after it.
bool inRange(const QString& character, char16_t low, char16_t high)
{
    const QString composed = character.normalized(QString::NormalizationForm_C);
    if (composed.isEmpty())
        return false;
    const char16_t first = composed.front().unicode();
    if (first < low || first > high)
        return false;
    return first < high || composed.size() == 1;
}

bool isSlugCharacter(const QString& character)
{
    return inRange(character, u'a', u'z') || inRange(character, u'0', u'9');
}

} // namespace

const QHash<QString, QString>& cyrillicTranslit()
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("а"), QStringLiteral("a")},   {QStringLiteral("б"), QStringLiteral("b")},
        {QStringLiteral("в"), QStringLiteral("v")},   {QStringLiteral("г"), QStringLiteral("g")},
        {QStringLiteral("д"), QStringLiteral("d")},   {QStringLiteral("е"), QStringLiteral("e")},
        {QStringLiteral("ё"), QStringLiteral("e")},   {QStringLiteral("ж"), QStringLiteral("zh")},
        {QStringLiteral("з"), QStringLiteral("z")},   {QStringLiteral("и"), QStringLiteral("i")},
        {QStringLiteral("й"), QStringLiteral("i")},   {QStringLiteral("к"), QStringLiteral("k")},
        {QStringLiteral("л"), QStringLiteral("l")},   {QStringLiteral("м"), QStringLiteral("m")},
        {QStringLiteral("н"), QStringLiteral("n")},   {QStringLiteral("о"), QStringLiteral("o")},
        {QStringLiteral("п"), QStringLiteral("p")},   {QStringLiteral("р"), QStringLiteral("r")},
        {QStringLiteral("с"), QStringLiteral("s")},   {QStringLiteral("т"), QStringLiteral("t")},
        {QStringLiteral("у"), QStringLiteral("u")},   {QStringLiteral("ф"), QStringLiteral("f")},
        {QStringLiteral("х"), QStringLiteral("h")},   {QStringLiteral("ц"), QStringLiteral("ts")},
        {QStringLiteral("ч"), QStringLiteral("ch")},  {QStringLiteral("ш"), QStringLiteral("sh")},
        {QStringLiteral("щ"), QStringLiteral("sch")}, {QStringLiteral("ъ"), QString()},
        {QStringLiteral("ы"), QStringLiteral("y")},   {QStringLiteral("ь"), QString()},
        {QStringLiteral("э"), QStringLiteral("e")},   {QStringLiteral("ю"), QStringLiteral("yu")},
        {QStringLiteral("я"), QStringLiteral("ya")},  {QStringLiteral("і"), QStringLiteral("i")},
        {QStringLiteral("ї"), QStringLiteral("yi")},  {QStringLiteral("є"), QStringLiteral("ye")},
        {QStringLiteral("ґ"), QStringLiteral("g")},
    };
    return table;
}

QString rawSlug(const QString& text)
{
    QString slug;
    forEachCharacter(text.trimmed().toLower(), [&](const QString& character) {
        if (isSlugCharacter(character))
            slug += character;
        else if (!slug.endsWith(u'-'))
            slug += u'-';
    });
    qsizetype begin = 0;
    qsizetype end = slug.size();
    while (begin < end && slug[begin] == u'-')
        ++begin;
    while (end > begin && slug[end - 1] == u'-')
        --end;
    return slug.mid(begin, end - begin);
}

QString slugify(const QString& label)
{
    const QString slug = rawSlug(label);
    if (!slug.isEmpty())
        return slug;
    const auto& table = cyrillicTranslit();
    QString latin;
    forEachCharacter(label.toLower(), [&](const QString& character) {
        const auto found = table.constFind(character.normalized(QString::NormalizationForm_C));
        latin += found != table.constEnd() ? *found : character;
    });
    return rawSlug(latin);
}

QString dicebearURL(const QString& seed)
{
    return QStringLiteral("https://") + avatarServiceHost + QStringLiteral("/9.x/notionists/svg?seed=")
        + QString::fromLatin1(QUrl::toPercentEncoding(seed)) + QStringLiteral("&backgroundColor=ede9fe");
}

} // namespace GroupSlug
