/*
 * Answers the base class's questions about the list straight from `m_model->calls()` each time, so
 * no copy of the calls is kept here that could fall behind. An index handed in must be valid for
 * the list as it is at that moment, since rows are built and compared through `at(index)`.
 */
#include "Views/Settings/RecordingsBody.h"

#include "Models/Text/OutsideName.h"
#include "ViewModels/Settings/RecordingsSettingsModel.h"
#include "Views/Settings/RecordedCallRow.h"
#include "Views/Widgets/RowIdentities.h"

RecordingsBody::RecordingsBody(RecordingsSettingsModel* model, QWidget* parent)
    : AgentRecordsBody(model, parent)
    , m_model(model)
{
    // Called from this constructor's body because by then `m_model` is set and virtual calls reach
    // the overrides below.
    start();
}

QString RecordingsBody::emptyTextFor(const QString& name)
{
    return QStringLiteral("No calls yet — history appears after ") + OutsideName::inText(name)
           + QStringLiteral("'s first call.");
}

qsizetype RecordingsBody::count() const
{
    return m_model->calls().size();
}

QStringList RecordingsBody::identities() const
{
    return RowIdentities::of(m_model->calls(), [](const VoiceCallRecord& call) { return call.id; });
}

QWidget* RecordingsBody::makeRow(qsizetype index, bool divided) const
{
    return new RecordedCallRow(m_model->calls().at(index), divided);
}

bool RecordingsBody::rowShows(const QWidget* row, qsizetype index, bool divided) const
{
    // The cast is unchecked and holds only for rows that makeRow() built.
    const auto* shown = static_cast<const RecordedCallRow*>(row);
    return shown->isDivided() == divided && shown->call() == m_model->calls().at(index);
}
