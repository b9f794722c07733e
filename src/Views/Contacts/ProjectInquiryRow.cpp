/*
 * Lays out one inquiry from top to bottom and offers its status menu. The constructor does all the
 * work: it copies the inquiry, adds only the parts that have content and wires the menu. A chosen
 * status leaves through statusChosen and the row doesn't change its own label, so a new status
 * shows once the owner makes a new row.
 */
#include "Views/Contacts/ProjectInquiryRow.h"

#include "ViewModels/Contacts/ProjectInboxTabModel.h"
#include "Views/Contacts/ProjectInboxTones.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPainter>
#include <QVBoxLayout>

namespace {

// The "ORDER" capsule.
class OrderBadge : public QWidget {
public:
    explicit OrderBadge(QWidget* parent) : QWidget(parent)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(5, 2, 5, 2);
        row->addWidget(new ThemedLabel(QStringLiteral("ORDER"), AppFonts::mono(8.5, QFont::Bold), Theme::success, this));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QColor wash = Theme::success.on(this);
        wash.setAlphaF(0.1f);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(wash);
        // Dividing by 2.0 keeps the half pixel of an odd height: 15 gives a radius of 7.5, so the
        // ends stay fully round.
        painter.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
    }
};

} // namespace

ProjectInquiryRow::ProjectInquiryRow(const ProjectInquiry& inquiry, bool busy, const QDateTime& now, QWidget* parent)
    : QWidget(parent), m_inquiry(inquiry)
{
    setObjectName(QStringLiteral("inquiryRow"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 6, 0, 6);
    column->setSpacing(4);

    auto* header = new QHBoxLayout;
    header->setSpacing(8);
    m_name = new ThemedLabel(ProjectInboxTabModel::shownName(inquiry), AppFonts::inter(12.5, QFont::DemiBold),
                             Theme::textPrimary, this);
    m_name->setObjectName(QStringLiteral("inquiryName"));
    header->addWidget(m_name);
    // For any other kind m_badge stays null, which is what hasOrderBadge() tests.
    if (inquiry.kind == QLatin1String("order")) {
        m_badge = new OrderBadge(this);
        header->addWidget(m_badge);
    }
    header->addStretch(1);
    m_day = new ThemedLabel(ProjectInboxTabModel::day(inquiry.createdAt, now), AppFonts::mono(10), Theme::textFaint, this);
    m_day->setObjectName(QStringLiteral("inquiryDay"));
    header->addWidget(m_day);
    column->addLayout(header);

    // An empty contact or message gets no label, so it leaves no gap in the column and
    // contactLabel() or messageLabel() returns null.
    if (!inquiry.contact.isEmpty()) {
        m_contact = new ThemedLabel(inquiry.contact, AppFonts::mono(11), Theme::accent, this);
        m_contact->setObjectName(QStringLiteral("inquiryContact"));
        m_contact->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        column->addWidget(m_contact);
    }
    if (!inquiry.message.isEmpty()) {
        m_message = new ThemedLabel(inquiry.message, AppFonts::inter(11.5), Theme::textSecondary, this);
        m_message->setObjectName(QStringLiteral("inquiryMessage"));
        m_message->setWordWrap(true);
        column->addWidget(m_message);
    }

    auto* footer = new QHBoxLayout;
    footer->setSpacing(8);
    // Site and page are optional, and one that is set but empty is left out too, so it adds no
    // stray spacing to the footer.
    if (inquiry.siteName && !inquiry.siteName->isEmpty())
        footer->addWidget(new ThemedLabel(*inquiry.siteName, AppFonts::inter(10), Theme::textFaint, this));
    if (inquiry.pagePath && !inquiry.pagePath->isEmpty())
        footer->addWidget(new ThemedLabel(*inquiry.pagePath, AppFonts::mono(10), Theme::textFaint, this));
    footer->addStretch(1);
    m_status = new CardButton(ProjectInboxTabModel::statusLabel(inquiry.status) + QStringLiteral(" \u25BE"),
                              CardButton::Look::borderless,
                              ProjectInboxTones::color(ProjectInboxTabModel::statusTone(inquiry.status)), this);
    m_status->setObjectName(QStringLiteral("inquiryStatus"));
    m_status->setFont(AppFonts::mono(9.5, QFont::Bold));
    m_status->setCursor(Qt::PointingHandCursor);
    // This is only the starting state: the owner can switch the button later through
    // statusButton() without making a new row.
    m_status->setEnabled(!busy);
    m_menu = new QMenu(m_status);
    m_menu->setObjectName(QStringLiteral("inquiryStatusMenu"));
    // The action shows the label but sends the status itself, captured by value because the loop
    // variable is gone by the time the action is triggered.
    for (const QString& status : ProjectInquiry::offeredStatuses())
        connect(m_menu->addAction(ProjectInboxTabModel::statusLabel(status)), &QAction::triggered, this,
                [this, status] { Q_EMIT statusChosen(status); });
    // The menu opens with its corner at the button's bottom left. popup() returns at once, unlike
    // exec(), so no nested event loop runs inside the click.
    connect(m_status, &QAbstractButton::clicked, this,
            [this] { m_menu->popup(m_status->mapToGlobal(QPoint(0, m_status->height()))); });
    footer->addWidget(m_status);
    column->addLayout(footer);
}
