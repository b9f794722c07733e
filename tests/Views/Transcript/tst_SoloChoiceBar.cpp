// The solo choice bar: chips in order, a tap sends through the chat model or opens the
// goal tool, and every chip waits while files upload.

#include "ChatViewModelTestSupport.h"

#include "Views/Widgets/ChipButton.h"
#include "Views/Transcript/SoloChoiceBar.h"

#include <QTest>

using namespace ChatTest;

class tst_SoloChoiceBar : public QObject {
    Q_OBJECT
    ChatBench bench;
    std::unique_ptr<QTemporaryDir> dir;

    std::vector<RecordedRequest> sends() const { return bench.f->server.requests("POST", bench.chat->base() + "/chat"); }

    static QList<SoloChoiceChip> reportChips()
    {
        return {{QUuid::createUuid(), QStringLiteral("\U0001F6E0"), QStringLiteral("Fix the top issue"),
                 QStringLiteral("Start with the most important issue from this report and fix it.")},
                {QUuid::createUuid(), QStringLiteral("\U0001F3AF"), QStringLiteral("Track as a goal"), std::nullopt},
                {QUuid::createUuid(), QString(), QStringLiteral("Plain"), QStringLiteral("Plain")}};
    }

private Q_SLOTS:
    void init()
    {
        bench.setUp();
        installUploads(bench.f->server, bench.chat->base(), 600ms);
        dir = std::make_unique<QTemporaryDir>();
        bench.chat->seed({message(1, QStringLiteral("assistant"))});
        bench.model = makeModel(*bench.f, *bench.cache, bench.time);
        runTask(bench.model->start());
    }
    void cleanup()
    {
        bench.tearDown();
        dir.reset();
    }

    // A chip with a send text sends exactly that and leaves the draft; the goal chip sends
    // nothing and opens the goal tool.
    void tapsReachTheChatModel()
    {
        bench.model->setInput(QStringLiteral("half-written"));
        int goalOpened = 0;
        SoloChoiceBar bar(*bench.model, reportChips(), [&goalOpened] { ++goalOpened; });
        const QList<ChipButton*> chips = bar.chipButtons();
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips[0]->text(), QStringLiteral("Fix the top issue"));
        QCOMPARE(chips[2]->icon(), QString()); // no icon: the label alone

        chips[1]->click();
        QCOMPARE(goalOpened, 1);
        QVERIFY(sends().empty());

        chips[0]->click();
        QTRY_COMPARE(int(sends().size()), 1);
        QCOMPARE(bodyOf(sends().back()).value("text").toString(),
                 QStringLiteral("Start with the most important issue from this report and fix it."));
        QCOMPARE(bench.model->input(), QStringLiteral("half-written"));
    }

    // While an upload runs every chip is disabled; they come back when it ends.
    void disabledWhileUploading()
    {
        SoloChoiceBar bar(*bench.model, reportChips(), [] {});
        auto upload = bench.model->addFiles({makeFile(*dir, QStringLiteral("deck.pdf"), 5)});
        QTRY_VERIFY(bench.model->isUploading());
        for (ChipButton* chip : bar.chipButtons())
            QVERIFY(!chip->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!bench.model->isUploading(), 5000);
        for (ChipButton* chip : bar.chipButtons())
            QVERIFY(chip->isEnabled());
    }
};

QTEST_MAIN(tst_SoloChoiceBar)
#include "tst_SoloChoiceBar.moc"
