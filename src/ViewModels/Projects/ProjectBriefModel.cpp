/*
 * Keeps two copies of the project's profile, the stored one and the editor's draft, and moves text
 * between them. The host's setters feed the stored side and setDraftText() the draft, while save()
 * sends a snapshot of the draft through the host's callback. A successful save does not touch the
 * stored copy, which changes only through setOverview().
 */
#include "ViewModels/Projects/ProjectBriefModel.h"

#include "Core/Foundation/Outcome.h"
#include "ViewModels/Projects/HostAnswer.h"

ProjectBriefModel::ProjectBriefModel(Save save, Retry retry, QObject* parent)
    : QObject(parent)
    , m_save(std::move(save))
    , m_retry(std::move(retry))
{
}

ProjectBriefModel::~ProjectBriefModel()
{
    m_lifetime.end();
}

void ProjectBriefModel::setOverview(ProjectOverview overview)
{
    if (overview == m_overview)
        return;
    m_overview = std::move(overview);
    if (!isEditing())
        m_form.text = m_overview;
    Q_EMIT changed();
}

void ProjectBriefModel::setReady(bool ready)
{
    if (ready == m_ready)
        return;
    m_ready = ready;
    Q_EMIT changed();
}

void ProjectBriefModel::setLoadFailed(bool failed)
{
    if (failed == m_loadFailed)
        return;
    m_loadFailed = failed;
    Q_EMIT changed();
}

// `field` is a pointer to member, so one setter serves each QString of the profile.
void ProjectBriefModel::setDraftText(QString ProjectOverview::*field, const QString& text)
{
    ProjectOverview& draft = m_form.text;
    if (draft.*field == text)
        return;
    draft.*field = text;
    Q_EMIT changed();
}

ProjectOverviewCodec::StorageSize ProjectBriefModel::draftSize() const
{
    return ProjectOverviewCodec::measure(draft());
}

bool ProjectBriefModel::canSave() const
{
    return !isSaving() && draft() != m_overview && draftFits();
}

QString ProjectBriefModel::limitLabel(const QLocale& locale) const
{
    return limitLabel(draftSize(), locale);
}

QString ProjectBriefModel::limitLabel(ProjectOverviewCodec::StorageSize size, const QLocale& locale)
{
    // The limits are written out the same in every locale.
    static_assert(ProjectOverviewCodec::documentLimit == 8000 && ProjectOverviewCodec::descriptionLimit == 4000);
    // In US English, 1234 and 56 give "1,234 / 8,000 context · 56 / 4,000 description".
    return locale.toString(qlonglong(size.document)) + QStringLiteral(" / 8,000 context \u00B7 ")
        + locale.toString(qlonglong(size.description)) + QStringLiteral(" / 4,000 description");
}

void ProjectBriefModel::startEditing()
{
    Form& brief = m_form;
    brief.text = m_overview;
    brief.error.clear();
    brief.editing = true;
    Q_EMIT changed();
}

void ProjectBriefModel::cancelEditing()
{
    Form& brief = m_form;
    // save() compares the draft with what it sent, so the draft must not be reset underneath it.
    if (brief.saving)
        return;
    brief.text = m_overview;
    brief.error.clear();
    brief.editing = false;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectBriefModel::save()
{
    // A profile that never loaded is not offered for editing, so it cannot overwrite the
    // stored one.
    if (isSaving() || !m_ready || !isEditing() || !draftFits() || !m_save)
        co_return;
    const Lifetime::Watch watch = m_lifetime.watch();
    // Set before the wait, so a second save() or a cancel meanwhile returns at once.
    m_form.saving = true;
    m_form.error.clear();
    Q_EMIT changed();

    // A copy, because the owner can go on typing into m_form.text while the host works.
    const ProjectOverview sent = m_form.text;
    const HostAnswer answer = HostAnswer::of(co_await attempt(m_save(sent)));
    if (!watch)
        co_return; // the model went with its project's screen
    m_form.saving = false;
    // What the owner typed on while the save ran was not sent: the editor stays open on it.
    if (answer.done && m_form.text == sent)
        m_form.editing = false;
    m_form.error = answer.error;
    Q_EMIT changed();
}

QCoro::Task<void> ProjectBriefModel::retry()
{
    if (!m_retry)
        co_return;
    // The outcome is dropped: a failed load shows only when the host calls setLoadFailed(). No
    // member is used after the wait, so no watch is needed.
    co_await attempt(m_retry());
}
