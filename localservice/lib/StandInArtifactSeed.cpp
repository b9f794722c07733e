// The artifacts of a chat whose employee record sets "chat_artifacts": true: a PDF, a
// Markdown document, a picture, a short video, a workspace note and a workspace table, each
// served by the artifact routes (StandInArtifactRoutes.cpp) of a stand-in on its usual port.

#include "StandInChatStore.h"

namespace {

const QString filesBase = QStringLiteral("http://127.0.0.1:8787/artifacts/");

} // namespace

void StandInChatStore::seedArtifacts(std::vector<QJsonObject>& messages, const StandInChatRef& chat)
{
    const auto add = [&](const QString& content, const QJsonObject& metadata) {
        messages.push_back(message(chat, QStringLiteral("assistant"), content, metadata));
    };
    add(QStringLiteral("Here is the launch plan."),
        {{"document", QJsonObject{{"name", "Launch plan.pdf"}, {"url", filesBase + "launch-plan.pdf"}}}});
    const auto ask = [&](const QString& content) {
        messages.push_back(message(chat, QStringLiteral("user"), content, {}));
    };
    // Single artifacts show as cards; a run of them as a row of chips.
    ask(QStringLiteral("Thanks. Anything else for the launch?"));
    add(QStringLiteral("And the checklist as a document."),
        {{"document", QJsonObject{{"name", "Launch checklist.md"}, {"url", filesBase + "launch-checklist.md"}}}});
    add(QStringLiteral("The colour swatch for the boxes."),
        {{"image", QJsonObject{{"name", "Box swatch"}, {"url", filesBase + "swatch.png"}}}});
    add(QStringLiteral("A short clip of the showroom."),
        {{"video", QJsonObject{{"name", "Showroom clip"}, {"url", filesBase + "showroom.avi"}}}});
    ask(QStringLiteral("Can you keep the checklist somewhere?"));
    add(QStringLiteral("I wrote the checklist down as a note."),
        {{"artifact", QJsonObject{{"kind", "note"}, {"id", "note_launch"}, {"name", "Launch checklist"}}}});
    ask(QStringLiteral("And the stockists?"));
    add(QStringLiteral("The stockists are in a table."),
        {{"artifact", QJsonObject{{"kind", "table"}, {"id", "tbl_stockists"}, {"name", "Boutique stockists"}}}});
}
