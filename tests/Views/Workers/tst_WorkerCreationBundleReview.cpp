// What the worker review says will be created: the seven parts in order with the empty
// draft's texts; a draft that fills every card (the stand-in's lead qualifier) shown as
// written, Markdown included; disclosures closed and their documents not laid out until
// opened, then whole; a source that opens only as a web address; tool chips in columns of
// at least 120; and a repeat that makes nothing anew.

#include "TestSupport.h"

#include "Models/Workers/WorkerReviewSnapshot.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "Views/Widgets/PlainLabel.h"
#include "Views/Workers/WorkerCreationBundleReview.h"
#include "Views/Workers/WorkerDisclosure.h"
#include "Views/Workers/WorkerLongText.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTest>

namespace {

// The stand-in's worker draft that fills every card.
JSONObject leadQualifier()
{
    // The draft comes from the repository's own seed file, so the expected texts in
    // aDraftThatFillsEveryCard are tied to its content: a change to that worker's first variant
    // must be carried over there.
    QFile file(repositoryFile(QStringLiteral("localservice/seed-creation.json")));
    // QVERIFY returns without a value and so cannot be used in a function that returns one; qFatal
    // ends the whole run instead.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no seed-creation.json");
    // Qt's JSON getters do not fail on a missing key or index but pass on an undefined value, so a
    // changed seed layout shows up further on, not here.
    const QJsonObject seed = QJsonDocument::fromJson(file.readAll()).object();
    const QJsonValue draft = seed.value(u"worker").toObject().value(u"variants").toArray().at(0).toObject().value(u"draft");
    // Needs the first variant's draft to be a JSON object. The result is returned by value, built
    // before the temporary JSONValue goes away at the end of the statement.
    return *JSONValue::fromJson(draft).objectValue();
}

// The texts a part shows (its labels, in layout order), as given to them.
QStringList textsOf(QWidget* part)
{
    // isVisibleTo() asks whether a label would show if the part did, so this also works on a
    // review that was never shown. findChildren() walks the children depth first in child order,
    // which matches the layout as long as the widgets are added in reading order.
    QStringList out;
    for (PlainLabel* label : part->findChildren<PlainLabel*>())
        if (label->isVisibleTo(part) && !label->fullText().isEmpty())
            out << label->fullText();
    return out;
}

// Turns the parts into object names, so that a wrong order fails with readable lists.
QStringList namesOf(const QList<QWidget*>& parts)
{
    QStringList out;
    for (QWidget* part : parts)
        out << part->objectName();
    return out;
}

// Takes the steps out of the draft itself. A playbook that is missing or is no array becomes an
// empty one, so a draft without steps still gives a snapshot.
WorkerReviewSnapshot snapshot(const JSONObject& draft)
{
    const JSONValue playbook = draft.value(QStringLiteral("playbook"));
    return WorkerReviewSnapshot(draft, playbook.arrayValue() ? *playbook.arrayValue() : JSONValue::Array());
}

} // namespace

// The tests build their own review and share nothing but the process-wide opener in AddressOpener.
// Most compare a part's full list of texts, so an added, missing or moved label fails as surely as
// a changed one.
class TestWorkerCreationBundleReview : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this after each test function, failed ones included. The opener set in
    // aDraftThatFillsEveryCard holds a reference to a local list and must not outlive that
    // function.
    void cleanup() { AddressOpener::setOpener({}); }

    void anEmptyDraft()
    {
        WorkerCreationBundleReview review;
        review.resize(820, 900);
        review.present(QString(), WorkerReviewSnapshot(JSONObject(), JSONValue::Array()));
        review.show();
        const QList<QWidget*> parts = review.parts();
        QCOMPARE(namesOf(parts), (QStringList{"identityCard", "summaryTiles", "contractCard", "skillsCard",
                                              "knowledgeCard", "rulesCard", "instructionsCard"}));
        // With an empty name the card falls back to a placeholder title, and with no trigger in
        // the draft the start is given as manual.
        QCOMPARE(textsOf(parts.at(0)), (QStringList{"WHAT WILL BE CREATED", "Untitled worker", "Manual", "HOW IT STARTS",
                                                    "Runs when you ask for it in chat or press Run."}));
        // Zero counts are written out, in the plural, rather than the tile being left out. The
        // knowledge tile joins two facts, whether there is a knowledge base and how many sources
        // there are.
        QCOMPARE(textsOf(parts.at(1)),
                 (QStringList{"DELIVERABLES", "0 defined results", "PIPELINE", "0 full steps", "SKILLS", "0 procedures",
                              "KNOWLEDGE", "No knowledge base \u00B7 0 sources"}));
        QCOMPARE(textsOf(parts.at(2)), (QStringList{"Operating contract", "Outcome, scope, quality, approvals and handoffs",
                                                    "No operating contract was generated."}));
        QCOMPARE(textsOf(parts.at(3)), (QStringList{"Procedural skills", "Named procedures the worker will load and follow",
                                                    "No procedural skills were generated."}));
        QCOMPARE(textsOf(parts.at(4)),
                 (QStringList{"Knowledge and sources", "The exact context and references available to the worker",
                              "No knowledge base or reference sources were generated."}));
        // The exact list also proves that no CONNECTIONS heading appears while there are none.
        QCOMPARE(textsOf(parts.at(5)),
                 (QStringList{"Rules, tools and connections", "Safety boundaries and the capabilities used by the pipeline",
                              "HARD RULES", "No additional hard rules were generated.", "TOOLS"}));
        QVERIFY(parts.at(5)->findChildren<QWidget*>(QStringLiteral("toolChip")).isEmpty());
        QCOMPARE(textsOf(parts.at(6)), (QStringList{"Core instructions", "The system-level behavior saved with this worker",
                                                    "No system instructions were generated."}));
        // Only an empty name is untitled.
        review.present(QStringLiteral("  "), WorkerReviewSnapshot(JSONObject(), JSONValue::Array()));
        // The parts are asked for again because a changed name makes the identity card anew, which
        // leaves the pointer taken earlier stale. The two spaces must come back untrimmed.
        QCOMPARE(textsOf(review.parts().at(0)).at(1), QStringLiteral("  "));
    }

    // Goes through the seven cards in their order, first with all disclosures closed and at the
    // end with the prompt opened. The order matters: the check that nothing is laid out yet has to
    // come before the click that opens the prompt.
    void aDraftThatFillsEveryCard()
    {
        const JSONObject draft = leadQualifier();
        const WorkerReviewSnapshot filled = snapshot(draft);
        WorkerCreationBundleReview review;
        review.resize(820, 2000);
        review.present(QStringLiteral("Lead qualifier"), filled);
        review.show();
        const QList<QWidget*> parts = review.parts();

        const QStringList identity = textsOf(parts.at(0));
        // The title is the name handed to present(), which is an argument of its own beside the
        // snapshot.
        QCOMPARE(identity.mid(0, 4), (QStringList{"WHAT WILL BE CREATED", "Lead qualifier", "Inbound lead researcher", "Event"}));
        // Markdown is shown as written.
        QVERIFY(identity.contains(QStringLiteral("Researches every new lead from the site's forms, scores it against the "
                                                 "**ideal customer** profile and hands the good ones to "
                                                 "[sales](https://example.com/sales).")));
        QCOMPARE(identity.last(), QStringLiteral("Starts when the \u201Clead_created\u201D event is received."));
        // A QLabel left at its default Qt::AutoText would render text that looks like HTML, so
        // each label's format is checked, not just the ones with Markdown in the seed.
        for (QLabel* label : review.findChildren<QLabel*>())
            QCOMPARE(label->textFormat(), Qt::PlainText);

        QCOMPARE(textsOf(parts.at(1)).at(1), QStringLiteral("2 defined results"));
        // The first two texts of a card are its title and subtitle, hence the mid(2) here and for
        // the cards below.
        const QStringList contract = textsOf(parts.at(2));
        QCOMPARE(contract.mid(2, 4), (QStringList{"OUTCOME", filled.outcome, "AUDIENCE", filled.audience}));
        // Picks the headings out by their capitals: "OUTCOME" equals its own upper case and is
        // kept, a sentence does not and is dropped. A bullet has no case and would pass, so it is
        // kept out. A seed entry written wholly in capitals would be taken for a heading too.
        QStringList sectionTitles;
        for (const QString& text : contract)
            if (text == text.toUpper() && text.size() > 1 && text != QStringLiteral("\u2022"))
                sectionTitles << text;
        QCOMPARE(sectionTitles, (QStringList{"OUTCOME", "AUDIENCE", "RESPONSIBILITIES", "INPUTS", "DELIVERABLES",
                                             "QUALITY BAR", "CAN ACT WITHOUT APPROVAL", "MUST ASK BEFORE", "ESCALATES WHEN",
                                             "COLLABORATION AND HANDOFFS"}));

        // Skills: numbered in order; a procedure only where there is one.
        const QStringList skills = textsOf(parts.at(3));
        // Two numbered skills, of which the second alone has a further line. The list is exact and
        // yet lacks "Full procedure": a disclosure's title does not come through textsOf(), so it
        // is checked through title() below.
        QCOMPARE(skills.mid(2), (QStringList{"1", "Research", "2", "Outline", "How a lead summary is laid out."}));
        const QList<WorkerDisclosure*> procedures = parts.at(3)->findChildren<WorkerDisclosure*>();
        QCOMPARE(procedures.size(), 1);
        QCOMPARE(procedures.at(0)->title(), QStringLiteral("Full procedure"));

        // Knowledge: the knowledge base closed, and the one web source.
        const QList<WorkerDisclosure*> knowledge = parts.at(4)->findChildren<WorkerDisclosure*>();
        QCOMPARE(knowledge.size(), 1);
        QCOMPARE(knowledge.at(0)->title(), QStringLiteral("Full knowledge base"));
        const QList<PlainLabel*> sources = parts.at(4)->findChildren<PlainLabel*>(QStringLiteral("knowledgeSource"));
        QCOMPARE(sources.size(), 1);
        QCOMPARE(sources.at(0)->fullText(), QStringLiteral("HTTPS://docs.example.com/ideal-customer"));
        // The label keeps the capital HTTPS of the draft, while QUrl lowercases the scheme, so the
        // address handed over differs from the text shown.
        QList<QUrl> opened;
        // Must be in place before the click, so that the address is recorded here.
        AddressOpener::setOpener([&opened](const QUrl& url) { opened << url; });
        QTest::mouseClick(sources.at(0), Qt::LeftButton);
        QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://docs.example.com/ideal-customer"))}));

        // Rules, tools and connections.
        const QStringList rules = textsOf(parts.at(5));
        QVERIFY(rules.contains(QStringLiteral("*Escalate* anything about contracts or prices.")));
        // Compared with the snapshot's own count, so the seed may gain tools without a change
        // here.
        QCOMPARE(parts.at(5)->findChildren<QWidget*>(QStringLiteral("toolChip")).size(), filled.tools.size());
        QVERIFY(filled.tools.contains(QStringLiteral("slack")));
        const qsizetype connections = rules.indexOf(QStringLiteral("CONNECTIONS"));
        // indexOf() gives -1 for a missing heading, and mid(0) would then compare the whole card.
        QVERIFY(connections > 0);
        // Each connection takes two texts, its name and a line of details joined by dots. The
        // second has no address, and its line simply ends after the auth part.
        QCOMPARE(rules.mid(connections + 1),
                 (QStringList{"HubSpot CRM", "crm \u00B7 auth: oauth2, api_key \u00B7 https://api.hubapi.com", "slack",
                              "slack \u00B7 auth: oauth2"}));

        // Instructions: the language, and the prompt closed.
        const QStringList instructions = textsOf(parts.at(6));
        // The prompt's text is absent from this exact list, as its disclosure is still closed.
        QCOMPARE(instructions.mid(2), (QStringList{"REPLY LANGUAGE", "English"}));
        const QList<WorkerDisclosure*> prompt = parts.at(6)->findChildren<WorkerDisclosure*>();
        QCOMPARE(prompt.size(), 1);
        QCOMPARE(prompt.at(0)->title(), QStringLiteral("Full system instructions"));

        // Every disclosure starts closed, with nothing of its document laid out.
        for (WorkerDisclosure* disclosure : review.findChildren<WorkerDisclosure*>()) {
            QVERIFY(!disclosure->isExpanded());
            QVERIFY(!disclosure->content());
        }
        // Guards the seed: with a short prompt, the comparison of the whole text below would prove
        // little.
        QVERIFY(filled.systemPrompt.size() > 4000);
        QTest::mouseClick(prompt.at(0)->toggle(), Qt::LeftButton);
        QVERIFY(prompt.at(0)->isExpanded());
        // Gives null if the content is of another type, which the next check catches before the
        // pointer is used.
        auto* whole = qobject_cast<WorkerLongText*>(prompt.at(0)->content());
        QVERIFY(whole && whole->isVisible());
        // The remaining slices are laid out on later turns of the event loop, which QTRY_VERIFY
        // keeps running while it waits.
        QTRY_VERIFY(whole->isComplete());
        QCOMPARE(whole->shownText(), filled.systemPrompt);
        for (PlainLabel* slice : whole->findChildren<PlainLabel*>()) {
            QVERIFY(!slice->isCut());
            // QFont::family() gives the family asked for, not the one found, so this passes on a
            // machine without the font.
            QCOMPARE(slice->font().family(), QStringLiteral("JetBrains Mono"));
            QVERIFY(slice->textInteractionFlags() & Qt::TextSelectableByMouse);
        }
        // Closing hides the document but keeps the widget, which is why the pointer can still be
        // used afterwards.
        QTest::mouseClick(prompt.at(0)->toggle(), Qt::LeftButton);
        QVERIFY(!whole->isVisible());
    }

    // A document of any length is laid out a few slices at a time, over later turns.
    void aLongTextIsLaidOutInSlices()
    {
        QString text;
        while (text.size() < 60 * WorkerLongText::sliceUnits)
            text += QStringLiteral("A line of a very long system prompt, one of many.\n");
        WorkerLongText shown(text, QFont(), Theme::textSecondary);
        // Checked before the event loop runs again, so this counts what the constructor alone has
        // laid out. The widget is never shown; the work goes on all the same.
        QCOMPARE(shown.slices().size(), WorkerLongText::slicesAtOnce);
        QVERIFY(!shown.isComplete());
        QTRY_VERIFY(shown.isComplete());
        // A loose bound on purpose of the cut points: 60 slices' worth of text must give more than
        // 30, wherever the cuts fall.
        QVERIFY(shown.slices().size() > 30);
        // Joined again, the slices must give the text to the character, so no line break may be
        // lost between two of them.
        QCOMPARE(shown.shownText(), text);
    }

    // The first entry has a scheme but no host. The second has a space in its path, which QUrl's
    // default tolerant parsing would accept by encoding it, so the rule for showing a source is
    // stricter than that.
    void aSourceThatIsNoWebAddressIsNotShown()
    {
        // The field is set directly, past the reading of a draft, so it is the panel that has to
        // turn these entries away.
        WorkerReviewSnapshot review;
        review.knowledgeSources = QStringList{QStringLiteral("https://"), QStringLiteral("http://ok.example/a b")};
        WorkerCreationBundleReview panel;
        panel.present(QStringLiteral("W"), review);
        const QList<PlainLabel*> sources = panel.findChildren<PlainLabel*>(QStringLiteral("knowledgeSource"));
        QCOMPARE(sources.size(), 0);
        // The card still shows its Sources label rather than its empty-state text.
        QVERIFY(textsOf(panel.parts().at(4)).contains(QStringLiteral("SOURCES")));
    }

    void tenToolsInColumns()
    {
        JSONValue::Array playbook;
        // Gives ids such as "op_slack_run", one tool step for each connector.
        for (const char* connector : {"slack", "discord", "telegram", "github", "jira", "linear"})
            playbook << JSONObject{{"type", "tool"}, {"tool_id", QStringLiteral("op_%1_run").arg(QLatin1String(connector))}};
        const WorkerReviewSnapshot review(JSONObject(), playbook);
        // Six steps are given and ten tools are expected, so the snapshot lists four more than the
        // steps name. The count is settled here, ahead of the layout checks that rest on it.
        QCOMPARE(review.tools.size(), 10);
        WorkerCreationBundleReview panel;
        panel.resize(820, 1200);
        panel.present(QStringLiteral("W"), review);
        panel.show();
        // Widths and positions mean nothing until the window has been laid out.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        const QList<QWidget*> chips = panel.findChildren<QWidget*>(QStringLiteral("toolChip"));
        QCOMPARE(chips.size(), 10);
        // Chips in one row share the same y, so the number of different values is the number of
        // rows. In 820 pixels at most six chips of 120 fit (7 x 120 = 840), so ten need at least
        // two rows.
        QSet<int> rows;
        for (QWidget* chip : chips) {
            QVERIFY2(chip->width() >= 120, qPrintable(QString::number(chip->width())));
            rows.insert(chip->y());
        }
        QVERIFY(rows.size() > 1 && rows.size() < 10); // several to a row, wrapped onto more than one
    }

    // Rests on builds(), which counts for each part, in the order of parts(), how often it was
    // made.
    void aRepeatMakesNothingAnew()
    {
        const WorkerReviewSnapshot filled = snapshot(leadQualifier());
        WorkerCreationBundleReview review;
        review.present(QStringLiteral("Lead qualifier"), filled);
        const QList<int> first = review.builds();
        // Round brackets matter: this is seven ones, while braces would give a list of 7 and 1.
        QCOMPARE(first, QList<int>(7, 1));
        // Kept as a witness: if the instructions card were made again, this pointer would no
        // longer be the one found, and the opened state would be lost.
        WorkerDisclosure* prompt = review.parts().at(6)->findChild<WorkerDisclosure*>();
        prompt->setExpanded(true);
        review.present(QStringLiteral("Lead qualifier"), filled);
        QCOMPARE(review.builds(), first);
        // A new name makes the identity card again, and nothing else.
        review.present(QStringLiteral("Lead scorer"), filled);
        QCOMPARE(review.builds(), (QList<int>{2, 1, 1, 1, 1, 1, 1}));
        QCOMPARE(review.parts().at(6)->findChild<WorkerDisclosure*>(), prompt);
        QVERIFY(prompt->isExpanded());
        // One more step: the pipeline tile changes, and the tools stay.
        WorkerReviewSnapshot longer = filled;
        // One field differs, so just the part that shows it may be made again: index 1 goes from 1
        // to 2, and the identity card stays at 2 from the renaming.
        ++longer.stepCount;
        review.present(QStringLiteral("Lead scorer"), longer);
        QCOMPARE(review.builds(), (QList<int>{2, 2, 1, 1, 1, 1, 1}));
    }
};

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestWorkerCreationBundleReview)
#include "tst_WorkerCreationBundleReview.moc"
