/*
 * Builds a one-row failure line from a set of look options. The constructor decides once which
 * parts exist and how they are aligned; later calls to setError swap the text and show or hide the
 * whole strip. A click on the retry button is passed on as the strip's own signal.
 */
#include "Views/Widgets/ErrorStrip.h"

#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

ErrorStrip::ErrorStrip(const Look& look, QWidget* parent) : QWidget(parent), m_onSurface(look.onSurface)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(look.margins);
    row->setSpacing(look.spacing);
    if (look.warningSign) {
        auto* warning = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 11);
        warning->setColor(Theme::danger);
        row->addWidget(warning, 0, Qt::AlignVCenter);
    }
    // Both kinds are kept as a ThemedLabel, so setError need not know which one it fills.
    if (look.maxLines > 0) {
        m_text = new ClampedLabel({}, look.font, Theme::danger, look.maxLines);
    } else {
        m_text = new ThemedLabel(QString(), look.font, Theme::danger);
        m_text->setWordWrap(true);
    }
    if (look.selectable)
        m_text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    row->addWidget(m_text, 1, look.textAlignment);
    if (look.retry) {
        m_retry = new CardButton(look.retryText, CardButton::Look::bordered, Theme::textPrimary);
        connect(m_retry, &QAbstractButton::clicked, this, &ErrorStrip::retryClicked);
        row->addWidget(m_retry, 0, look.retryAlignment);
    }
    // An explicit hide keeps the strip hidden when its parent is shown.
    setError(std::nullopt);
}

void ErrorStrip::setError(const std::optional<QString>& error)
{
    m_text->setText(error.value_or(QString()));
    // Visibility follows the optional and not the text, so a present but empty error still shows
    // the strip.
    setVisible(error.has_value());
}

void ErrorStrip::paintEvent(QPaintEvent*)
{
    if (!m_onSurface)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(QRectF(rect()), 10, 10);
    painter.fillPath(shape, Theme::dangerSurface.on(this));
}
