#include "Views/Billing/EconomicsCard.h"

#include "ViewModels/Billing/EconomicsModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/OutlinedCard.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

constexpr const char* tileLabelProperty = "economicsTileLabel";
constexpr const char* funnelRoleProperty = "economicsFunnelRole";

QWidget* tile(const QString& value, const QString& label, const ThemeColor& tone)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* shown = new ThemedLabel(value, AppFonts::mono(15, QFont::DemiBold), tone, box);
    shown->setProperty(tileLabelProperty, label);
    column->addWidget(shown);
    column->addWidget(new ThemedLabel(label, AppFonts::mono(8.5), Theme::textFaint, box));
    return box;
}

QWidget* funnelEntry(const QString& key, qint64 count)
{
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    auto* number = new ThemedLabel(QString::number(count), AppFonts::mono(11, QFont::DemiBold),
                                   EconomicsDashboard::isReversal(key) ? Theme::danger : Theme::textPrimary, box);
    number->setProperty(funnelRoleProperty, QStringLiteral("count"));
    auto* label = new ThemedLabel(EconomicsDashboard::stageLabel(key), AppFonts::mono(8.5), Theme::textFaint, box);
    label->setProperty(funnelRoleProperty, QStringLiteral("label"));
    column->addWidget(number, 0, Qt::AlignHCenter);
    column->addWidget(label, 0, Qt::AlignHCenter);
    return box;
}

} // namespace

EconomicsCard::EconomicsCard(EconomicsModel& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(11, 11, 11, 11);
    connect(&m_model, &EconomicsModel::changed, this, &EconomicsCard::rebuild);
    rebuild();
}

QLabel* EconomicsCard::tileValue(const QString& label) const
{
    for (QLabel* shown : findChildren<QLabel*>())
        if (shown->property(tileLabelProperty).toString() == label)
            return shown;
    return nullptr;
}

QList<QLabel*> EconomicsCard::funnelCounts() const
{
    QList<QLabel*> out;
    for (QLabel* shown : findChildren<QLabel*>())
        if (shown->property(funnelRoleProperty).toString() == QLatin1String("count"))
            out << shown;
    return out;
}

QList<QLabel*> EconomicsCard::funnelLabels() const
{
    QList<QLabel*> out;
    for (QLabel* shown : findChildren<QLabel*>())
        if (shown->property(funnelRoleProperty).toString() == QLatin1String("label"))
            out << shown;
    return out;
}

void EconomicsCard::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    auto loading = m_model.load();
    Q_UNUSED(loading);
}

void EconomicsCard::paintEvent(QPaintEvent*)
{
    if (m_content)
        OutlinedCard::paint(*this, 11);
}

void EconomicsCard::rebuild()
{
    delete m_content;
    m_content = nullptr;
    m_unreconciled = nullptr;
    const bool shown = m_model.isShown();
    layout()->setContentsMargins(shown ? QMargins(11, 11, 11, 11) : QMargins());
    if (!shown) {
        update();
        return;
    }
    const EconomicsDashboard& d = *m_model.dashboard();
    m_content = new QWidget(this);
    auto* column = new QVBoxLayout(m_content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(new ThemedLabel(header, AppFonts::mono(9, QFont::Bold), Theme::textFaint, m_content));
    if (d.money) {
        auto* tiles = new QHBoxLayout;
        tiles->setSpacing(16);
        tiles->addWidget(tile(EconomicsModel::usd(d.money->cashIn7d), QStringLiteral("last 7 days"), Theme::textPrimary));
        tiles->addWidget(tile(EconomicsModel::usd(d.money->cashIn30d), QStringLiteral("last 30 days"), Theme::textPrimary));
        if (d.money->refunds30d > 0)
            tiles->addWidget(tile(EconomicsModel::usd(d.money->refunds30d), QStringLiteral("refunded"), Theme::danger));
        tiles->addStretch(1);
        column->addLayout(tiles);
    }
    if (!d.funnel.isEmpty()) {
        auto* funnel = new QHBoxLayout;
        funnel->setSpacing(10);
        for (auto it = d.funnel.cbegin(); it != d.funnel.cend(); ++it)
            funnel->addWidget(funnelEntry(it.key(), it.value()));
        funnel->addStretch(1);
        column->addLayout(funnel);
    }
    if (d.data && d.data->unreconciled30d > 0) {
        m_unreconciled = new ThemedLabel(EconomicsModel::unreconciledText(d.data->unreconciled30d), AppFonts::mono(9),
                                         Theme::warning, m_content);
        column->addWidget(m_unreconciled);
    }
    layout()->addWidget(m_content);
    update();
}
