/*
 * Builds one list row as a tree of widgets, left to right: icon tile, name and detail, status and
 * sync time, and perhaps a remove button. Texts come from the row and colours from the look, and
 * the two callbacks are moved into the frame and the button. Nothing here updates a row later, so
 * a changed source needs a new one. The context widget lends its font and appearance and must not
 * be null.
 */
#include "Views/Memory/KnowledgeSourceRow.h"

#include "Views/Memory/MemoryBadgePill.h"
#include "Views/Memory/MemoryCardFrame.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

QWidget* KnowledgeSourceRow::make(const KnowledgeSourceRow& row, const Look& look, std::function<void()> open,
                                  std::function<void()> remove, QWidget* context)
{
    // Made without a parent: the caller has to place the returned card in a layout or give it an
    // owner.
    auto* card = new MemoryCardFrame(look.fill, 11, std::move(open));
    card->setObjectName(look.names + QStringLiteral("Row"));
    auto* line = new QHBoxLayout(card);
    line->setContentsMargins(9, 9, 9, 9);
    line->setSpacing(9);

    QFont emoji = context->font();
    emoji.setPointSizeF(14);
    auto* icon = new ThemedLabel(row.icon, emoji, Theme::textPrimary);
    icon->setFixedSize(30, 30);
    icon->setAlignment(Qt::AlignCenter);
    icon->setAutoFillBackground(true);
    QPalette tile = icon->palette();
    // A palette stores a plain colour, so the theme colour is resolved here, for the context's
    // appearance at this moment.
    tile.setColor(QPalette::Window, Theme::surfaceHi.on(context));
    icon->setPalette(tile);
    line->addWidget(icon, 0, Qt::AlignTop);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* head = new QHBoxLayout;
    head->setSpacing(6);
    auto* name = new ThemedLabel(row.name, AppFonts::inter(12, QFont::DemiBold), Theme::textPrimary);
    name->setObjectName(look.names + QStringLiteral("RowName"));
    // The Ignored policy makes the layout disregard the text's own width, so a long name can be
    // squeezed instead of widening the row; the stretch of 1 then pushes the badge to the far end.
    if (look.nameTakesTheWidth) {
        name->setMinimumWidth(0);
        name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        head->addWidget(name, 1);
    } else {
        head->addWidget(name);
    }
    head->addWidget(new MemoryBadgePill(row.badge, look.badgeColor, look.badgeFill));
    // Takes up the free width, which keeps the badge right beside the name.
    if (!look.nameTakesTheWidth)
        head->addStretch(1);
    texts->addLayout(head);
    auto* meta = new ThemedLabel(row.meta, AppFonts::inter(10.5), Theme::textSecondary);
    meta->setObjectName(look.names + QStringLiteral("RowMeta"));
    if (look.nameTakesTheWidth)
        meta->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    texts->addWidget(meta);
    line->addLayout(texts, 1);
    line->addSpacing(8);

    auto* status = new QVBoxLayout;
    status->setSpacing(2);
    auto* state = new ThemedLabel(row.status, AppFonts::mono(9), look.statusColor);
    state->setObjectName(look.names + QStringLiteral("RowStatus"));
    state->setAlignment(Qt::AlignRight);
    status->addWidget(state);
    auto* synced = new ThemedLabel(row.synced, AppFonts::mono(9), Theme::textFaint);
    synced->setAlignment(Qt::AlignRight);
    status->addWidget(synced);
    line->addLayout(status);

    if (remove) {
        auto* button = new QToolButton;
        button->setObjectName(look.names + QStringLiteral("Remove"));
        button->setFixedSize(20, 20);
        button->setAutoRaise(true);
        button->setIcon(Symbols::icon(QStringLiteral("xmark"), Theme::textFaint.on(context), 9));
        PlainToolTip::set(*button, QStringLiteral("Remove source"));
        button->setAccessibleName(QStringLiteral("Remove source"));
        // With the context as receiver, the connection ends when either the button or the context
        // is destroyed, so the callback cannot run after the context has gone.
        QObject::connect(button, &QAbstractButton::clicked, context, std::move(remove));
        line->addWidget(button, 0, Qt::AlignTop);
    }
    return card;
}
