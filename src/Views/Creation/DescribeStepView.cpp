/*
 * Takes a typed or dictated brief and starts generation from it. Two faces share a stacked layout,
 * the sign-in line and the form, and `sync` picks one by the session's status. The editor writes
 * each change to the flow, and `syncBrief` brings changes made elsewhere back to the editor, with
 * `m_typing` telling the two directions apart. `syncBriefState` refreshes what depends on the
 * brief and the dictation, so a keystroke does not need the full `sync`. The card's shadow and the
 * button's glow are painted by the widgets beneath them.
 */
#include "Views/Creation/DescribeStepView.h"

#include "Models/Text/Graphemes.h"
#include "ViewModels/Creation/BriefDictation.h"
#include "ViewModels/Creation/CreateAgentViewModel.h"
#include "ViewModels/Foundation/MotionPreference.h"
#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/DropShadow.h"
#include "Views/Widgets/FlowLayout.h"
#include "Views/Widgets/OnScreenTimer.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Widgets/PlainToolTip.h"
#include "Views/Widgets/SymbolView.h"
#include "Views/Widgets/Symbols.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/TokenLabel.h"
#include "Views/Widgets/AnimationClock.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStackedLayout>
#include <QTextDocument>
#include <QVBoxLayout>

#include <cmath>

using Kind = CreateAgentViewModel::Kind;

namespace {

// Used both by the line on screen and by `countText`, so the two cannot drift apart.
const QString countSuffix = QStringLiteral(" chars \u00b7 Ctrl+\u21a9 generate \u00b7 \U0001F399 or hold \u21e7 to talk");
const QString listeningText = QStringLiteral("Listening\u2026 tap \u23f9 or release \u21e7");
const QString transcribingText = QStringLiteral("Transcribing\u2026");

// A rounded box in one fill with a hairline: the card (radius 20) and the banner (11).
class Panel : public QWidget {
public:
    // The colours are kept as theme tokens and resolved in `paintEvent`, so a repaint is enough to
    // follow a theme change.
    Panel(const ThemeColor& fill, const ThemeColor& line, qreal radius) : m_fill(fill), m_line(line), m_radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_line.on(this), 1));
        painter.setBrush(m_fill.on(this));
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), m_radius, m_radius);
    }

private:
    ThemeColor m_fill;
    ThemeColor m_line;
    qreal m_radius;
};

// The signed-in face: it draws the soft shadow the brief's card casts, under the card. The
// shadow is painted here from a cached picture rather than as a graphics effect on the card,
// which would render the card with everything in it (the brief, its caret) again and blur it
// at every keystroke and caret blink.
class CardShadowFace : public QWidget {
public:
    // Keeps a plain pointer and watches the card's geometry. Until it is called nothing is
    // painted, and the card must be a descendant of this widget, because painting maps its
    // position up to here.
    void setCard(QWidget* card)
    {
        m_card = card;
        card->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_card && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            update(); // the shadow reaches past the card's own rectangle
        // The filter only observes; the card still receives its events.
        return QWidget::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!m_card || !m_card->isVisible())
            return;
        QPainter painter(this);
        QPainterPath shape;
        // The card sits inside the centred column, not directly in this widget, so its own
        // `geometry()` would be in the wrong coordinates. The radius of 20 matches the card's
        // panel; a different one would let the shadow's corners show.
        shape.addRoundedRect(QRectF(QRect(m_card->mapTo(this, QPoint(0, 0)), m_card->size())), 20, 20);
        // The alpha is cut to a whole number: 0.07 * 255 = 17.85 becomes 17 of 255.
        DropShadow::paint(painter, shape, QColor(0x50, 0x32, 0x8C, int(0.07 * 255)), 20, QPointF(0, 8));
    }

private:
    QWidget* m_card = nullptr;
};

// One "YOU GET" chip: a symbol and a label in a raised capsule.
class Chip : public QWidget {
public:
    // The layout makes the chip the parent of both widgets. The view keeps pointers to them as
    // well, to change symbol and text when the kind changes.
    Chip(SymbolView* icon, ThemedLabel* label)
    {
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(13, 8, 13, 8);
        row->setSpacing(7);
        row->addWidget(icon);
        row->addWidget(label);
        // A fixed policy holds the chip at its size hint, so its width follows its label.
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Theme::borderSoft.on(this), 1));
        painter.setBrush(Theme::surfaceHi.on(this));
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        // Half the height as the radius rounds the ends fully, whatever the font's height.
        painter.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    }
};

// The red dot before "Listening…".
class Dot : public QWidget {
public:
    Dot() { setFixedSize(6, 6); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(Theme::danger.on(this));
        painter.drawEllipse(rect());
    }
};

// The chips' pictures are drawn from the symbol table, not as emoji: desktops without a
// colour emoji font would show empty boxes.
struct ChipText {
    QString symbol;
    QString label;
};

// Each kind must return exactly as many entries as the constructor builds chips, three. `sync`
// uses the position in this list as an index into the icons and labels: a fourth entry would run
// past them, and a missing one would leave the previous kind's chip standing.
QList<ChipText> chipsFor(Kind kind)
{
    const QString tools = QStringLiteral("wrench.and.screwdriver");
    if (kind == Kind::Team)
        return {{QStringLiteral("person.crop.rectangle.stack"), QStringLiteral("2\u20136 specialists, each with its own scope")},
                {tools, QStringLiteral("Per-member skills")},
                {QStringLiteral("bubble.left.and.bubble.right"), QStringLiteral("Group chat, task board and hand-offs")}};
    return {{QStringLiteral("brain"), QStringLiteral("Its own role & system prompt")},
            {tools, QStringLiteral("1\u201310 named skills")},
            {QStringLiteral("books.vertical"), QStringLiteral("A knowledge base")}};
}

} // namespace

// The 34-point round dictation button: a waveform when idle, an ellipsis while transcribing
// (and disabled), a pulsing stop mark on a red tint while recording.
class DescribeStepView::MicButton : public QAbstractButton {
public:
    MicButton()
        : m_pulse(*this, 1000 / 30)
    {
        setFixedSize(34, 34);
        setCursor(Qt::PointingHandCursor);
    }
    // Applies both dictation flags at once. The button is disabled while transcribing, so a click
    // cannot toggle the dictation in that phase.
    void setState(bool recording, bool transcribing)
    {
        m_recording = recording;
        m_transcribing = transcribing;
        setEnabled(!transcribing);
        PlainToolTip::set(*this, recording ? QStringLiteral("Stop and transcribe into the brief")
                                           : QStringLiteral("Dictate the brief"));
        // With reduced motion the timer stays stopped and the stop mark is drawn at full strength;
        // the red tint alone then shows that recording is on.
        if (recording && !MotionPreference::reduceMotion()) {
            m_clock.start();
            m_pulse.start();
        } else {
            m_pulse.stop();
        }
        update();
    }
    // Recording wins if both flags are set, as it does in the count line.
    QString symbol() const
    {
        return m_recording ? QStringLiteral("stop.fill")
                           : (m_transcribing ? QStringLiteral("ellipsis") : QStringLiteral("waveform"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill = Theme::surfaceHi.on(this), line = Theme::borderSoft.on(this), ink = Theme::accent.on(this);
        // The three colours start as the same red; fill and outline are then thinned to 12 % and
        // 35 %, while the symbol's ink stays opaque.
        if (m_recording) {
            fill = line = ink = Theme::danger.on(this);
            fill.setAlphaF(0.12);
            line.setAlphaF(0.35);
        }
        painter.setPen(QPen(line, 1));
        painter.setBrush(fill);
        painter.drawEllipse(box);
        // The opacity swings between 1 and 0.55 on a cosine: an elapsed value of 0 gives 0.55 +
        // 0.45 * 2 / 2 = 1, 500 gives 0.55 and 1000 gives 1 again. It is set after the circle is
        // drawn, so the tint stays steady while the symbol pulses.
        if (m_pulse.isStarted())
            painter.setOpacity(0.55 + 0.45 * (1 + std::cos(m_clock.elapsed() / 1000.0 * 2 * M_PI)) / 2);
        Symbols::paint(painter, QRectF(10, 10, 14, 14), symbol(), ink);
        FocusRing::paint(painter, *this, box, box.height() / 2);
    }

private:
    bool m_recording = false;
    bool m_transcribing = false;
    OnScreenTimer m_pulse;
    AnimationClock m_clock;
};

// The generate button: the label and an arrow in a capsule, on the brand gradient with a
// glow once the brief is ready, grey with a border before.
class DescribeStepView::GenerateButton : public QAbstractButton {
public:
    GenerateButton()
    {
        setCursor(Qt::PointingHandCursor);
        setFont(AppFonts::system(13.5, QFont::Bold));
    }
    bool isReady() const { return m_ready; }
    // Changes the look only. Enabling the button and repainting the glow on the card are left to
    // the caller, `syncBriefState`.
    void setReady(bool ready)
    {
        if (ready == m_ready)
            return;
        m_ready = ready;
        update();
    }
    // Left to right: 22 of padding, the text, a gap of 8, the 12-point arrow and 22 of padding. A
    // text 100 wide makes the button 164 wide. `paintEvent` uses the same gap and arrow size, so
    // the numbers must change together.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return {22 + fm.horizontalAdvance(text()) + 8 + 12 + 22, fm.height() + 24};
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        const qreal r = box.height() / 2;
        QColor ink = Qt::white;
        if (m_ready) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(Theme::brandGradient(box));
        } else {
            painter.setPen(QPen(Theme::border.on(this), 1));
            painter.setBrush(Theme::surfaceHi.on(this));
            ink = Theme::textSecondary.on(this);
        }
        painter.drawRoundedRect(box, r, r);
        painter.setPen(ink);
        painter.setFont(font());
        const QFontMetrics fm(font());
        const qreal textWidth = fm.horizontalAdvance(text());
        // Centres text, gap and arrow as one group. At the hinted width of 164 with a text of 100
        // this gives (164 - 120) / 2 = 22, the padding; a wider button shares the extra space
        // between both sides.
        const qreal left = (width() - (textWidth + 8 + 12)) / 2;
        // The font metrics give a whole number, so the rectangle gets one extra point to keep
        // rounding from clipping the last letter.
        painter.drawText(QRectF(left, 0, textWidth + 1, height()), Qt::AlignVCenter | Qt::AlignLeft, text());
        Symbols::paint(painter, QRectF(left + textWidth + 8, (height() - 12) / 2.0, 12, 12), u"arrow.right", ink);
        FocusRing::paint(painter, *this, box, r);
    }

private:
    bool m_ready = false;
};

// The brief's card: the rounded panel, and under the generate button the glow the button
// casts once the brief is ready, painted here from a cached picture for the reason the
// card's shadow is (CardShadowFace): as a graphics effect it would be blurred again at every
// keystroke near the button.
class DescribeStepView::BriefCard : public Panel {
public:
    // Needs the button to exist already, but not yet to be inside the card; the layout moves it in
    // later.
    explicit BriefCard(GenerateButton* generate) : Panel(Theme::elev, Theme::border, 20), m_generate(generate)
    {
        generate->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_generate && (event->type() == QEvent::Move || event->type() == QEvent::Resize))
            update(); // the glow reaches past the button
        return Panel::eventFilter(watched, event);
    }
    void paintEvent(QPaintEvent* event) override
    {
        // The panel goes first and the glow on top of it. The button is a child, so Qt paints it
        // after both and it covers the middle of the glow.
        Panel::paintEvent(event);
        // `geometry()` is relative to the button's parent, so the glow lands in the right place
        // only when the card itself is that parent.
        if (!m_generate->isReady() || m_generate->parentWidget() != this)
            return;
        QPainter painter(this);
        const QRectF box = QRectF(m_generate->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
        QPainterPath capsule;
        capsule.addRoundedRect(box, box.height() / 2, box.height() / 2);
        // Here 0.32 * 255 = 81.6 is cut to an alpha of 81.
        DropShadow::paint(painter, capsule, QColor(0x8B, 0x6D, 0xFF, int(0.32 * 255)), 14, QPointF(0, 6));
    }

private:
    GenerateButton* m_generate;
};

// Flow, session and dictation are held by reference and must outlive the view. The widgets start
// without a parent and get one when their layouts are attached. The signals are connected near the
// end, once everything `sync` touches exists, and the first state is then pulled in by hand.
DescribeStepView::DescribeStepView(CreateAgentViewModel& vm, SessionViewModel& session, BriefDictation& dictation,
                                   std::optional<QString> destinationProjectLabel, QWidget* parent)
    : QWidget(parent)
    , m_vm(vm)
    , m_session(session)
    , m_dictation(dictation)
    , m_destination(std::move(destinationProjectLabel))
    , m_faces(new QStackedLayout)
    , m_title(new PlainLabel)
    , m_editor(new QPlainTextEdit)
    , m_mic(new MicButton)
    , m_generate(new GenerateButton)
    , m_error(new ThemedLabel({}, AppFonts::inter(12.5), Theme::danger))
    , m_dictationError(new ThemedLabel({}, AppFonts::inter(12.5), Theme::danger))
    , m_count(new TokenLabel)
    , m_countSuffix(new TokenLabel(countSuffix))
    , m_countDot(new Dot)
{
    // The brief is prose: Tab moves on to the next control instead of typing a tab.
    m_editor->setTabChangesFocus(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the page grow to the height of the viewport; without it the stretches in the column
    // would have no room to centre the form.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport, the scroll area and the page are all left unfilled so that whatever is behind
    // this view shows through.
    scroll->viewport()->setAutoFillBackground(false);
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    outer->addWidget(scroll);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    page->setLayout(m_faces);
    scroll->setWidget(page);

    // Signed out.
    auto* signIn = new QWidget;
    auto* signInColumn = new QVBoxLayout(signIn);
    auto* signInLabel = new ThemedLabel(signInText, AppFonts::inter(14), Theme::textSecondary);
    signInLabel->setAlignment(Qt::AlignCenter);
    signInColumn->addWidget(signInLabel);
    // The order of insertion is the meaning of the index: this face is 0 and the form is 1. `sync`
    // and `showsSignIn` rely on it.
    m_faces->addWidget(signIn);

    // Signed in: a column at most 660 wide, centred.
    auto* form = new CardShadowFace;
    auto* centre = new QHBoxLayout(form);
    centre->setContentsMargins(32, 0, 32, 0);
    auto* columnWidget = new QWidget;
    columnWidget->setMaximumWidth(660);
    centre->addWidget(columnWidget, 1, Qt::AlignHCenter);
    auto* column = new QVBoxLayout(columnWidget);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(28);
    // Pairs with the equal stretch at the end to centre the form vertically; the fixed 28 on both
    // sides remains when the window is too low for any stretch.
    column->addStretch(1);

    // markup-ok: two colours in one line; the user's name goes in escaped (sync).
    m_title->setTextFormat(Qt::RichText);
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    QFont titleFont = AppFonts::system(32, QFont::DemiBold);
    titleFont.setLetterSpacing(QFont::AbsoluteSpacing, -0.5);
    m_title->setFont(titleFont);
    column->addWidget(m_title);

    // Without a destination `m_banner` stays null, which `bannerText` checks, and a single gap of
    // 26 separates title and card.
    if (m_destination) {
        column->addSpacing(18);
        auto* banner = new Panel(Theme::actionSurface, Theme::actionBorder, 11);
        auto* row = new QHBoxLayout(banner);
        row->setContentsMargins(12, 9, 12, 9);
        row->setSpacing(8);
        auto* folder = new SymbolView(QStringLiteral("folder.badge.plus"), 13);
        folder->setColor(Theme::textSecondary);
        row->addWidget(folder);
        m_banner = new ThemedLabel(QStringLiteral("This employee will join ") + *m_destination
                                       + QStringLiteral(" after hiring."),
                                   AppFonts::inter(11.5), Theme::textSecondary);
        m_banner->setWordWrap(true);
        row->addWidget(m_banner, 1);
        column->addWidget(banner);
        column->addSpacing(12);
    } else {
        column->addSpacing(26);
    }

    // The card.
    m_card = new BriefCard(m_generate);
    auto* card = m_card;
    form->setCard(card);
    auto* cardColumn = new QVBoxLayout(card);
    cardColumn->setContentsMargins(20, 16, 14, 14);
    cardColumn->setSpacing(10);
    // The editor does not grow with its text; a brief longer than 96 points scrolls inside it.
    m_editor->setFixedHeight(96);
    m_editor->setFrameShape(QFrame::NoFrame);
    m_editor->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_editor->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_editor->setFont(AppFonts::system(15.5, QFont::Medium));
    m_editor->setPlaceholderText(placeholder);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: transparent; }"));
    // Removes Qt's built-in text margin, so the card's own margins alone place the text.
    m_editor->document()->setDocumentMargin(0);
    cardColumn->addWidget(m_editor);
    auto* bottom = new QHBoxLayout;
    bottom->setSpacing(10);
    auto* check = new SymbolView(QStringLiteral("checkmark"), 10);
    check->setColor(Theme::green);
    bottom->addWidget(check);
    bottom->addSpacing(6 - 10);
    bottom->addWidget(new ThemedLabel(QStringLiteral("Free to generate \u2014 nothing runs until you hire"),
                                      AppFonts::system(12.5, QFont::Medium), Theme::textSecondary));
    bottom->addStretch();
    bottom->addSpacing(12);
    bottom->addWidget(m_mic);
    bottom->addWidget(m_generate);
    cardColumn->addLayout(bottom);
    column->addWidget(card);

    column->addSpacing(10);
    m_error->setWordWrap(true);
    column->addWidget(m_error);
    m_dictationError->setWordWrap(true);
    column->addWidget(m_dictationError);

    column->addSpacing(22);
    auto* youGet = new QWidget;
    youGet->setMaximumWidth(620);
    auto* flow = new FlowLayout(8, 8, Qt::AlignHCenter, youGet);
    flow->setContentsMargins(0, 0, 0, 0);
    auto* youGetLabel = new ThemedLabel(QStringLiteral("YOU GET"), AppFonts::mono(11, QFont::Bold), Theme::textFaint);
    QFont youGetFont = youGetLabel->font();
    youGetFont.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    youGetLabel->setFont(youGetFont);
    youGetLabel->setContentsMargins(0, 8, 0, 8);
    flow->addWidget(youGetLabel);
    // The count must match the lists from `chipsFor`. The chips start out empty, and the `sync` at
    // the end of the constructor fills them.
    for (int i = 0; i < 3; ++i) {
        auto* icon = new SymbolView({}, 13);
        icon->setColor(Theme::accent);
        auto* label = new ThemedLabel({}, AppFonts::system(12.5, QFont::DemiBold), Theme::textPrimary);
        m_chipIcons << icon;
        m_chipLabels << label;
        flow->addWidget(new Chip(icon, label));
    }
    column->addWidget(youGet, 0, Qt::AlignHCenter);

    column->addSpacing(10);
    // The count line changes at every keystroke. Its number stands apart from the rest of the
    // line, so a keystroke draws the number alone (the rest holds a colour emoji, costly to
    // draw), and in a TokenLabel, which lays the step out again only when its width changes.
    for (TokenLabel* part : {m_count, m_countSuffix}) {
        part->setFont(AppFonts::mono(10));
        part->setColor(Theme::textFaint);
    }
    auto* countRow = new QHBoxLayout;
    countRow->setSpacing(6);
    countRow->addStretch();
    countRow->addWidget(m_countDot);
    auto* countParts = new QHBoxLayout;
    countParts->setSpacing(0);
    countParts->addWidget(m_count);
    countParts->addWidget(m_countSuffix);
    countRow->addLayout(countParts);
    countRow->addStretch();
    column->addLayout(countRow);
    column->addStretch(1);
    column->addSpacing(28);
    m_faces->addWidget(form);

    // Qt treats the main Return key and the keypad's Enter as different keys, so each gets a
    // shortcut. The context limits both to moments when the keyboard focus is in this step, the
    // editor included.
    auto* shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Return), this);
    shortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(shortcut, &QShortcut::activated, this, &DescribeStepView::generate);
    auto* enterShortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Enter), this);
    enterShortcut->setContext(Qt::WidgetWithChildrenShortcut);
    connect(enterShortcut, &QShortcut::activated, this, &DescribeStepView::generate);
    connect(m_generate, &QAbstractButton::clicked, this, &DescribeStepView::generate);
    connect(m_mic, &QAbstractButton::clicked, &m_dictation, &BriefDictation::toggle);
    connect(m_editor, &QPlainTextEdit::textChanged, this, [this] {
        // The brief follows the editor; the editor already shows it, so the change that
        // comes back is not read again.
        m_typing = true;
        m_vm.setBrief(m_editor->toPlainText());
        m_typing = false;
    });

    connect(&m_vm, &CreateAgentViewModel::briefChanged, this, &DescribeStepView::syncBrief);
    for (auto changed : {&CreateAgentViewModel::kindChanged, &CreateAgentViewModel::errorChanged})
        connect(&m_vm, changed, this, &DescribeStepView::sync);
    connect(&m_session, &SessionViewModel::stateChanged, this, &DescribeStepView::sync);
    connect(&m_dictation, &BriefDictation::isTranscribingChanged, this, &DescribeStepView::sync);
    connect(&m_dictation, &BriefDictation::failureTextChanged, this, &DescribeStepView::sync);
    connect(&m_dictation.recorder(), &VoiceRecorder::isRecordingChanged, this, &DescribeStepView::sync);
    // Loads a brief the flow already holds, for instance when the view is built over a flow in
    // progress.
    syncBrief();
    sync();
}

// Trims spaces and tabs at both ends, then takes the first word: "  Jane Doe " gives "Jane". A
// missing or blank name gives an empty string, which `sync` takes as the sign to leave the name
// out. Only a space separates words, so a tab inside the name stays in the result.
QString DescribeStepView::firstName(const std::optional<QString>& fullName)
{
    QStringView name = fullName ? QStringView(*fullName) : QStringView();
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    while (!name.isEmpty() && blank(name.front()))
        name = name.mid(1);
    while (!name.isEmpty() && blank(name.back()))
        name.chop(1);
    const QList<QStringView> words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return words.isEmpty() ? QString() : words.first().toString();
}

QString DescribeStepView::countText(qsizetype length)
{
    return QString::number(length) + countSuffix;
}

QAbstractButton* DescribeStepView::generateButton() const
{
    return m_generate;
}

QAbstractButton* DescribeStepView::micButton() const
{
    return m_mic;
}

QString DescribeStepView::micSymbol() const
{
    return m_mic->symbol();
}

bool DescribeStepView::generateLooksReady() const
{
    return m_generate->isReady();
}

bool DescribeStepView::showsSignIn() const
{
    return m_faces->currentIndex() == 0;
}

QString DescribeStepView::titleText() const
{
    // The label holds markup with colours and escaped characters. Reading it through a document
    // gives the plain text, such as "Jane, create a digital employee".
    QTextDocument document;
    document.setHtml(m_title->text()); // markup-ok: the title this view built, never laid out
    return document.toPlainText();
}

QString DescribeStepView::countLine() const
{
    // `isHidden` reports whether the part was hidden on purpose. `isVisible` would also be false
    // while the window is not on screen, and the suffix would then be missing from the result.
    return m_countSuffix->isHidden() ? m_count->text() : m_count->text() + m_countSuffix->text();
}

QString DescribeStepView::errorLine() const
{
    return m_error->isHidden() ? QString() : m_error->text();
}

QString DescribeStepView::dictationLine() const
{
    return m_dictationError->isHidden() ? QString() : m_dictationError->text();
}

QStringList DescribeStepView::chips() const
{
    QStringList texts;
    for (ThemedLabel* label : m_chipLabels)
        texts << label->text();
    return texts;
}

QString DescribeStepView::bannerText() const
{
    return m_banner ? m_banner->text() : QString();
}

// The title carries its colours as fixed values inside its markup, so it would keep the old
// theme's colours unless `sync` built it again.
void DescribeStepView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange)
        sync();
}

// Runs for changes from either side. Text is written to the editor only when it really differs and
// did not come from there, since `setPlainText` drops the undo history and moves the caret, which
// would disturb someone typing.
void DescribeStepView::syncBrief()
{
    if (!m_typing && m_editor->toPlainText() != m_vm.brief()) {
        // The brief changed outside the editor (a dictation appended to it): show it with
        // the caret at its end.
        m_editor->setPlainText(m_vm.brief());
        m_editor->moveCursor(QTextCursor::End);
    }
    // Only what the brief decides: a keystroke in a long brief stays within a frame.
    syncBriefState();
}

void DescribeStepView::syncBriefState()
{
    // The same test guards `generate`, so the look of the button and what the shortcuts do agree.
    const bool ready = BriefDictation::isReady(m_vm.brief(), m_session.status() == SessionViewModel::Status::LoggedIn);
    // Only a change of readiness repaints the card; further typing in a brief that is already
    // ready leaves it alone.
    if (ready != m_generate->isReady()) {
        m_generate->setReady(ready);
        m_generate->updateGeometry();
        m_card->update(); // its glow
    }
    // Stays outside the check above: a new button is enabled but not marked ready, so with an
    // empty brief nothing has changed and the check would leave it clickable.
    m_generate->setEnabled(ready);

    const bool recording = m_dictation.recorder().isRecording();
    const bool transcribing = m_dictation.isTranscribing();
    m_countDot->setVisible(recording);
    // One of three texts shows, with recording first, then transcribing, then the number. The
    // suffix joins only the number, so 42 reads "42 chars" and so on, while the two status texts
    // stand alone.
    if (recording) {
        m_count->setText(listeningText);
        m_count->setColor(Theme::danger);
    } else {
        m_count->setText(transcribing ? transcribingText : QString::number(Graphemes::count(m_vm.brief())));
        m_count->setColor(Theme::textFaint);
    }
    m_countSuffix->setVisible(!recording && !transcribing);
}

// Refreshes everything the kind, the session, the errors, the dictation and the palette decide. It
// reads the present state instead of taking arguments, so any signal may lead here, in any order
// and more than once.
void DescribeStepView::sync()
{
    const bool signedIn = m_session.status() == SessionViewModel::Status::LoggedIn;
    m_faces->setCurrentIndex(signedIn ? 1 : 0);
    const bool team = m_vm.kind() == Kind::Team;

    // The name is used only while signed in and when a user is known; otherwise the title starts
    // with the capitalised "Create".
    const QString name = signedIn && m_session.user() ? firstName(m_session.user()->fullName) : QString();
    const QString kindTitle = team ? QStringLiteral("create a team of agents") : QStringLiteral("create a digital employee");
    const QString primary = Theme::textPrimary.on(this).name();
    if (name.isEmpty()) {
        QString capitalised = kindTitle;
        capitalised[0] = capitalised[0].toUpper();
        m_title->setText(QStringLiteral("<span style=\"color:%1\">%2</span>").arg(primary, capitalised.toHtmlEscaped()));
    } else {
        // The title is rich text, so the name is escaped; a "<" in it would otherwise be read as
        // markup. The four values go in through one `arg` call, which replaces all markers
        // together, so a name containing "%3" is not filled in again as chained calls would do.
        m_title->setText(QStringLiteral("<span style=\"color:%1\">%2</span><span style=\"color:%3\">, %4</span>")
                             .arg(Theme::accent.on(this).name(), name.toHtmlEscaped(), primary, kindTitle));
    }

    const QList<ChipText> chips = chipsFor(m_vm.kind());
    // Reuses the three chips built in the constructor and swaps only symbol and text.
    for (int i = 0; i < chips.size(); ++i) {
        m_chipIcons[i]->setName(chips[i].symbol);
        m_chipLabels[i]->setText(chips[i].label);
    }
    // The label's length differs between the kinds, and with it the width from `sizeHint`, so the
    // row has to be laid out again.
    m_generate->setText(team ? QStringLiteral("Create team") : QStringLiteral("Create employee"));
    m_generate->updateGeometry();
    m_mic->setState(m_dictation.recorder().isRecording(), m_dictation.isTranscribing());
    syncBriefState();

    // Visibility carries the state here: the line is hidden when the flow has no error, and
    // `errorLine` then returns an empty string.
    m_error->setText(m_vm.error().value_or(QString()));
    m_error->setVisible(m_vm.error().has_value());
    // A failed dictation has its own line, so it can show together with an error from the flow
    // without replacing it.
    m_dictationError->setText(m_dictation.failureText());
    m_dictationError->setVisible(!m_dictation.failureText().isEmpty());
}

void DescribeStepView::generate()
{
    // Disabling the button stops clicks but not the two shortcuts, which arrive here directly;
    // this check holds them back when the brief is not ready or nobody is signed in.
    if (!BriefDictation::isReady(m_vm.brief(), m_session.status() == SessionViewModel::Status::LoggedIn))
        return;
    auto generating = m_vm.generate(false); // runs on by itself; the flow moves to its generating step
}
