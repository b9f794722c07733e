/*
 * Keeps two fixed tables: the switch groups with their tool ids, and the display name and category
 * of each tool. Only the text of the tool id links them, so an id must be spelled alike in both.
 * Each table is built on first use and shared by later calls.
 */
#include "Models/Settings/PermissionGroup.h"

#include <QHash>

const QList<PermissionGroup>& PermissionGroup::catalog()
{
    // The values follow the order of the struct's fields: id, symbol, label, detail, tools. The
    // first four are all texts, so a swapped pair would still compile.
    static const QList<PermissionGroup> groups{
        {QStringLiteral("email"), QStringLiteral("envelope"), QStringLiteral("Send email"),
         QStringLiteral("outreach, replies and follow-ups it sends itself"), {QStringLiteral("send-email")}},
        {QStringLiteral("calls"), QStringLiteral("phone"), QStringLiteral("Make phone calls"),
         QStringLiteral("outbound calls it places over Twilio"), {QStringLiteral("call-phone")}},
        {QStringLiteral("media"), QStringLiteral("paintbrush"), QStringLiteral("Generate images & video"),
         QStringLiteral("visual deliverables it produces"),
         {QStringLiteral("generate-image"), QStringLiteral("edit-image"), QStringLiteral("generate-video")}},
        {QStringLiteral("research"), QStringLiteral("books.vertical"), QStringLiteral("Run deep research"),
         QStringLiteral("long multi-source research runs"), {QStringLiteral("deep-research")}},
        {QStringLiteral("code"), QStringLiteral("gearshape.2"), QStringLiteral("Execute code"),
         QStringLiteral("sandboxed scripts it writes and runs"), {QStringLiteral("code-exec")}},
    };
    return groups;
}

PermissionGroup::ToolMeta PermissionGroup::meta(const QString& toolId)
{
    // Each tool of the groups above has a row here. The category is separate from the group's id:
    // "deep-research" stands in the group "research" but in the category "browse".
    static const QHash<QString, ToolMeta> table{
        {QStringLiteral("send-email"), {QStringLiteral("Email"), QStringLiteral("communication")}},
        {QStringLiteral("call-phone"), {QStringLiteral("Phone"), QStringLiteral("communication")}},
        {QStringLiteral("generate-image"), {QStringLiteral("Generate Image"), QStringLiteral("media")}},
        {QStringLiteral("edit-image"), {QStringLiteral("Edit Image"), QStringLiteral("media")}},
        {QStringLiteral("generate-video"), {QStringLiteral("Generate Video"), QStringLiteral("media")}},
        {QStringLiteral("deep-research"), {QStringLiteral("Deep Research"), QStringLiteral("browse")}},
        {QStringLiteral("code-exec"), {QStringLiteral("Code Exec"), QStringLiteral("data")}},
    };
    // The lookup adds nothing to the table for an unknown id.
    return table.value(toolId, ToolMeta{toolId, QStringLiteral("general")});
}
