/*
 * Builds one settings card with the running version, a row for a newer version and a check button,
 * then keeps the middle row in step with the badge model. The constructor creates the widgets and
 * connects the signals; sync() copies the badge's state into the row.
 */
#include "Views/Settings/UpdatesSettingsView.h"

#include "ViewModels/Settings/UpdatesSettings.h"
#include "ViewModels/Foundation/UpdateBadgeModel.h"
#include "Views/Settings/SettingsButtonRow.h"
#include "Views/Widgets/SettingsCard.h"
#include "Views/Settings/SettingsRow.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/Theme.h"

#include <QLabel>

UpdatesSettingsView::UpdatesSettingsView(UpdateBadgeModel& badge, std::function<void(QWidget* over)> checkForUpdates,
                                         QWidget* parent)
    : SettingsScaffold(QStringLiteral("Updates"), UpdatesSettings::subtitle(), Qt::AlignLeft, parent)
    , m_badge(badge)
{
    m_version = SettingsRow::valueLabel(UpdatesSettings::runningVersionLabel(), AppFonts::mono(12), Theme::textSecondary);
    m_availableValue = SettingsRow::valueLabel(QString(), AppFonts::inter(12, QFont::Medium), Theme::green);
    m_available = new SettingsRow(QStringLiteral("Update available"), std::nullopt, m_availableValue);
    m_availableDivider = new OrvDivider;
    m_check = new SettingsButtonRow(QStringLiteral("Check for Updates\u2026"), UpdatesSettings::checkDescription(),
                                    QStringLiteral("arrow.triangle.2.circlepath"));
    addContent(new SettingsCard({new SettingsRow(QStringLiteral("Current version"), std::nullopt, m_version),
                                 m_availableDivider, m_available, new OrvDivider, m_check}));
    // The callback may be empty, and a click then does nothing. window() is looked up at the
    // click, so the check gets the top-level window that holds the page at that moment.
    connect(m_check, &QAbstractButton::clicked, this, [this, check = std::move(checkForUpdates)] {
        if (check)
            check(window());
    });
    connect(&m_badge, &UpdateBadgeModel::availableVersionChanged, this, &UpdatesSettingsView::sync);
    // A version the badge knew before the page was built would otherwise stay unshown until the
    // next change.
    sync();
}

void UpdatesSettingsView::sync()
{
    const std::optional<QString>& version = m_badge.availableVersion();
    m_availableValue->setText(version ? UpdatesSettings::availableText(*version) : QString());
    m_available->setVisible(version.has_value());
    // The divider goes with its row; otherwise two dividers would meet above the check button.
    m_availableDivider->setVisible(version.has_value());
}
