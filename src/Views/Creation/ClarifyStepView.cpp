/*
 * Builds a scrolling page of question cards from the view model's current group and keeps it in
 * step with the model through signals. A change of questions or group throws the cards away and
 * makes new ones; a pick only repaints the tiles, while answers, header and error line are
 * refreshed in place. Clicks and typing go to the model at once, and the tiles ask it for their
 * state as they draw, so a pick has no second copy here. The callbacks hold a plain pointer to the
 * model, which therefore has to outlive the view.
 */
#include "Views/Creation/ClarifyStepView.h"

#include "Models/Creation/ClarifyQuestion.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "Views/Widgets/AdaptiveGridLayout.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/ClampedLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/ThemedLineEdit.h"
#include "Views/Widgets/FocusRing.h"

#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace {

// An absent multiSelect compares unequal to an optional holding true, so a question that doesn't
// say counts as single choice, just like an explicit false.
bool isMultipleChoice(const ClarifyQuestion& question)
{
    return question.multiSelect == std::optional<bool>(true);
}

// One option of a question: the choice mark, the choice text and up to three lines of
// the option's hint, on a rounded tile that the whole of takes a click. Whether it is
// picked is asked of the flow at every drawing.
class OptionTile : public QAbstractButton {
public:
    static constexpr int padding = 11;
    static constexpr int markSide = 13;
    static constexpr int markGap = 9;
    static constexpr int minimumHeight = 64;

    // `picked` is called unchecked at each paint, so it must hold a callable that stays valid for
    // the tile's lifetime.
    OptionTile(const QString& title, const QString& hint, bool multiple, std::function<bool()> picked)
        : m_hint(hint), m_multiple(multiple), m_picked(std::move(picked))
    {
        setText(title);
        PlainToolTip::set(*this, hint);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus); // a click picks without leaving a focus ring behind
        QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    // Adds up the same steps paintEvent draws with, so a change of spacing has to be made in both.
    // At width 205 the text gets 205 - 22 - 13 - 9 = 161; a title 15 high with three hint lines of
    // 12 gives 11 + 15 + 3 + 36 + 11 = 76, while a single hint line gives 52 and is raised to 64.
    int heightForWidth(int width) const override
    {
        const int text = textWidth(width);
        const int height = padding + titleHeight(text) + 3 + int(hintLines(text).size()) * hintMetrics().lineSpacing()
                           + padding;
        return std::max(minimumHeight, height);
    }
    QSize sizeHint() const override
    {
        return {ClarifyStepView::minTileWidth, heightForWidth(ClarifyStepView::minTileWidth)};
    }
    // The minimum width of 0 lets a layout squeeze the tile below the 205 of its size hint when
    // the window is very narrow; the text then wraps further.
    QSize minimumSizeHint() const override { return {0, minimumHeight}; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // Asked once per paint so that fill, outline and mark agree. A changed answer shows only
        // after an update(), which the view issues on choicesChanged.
        const bool picked = m_picked();
        // A 1-wide pen is centred on its path, so the half-unit inset keeps the outline inside the
        // widget: at width 205 the path runs from 0.5 to 204.5 and the line covers 0 to 1 and 204
        // to 205.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 11, 11);
        QColor fill = picked ? Theme::actionSurface.on(this) : Theme::surface.on(this);
        if (!picked)
            fill.setAlphaF(0.45);
        painter.fillPath(shape, fill);
        QColor line = picked ? Theme::accent.on(this) : Theme::borderSoft.on(this);
        if (picked)
            line.setAlphaF(0.55);
        painter.setPen(QPen(line, 1));
        painter.drawPath(shape);

        // Squares stand for several picks and circles for one. The tile enforces neither: a click
        // is handed to the flow's toggleChoice, whatever the mark.
        const QString mark = m_multiple
                                 ? (picked ? QStringLiteral("checkmark.square.fill") : QStringLiteral("square"))
                                 : (picked ? QStringLiteral("largecircle.fill.circle") : QStringLiteral("circle"));
        Symbols::paint(painter, QRectF(padding, padding + 1, markSide, markSide), mark,
                       picked ? Theme::accent.on(this) : Theme::textFaint.on(this));

        const int left = padding + markSide + markGap;
        const int text = textWidth(width());
        const int title = titleHeight(text);
        painter.setFont(titleFont());
        painter.setPen(Theme::textPrimary.on(this));
        // The local `text` is the width of the text column and hides the button's text(), hence
        // the explicit this.
        painter.drawText(QRect(left, padding, text, title), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                         this->text());
        painter.setFont(hintFont());
        painter.setPen(Theme::textFaint.on(this));
        const QFontMetrics hint = hintMetrics();
        int y = padding + title + 3;
        // The lines arrive already broken and clamped for this width, so they are drawn without
        // word wrap; their number is the one heightForWidth counted.
        for (const QString& lineText : hintLines(text)) {
            painter.drawText(QRect(left, y, text, hint.height()), Qt::AlignLeft | Qt::AlignTop, lineText);
            y += hint.lineSpacing();
        }
        FocusRing::paint(painter, *this, box, 11);
    }

private:
    static QFont titleFont() { return AppFonts::inter(12, QFont::DemiBold); }
    static QFont hintFont() { return AppFonts::inter(10); }
    static QFontMetrics hintMetrics() { return QFontMetrics(hintFont()); }
    // What is left beside the mark, never below 1, so that measuring and wrapping get a positive
    // width: a width of 40 would otherwise give 40 - 22 - 13 - 9 = -4.
    static int textWidth(int width) { return std::max(1, width - 2 * padding - markSide - markGap); }
    // Measures with the font and word wrap the title is drawn with, in a rectangle tall enough not
    // to limit the result. An empty title still takes one line, which keeps the hint at its usual
    // place.
    int titleHeight(int width) const
    {
        const QFontMetrics metrics(titleFont());
        if (text().isEmpty())
            return metrics.height();
        return metrics.boundingRect(QRect(0, 0, width, 100000), Qt::AlignLeft | Qt::TextWordWrap, text()).height();
    }
    QStringList hintLines(int width) const { return ClampedLabel::lines(m_hint, hintFont(), width, 3); }

    QString m_hint;
    bool m_multiple;
    std::function<bool()> m_picked;
};

// The single-line field for an own answer on its rounded fill.
class AnswerField : public ThemedLineEdit {
public:
    AnswerField() : ThemedLineEdit(ClarifyStepView::answerPlaceholder, AppFonts::inter(12.5))
    {
        setTextMargins(12 - 2, 0, 12 - 2, 0);
        setFixedHeight(QFontMetrics(font()).height() + 2 * 8);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        {
            // This block ends the painter before the base class paints, since a widget can have
            // only one active painter at a time. The fill has to come first, or it would cover the
            // text.
            QPainter painter(this);
            painter.setRenderHint(QPainter::Antialiasing);
            const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
            QPainterPath shape;
            shape.addRoundedRect(box, 11, 11);
            painter.fillPath(shape, Theme::surface.on(this));
            painter.setPen(QPen(Theme::borderSoft.on(this), 1));
            painter.drawPath(shape);
        }
        ThemedLineEdit::paintEvent(event);
    }
};

// The question's number in a 22-point disc.
class NumberBadge : public QWidget {
public:
    // Kept as text, so number() returns exactly what the disc shows.
    explicit NumberBadge(int number) : m_number(QString::number(number)) { setFixedSize(22, 22); }
    const QString& number() const { return m_number; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::surfaceHi.on(this));
        painter.drawEllipse(rect());
        painter.setFont(AppFonts::mono(11, QFont::DemiBold));
        painter.setPen(Theme::accent.on(this));
        painter.drawText(rect(), Qt::AlignCenter, m_number);
    }

private:
    QString m_number;
};

} // namespace

// One question: its number and text, the multiple-choice note, the option tiles and the
// answer field, on a rounded card.
class ClarifyStepView::Card : public QWidget {
public:
    // `position` counts from 0 within the group and the badge from 1. The callbacks below capture
    // the question by value, because the list it comes from is a local of rebuildCards and is gone
    // by the time of a click.
    Card(CreateAgentViewModel& vm, int position, const ClarifyQuestion& question)
    {
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(12);

        auto* head = new QHBoxLayout;
        head->setSpacing(10);
        m_badge = new NumberBadge(position + 1);
        head->addWidget(m_badge, 0, Qt::AlignTop);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(3);
        m_question = new ThemedLabel(question.question.value_or(QString()), AppFonts::inter(13.5, QFont::DemiBold),
                                     Theme::textPrimary);
        m_question->setWordWrap(true);
        texts->addWidget(m_question);
        const bool multiple = isMultipleChoice(question);
        // Without multiple choice m_note stays null, and that is what showsNote() reports.
        if (multiple) {
            m_note = new ThemedLabel(multipleChoiceNote, AppFonts::mono(9.5), Theme::textFaint);
            texts->addWidget(m_note);
        }
        head->addLayout(texts, 1);
        column->addLayout(head);

        // A missing list and an empty one are treated alike: the card gets no grid and offers the
        // answer field alone.
        const QList<ClarifyOption> options = question.options.value_or(QList<ClarifyOption>());
        if (!options.isEmpty()) {
            auto* grid = new QWidget;
            // The option tiles in columns of equal width, each at the top of its cell.
            auto* tiles = new AdaptiveGridLayout(ClarifyStepView::minTileWidth, ClarifyStepView::tileSpacing,
                                                 ClarifyStepView::tileSpacing, grid);
            for (const ClarifyOption& option : options) {
                // The choice text is both the tile's label and the key given to isChosen and
                // toggleChoice, so options of one question with equal text are the same choice to
                // the flow.
                const QString choice = option.choiceText();
                CreateAgentViewModel* flow = &vm;
                auto* tile = new OptionTile(choice, CreateAgentViewModel::optionHint(question, option), multiple,
                                            [flow, question, choice] { return flow->isChosen(question, choice); });
                // With the tile as context the connection ends when the tile is deleted. Nothing
                // is repainted here; that follows from the flow's choicesChanged.
                QObject::connect(tile, &QAbstractButton::clicked, tile,
                                 [flow, question, choice] { flow->toggleChoice(question, choice); });
                tiles->addWidget(tile);
                m_tiles << tile;
            }
            column->addWidget(grid);
        }

        m_answer = new AnswerField;
        // Takes up what was typed earlier, so a rebuilt card shows its answer again.
        m_answer->setText(vm.customAnswers().value(question.id()));
        CreateAgentViewModel* flow = &vm;
        // textEdited fires for the user's edits but not for setText(), so filling the field from
        // the flow, here or in syncAnswers, is not reported back to it.
        QObject::connect(m_answer, &QLineEdit::textEdited, m_answer,
                         [flow, question](const QString& text) { flow->setCustom(question, text); });
        column->addWidget(m_answer);
        // The key under which syncAnswers looks up this card's answer.
        m_id = question.id();
    }

    const QString& id() const { return m_id; }
    QString number() const { return m_badge->number(); }
    QString question() const { return m_question->text(); }
    bool showsNote() const { return m_note != nullptr; }
    const QList<QAbstractButton*>& tiles() const { return m_tiles; }
    QLineEdit* answer() const { return m_answer; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath shape;
        shape.addRoundedRect(box, 14, 14);
        painter.fillPath(shape, Theme::elev.on(this));
        painter.setPen(QPen(Theme::border.on(this), 1));
        painter.drawPath(shape);
    }

private:
    QString m_id;
    NumberBadge* m_badge = nullptr;
    ThemedLabel* m_question = nullptr;
    ThemedLabel* m_note = nullptr;
    QList<QAbstractButton*> m_tiles;
    QLineEdit* m_answer = nullptr;
};

namespace {

// The step's column: at most 640 wide; narrower when the window is.
class StepColumn : public QWidget {
public:
    // The column stands between two stretches, which would leave it only its preferred width.
    // Preferring the full 640, with the height the content needs at that width, makes it fill the
    // space there is up to its maximum.
    QSize sizeHint() const override
    {
        return {ClarifyStepView::maxColumnWidth, layout()->heightForWidth(ClarifyStepView::maxColumnWidth)};
    }
};

} // namespace

ClarifyStepView::ClarifyStepView(CreateAgentViewModel& vm, QWidget* parent) : QWidget(parent), m_vm(vm)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea;
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content takes the viewport's width, so text wraps instead of running off sideways, where
    // no scroll bar would reach it.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(m_scroll);

    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    auto* centring = new QVBoxLayout(content);
    centring->setContentsMargins(32, 28, 32, 28);
    centring->setSpacing(0);
    auto* across = new QHBoxLayout;
    across->setSpacing(0);
    auto* column = new StepColumn;
    column->setMaximumWidth(maxColumnWidth);
    auto* stack = new QVBoxLayout(column);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(20);

    auto* header = new QVBoxLayout;
    header->setSpacing(6);
    m_title = new ThemedLabel({}, AppFonts::inter(20, QFont::DemiBold), Theme::textPrimary);
    m_subtitle = new ThemedLabel({}, AppFonts::inter(12.5), Theme::textSecondary);
    for (ThemedLabel* label : {m_title, m_subtitle}) {
        label->setWordWrap(true);
        header->addWidget(label);
    }
    stack->addLayout(header);
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setSpacing(20);
    stack->addLayout(m_cardColumn);

    m_errorLine = new QWidget;
    auto* error = new QHBoxLayout(m_errorLine);
    error->setContentsMargins(0, 0, 0, 0);
    error->setSpacing(6);
    auto* warning = new SymbolView(QStringLiteral("exclamationmark.triangle.fill"), 12);
    warning->setColor(Theme::danger);
    error->addWidget(warning, 0, Qt::AlignTop);
    m_errorText = new ThemedLabel({}, AppFonts::inter(12), Theme::danger);
    m_errorText->setWordWrap(true);
    error->addWidget(m_errorText, 1);
    stack->addWidget(m_errorLine);

    across->addStretch();
    across->addWidget(column);
    across->addStretch();
    // The stretches above and below centre a short step vertically; once the cards are taller than
    // the viewport they shrink to nothing and the page scrolls.
    centring->addStretch();
    centring->addLayout(across);
    centring->addStretch();
    m_scroll->setWidget(content);
    // QScrollArea::setWidget() turns the widget's background filling on, so it has to be switched
    // off again after that call.
    content->setAutoFillBackground(false);

    for (auto changed : {&CreateAgentViewModel::clarifyQuestionsChanged, &CreateAgentViewModel::questionGroupChanged})
        connect(&m_vm, changed, this, &ClarifyStepView::rebuildCards);
    connect(&m_vm, &CreateAgentViewModel::kindChanged, this, &ClarifyStepView::syncHeader);
    // A repaint is enough, as each tile asks the flow while drawing. Going through rebuildCards
    // instead would send the page back to the top at every pick.
    connect(&m_vm, &CreateAgentViewModel::choicesChanged, this, [this] {
        for (Card* card : std::as_const(m_cards))
            for (QAbstractButton* tile : card->tiles())
                tile->update();
    });
    connect(&m_vm, &CreateAgentViewModel::customAnswersChanged, this, &ClarifyStepView::syncAnswers);
    connect(&m_vm, &CreateAgentViewModel::errorChanged, this, &ClarifyStepView::syncError);
    // The signals report only later changes, so the first state is fetched here, after every
    // label, layout and scroll area these calls touch exists.
    rebuildCards();
    syncError();
}

ClarifyStepView::~ClarifyStepView() = default;

// Uses the same minimum and spacing as the card's grid. A card at full width leaves 640 - 32 = 608
// for its tiles: two columns need 418 and fit, three would need 631.
int ClarifyStepView::columnCount(int width)
{
    return AdaptiveGridLayout::columnCount(width, minTileWidth, tileSpacing);
}

// The old cards are hidden at once because deleteLater() frees them only when control returns to
// the event loop. Deleting them directly could destroy a tile or field whose own signal led here.
void ClarifyStepView::rebuildCards()
{
    for (Card* card : std::as_const(m_cards)) {
        m_cardColumn->removeWidget(card);
        card->hide();
        card->deleteLater();
    }
    m_cards.clear();
    const QList<ClarifyQuestion> questions = m_vm.currentGroupQuestions();
    for (int i = 0; i < questions.size(); ++i) {
        auto* card = new Card(m_vm, i, questions[i]);
        m_cardColumn->addWidget(card);
        m_cards << card;
    }
    syncHeader();
    // A new set of questions starts at its first card, not where the previous one was scrolled to.
    m_scroll->verticalScrollBar()->setValue(0);
}

void ClarifyStepView::syncHeader()
{
    m_title->setText(m_vm.clarifyGroupTitle());
    m_subtitle->setText(m_vm.clarifyGroupSubtitle());
}

// Writes only where the text differs. Typing comes back here through setCustom and
// customAnswersChanged, and setting an equal text again would still move the cursor to the end of
// the field.
void ClarifyStepView::syncAnswers()
{
    for (Card* card : std::as_const(m_cards)) {
        const QString typed = m_vm.customAnswers().value(card->id());
        if (card->answer()->text() != typed)
            card->answer()->setText(typed);
    }
}

// Presence decides, not content: an error holding an empty string still shows the line with its
// symbol.
void ClarifyStepView::syncError()
{
    const std::optional<QString>& error = m_vm.error();
    m_errorText->setText(error.value_or(QString()));
    m_errorLine->setVisible(error.has_value());
}

QString ClarifyStepView::title() const
{
    return m_title->text();
}

QString ClarifyStepView::subtitle() const
{
    return m_subtitle->text();
}

// isHidden() looks at the line's own state, whereas isVisible() would also be false while the
// whole step is off screen.
QString ClarifyStepView::errorText() const
{
    return m_errorLine->isHidden() ? QString() : m_errorText->text();
}

int ClarifyStepView::cardCount() const
{
    return int(m_cards.size());
}

// QList::value() gives a null pointer for an index out of range, negative ones included, so
// m_cards[card] is reached only for an existing card. The accessors below guard themselves the
// same way.
QString ClarifyStepView::cardNumber(int card) const
{
    return m_cards.value(card) ? m_cards[card]->number() : QString();
}

QString ClarifyStepView::cardQuestion(int card) const
{
    return m_cards.value(card) ? m_cards[card]->question() : QString();
}

bool ClarifyStepView::showsMultipleChoiceNote(int card) const
{
    return m_cards.value(card) && m_cards[card]->showsNote();
}

QList<QAbstractButton*> ClarifyStepView::optionTiles(int card) const
{
    return m_cards.value(card) ? m_cards[card]->tiles() : QList<QAbstractButton*>();
}

QLineEdit* ClarifyStepView::answerField(int card) const
{
    return m_cards.value(card) ? m_cards[card]->answer() : nullptr;
}
