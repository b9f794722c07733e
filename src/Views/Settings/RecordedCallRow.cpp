/*
 * Lays out one call as a header line with an optional divider above and an optional snippet below.
 * Everything is built once in the constructor from the record, of which the row keeps its own
 * copy; there is no setter, so a changed call needs a new row. The static helpers turn the
 * optional status and title into what is shown.
 */
#include "Views/Settings/RecordedCallRow.h"

#include "Models/Foundation/SettingsDate.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/OrvDivider.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

RecordedCallRow::RecordedCallRow(const VoiceCallRecord& call, bool divided, QWidget* parent)
    : QWidget(parent)
    , m_call(call)
    , m_divided(divided)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    // The divider goes into the outer column, which has no margins, so it runs the full width
    // while the content below is inset by 16 points.
    if (divided)
        outer->addWidget(new OrvDivider);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(5);
    auto* line = new QHBoxLayout;
    line->setSpacing(8);
    m_symbol = new SymbolView(symbolName(call.status), 12, this);
    // Shape and colour both derive from isLive(), so they can't disagree about whether the call is
    // going on.
    m_symbol->setColor(symbolColor(call.status));
    line->addWidget(m_symbol, 0, Qt::AlignVCenter);
    m_title = new ClampedLabel(titleText(call.title), AppFonts::inter(13, QFont::Medium), Theme::textPrimary, 1, this);
    // The title takes the room up to the length, at least 8 points short of it.
    line->addWidget(m_title, 1);
    m_duration = new ThemedLabel(call.durationLabel(), AppFonts::mono(11), Theme::textSecondary, this);
    line->addWidget(m_duration, 0, Qt::AlignVCenter);
    m_time = new ThemedLabel(SettingsDate::shortText(call.startedAt), AppFonts::mono(10.5), Theme::textFaint, this);
    line->addWidget(m_time, 0, Qt::AlignVCenter);
    column->addLayout(line);
    // A missing snippet and an empty one are treated alike: no label is made, m_snippet stays null
    // and no blank line takes up room.
    if (call.snippet && !call.snippet->isEmpty()) {
        auto* snippet = new ThemedLabel(*call.snippet, AppFonts::inter(12), Theme::textSecondary, this);
        snippet->setWordWrap(true);
        m_snippet = snippet;
        column->addWidget(snippet);
    }
    outer->addLayout(column);
}

bool RecordedCallRow::isLive(const std::optional<QString>& status)
{
    // An absent status compares unequal to any text, so it counts as not live without a separate
    // check.
    return status == u"active";
}

QString RecordedCallRow::symbolName(const std::optional<QString>& status)
{
    return isLive(status) ? QStringLiteral("phone.connection") : QStringLiteral("phone");
}

ThemeColor RecordedCallRow::symbolColor(const std::optional<QString>& status)
{
    return isLive(status) ? Theme::success : Theme::textSecondary;
}

QString RecordedCallRow::titleText(const std::optional<QString>& title)
{
    return title.value_or(QStringLiteral("Call"));
}
