#include "Views/Agents/TeamAvatar.h"

#include "Views/Media/AvatarView.h"
#include "Views/Widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// The ring over the secondary picture, drawn above it.
class Ring : public QWidget {
public:
    explicit Ring(QWidget* parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(Theme::elev.on(this), 1.5);
        pen.setCapStyle(Qt::FlatCap);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The ring lies on the picture's edge; the frame keeps its outer half visible
        // where the widget allows.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
    }
};

} // namespace

TeamAvatar::TeamAvatar(const QList<Agent>& members, QWidget* parent)
    : QWidget(parent)
{
    setFixedSize(25, 25);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    if (members.isEmpty()) {
        m_primary = new AvatarView(std::nullopt, QStringLiteral("Team"), 22, false, this);
    } else {
        m_primary = new AvatarView(members[0].avatarUrl, members[0].name, 22, false, this);
    }
    m_primary->setGeometry(0, 0, 22, 22);
    if (members.size() >= 2) {
        // Bottom-trailing on the primary (10, 10), then 3 points right and down.
        m_secondary = new AvatarView(members[1].avatarUrl, members[1].name, 12, false, this);
        m_secondary->setGeometry(13, 13, 12, 12);
        auto* ring = new Ring(this);
        ring->setGeometry(12, 12, 14, 14);
        ring->raise();
    }
}
