#include "Views/Settings/SettingsStatusLine.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QVBoxLayout>

SettingsStatusLine::SettingsStatusLine(const QString& status, const std::optional<QString>& error, QWidget* parent)
    : QWidget(parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_label = new ThemedLabel(QString(), AppFonts::inter(12, QFont::Medium), Theme::textSecondary, this);
    m_label->setWordWrap(true);
    layout->addWidget(m_label);
    set(status, error);
}

void SettingsStatusLine::set(const QString& status, const std::optional<QString>& error)
{
    m_showsError = error && !error->isEmpty();
    if (m_showsError) {
        m_label->setToken(Theme::danger);
        m_label->setText(*error);
    } else {
        m_label->setToken(Theme::success);
        m_label->setText(status);
    }
    m_shows = m_showsError || !status.isEmpty();
    // Hidden, it takes no space in the form's column. Not yet placed, it only says whether it
    // shows once placed (shown now, it would open as a window of its own).
    if (parentWidget())
        setVisible(m_shows);
    else if (m_shows)
        setAttribute(Qt::WA_WState_ExplicitShowHide, false);
    else
        hide();
}

QString SettingsStatusLine::shownText() const
{
    return m_shows ? m_label->fullText() : QString();
}
