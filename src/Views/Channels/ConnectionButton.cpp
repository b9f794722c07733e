#include "Views/Channels/ConnectionButton.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedSpinner.h"

#include <QPainter>

ConnectionButton::ConnectionButton(const QString& objectName, QWidget* parent)
    : OrvCapsuleButton(QString(), QFont::DemiBold, parent)
{
    setObjectName(objectName);
    setFont(AppFonts::inter(12.5, QFont::DemiBold));
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_spinner = new ThemedSpinner(Theme::inkText, spinnerSide, this);
    m_spinner->hide();
}

void ConnectionButton::present(const QString& text, bool spinner, bool enabled)
{
    if (m_shown && text == m_text && spinner == m_spinning && enabled == m_enabled)
        return;
    m_shown = true;
    m_text = text;
    m_spinning = spinner;
    m_enabled = enabled;
    setText(spinner ? QString() : text);
    setAccessibleName(text);
    setEnabled(enabled);
    m_spinner->setVisible(spinner);
    updateGeometry();
    placeSpinner();
    update();
}

QSize ConnectionButton::sizeHint() const
{
    return {fontMetrics().horizontalAdvance(m_text) + 36, 32};
}

void ConnectionButton::resizeEvent(QResizeEvent* event)
{
    OrvCapsuleButton::resizeEvent(event);
    placeSpinner();
}

void ConnectionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (!isEnabled() && !m_spinning)
        painter.setOpacity(0.45);
    painter.fillPath(capsule(box), Theme::ink.on(this));
    if (!m_spinning) {
        painter.setPen(Theme::inkText.on(this));
        painter.setFont(font());
        painter.drawText(box, Qt::AlignCenter, text());
    }
    FocusRing::paint(painter, *this, box, box.height() / 2);
}

void ConnectionButton::placeSpinner()
{
    m_spinner->setGeometry((width() - spinnerSide) / 2, (height() - spinnerSide) / 2, spinnerSide, spinnerSide);
}
