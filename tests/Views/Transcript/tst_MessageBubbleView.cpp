// The message bubble: folding, who wrote it, the meta line, copy, attachments and chips,
// and a tapped chip reaching the chat model.

#include "ChatViewModelTestSupport.h"

#include "HeldPreparations.h"
#include "Models/Markdown/MarkdownRenderCache.h"
#include "Models/Transcript/MessageRenderCache.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Transcript/AttachmentCapsule.h"
#include "Views/Media/AvatarView.h"
#include "Views/Transcript/BubbleTextView.h"
#include "Views/Widgets/ChipButton.h"
#include "Views/Transcript/ChoiceChipsRow.h"
#include "Views/Widgets/FlowChips.h"
#include "Views/Markdown/MarkdownText.h"
#include "Models/Transcript/BubbleTextPreparation.h"
#include "Views/Transcript/MessageBubbleView.h"
#include "Views/Media/RemoteThumb.h"
#include "Views/Widgets/SymbolButton.h"
#include "WatchedPicture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QTest>
#include <QToolButton>
#include <QVariantAnimation>

using namespace ChatTest;

namespace {

ChatMessage chatMessage(qint64 id, const QString& role, const QString& content, const QJsonObject& metadata = {})
{
    QJsonObject json{{"id", id}, {"role", role}, {"content", content}, {"created_at", "2025-03-07T09:15:02Z"}};
    if (!metadata.isEmpty())
        json.insert("metadata", metadata);
    return ChatMessage::fromJson(json);
}

MessageBubbleView::Inputs inputs(ChatMessage message)
{
    MessageBubbleView::Inputs in;
    in.message = std::move(message);
    in.agentName = QStringLiteral("Mira");
    return in;
}

template <class T>
QList<T*> visibleChildren(const QWidget& root)
{
    QList<T*> out;
    for (T* child : root.findChildren<T*>())
        if (!child->isHidden())
            out.append(child);
    return out;
}

} // namespace

class tst_MessageBubbleView : public QObject {
    Q_OBJECT
    ChatBench bench;

private Q_SLOTS:
    void initTestCase()
    {
        qputenv("TZ", "UTC");
        tzset();
    }

    // 1,400 characters show whole; from 1,401 the text folds to its first 700 with a toggle.
    void foldingBoundaries_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("folds");
        QTest::newRow("1399") << 1399 << false;
        QTest::newRow("1400") << 1400 << false;
        QTest::newRow("1401") << 1401 << true;
    }
    void foldingBoundaries()
    {
        QFETCH(int, length);
        QFETCH(bool, folds);
        const QString text(length, QLatin1Char('w'));
        MessageBubbleView view(inputs(chatMessage(10 + length, "user", text)));
        QCOMPARE(view.expandToggle() != nullptr, folds);
        QCOMPARE(view.textView()->content(), folds ? text.left(700) : text);
        if (!folds)
            return;
        QCOMPARE(view.expandToggle()->text(), QStringLiteral("Show more \u00B7 1401 chars"));
        view.expandToggle()->click();
        QCOMPARE(view.textView()->content(), text);
        QCOMPARE(view.expandToggle()->text(), QStringLiteral("Show less"));
        view.expandToggle()->click();
        QCOMPARE(view.textView()->content(), text.left(700));
    }

    // On screen the toggle moves the height from the old to the new one; the new text shows
    // at once, and when the move ends the height is the one a fresh view has.
    void theToggleMovesTheHeight()
    {
        const QString text = QStringLiteral("words ").repeated(300);
        MessageBubbleView view(inputs(chatMessage(14, "user", text)));
        MessageBubbleView wholeView(inputs(chatMessage(14, "user", text)));
        wholeView.setExpanded(true);
        const int folded = view.heightForWidth(600);
        const int whole = wholeView.heightForWidth(600);
        QVERIFY(whole > folded);
        view.resize(600, folded);
        view.show();

        view.expandToggle()->click();
        QVariantAnimation* move = view.foldAnimation();
        QVERIFY(move);
        QCOMPARE(move->state(), QAbstractAnimation::Running);
        QCOMPARE(move->duration(), 150);
        QCOMPARE(view.textView()->content(), text);
        QCOMPARE(view.heightForWidth(600), folded);
        move->setCurrentTime(75);
        QVERIFY(view.heightForWidth(600) > folded);
        QVERIFY(view.heightForWidth(600) < whole);
        move->setCurrentTime(150);
        QCOMPARE(move->state(), QAbstractAnimation::Stopped);
        QCOMPARE(view.heightForWidth(600), whole);
        QCOMPARE(view.heightForWidth(400), wholeView.heightForWidth(400));

        // Folding again: from the whole height down to the folded one, with the prefix shown.
        view.resize(600, whole);
        QCoreApplication::processEvents();
        view.expandToggle()->click();
        QCOMPARE(view.textView()->content(), text.left(700));
        QCOMPARE(view.heightForWidth(600), whole);
        // A toggle while it moves turns from where it is.
        move->setCurrentTime(75);
        const int midway = view.heightForWidth(600);
        view.expandToggle()->click();
        QCOMPARE(view.heightForWidth(600), midway);
        view.expandToggle()->click();
        move->setCurrentTime(150);
        QCOMPARE(view.heightForWidth(600), folded);
        QVERIFY(!view.isExpanded());
    }

    // Employee texts never fold.
    void employeeTextsNeverFold()
    {
        const QString text(3000, QLatin1Char('e'));
        MessageBubbleView view(inputs(chatMessage(3, "assistant", text)));
        QVERIFY(!view.expandToggle());
        QCOMPARE(view.markdownView()->text(), text);
    }

    // The header names the member and shows the member's avatar; without one, the chat.
    void headerNamesTheMember_data()
    {
        QTest::addColumn<QJsonObject>("metadata");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("avatar");
        QTest::newRow("alias by id") << QJsonObject{{"member_id", "M-7"}} << "@noor" << "https://img.example/noor.png";
        QTest::newRow("report to the team") << QJsonObject{{"kind", "task_report"}, {"delegate_to", "Team"}} << "Mira"
                                            << "https://img.example/team.png";
        QTest::newRow("report, one at sign") << QJsonObject{{"kind", "task_report"}, {"delegate_to", "@Sam"}} << "@Sam"
                                             << "https://img.example/team.png";
    }
    void headerNamesTheMember()
    {
        QFETCH(QJsonObject, metadata);
        QFETCH(QString, name);
        QFETCH(QString, avatar);
        MessageBubbleView::Inputs in = inputs(chatMessage(4, "assistant", "Done.", metadata));
        in.agentAvatar = QStringLiteral("https://img.example/team.png");
        in.aliases = {{"id:m-7", "noor"}};
        in.roster = {{"noor", "https://img.example/noor.png"}};
        MessageBubbleView view(in);
        QCOMPARE(view.nameLabel()->text(), name);
        QCOMPARE(static_cast<AvatarView*>(view.avatar())->urlString(), std::optional<QString>(avatar));
    }

    // Hover shows the copy button and the full time; the meta line keeps model and spend.
    void hoverShowsCopyAndFullTime()
    {
        MessageBubbleView::Inputs in = inputs(chatMessage(5, "assistant", "Here it is."));
        in.modelLabel = QStringLiteral("gpt-5");
        in.spendLabel = QStringLiteral("\u25C6 40");
        MessageBubbleView view(in);
        QCOMPARE(view.metaLabelView()->text(), QStringLiteral("09:15  \u00B7  gpt-5  \u00B7  \u25C6 40"));
        QVERIFY(view.copyButton()->isHidden());
        view.setHovering(true);
        QVERIFY(!view.copyButton()->isHidden());
        QVERIFY(view.metaLabelView()->text().endsWith(QStringLiteral("  \u00B7  gpt-5  \u00B7  \u25C6 40")));
        QVERIFY(!view.metaLabelView()->text().startsWith(QStringLiteral("09:15  ")));
    }

    // Copy puts the text shown (the options line removed, parts joined) on the clipboard,
    // from the button and from the context menu.
    void copyPutsThePreparedText()
    {
        const QJsonObject parts{{"msg_parts", QJsonArray{"First.", "Second?\nOPTIONS: Yes | No"}}};
        MessageBubbleView view(inputs(chatMessage(6, "assistant", "ignored", parts)));
        QApplication::clipboard()->setText(QStringLiteral("before"));
        view.setHovering(true);
        view.copyButton()->click();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("First.\n\nSecond?"));
        QVERIFY(view.isCopied());
        QCOMPARE(view.copyButton()->symbol(), QStringLiteral("checkmark"));
        view.setHovering(false);
        QVERIFY(!view.copyButton()->isHidden()); // stays while acknowledged
        QTRY_VERIFY_WITH_TIMEOUT(!view.isCopied(), 3000);
        QVERIFY(view.copyButton()->isHidden());

        QApplication::clipboard()->setText(QStringLiteral("before"));
        std::unique_ptr<QMenu> menu(view.makeContextMenu());
        QCOMPARE(menu->actions().size(), 1);
        QCOMPARE(menu->actions().first()->text(), QStringLiteral("Copy"));
        menu->actions().first()->trigger();
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("First.\n\nSecond?"));
    }

    // A reply far longer than one screen lays out its start with "Show more" under it; the
    // row grows when more is shown, and Copy still takes the whole reply.
    void aVeryLongReplyShowsMoreOnRequest()
    {
        const QString text = QStringLiteral("lorem ipsum dolor sit amet ").repeated(40000);
        MessageBubbleView view(inputs(chatMessage(15, "assistant", text)));
        view.resize(700, view.heightForWidth(700));
        view.show();
        QToolButton* more = view.markdownView()->moreToggle();
        QVERIFY(more);
        const int before = view.heightForWidth(700);
        more->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QVERIFY(view.heightForWidth(700) > before);
        view.copyText();
        QCOMPARE(QApplication::clipboard()->text(), text);
    }

    // "Show more · N chars" under a long reply counts what the bubble shows: user-perceived
    // characters (a letter and its combining accent are one), without the answer line.
    void aLongReplyCountsTheCharactersItShows()
    {
        const QString prose = QStringLiteral("cafe\u0301 au lait, ").repeated(3000);
        MessageBubbleView view(inputs(chatMessage(16, "assistant", prose + QStringLiteral("\nOPTIONS: Yes | No"))));
        view.resize(700, view.heightForWidth(700));
        QToolButton* more = view.markdownView()->moreToggle();
        QVERIFY(more);
        QCOMPARE(more->text(), QStringLiteral("Show more \u00B7 %1 chars").arg(14 * 3000 - 1));
    }

    // A text of megabytes is prepared off the main thread: until then its bubble is of its
    // kind with the text blank (Copy already takes the whole text); once prepared it shows,
    // counts, folds, selects and copies the text as a shorter one does.
    void aTextOfMegabytesShowsWholeOncePrepared_data()
    {
        QTest::addColumn<QString>("role");
        QTest::newRow("employee's reply") << QStringLiteral("assistant");
        QTest::newRow("owner's text") << QStringLiteral("user");
    }
    void aTextOfMegabytesShowsWholeOncePrepared()
    {
        QFETCH(QString, role);
        const bool owner = role == u"user";
        HeldPreparations held;
        // 15 code units and 14 characters (a letter and its combining accent are one).
        const qsizetype repeats = BubbleTextPreparation::apartFrom / 15 + 1;
        const QString prose = QStringLiteral("cafe\u0301 au lait, ").repeated(repeats);
        // The reply's answer line is not shown, nor the space before it.
        const QString shown = owner ? prose : prose.chopped(1);
        const qsizetype characters = owner ? 14 * repeats : 14 * repeats - 1;
        MessageBubbleView view(
            inputs(chatMessage(900, role, owner ? prose : prose + QStringLiteral("\nOPTIONS: Yes | No"))));
        view.resize(700, view.heightForWidth(700));
        view.show();

        QVERIFY(view.isPreparing());
        QVERIFY(!view.markdownView() && !view.emptyNoteLabel() && !view.expandToggle());
        QCOMPARE(view.textView() != nullptr, owner);
        if (owner)
            QCOMPARE(view.textView()->content(), QString());
        const int blank = view.heightForWidth(700);
        view.copyText();
        QCOMPARE(QApplication::clipboard()->text(), shown);

        QCOMPARE(held.jobs.size(), 1);
        held.runAll();
        QTRY_VERIFY(!view.isPreparing());
        QVERIFY(view.heightForWidth(700) > blank);
        QApplication::clipboard()->clear();
        view.copyText();
        QCOMPARE(QApplication::clipboard()->text(), shown);
        const QString showMore = QStringLiteral("Show more \u00B7 %1 chars").arg(characters);
        if (owner) {
            QCOMPARE(view.expandToggle()->text(), showMore);
            QCOMPARE(view.textView()->content(), prose.left(15 * 50)); // the first 700 characters
            view.textView()->setSelection(15, 14);
            QCOMPARE(view.textView()->selectedText(), QStringLiteral("cafe\u0301 au lait,"));
        } else {
            QVERIFY(view.markdownView());
            QCOMPARE(view.markdownView()->text(), shown);
            QCOMPARE(view.markdownView()->moreToggle()->text(), showMore);
            view.markdownView()->selectAll();
            QVERIFY(view.markdownView()->selectedText().startsWith(QStringLiteral("cafe\u0301 au lait, cafe")));
        }
    }

    // The employee's reply is rendered Markdown: emphasis and list marks are drawn, not
    // shown; a link opens only when it is http(s); Copy still puts the source on the clipboard.
    void employeeReplyIsRenderedMarkdown()
    {
        QList<QUrl> opened;
        AddressOpener::setOpener([&opened](const QUrl& url) { opened.append(url); });
        const QString source = QStringLiteral("Call **Dana** today.\n\n- first step\n- second step\n\n"
                                              "See [the plan](https://example.com/plan) or [this](javascript:alert(1)).");
        MessageBubbleView view(inputs(chatMessage(15, "assistant", source)));
        QVERIFY(!view.textView());
        MarkdownText* body = view.markdownView();
        QVERIFY(body);
        view.resize(520, view.heightForWidth(520));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        body->selectAll();
        const QString shown = body->selectedText();
        QVERIFY2(shown.contains(QStringLiteral("Call Dana today.")), qPrintable(shown));
        QVERIFY2(!shown.contains(u'*'), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("- first")), qPrintable(shown));
        QVERIFY(shown.contains(QStringLiteral("first step")) && shown.contains(QStringLiteral("second step")));
        QVERIFY2(!shown.contains(QStringLiteral("](")), qPrintable(shown));

        for (int y = 2; y < body->height(); y += 4) {
            for (int x = 2; x < body->width(); x += 4)
                QTest::mouseClick(body, Qt::LeftButton, {}, QPoint(x, y));
        }
        QVERIFY(!opened.isEmpty());
        for (const QUrl& url : std::as_const(opened))
            QCOMPARE(url, QUrl(QStringLiteral("https://example.com/plan")));
        AddressOpener::setOpener({});

        QApplication::clipboard()->setText(QStringLiteral("before"));
        view.copyText();
        QCOMPARE(QApplication::clipboard()->text(), source);
    }

    // A reply the chat model warmed is drawn from the render cache under the key it was
    // warmed with (no parse: the cache gains no entry); one ending in an options line was
    // warmed without it, so the body does not show the line.
    void warmedReplyIsReadFromTheCache()
    {
        MarkdownRenderCache& cache = MarkdownRenderCache::shared();
        const ChatMessage report = chatMessage(16, "assistant", QStringLiteral("## Findings\n\n1. **Revenue** — grew 20%\n2. **Costs** — flat\n\nSources: Q3 memo"));
        const ChatMessage withOptions = chatMessage(17, "assistant", QStringLiteral("Which day?\nOPTIONS: Monday | Tuesday"));
        MessageRenderCache::prewarm(cache, {report, withOptions}, ChatSurface::solo);
        for (const auto& [message, style] : {std::pair{report, MarkdownPresentationStyle::report},
                                             std::pair{withOptions, MarkdownPresentationStyle::plain}}) {
            const QString key = MarkdownRenderCache::renderKey(MessageRenderCache::messageKey(style, message), style,
                                                               QString(), true);
            QVERIFY(cache.contains(key));
            const qsizetype entries = cache.count();
            MessageBubbleView::Inputs in = inputs(message);
            in.markdownStyle = style;
            MessageBubbleView view(in);
            QCOMPARE(view.markdownView()->renderKey(), key);
            QCOMPARE(cache.count(), entries);
            view.markdownView()->selectAll();
            QVERIFY(!view.markdownView()->selectedText().contains(QStringLiteral("OPTIONS")));
        }
    }

    // When the rendered body lays itself out again on its own (as it does when the linked
    // sites' icons arrive), the bubble forgets the heights it remembered for it.
    void bodyRelayoutRenewsTheHeight()
    {
        MessageBubbleView view(inputs(chatMessage(18, "assistant", "Short.")));
        view.resize(300, view.heightForWidth(300));
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const int before = view.heightForWidth(300);
        view.markdownView()->setContent(QStringLiteral("words ").repeated(200));
        QTRY_VERIFY(view.heightForWidth(300) > before);
    }

    // An employee message without text shows its error, or "(no reply)".
    void emptyEmployeeMessage()
    {
        MessageBubbleView failed(inputs(chatMessage(7, "assistant", "", {{"error", "The model timed out"}})));
        QVERIFY(!failed.markdownView());
        QCOMPARE(failed.emptyNoteLabel()->text(), QStringLiteral("The model timed out"));
        MessageBubbleView silent(inputs(chatMessage(8, "assistant", "")));
        QCOMPARE(silent.emptyNoteLabel()->text(), QStringLiteral("(no reply)"));
    }

    // The employee's name and the error of an empty reply, both from the service and both
    // holding markup (a picture of a local file, bold text, a link): shown as written, and
    // drawing the bubble opens no file.
    void serviceTextsShowAsWritten()
    {
        WatchedPicture picture;
        MessageBubbleView::Inputs in = inputs(
            chatMessage(12, "assistant", "",
                        {{"kind", "task_report"}, {"delegate_to", "Team"}, {"error", picture.markupName()}}));
        in.agentName = picture.markupName();
        MessageBubbleView view(in);
        view.resize(600, view.heightForWidth(600));
        view.show();
        view.grab();
        QVERIFY(!picture.wasOpened());
        for (QLabel* label : {view.nameLabel(), view.emptyNoteLabel()}) {
            QVERIFY(label);
            QCOMPARE(label->text(), picture.markupName());
            QCOMPARE(label->textFormat(), Qt::PlainText);
        }
    }

    // Images become thumbnails and files capsules, in order; a click opens the file; an
    // address that does not resolve to http(s) is an inert capsule; without an open
    // action capsules are disabled and thumbnails do not react.
    void attachmentsOpenThroughTheAction()
    {
        const QJsonObject metadata{
            {"image_url", "https://cdn.example/shot.png"},
            {"attachments", QJsonArray{QJsonObject{{"name", "deck.pdf"}, {"url", "https://cdn.example/deck.pdf"}},
                                       QJsonObject{{"name", "evil.sh"}, {"url", "javascript:alert(1)"}}}}};
        QList<std::pair<QString, QUrl>> opened;
        MessageBubbleView::Inputs in = inputs(chatMessage(9, "user", "", metadata));
        in.onOpenAttachment = [&opened](const QString& name, const QUrl& url) { opened.append({name, url}); };
        MessageBubbleView view(in);
        const QList<RemoteThumb*> thumbs = view.findChildren<RemoteThumb*>();
        const QList<AttachmentCapsule*> capsules = view.findChildren<AttachmentCapsule*>();
        QCOMPARE(thumbs.size(), 1);
        QCOMPARE(capsules.size(), 2);
        QCOMPARE(capsules[0]->mode(), AttachmentCapsule::Mode::Open);
        QCOMPARE(capsules[0]->toolTip(), QStringLiteral("deck.pdf"));
        QCOMPARE(capsules[1]->mode(), AttachmentCapsule::Mode::Inert);
        QCOMPARE(capsules[1]->text(), QStringLiteral("evil.sh"));
        thumbs[0]->click();
        capsules[0]->click();
        capsules[1]->click();
        QCOMPARE(opened, (QList<std::pair<QString, QUrl>>{{"image", QUrl("https://cdn.example/shot.png")},
                                                            {"deck.pdf", QUrl("https://cdn.example/deck.pdf")}}));
        // The bubble is drawn even without text.
        QVERIFY(view.textView());

        MessageBubbleView closed(inputs(chatMessage(9, "user", "", metadata)));
        QCOMPARE(closed.findChildren<AttachmentCapsule*>().first()->mode(), AttachmentCapsule::Mode::Disabled);
        QVERIFY(!closed.findChildren<AttachmentCapsule*>().first()->isEnabled());
        QVERIFY(closed.findChildren<RemoteThumb*>().first()->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    void thumbnailRequestSize_data()
    {
        QTest::addColumn<qreal>("scale");
        QTest::addColumn<QString>("key");
        QTest::newRow("scale 1") << 1.0 << "thumbnail-160x120|https://cdn.example/a.png";
        QTest::newRow("scale 2") << 2.0 << "thumbnail-320x240|https://cdn.example/a.png";
    }
    void thumbnailRequestSize()
    {
        QFETCH(qreal, scale);
        QFETCH(QString, key);
        QCOMPARE(RemoteThumb::requestFor(QUrl("https://cdn.example/a.png"), scale).cacheKey(), key);
    }

    // Only the first four starters, in order; chips are disabled without an action.
    void startersAndChoices_data()
    {
        QTest::addColumn<bool>("withAction");
        QTest::newRow("with an action") << true;
        QTest::newRow("without an action") << false;
    }
    void startersAndChoices()
    {
        QFETCH(bool, withAction);
        const QJsonObject metadata{{"starters", QJsonArray{"One", "Two", "Three", "Four", "Five", "Six"}}};
        QStringList picked;
        MessageBubbleView::Inputs in = inputs(chatMessage(11, "assistant", "Pick one.", metadata));
        in.choiceChips = {"Same", "Same"};
        if (withAction)
            in.onStarter = [&picked](const QString& text) { picked.append(text); };
        MessageBubbleView view(in);
        const QList<ChipButton*> starters = view.findChild<FlowChips*>()->chips();
        QStringList texts;
        for (ChipButton* chip : starters)
            texts.append(chip->text());
        QCOMPARE(texts, (QStringList{"One", "Two", "Three", "Four"}));
        const QList<ChipButton*> choices = view.findChild<ChoiceChipsRow*>()->chips();
        QCOMPARE(choices.size(), 2);
        QCOMPARE(choices[1]->toolTip(), QStringLiteral("Reply: Same"));
        for (ChipButton* chip : starters + choices)
            QCOMPARE(chip->isEnabled(), withAction);
        starters[3]->click();
        choices[1]->click();
        QCOMPARE(picked, withAction ? (QStringList{"Four", "Same"}) : QStringList{});
    }

    // A tapped starter is sent through the chat model at once; the draft stays.
    void aStarterReachesTheChatModel()
    {
        bench.setUp();
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
        bench.model->setInput(QStringLiteral("half-written"));
        ChatViewModel* model = bench.model.get();
        MessageBubbleView::Inputs in =
            inputs(chatMessage(12, "assistant", "Hello!", {{"starters", QJsonArray{"Plan my week"}}}));
        in.onStarter = [model](const QString& text) { auto sending = model->sendQuick(text); };
        {
            MessageBubbleView view(in);
            view.findChild<FlowChips*>()->chips().first()->click();
            const std::string path = bench.chat->base() + "/chat";
            QTRY_COMPARE(int(bench.f->server.requests("POST", path).size()), 1);
            QCOMPARE(bodyOf(bench.f->server.requests("POST", path).back()).value("text").toString(),
                     QStringLiteral("Plan my week"));
            QCOMPARE(bench.model->input(), QStringLiteral("half-written"));
        }
        bench.tearDown();
    }

    // Heights are remembered per width and forgotten when the text changes.
    void heightForWidthIsCachedPerWidth()
    {
        MessageBubbleView view(inputs(chatMessage(13, "user", QStringLiteral("words ").repeated(300))));
        const int narrow = view.heightForWidth(300);
        QCOMPARE(view.heightForWidth(300), narrow);
        QVERIFY(view.heightForWidth(700) < narrow);
        QVERIFY(view.textView()->cachedHeights() >= 1);
        const int folded = view.heightForWidth(700);
        view.setExpanded(true);
        QVERIFY(view.heightForWidth(700) > folded);
    }
};

QTEST_MAIN(tst_MessageBubbleView)
#include "tst_MessageBubbleView.moc"
