#include "Views/Channels/ConnectionSummary.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

ConnectionSummary::ConnectionSummary(const QString& title, const QString& detail, BrowserConnectionState state,
                                     QWidget* parent)
    : QWidget(parent)
    , m_state(state)
{
    setObjectName(QStringLiteral("connectionSummary"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(12, 12, 12, 12);
    line->setSpacing(10);
    m_dotSlot = new QWidget;
    m_dotSlot->setFixedSize(dotSide, dotSide);
    m_dotSlot->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->addWidget(m_dotSlot, 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setContentsMargins(0, 0, 0, 0);
    texts->setSpacing(2);
    m_title = new ThemedLabel(title, AppFonts::inter(13, QFont::Medium), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("connectionSummaryTitle"));
    m_detail = new ThemedLabel(detail, AppFonts::inter(11.5), Theme::textSecondary);
    m_detail->setObjectName(QStringLiteral("connectionSummaryDetail"));
    texts->addWidget(m_title);
    texts->addWidget(m_detail);
    line->addLayout(texts, 1);
}

void ConnectionSummary::set(const QString& title, const QString& detail, BrowserConnectionState state)
{
    if (m_title->text() != title)
        m_title->setText(title);
    if (m_detail->text() != detail)
        m_detail->setText(detail);
    if (state != m_state) {
        m_state = state;
        update();
    }
}

QString ConnectionSummary::title() const
{
    return m_title->text();
}

QString ConnectionSummary::detail() const
{
    return m_detail->text();
}

QColor ConnectionSummary::dotColor() const
{
    return (m_state == BrowserConnectionState::Connected ? Theme::success : Theme::textFaint).on(this);
}

void ConnectionSummary::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), Theme::surface.on(this));
    OutlinedCard::paint(p, *this, radius, Theme::surface, Theme::borderSoft);
    p.setPen(Qt::NoPen);
    p.setBrush(dotColor());
    p.drawEllipse(QRectF(m_dotSlot->geometry()));
}
