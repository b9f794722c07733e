#include "Views/Projects/ProjectErrorLine.h"

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ScrollIntoView.h"

ProjectErrorLine::ProjectErrorLine(QString accessiblePrefix, QWidget* parent)
    : SymbolLabel(QStringLiteral("exclamationmark.triangle.fill"), QString(), AppFonts::inter(11.5), Theme::danger, true,
                  parent)
    , m_prefix(std::move(accessiblePrefix))
{
    setVisible(false);
    // The card may be taller than the screen: its error comes into view when it appears.
    ScrollIntoView::whenShown(*this);
}

void ProjectErrorLine::setError(const QString& error)
{
    setText(error);
    setAccessibleName(m_prefix + error);
    setVisible(!error.isEmpty());
}
