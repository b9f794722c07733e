/*
 * Turns one workflow run into a fixed row of labels. The static functions choose the colour and
 * texts from the run, and the constructor lays out what they return. Nothing is updated
 * afterwards, so a changed run needs a new row; the stored run and divider flag let the owner tell
 * when.
 */
#include "Views/Settings/AuditRunRow.h"

#include "Models/Foundation/SettingsDate.h"
#include "Models/Text/Graphemes.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/ColorDot.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

AuditRunRow::AuditRunRow(const WorkflowRun& run, bool divided, QWidget* parent)
    : QWidget(parent)
    , m_run(run)
    , m_divided(divided)
    , m_dotColor(dotColor(run.status))
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    if (divided)
        outer->addWidget(new OrvDivider);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(12);
    row->addWidget(new ColorDot(7, m_dotColor, this), 0, Qt::AlignVCenter);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    m_status = new ClampedLabel(statusText(run.status), AppFonts::inter(13, QFont::Medium), Theme::textPrimary, 1, this);
    texts->addWidget(m_status);
    // Without an error or a trigger no label is made, m_detail stays null and the status stands
    // alone, centred against the dot and the time.
    if (const std::optional<Detail> second = detail(run)) {
        m_detail = second->isError
                       ? new ClampedLabel(second->text, AppFonts::inter(11), Theme::danger, errorLines, this)
                       : new ClampedLabel(second->text, AppFonts::inter(11), Theme::textSecondary, 1, this);
        texts->addWidget(m_detail);
    }
    // The texts take the room between the dot and the time, at least 12 points short of it.
    row->addLayout(texts, 1);
    m_time = new ThemedLabel(timeText(run), AppFonts::mono(10.5), Theme::textFaint, this);
    row->addWidget(m_time, 0, Qt::AlignVCenter);
    outer->addLayout(row);
}

ThemeColor AuditRunRow::dotColor(const std::optional<QString>& status)
{
    // A missing status becomes an empty word, which matches none of the lists and ends at the
    // faint colour. "Completed" with a capital ends there too, although statusText() would show it
    // like "completed".
    const QString word = status.value_or(QString());
    if (word == u"completed" || word == u"succeeded" || word == u"success")
        return Theme::success;
    if (word == u"failed" || word == u"error")
        return Theme::danger;
    if (word == u"running" || word == u"queued" || word == u"pending")
        return Theme::warning;
    return Theme::textFaint;
}

QString AuditRunRow::statusText(const std::optional<QString>& status)
{
    // The fallback covers a missing status, not one that is present but empty.
    return Graphemes::capitalizedWords(status.value_or(QStringLiteral("unknown")));
}

std::optional<AuditRunRow::Detail> AuditRunRow::detail(const WorkflowRun& run)
{
    // Both checks are needed: an error that is present but empty must not hide the trigger.
    if (run.errorMessage && !run.errorMessage->isEmpty())
        return Detail{*run.errorMessage, true};
    // The replacement works on a copy, as the run is const: "user_message" is shown as "user
    // message".
    if (run.triggerType && !run.triggerType->isEmpty())
        return Detail{QString(*run.triggerType).replace(u'_', u' '), false};
    return std::nullopt;
}

QString AuditRunRow::timeText(const WorkflowRun& run)
{
    if (run.finishedAt)
        return SettingsDate::shortText(run.finishedAt);
    if (run.startedAt)
        return SettingsDate::shortText(run.startedAt);
    return SettingsDate::shortText(run.createdAt);
}
