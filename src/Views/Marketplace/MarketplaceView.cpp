#include "Views/Marketplace/MarketplaceView.h"

#include "Models/Text/OutsideName.h"

MarketplaceView::MarketplaceView(std::function<void()> onClose, std::optional<Target> hireTeam,
                                 std::optional<Target> hireProject, QWidget* parent)
    : PlaceholderPanel(QStringLiteral("Ready-made employees"), {}, false, parent)
    , m_hireTeam(std::move(hireTeam))
    , m_hireProject(std::move(hireProject))
{
    if (m_hireTeam)
        setDetail(QStringLiteral("Hiring for ") + OutsideName::inText(m_hireTeam->label));
    else if (m_hireProject)
        setDetail(QStringLiteral("Hiring for ") + OutsideName::inText(m_hireProject->label));
    setOnClose(std::move(onClose));
}
