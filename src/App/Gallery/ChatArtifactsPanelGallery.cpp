// The chat's "Artifacts" popover: a chat's artifacts with the employee's shelf from the
// stand-in service (files an artifact already stands for listed once), the same narrowed
// to images, a chat with nothing to show, and a chat whose shelf failed to load (its
// artifacts alone, no message).

#include "Gallery.h"

#include "GalleryStandIn.h"

#include "Models/Chat/ChatMessage.h"
#include "Net/Http/APIClient.h"
#include "ViewModels/ChatScreen/ChatArtifactsPanelModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/ChatScreen/ChatArtifactsPanel.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/Theme.h"

#include <QGridLayout>
#include <QJsonArray>
#include <QJsonObject>
#include <QPainter>
#include <QVBoxLayout>

namespace {

const QString filesBase = QStringLiteral("http://127.0.0.1:8787/artifacts/");

class Page : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Theme::surfaceHi.on(this)); }
};

// Wraps an artifact in an assistant message whose metadata holds it under the given key. Going
// through fromJson means the samples depend on the same parsing as real messages, so a key it does
// not know would leave the message without its artifact.
ChatMessage artifactMessage(qint64 id, const char* key, const QJsonObject& artifact)
{
    return ChatMessage::fromJson(QJsonObject{{QStringLiteral("id"), id},
                                             {QStringLiteral("role"), QStringLiteral("assistant")},
                                             {QStringLiteral("content"), QStringLiteral("Here it is.")},
                                             {QStringLiteral("metadata"), QJsonObject{{QLatin1String(key), artifact}}}});
}

// A few of Milo's artifacts: the PDF and the picture are on his shelf as well.
QList<ChatMessage> sampleMessages()
{
    // Two ways of naming an artifact's type are covered: the first two messages give it by the
    // metadata key, the third uses the general key and states its kind inside. The note is
    // identified by an id and has no URL.
    return {
        artifactMessage(1, "document",
                        {{QStringLiteral("name"), QStringLiteral("Launch plan.pdf")},
                         {QStringLiteral("url"), filesBase + QStringLiteral("launch-plan.pdf")}}),
        artifactMessage(2, "image",
                        {{QStringLiteral("name"), QStringLiteral("Box swatch")},
                         {QStringLiteral("url"), filesBase + QStringLiteral("swatch.png")}}),
        artifactMessage(3, "artifact",
                        {{QStringLiteral("kind"), QStringLiteral("note")},
                         {QStringLiteral("id"), QStringLiteral("note_launch")},
                         {QStringLiteral("name"), QStringLiteral("Launch checklist")}}),
    };
}

// Finds the employee by name, so the page does not depend on the id in the seed data. The first
// match wins, and without one the result is an empty string, the same id the panel with nothing to
// show is given.
QString miloID()
{
    for (const QJsonValue& value : GalleryStandIn::account().value(QLatin1String("agents")).toArray())
        if (value.toObject().value(QLatin1String("name")).toString() == QLatin1String("Milo"))
            return value.toObject().value(QLatin1String("id")).toString();
    return {};
}

// Takes over the model: the panel owns it from here, so a caller has to finish setting it up
// before the call.
QWidget* captioned(const QString& title, ChatArtifactsPanelModel* model)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(new ThemedLabel(title, AppFonts::inter(12, QFont::DemiBold), Theme::textSecondary));
    // The alignment keeps the panel at its own size in the corner; without it the layout would
    // stretch it across the cell and hide how wide it wants to be.
    column->addWidget(new ChatArtifactsPanel(std::unique_ptr<ChatArtifactsPanelModel>(model)), 0,
                      Qt::AlignLeft | Qt::AlignTop);
    column->addStretch(1);
    return box;
}

QWidget* panels()
{
    auto* page = new Page;
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(24, 24, 24, 24);
    grid->setHorizontalSpacing(24);
    grid->setVerticalSpacing(20);
    const ArtifactShelfService standIn(GalleryStandIn::client());

    grid->addWidget(captioned(QStringLiteral("Artifacts and the shelf"),
                              new ChatArtifactsPanelModel(sampleMessages(), ChatSurface::solo, miloID(), QString(), {},
                                                          {}, standIn)),
                    0, 0);
    auto* filtered = new ChatArtifactsPanelModel(sampleMessages(), ChatSurface::solo, miloID(), QString(), {}, {}, standIn);
    // Set while the model is still in the caller's hands, so the panel is built with the filter
    // already in place.
    filtered->setTypeFilter(QStringLiteral("image"));
    grid->addWidget(captioned(QStringLiteral("Filtered to images"), filtered), 0, 1);
    // No messages and no employee, so neither source has anything to list.
    grid->addWidget(captioned(QStringLiteral("Nothing yet"),
                              new ChatArtifactsPanelModel({}, ChatSurface::solo, QString(), QString(), {}, {}, standIn)),
                    1, 0);
    // The stand-in knows no such employee: the shelf request is refused.
    grid->addWidget(captioned(QStringLiteral("The shelf failed to load"),
                              new ChatArtifactsPanelModel(sampleMessages(), ChatSurface::solo,
                                                          QStringLiteral("no-such-employee"), QString(), {}, {}, standIn)),
                    1, 1);
    return page;
}

const Gallery::Registration artifactsPanel{QStringLiteral("chat-artifacts-panel"), {860, 1000}, panels, 1200};

} // namespace
