#include "Views/Memory/MemorySectionCard.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace {

// The pill's capsule on the raised surface.
class CountPill : public ThemedLabel {
public:
    explicit CountPill(const QString& text) : ThemedLabel(text, AppFonts::mono(9), Theme::accent)
    {
        setContentsMargins(7, 2, 7, 2);
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            QPainterPath capsule;
            capsule.addRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
            painter.fillPath(capsule, Theme::surfaceHi.on(this));
        }
        ThemedLabel::paintEvent(event);
    }
};

} // namespace

MemorySectionCard::MemorySectionCard(const QString& title, const QString& pill, QWidget* content, QWidget* parent)
    : MemoryCardFrame(Theme::surface, 14, {}, parent), m_content(content)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(12, 12, 12, 12);
    column->setSpacing(10);
    auto* header = new QHBoxLayout;
    m_title = new ThemedLabel(title, AppFonts::inter(13, QFont::Bold), Theme::textPrimary);
    m_title->setObjectName(QStringLiteral("memorySectionTitle"));
    header->addWidget(m_title);
    header->addStretch(1);
    m_pill = new CountPill(pill);
    m_pill->setObjectName(QStringLiteral("memorySectionPill"));
    header->addWidget(m_pill);
    column->addLayout(header);
    column->addWidget(content);
}

void MemorySectionCard::setPill(const QString& text)
{
    m_pill->setText(text);
}
