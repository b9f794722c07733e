/*
 * Maps raw contact values to the wording shown to people. Each function owns a constant table and
 * hands it to lookUp, which falls back to capitalising the words of a value the table lacks, so a
 * new value still gets a label. The tables are local statics, built on the first call and reused
 * afterwards.
 */
#include "Models/Contacts/CrmCopy.h"

#include "Models/Text/Graphemes.h"

#include <QHash>

namespace {

// The search text and the fallback text are separate so that a caller can search with the raw
// value and capitalise a more readable form of it.
QString lookUp(const QHash<QString, QString>& table, const QString& value, const QString& fallbackFrom)
{
    const auto at = table.constFind(value);
    if (at != table.constEnd())
        return *at;
    return Graphemes::capitalizedWords(fallbackFrom);
}

} // namespace

QString CrmCopy::sourceLabel(const QString& source)
{
    static const QHash<QString, QString> table = {{QStringLiteral("agent"), QStringLiteral("From work")},
                                                  {QStringLiteral("manual"), QStringLiteral("Added by you")},
                                                  {QStringLiteral("import"), QStringLiteral("Imported")}};
    return lookUp(table, source, source);
}

QString CrmCopy::platformLabel(const QString& platform)
{
    // Most entries are here because capitalising words cannot give their spelling: "vk" would
    // become "Vk" and "github" "Github". A name such as "telegram" needs no entry.
    static const QHash<QString, QString> table = {
        {QStringLiteral("x"), QStringLiteral("X")},
        {QStringLiteral("vk"), QStringLiteral("VK")},
        {QStringLiteral("ok"), QStringLiteral("OK")},
        {QStringLiteral("linkedin"), QStringLiteral("LinkedIn")},
        {QStringLiteral("whatsapp"), QStringLiteral("WhatsApp")},
        {QStringLiteral("tiktok"), QStringLiteral("TikTok")},
        {QStringLiteral("youtube"), QStringLiteral("YouTube")},
        {QStringLiteral("github"), QStringLiteral("GitHub")},
        {QStringLiteral("other"), QStringLiteral("Other")}};
    return lookUp(table, platform, platform);
}

QString CrmCopy::activityLabel(const QString& kind)
{
    static const QHash<QString, QString> table = {
        {QStringLiteral("manual"), QStringLiteral("Edited by you")},
        {QStringLiteral("note"), QStringLiteral("Note")},
        {QStringLiteral("dm_out"), QStringLiteral("Message sent")},
        {QStringLiteral("dm_in"), QStringLiteral("Message received")},
        {QStringLiteral("email_out"), QStringLiteral("Email sent")},
        {QStringLiteral("email_in"), QStringLiteral("Email received")},
        {QStringLiteral("call"), QStringLiteral("Call")}};
    // Only the copy loses its underscores. The table is searched with the raw kind, since "dm out"
    // would miss the key "dm_out"; an unlisted "site_visit" ends as "Site Visit".
    QString spaced = kind;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return lookUp(table, kind, spaced);
}

QString CrmCopy::stageLabel(const QString& stage)
{
    // The entries for "in_progress" and "on_hold" matter, as the fallback would give "In Progress"
    // and "On Hold" with a second capital. The keys match ProjectClient::offeredStages, so extend
    // both together.
    static const QHash<QString, QString> table = {{QStringLiteral("lead"), QStringLiteral("Lead")},
                                                  {QStringLiteral("in_progress"), QStringLiteral("In progress")},
                                                  {QStringLiteral("customer"), QStringLiteral("Customer")},
                                                  {QStringLiteral("on_hold"), QStringLiteral("On hold")}};
    QString spaced = stage;
    spaced.replace(QLatin1Char('_'), QLatin1Char(' '));
    return lookUp(table, stage, spaced);
}
