/*
 * Every change of text or step ends in syncToggle, which sets the toggle's wording and whether it
 * shows. m_count holds the character count of the current text, or -1 while it is unknown. A text
 * is counted only once it is cut; a long one is counted by countApart, which stores the result and
 * calls syncToggle again.
 */
#include "Views/Widgets/SteppedText.h"

#include "Models/Text/GraphemeCount.h"
#include "Models/Text/Graphemes.h"
#include "Models/Text/FoldToggle.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QEvent>
#include <QToolButton>
#include <QVBoxLayout>

SteppedText::SteppedText(const QFont& font, const ThemeColor& token, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    m_label = new ThemedLabel(QString(), font, token);
    m_label->setWordWrap(true);
    column->addWidget(m_label);
    m_toggle = new QToolButton;
    m_toggle->setObjectName(QStringLiteral("steppedTextToggle"));
    m_toggle->setAutoRaise(true);
    m_toggle->setFont(AppFonts::system(11, QFont::Bold));
    m_toggle->setCursor(Qt::PointingHandCursor);
    tintToggle();
    m_toggle->hide();
    connect(m_toggle, &QToolButton::clicked, this, [this] { m_label->isCut() ? showMore() : showLess(); });
    column->addWidget(m_toggle, 0, Qt::AlignLeft);
}

void SteppedText::setText(const QString& text)
{
    const QString before = m_label->fullText();
    // Compares buffer and length, not characters, so the check costs the same for any length.
    // Equal text in another buffer is set anew and falls back to one step.
    if (before.constData() == text.constData() && before.size() == text.size())
        return;
    // The old count must go before syncToggle runs, which would take any m_count of 0 or more as
    // this text's.
    m_count = -1;
    m_counting.cancel();
    m_label->setShownSteps(1);
    m_label->setText(text);
    syncToggle();
}

int SteppedText::shownSteps() const
{
    return m_label->shownSteps();
}

void SteppedText::showMore()
{
    m_label->setShownSteps(m_label->shownSteps() + 1);
    syncToggle();
}

void SteppedText::showLess()
{
    m_label->setShownSteps(1);
    syncToggle();
}

void SteppedText::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        tintToggle();
}

void SteppedText::tintToggle()
{
    QPalette palette = m_toggle->palette();
    palette.setColor(QPalette::ButtonText, Theme::accent.on(this));
    palette.setColor(QPalette::WindowText, Theme::accent.on(this));
    m_toggle->setPalette(palette);
}

void SteppedText::syncToggle()
{
    const bool stepped = m_label->isCut() || m_label->shownSteps() > 1;
    // Each showMore and showLess comes through here too, so a count already known or under way is
    // not started again.
    if (stepped && m_count < 0 && !m_counting.isRunning()) {
        const QString text = m_label->fullText();
        // A text of 65536 units is still counted here; one of 65537 goes to countApart, and the
        // toggle stays hidden until it finishes.
        if (text.size() > countedAtOnce) {
            auto counting = countApart(this, text, m_counting.begin());
        } else {
            m_count = Graphemes::count(text);
        }
    }
    const bool counted = m_count >= 0;
    if (stepped && counted)
        m_toggle->setText(FoldToggle::label(m_count, !m_label->isCut()));
    m_toggle->setVisible(stepped && counted);
}

// The text and ticket are taken by value because the coroutine outlives the call. self may be gone
// when it resumes, so nothing touches it before the ticket is checked.
QCoro::Task<void> SteppedText::countApart(SteppedText* self, QString text, LatestWins::Ticket ticket)
{
    auto counting = GraphemeCount::apart(std::move(text));
    const qsizetype count = co_await counting;
    // Not current once the text changed or the view went.
    if (!ticket.isCurrent())
        co_return;
    self->m_count = count;
    self->syncToggle();
}
