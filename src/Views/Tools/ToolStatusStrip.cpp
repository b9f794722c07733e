/*
 * Stacks a notice, an error and a retry button in one column and shows just those that setTexts
 * asks for. The strip holds no state beyond its widgets: each call replaces both texts and all
 * visibility, and a click on the button is passed on as retryClicked.
 */
#include "Views/Tools/ToolStatusStrip.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Tools/ToolActionButton.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

ToolStatusStrip::ToolStatusStrip(QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_notice = new ThemedLabel(QString(), AppFonts::inter(10.5, QFont::DemiBold), Theme::green);
    m_notice->setObjectName(QStringLiteral("toolNotice"));
    m_notice->setWordWrap(true);
    m_error = new ThemedLabel(QString(), AppFonts::inter(10.5), Theme::danger);
    m_error->setObjectName(QStringLiteral("toolError"));
    m_error->setWordWrap(true);
    m_error->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_retry = new ToolActionButton(retryText, AppFonts::inter(10.5, QFont::DemiBold), QMargins(10, 5, 10, 5), 8);
    m_retry->setObjectName(QStringLiteral("toolRetry"));
    column->addWidget(m_notice);
    column->addWidget(m_error);
    column->addWidget(m_retry, 0, Qt::AlignLeft);
    connect(m_retry, &QAbstractButton::clicked, this, &ToolStatusStrip::retryClicked);
    // Starts with everything hidden, the strip included, until the first real call.
    setTexts(std::nullopt, std::nullopt, false);
}

// Presence decides, not content: an optional holding an empty string still shows its label. With
// nothing to show the strip hides itself, so a layout around it reserves no room for it.
void ToolStatusStrip::setTexts(const std::optional<QString>& notice, const std::optional<QString>& error, bool offerRetry)
{
    m_notice->setText(notice.value_or(QString()));
    m_notice->setVisible(notice.has_value());
    m_error->setText(error.value_or(QString()));
    m_error->setVisible(error.has_value());
    m_retry->setVisible(offerRetry);
    setVisible(notice || error || offerRetry);
}
