// The inbound e-mail card: which rows it has (code chip before the link button, no actions
// without either, no body when it is empty, no note without one), at most 680 wide, the copy
// of the message as received with its 1.2 s acknowledgement (a second copy does not extend
// it), the context menu, the link's action and the accessibility label.

#include "TranscriptFixtures.h"
#include "Views/Widgets/ChatCardFrame.h"
#include "Views/Cards/InboundEmailCardView.h"
#include "Views/Markdown/MarkdownText.h"
#include "Views/Widgets/CardText.h"
#include "Views/Widgets/SymbolButton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QMenu>
#include <QTest>

namespace {

// Serves both as the card's link and as the expected result, so the link test covers the whole
// address including its query.
const QUrl verifyURL(QStringLiteral("https://accounts.northfold.example/verify?t=1"));

// Code and link are set only when their flag is true and otherwise keep their defaults, which the
// card has to treat as absent. The other fields are fixed, so differences between cards come from
// the flags and the body.
InboundEmailDisplay display(bool code, bool url, const QString& body = QStringLiteral("Hello **there**."))
{
    InboundEmailDisplay email;
    email.sender = QStringLiteral("no-reply@northfold.example");
    email.subject = QStringLiteral("Confirm your account");
    email.body = body;
    if (code)
        email.verificationCode = QStringLiteral("482913");
    if (url)
        email.verificationURL = verifyURL;
    return email;
}

// A hand-driven replacement for the card's timer. It notes each requested delay and keeps the
// callback until the test runs it, so time passes only when the test says so. Taking a callback
// from `due` leaves `delays` whole, as a full record of the requests.
struct Clock {
    QList<std::function<void()>> due;
    QList<std::chrono::milliseconds> delays;
    // The returned function holds a pointer to this clock, so the clock must stay in place and
    // outlive every call the card makes. Declaring it before the card ensures that, since locals
    // are destroyed in reverse order.
    InboundEmailCardView::Delay delay()
    {
        return [this](std::chrono::milliseconds after, std::function<void()> then) {
            delays << after;
            due << std::move(then);
        };
    }
};

} // namespace

class TestInboundEmailCardView : public QObject {
    Q_OBJECT

    std::unique_ptr<InboundEmailCardView> card(InboundEmailDisplay email, std::optional<QString> meta = QStringLiteral("09:30"),
                                               std::function<void(const QUrl&)> open = {}, InboundEmailCardView::Delay delay = {})
    {
        // Assembles a card 600 wide at its matching height, not yet shown. Tests that depend on
        // the laid-out width show it themselves.
        InboundEmailCardView::Inputs in;
        // The message and the displayed e-mail are separate inputs: copying takes this content,
        // while the rows and labels come from `email`. The metadata has no parts, so the content
        // is what lands on the clipboard.
        in.message = Fixtures::message(42, QStringLiteral("assistant"), QStringLiteral("From: a@b.se\nSubject: S\n\nBody"),
                                       QStringLiteral("{'kind':'email_inbound'}"));
        in.email = std::move(email);
        in.metaLabel = std::move(meta);
        in.onOpenURL = std::move(open);
        // An empty function here makes the card use its own timer.
        in.delay = std::move(delay);
        auto view = std::make_unique<InboundEmailCardView>(std::move(in));
        view->resize(600, view->heightForWidth(600));
        return view;
    }

private Q_SLOTS:
    void actionsRow_data()
    {
        QTest::addColumn<bool>("code");
        QTest::addColumn<bool>("url");
        QTest::newRow("code and link") << true << true;
        QTest::newRow("code only") << true << false;
        QTest::newRow("link only") << false << true;
        QTest::newRow("neither") << false << false;
    }
    void actionsRow()
    {
        QFETCH(bool, code);
        QFETCH(bool, url);
        const auto view = card(display(code, url));
        // Parts that do not apply are null pointers, not hidden widgets, so callers must test them
        // before use. The row exists as soon as either part does.
        QCOMPARE(view->actionsRow() != nullptr, code || url);
        QCOMPARE(view->codeChip() != nullptr, code);
        QCOMPARE(view->linkButton() != nullptr, url);
        if (code)
            QCOMPARE(view->codeLabel()->fullText(), QStringLiteral("482913"));
        if (url)
            QCOMPARE(view->linkButton()->text(), QStringLiteral("Open verification link"));
        if (code && url) {
            // The cast is unchecked and holds only while the row is laid out by a QHBoxLayout. The
            // item index in that layout gives the order of chip and button.
            auto* row = static_cast<QHBoxLayout*>(view->actionsRow()->layout());
            QVERIFY(row->indexOf(view->codeChip()) < row->indexOf(view->linkButton()));
        }
    }

    void bodyAndNote()
    {
        const auto full = card(display(false, false));
        QVERIFY(full->bodyText());
        QCOMPARE(full->metaText()->fullText(), QStringLiteral("09:30"));
        const auto bare = card(display(false, false, QString()), std::nullopt);
        QCOMPARE(bare->bodyText(), nullptr);
        QCOMPARE(bare->metaText(), nullptr);
        // Leaving out the body and the note must give their space back, not leave gaps.
        QVERIFY(bare->heightForWidth(600) < full->heightForWidth(600));
    }

    void atMost680Wide()
    {
        const auto view = card(display(true, true));
        view->resize(1000, view->heightForWidth(1000));
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QCOMPARE(view->frame()->width(), 680);
        view->resize(400, view->heightForWidth(400));
        // The window is already on screen, so the new width may reach the frame only after events
        // have run; the check therefore retries. Below the cap the frame takes the full 400.
        QTRY_COMPARE(view->frame()->width(), 400);
    }

    void linkOpensThroughTheHost()
    {
        QList<QUrl> opened;
        const auto view = card(display(true, true), QStringLiteral("09:30"), [&opened](const QUrl& url) { opened << url; });
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
        QTest::mouseClick(view->linkButton(), Qt::LeftButton);
        // Comparing the whole list also proves that one click opens the link once.
        QCOMPARE(opened, QList<QUrl>{verifyURL});
    }

    // The parts joined by two line feeds, else the content; an empty list counts as none.
    void copySource_data()
    {
        QTest::addColumn<QString>("metadata");
        QTest::addColumn<QString>("copied");
        QTest::newRow("parts") << "{'kind':'email_inbound','msg_parts':['From: a@b.se','Second part']}"
                               << "From: a@b.se\n\nSecond part";
        QTest::newRow("an empty list") << "{'kind':'email_inbound','msg_parts':[]}" << "- code(s): 1\nFrom: a@b.se";
        QTest::newRow("no parts") << "{'kind':'email_inbound'}" << "- code(s): 1\nFrom: a@b.se";
    }
    void copySource()
    {
        QFETCH(QString, metadata);
        QFETCH(QString, copied);
        const ChatMessage m
            = Fixtures::message(1, QStringLiteral("assistant"), QStringLiteral("- code(s): 1\nFrom: a@b.se"), metadata);
        QCOMPARE(InboundEmailCardView::copyText(m), copied);
    }

    // "Copied" for 1.2 s from the first copy; a second copy within it does not extend it.
    void copiedAcknowledgement()
    {
        Clock clock;
        const auto view = card(display(true, true), QStringLiteral("09:30"), {}, clock.delay());
        QCOMPARE(view->copyButton()->toolTip(), QStringLiteral("Copy email"));
        QTest::mouseClick(view->copyButton(), Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("From: a@b.se\nSubject: S\n\nBody"));
        QVERIFY(view->isCopied());
        QCOMPARE(view->copyButton()->symbol(), QStringLiteral("checkmark"));
        QCOMPARE(view->copyButton()->toolTip(), QStringLiteral("Copied"));
        // Copies again while the first callback is still waiting in the clock.
        view->copyEmail();
        // Both copies ask for their own 1200 ms; the second neither cancels nor replaces the first
        // request.
        QCOMPARE(clock.delays, (QList<std::chrono::milliseconds>{std::chrono::milliseconds(1200),
                                                                  std::chrono::milliseconds(1200)}));
        // Running the first callback ends the acknowledgement although the second is pending. With
        // copies at 0 s and 1.0 s, the label would revert at 1.2 s, not at 2.2 s.
        clock.due.takeFirst()();
        QVERIFY(!view->isCopied());
        QCOMPARE(view->copyButton()->symbol(), QStringLiteral("doc.on.doc"));
        QCOMPARE(view->copyButton()->toolTip(), QStringLiteral("Copy email"));
        // The leftover callback finds the acknowledgement already over and must change nothing.
        clock.due.takeFirst()();
        QVERIFY(!view->isCopied());
    }

    // Without a clock of its own the card's timer ends the acknowledgement.
    void ownTimerEndsIt()
    {
        const auto view = card(display(false, false));
        view->copyEmail();
        QVERIFY(view->isCopied());
        // Waits on real time; 5 s leaves a slow machine ample room beyond the 1.2 s and returns as
        // soon as the state clears.
        QTRY_VERIFY_WITH_TIMEOUT(!view->isCopied(), 5000);
    }

    void contextMenu()
    {
        const auto view = card(display(false, false));
        // An earlier test copies the very same text, so without clearing, the comparison could
        // pass on what that test left behind.
        QGuiApplication::clipboard()->clear();
        // Made without a parent, the menu belongs to this pointer alone.
        std::unique_ptr<QMenu> menu(view->makeMenu(nullptr));
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy email"));
        // Triggering the action runs it without opening the menu. It must also start the
        // acknowledgement, just as the copy button does.
        menu->actions().first()->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("From: a@b.se\nSubject: S\n\nBody"));
        QVERIFY(view->isCopied());
    }

    void accessibility()
    {
        QCOMPARE(card(display(false, false))->accessibleName(),
                 QStringLiteral("Incoming email from no-reply@northfold.example, subject Confirm your account"));
        InboundEmailDisplay nobody = display(false, false);
        nobody.sender.clear();
        // An empty sender gets no substitute wording; the blank and the comma around it stay.
        QCOMPARE(card(nobody)->accessibleName(), QStringLiteral("Incoming email from , subject Confirm your account"));
    }
};

QTEST_MAIN(TestInboundEmailCardView)
#include "tst_InboundEmailCardView.moc"
