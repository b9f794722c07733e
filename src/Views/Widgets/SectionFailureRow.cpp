#include "Views/Widgets/SectionFailureRow.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QHBoxLayout>

SectionFailureRow::SectionFailureRow(std::function<void()> retry, QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    // At most three lines of the service's reason: a long one never makes the card tall.
    m_text = new ClampedLabel({}, AppFonts::inter(11.5), Theme::danger, 3);
    row->addWidget(m_text, 1);
    m_retry = new CardButton(QStringLiteral("Retry"), CardButton::Look::bordered, Theme::textPrimary);
    connect(m_retry, &QAbstractButton::clicked, this, [retry = std::move(retry)] { retry(); });
    row->addWidget(m_retry, 0, Qt::AlignTop);
    hide();
}

void SectionFailureRow::setFailure(const QString& text)
{
    m_text->setText(text);
    setVisible(!text.isEmpty());
}
