// The application's window as the user sees it, signed in against the stand-in service:
// the chat composer's field and rows, the chat header, the transcript's tick bar, emoji,
// and the focus rings of the sign-in card and the composer's tools, at the widths of a
// small window (600 points, the sidebar hidden) and a large one (1,200).

#include "OffscreenScreen.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include "App/Shell/OrvaneApp.h"
#include "StandInChatStore.h"
#include "ViewModels/Chat/ChatViewModel.h"
#include "ViewModels/Sidebar/AgentListViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Composer/ChatComposerView.h"
#include "Views/Composer/ComposerToolRow.h"
#include "Views/Composer/MoreToolsButton.h"
#include "Views/Composer/GoalToolButton.h"
#include "Views/Shell/MainView.h"
#include "Views/Shell/RootView.h"
#include "Views/Tools/ComposerLabeledTool.h"
#include "Views/Transcript/ChatProgressView.h"
#include "Views/Transcript/ChatTranscriptView.h"
#include "Views/Transcript/TickScrollBarOverlay.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/FocusRing.h"
#include "Views/Widgets/ThinScrollBar.h"
#include "Views/Workers/WorkflowToolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString adaId = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString growthTeamId = QStringLiteral("team:growth");

// The application signed in as the stand-in's first account, its window `width` wide.
struct SignedInWindow {
    StandInFixture f{repositoryFile(QStringLiteral("localservice/seed.json")).toStdString()};
    std::unique_ptr<OrvaneApp> app;
    MainView* main = nullptr;

    explicit SignedInWindow(int width, int height = 760)
    {
        f.signIn();
        app = std::make_unique<OrvaneApp>(*f.client);
        app->mainWindow()->resize(width, height);
        app->show();
        QTRY_COMPARE(app->rootView()->screen(), RootView::Screen::Main);
        main = qobject_cast<MainView*>(app->rootView()->content());
        QVERIFY(main);
        main->setReduceMotion(true);
        QTRY_VERIFY(!main->agentsVM().directory().agents().isEmpty());
    }
    ~SignedInWindow()
    {
        app.reset();
        drainEvents();
    }

    ChatView* open(const QString& id)
    {
        main->agentsVM().navigation().setCreatingAgent(false);
        main->agentsVM().navigation().setSelectedId(id);
        main->syncDetailNow();
        auto* chat = qobject_cast<ChatView*>(main->detailScreen());
        if (!chat)
            return nullptr;
        QTest::qWait(0);
        if (!QTest::qWaitFor([chat] { return chat->chat().history().historyLoaded(); }))
            return nullptr;
        drainEvents();
        return chat;
    }
};

// Pixels of the colour emoji's warm yellow (the outline glyphs of other fonts are black or
// the text's colour, and the app's palette holds no yellow).
int emojiPixels(const QImage& picture)
{
    int count = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor c = picture.pixelColor(x, y);
            const int hue = c.hsvHue();
            count += hue >= 30 && hue <= 60 && c.hsvSaturation() > 120 && c.value() > 150;
        }
    return count;
}

int differences(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return a.width() * a.height();
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            count += a.pixel(x, y) != b.pixel(x, y);
    return count;
}

// Every visible widget laid out in `row` stands at least as wide as its content needs and
// inside the row, and no two of them overlap.
void checkRow(QWidget* row, const QString& what)
{
    QList<QRect> placed;
    const QList<QWidget*> children = row->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect box = child->geometry();
        const int needed = child->sizePolicy().horizontalPolicy() == QSizePolicy::Fixed
                               ? child->sizeHint().width()
                               : child->minimumSizeHint().width();
        QVERIFY2(box.width() >= needed,
                 qPrintable(QStringLiteral("%1: %2 is %3 wide, needs %4")
                                .arg(what, QString::fromLatin1(child->metaObject()->className()))
                                .arg(box.width())
                                .arg(needed)));
        QVERIFY2(row->rect().contains(box), qPrintable(what + QStringLiteral(": ") + child->metaObject()->className()));
        for (const QRect& other : std::as_const(placed))
            QVERIFY2(!other.intersects(box), qPrintable(what + QStringLiteral(": overlap at ") + child->metaObject()->className()));
        placed.append(box);
    }
}

// Presses Tab from where the focus is until every one of `buttons` had it: each draws its
// ring then (its picture differs along its edge from the one without the focus).
void tabThrough(const QList<QAbstractButton*>& buttons)
{
    QHash<QAbstractButton*, QImage> unfocused;
    for (QAbstractButton* button : buttons)
        unfocused.insert(button, button->grab().toImage());
    QSet<QAbstractButton*> ringed;
    for (int presses = 0; presses < 4 * buttons.size() && ringed.size() < buttons.size(); ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        auto* focused = qobject_cast<QAbstractButton*>(QApplication::focusWidget());
        if (!focused || !buttons.contains(focused))
            continue;
        QVERIFY(FocusRing::shows(*focused));
        QVERIFY2(differences(focused->grab().toImage(), unfocused.value(focused)) >= focused->width(),
                 focused->metaObject()->className());
        ringed.insert(focused);
    }
    QCOMPARE(ringed.size(), buttons.size());
}

} // namespace

class tst_OrvaneAppWindow : public QObject {
    Q_OBJECT
    QTemporaryDir m_settingsDir;

public:
    static void initMain() { OffscreenScreen::use({1920, 1200}); }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_settingsDir.isValid());
        useScratchSettings(m_settingsDir.path(), QStringLiteral("OrvaneAppWindowTest"),
                           QStringLiteral("OrvaneAppWindowTest"));
    }
    void cleanup() { drainEvents(); }

    // Two lines stand in the composer's field without scrolling; longer text scrolls on
    // the application's thin bar, not the platform's bar with arrows.
    void theComposerFitsTwoLines()
    {
        SignedInWindow w(1200);
        ChatView* chat = w.open(adaId);
        QVERIFY(chat);
        ComposerField* field = chat->composer()->field();
        QTest::keyClicks(field, QStringLiteral("First line"));
        QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
        QTest::keyClicks(field, QStringLiteral("second line"));
        QCoreApplication::processEvents();
        QCOMPARE(field->textLines(), 2);
        QCOMPARE(field->verticalScrollBar()->maximum(), 0);
        QVERIFY(!field->verticalScrollBar()->isVisible());
        QCOMPARE(field->height(), field->heightForLines(2));

        for (int i = 0; i < 10; ++i) {
            QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
            QTest::keyClicks(field, QStringLiteral("more"));
        }
        QCoreApplication::processEvents();
        QCOMPARE(field->height(), field->heightForLines(8));
        QScrollBar* bar = field->verticalScrollBar();
        QVERIFY(bar->isVisible());
        QVERIFY(qobject_cast<ThinScrollBar*>(bar));
        QCOMPARE(bar->width(), ThinScrollBar::thickness);
    }

    // The colour emoji font draws the emoji that the text fonts lack, in the field and in
    // the message sent.
    void emojiDrawInColour()
    {
        SignedInWindow w(1200);
        ChatView* chat = w.open(adaId);
        QVERIFY(chat);
        ComposerField* field = chat->composer()->field();
        QTest::keyClicks(field, QStringLiteral("Thanks "));
        field->insertPlainText(QStringLiteral("\U0001F600")); // as an emoji picker puts it in
        QCoreApplication::processEvents();
        QVERIFY2(emojiPixels(field->grab().toImage()) > 20, "the composer draws the emoji without colour");

        QTest::keyClick(field, Qt::Key_Return);
        ChatTranscriptView* transcript = chat->transcript();
        QTRY_VERIFY(emojiPixels(transcript->viewport()->grab().toImage()) > 20);
    }

    // Each row takes its compact form when the full one does not fit, and nothing in a row
    // is ever drawn narrower than it needs.
    void rowsFitTheirWidth_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("chatId");
        QTest::addColumn<int>("compact"); // the composer's row: 1 compact, 0 full, -1 whichever fits
        QTest::newRow("a team chat, 460 wide") << 460 << growthTeamId << 1;
        QTest::newRow("an employee's chat, 460 wide") << 460 << adaId << 1;
        QTest::newRow("a team chat, 600 wide") << 600 << growthTeamId << -1;
        QTest::newRow("an employee's chat, 600 wide") << 600 << adaId << -1;
        QTest::newRow("a team chat, 1200 wide") << 1200 << growthTeamId << 0;
        QTest::newRow("an employee's chat, 1200 wide") << 1200 << adaId << 0;
    }
    void rowsFitTheirWidth()
    {
        QFETCH(int, width);
        QFETCH(QString, chatId);
        QFETCH(int, compact);
        SignedInWindow w(width);
        ChatView* chat = w.open(chatId);
        QVERIFY(chat);
        ChatComposerView* composer = chat->composer();
        QWidget* card = composer->attachButton()->parentWidget();
        const bool compactComposer = compact < 0 ? composer->actionRowWidth(false) > card->width() - 28 : compact == 1;
        QCOMPARE(composer->isCompact(), compactComposer);
        ComposerToolRow* tools = composer->toolRow();
        QCOMPARE(tools->isCompact(), compactComposer);
        ComposerLabeledTool* workflow = tools->workflowButton()->pill();
        QCOMPARE(workflow->showsLabel(), !compactComposer);
        QVERIFY(workflow->width() >= workflow->sizeHint().width());
        QCOMPARE(composer->keyHint()->isVisible(), !compactComposer);
        checkRow(tools, QStringLiteral("the composer's tools"));
        checkRow(card, QStringLiteral("the composer's card"));

        // The header shows its full row exactly when it fits.
        ChatHeaderView* header = chat->header();
        QWidget* row = header->titleLabel()->parentWidget();
        const int available = header->width() - header->leadingMargin() - 20;
        QVERIFY(row->width() <= available);
        checkRow(row, QStringLiteral("the chat header"));
        for (QWidget* part : row->findChildren<QWidget*>(QStringLiteral("connectionControls")))
            checkRow(part, QStringLiteral("the connection pills"));
        for (QWidget* part : row->findChildren<QWidget*>(QStringLiteral("roster")))
            checkRow(part, QStringLiteral("the roster"));
    }

    // The transcript's tick bar lies beside the rows, never over them.
    void theTickBarKeepsClearOfTheRows_data()
    {
        QTest::addColumn<int>("width");
        QTest::newRow("600 wide, the sidebar hidden") << 600;
        QTest::newRow("900 wide, beside the sidebar") << 900;
    }
    void theTickBarKeepsClearOfTheRows()
    {
        QFETCH(int, width);
        SignedInWindow w(width);
        ChatView* chat = w.open(growthTeamId);
        QVERIFY(chat);
        ChatTranscriptView* transcript = chat->transcript();
        TickScrollBarOverlay* ticks = transcript->tickBar();
        QTRY_VERIFY(ticks->isVisible());
        const int barLeft = ticks->geometry().left();
        const QList<qint64> live = transcript->liveRowIds();
        QVERIFY(!live.isEmpty());
        for (qint64 id : live) {
            QWidget* row = transcript->widgetFor(id);
            const QRect box(row->mapTo(transcript, QPoint(0, 0)), row->size());
            QVERIFY2(box.right() < barLeft,
                     qPrintable(QStringLiteral("row %1 reaches %2, the bar begins at %3").arg(id).arg(box.right()).arg(barLeft)));
        }
    }

    // A step whose query runs over several lines shows it on one line: its pill is as tall
    // as that of a step with a one-line query. (No turn is awaited, so both show finished.)
    void aStepsTitleStaysOnOneLine()
    {
        SignedInWindow w(1200);
        ChatView* chat = w.open(adaId);
        QVERIFY(chat);
        StandInChatRef ref;
        ref.accountId = w.f.service.seed().value(QLatin1String("accounts")).toArray().first().toObject().value(
            QLatin1String("id")).toString().toStdString();
        ref.chatKey = adaId.toStdString();
        ref.name = QStringLiteral("Ada");
        const auto append = [&](const QString& query) {
            w.f.service.state().chatStore()->append(
                ref, QStringLiteral("step"), QStringLiteral("Searching the web"),
                {{QStringLiteral("kind"), QStringLiteral("tool_start")},
                 {QStringLiteral("status"), QStringLiteral("running")},
                 {QStringLiteral("tool"), QStringLiteral("web_search")},
                 {QStringLiteral("args"), QJsonObject{{QStringLiteral("query"), query}}}});
        };
        const auto pillFor = [&](const QString& title) -> ChatProgressView* {
            for (auto* pill : chat->transcript()->findChildren<ChatProgressView*>())
                if (pill->isVisible() && pill->textLabel()->text() == title)
                    return pill;
            return nullptr;
        };
        append(QStringLiteral("ceramic glaze suppliers"));
        QTRY_VERIFY(pillFor(QStringLiteral("Searched “ceramic glaze suppliers”")));
        const int oneLine = pillFor(QStringLiteral("Searched “ceramic glaze suppliers”"))->pill()->height();
        // A reply between them keeps the two steps apart (steps in a row make one card).
        w.f.service.state().chatStore()->append(ref, QStringLiteral("assistant"), QStringLiteral("Two found."), {});
        append(QStringLiteral("ceramic\nglaze\n\nsuppliers\n"));
        QTRY_VERIFY(pillFor(QStringLiteral("Searched “ceramic glaze suppliers”")) &&
                    chat->transcript()->findChildren<ChatProgressView*>().size() >= 2);
        for (auto* pill : chat->transcript()->findChildren<ChatProgressView*>())
            if (pill->isVisible() && pill->textLabel()->text().startsWith(QStringLiteral("Searched “ceramic")))
                QCOMPARE(pill->pill()->height(), oneLine);
    }

    // Tab shows where the focus is on every custom button of the sign-in card.
    void theSignInCardShowsTheFocus()
    {
        StandInFixture f(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
        OrvaneApp app(*f.client);
        app.show();
        QTRY_COMPARE(app.rootView()->screen(), RootView::Screen::SignIn);
        app.mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(app.mainWindow()));
        auto* auth = qobject_cast<AuthView*>(app.rootView()->content());
        QVERIFY(auth);
        const QList<QAbstractButton*> buttons{auth->loginPill(), auth->signupPill(), auth->googleButton(),
                                              auth->submitButton(), auth->footerLink()};
        // With an address and a password Sign in stands enabled, and so takes the focus.
        QTest::keyClicks(auth->emailField(), QStringLiteral("lee@example.com"));
        QTest::keyClicks(auth->passwordField(), QStringLiteral("secret-words"));
        auth->emailField()->setFocus(Qt::OtherFocusReason);
        tabThrough(buttons);
    }

    // The composer's attach button and tool pills show the focus that Tab brings them.
    void theComposerToolsShowTheFocus()
    {
        SignedInWindow w(1200);
        ChatView* chat = w.open(adaId);
        QVERIFY(chat);
        w.app->mainWindow()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(w.app->mainWindow()));
        ComposerToolRow* tools = chat->composer()->toolRow();
        const QList<QAbstractButton*> pills{chat->composer()->attachButton(), tools->workflowButton()->pill(),
                                            tools->goalButton()->pill(), tools->moreButton()};
        chat->composer()->field()->setFocus(Qt::OtherFocusReason);
        tabThrough(pills);
    }
};

QTEST_MAIN(tst_OrvaneAppWindow)
#include "tst_OrvaneAppWindow.moc"
