/*
 * Builds the card that offers a worker in the marketplace, and keeps its switch and the builder
 * model in step both ways. A user's toggle goes to the model and the switch then takes whatever
 * the model holds, while sync() carries the model's state back without touching the model. The
 * locked flag picks both the visible help line and the accessible description.
 */
#include "Views/Workers/WorkerMarketplaceSwitch.h"

#include "ViewModels/Workers/WorkerBuilderModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ToggleSwitch.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QString WorkerMarketplaceSwitch::helpLine(bool locked)
{
    return locked ? QStringLiteral("Marketplace copies stay private and cannot be republished.")
                  : QStringLiteral("Others can add a free private copy. Schedules and credentials are not shared.");
}

QString WorkerMarketplaceSwitch::hint(bool locked)
{
    return locked ? QStringLiteral("Installed workflow copies cannot be published")
                  : QStringLiteral("Makes this validated workflow available as a free private copy");
}

WorkerMarketplaceSwitch::WorkerMarketplaceSwitch(WorkerBuilderModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("marketplaceAvailability"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(12);
    auto* lines = new QVBoxLayout;
    lines->setSpacing(3);
    m_title = new ThemedLabel(QStringLiteral("Available in Marketplace"), AppFonts::inter(12.5, QFont::DemiBold),
                              Theme::textPrimary);
    m_help = new ThemedLabel(QString(), AppFonts::inter(10.5), Theme::textFaint);
    m_help->setObjectName(QStringLiteral("marketplaceHelp"));
    m_help->setWordWrap(true);
    lines->addWidget(m_title);
    lines->addWidget(m_help);
    row->addLayout(lines, 1);
    m_switch = new ToggleSwitch;
    m_switch->setObjectName(QStringLiteral("marketplaceSwitch"));
    m_switch->setAccessibleName(QStringLiteral("Available in Marketplace"));
    row->addWidget(m_switch, 0, Qt::AlignVCenter);
    // The model has the last word: if it did not take the value, the switch goes back to what the
    // model holds. That second setChecked() fires toggled again, which only hands the model its
    // own value.
    connect(m_switch, &QAbstractButton::toggled, this, [this](bool on) {
        m_model.setMarketplaceAvailable(on);
        if (m_switch->isChecked() != m_model.marketplaceAvailable())
            m_switch->setChecked(m_model.marketplaceAvailable());
    });
    sync();
}

QAbstractButton* WorkerMarketplaceSwitch::toggle() const
{
    return m_switch;
}

void WorkerMarketplaceSwitch::sync()
{
    const bool locked = m_model.marketplaceLocked();
    if (m_switch->isChecked() != m_model.marketplaceAvailable()) {
        // Without the blocker, setChecked() would fire toggled and showing the model would write
        // to it.
        const QSignalBlocker blocking(m_switch);
        m_switch->setChecked(m_model.marketplaceAvailable());
        m_switch->update();
    }
    // Either condition alone disables the switch: a busy model does so for a while, a locked copy
    // for as long as it is locked.
    m_switch->setEnabled(!m_model.isBusy() && !locked);
    m_switch->setAccessibleDescription(hint(locked));
    m_help->setText(helpLine(locked));
}

void WorkerMarketplaceSwitch::paintEvent(QPaintEvent*)
{
    OutlinedCard::paint(*this, 12, Theme::elev, Theme::borderSoft);
}
