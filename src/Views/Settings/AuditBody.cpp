/*
 * Supplies the audit log's count, keys, rows and texts to the shared records body, reading them
 * from the model's run list at each call.
 */
#include "Views/Settings/AuditBody.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Settings/AuditSettingsModel.h"
#include "Views/Settings/AuditRunRow.h"
#include "Views/Widgets/RowIdentities.h"

AuditBody::AuditBody(AuditSettingsModel* model, QWidget* parent)
    : AgentRecordsBody(model, parent)
    , m_model(model)
{
    // Called here and not left to the base constructor: while the base is built, virtual calls do
    // not reach these overrides and m_model is not yet set.
    start();
}

QString AuditBody::captionFor(qsizetype runs)
{
    // "1 runs" too: the log counts entries, it does not speak of them.
    return QString::number(runs) + QStringLiteral(" runs");
}

QString AuditBody::emptyTextFor(const QString& name)
{
    return QStringLiteral("No runs yet — the log fills as ") + OutsideName::inText(name) + QStringLiteral(" works.");
}

qsizetype AuditBody::count() const
{
    return m_model->runs().size();
}

QStringList AuditBody::identities() const
{
    return RowIdentities::of(m_model->runs(), [](const WorkflowRun& run) { return run.id; });
}

QWidget* AuditBody::makeRow(qsizetype index, bool divided) const
{
    return new AuditRunRow(m_model->runs().at(index), divided);
}

bool AuditBody::rowShows(const QWidget* row, qsizetype index, bool divided) const
{
    const auto* shown = static_cast<const AuditRunRow*>(row);
    // The divider counts as content: a first row that moves down needs one, even when its run is
    // unchanged.
    return shown->isDivided() == divided && shown->run() == m_model->runs().at(index);
}

std::optional<QString> AuditBody::caption() const
{
    if (m_model->runs().isEmpty())
        return std::nullopt;
    return captionFor(m_model->runs().size());
}
