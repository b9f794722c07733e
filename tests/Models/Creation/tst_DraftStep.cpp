/*
 * Checks how playbook elements become numbered steps and how a step's type becomes a label. The
 * first part goes through the JSON decoder and AgentDraft::displaySteps(), so it covers elements
 * of the wrong shape as they arrive; the second builds a DraftStep directly and looks at
 * typeLabel() alone. Neither part treats an unknown type as an error.
 */
#include "Models/Creation/AgentDraft.h"
#include "Models/Creation/DraftStep.h"

#include <QTest>

class TestDraftStep : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Each playbook element gives one numbered step; only texts count as values.
    void stepsFromThePlaybook()
    {
        // Playbook elements are not checked by the decoder, so wrong types such as a numeric
        // "type" or "tool_id" get through and have to be dealt with when the steps are built.
        const AgentDraft draft = AgentDraft::fromJson(Json::parseDocument(R"({"playbook":[
            "just text",
            {"type": "llm", "name": "Summarise", "prompt": "Write three lines."},
            {"type": "browse", "service_slug": "shopify"},
            {"type": 4, "name": "ignored", "prompt": "ignored"},
            {"type": "tool", "tool_id": 12, "name": 3},
            {"type": "browse", "url": "https:\/\/example.com", "service_slug": "shopify"},
            {"type": "browse", "url": null, "service_slug": "etsy"},
            {"name": "Untyped", "prompt": "not shown"},
            {"type": "LLM", "prompt": "not shown either"},
            {"type": "email", "name": "Send", "prompt": "not for this type"}
        ]})"));
        // Numbers start at 1 and odd elements use one up too. A type that is missing or not a text
        // becomes "step", but a text name is kept, as in steps 4 and 8. The detail depends on the
        // type: the prompt for "llm", and for "browse" the url, or the service slug if the url is
        // missing or null (steps 3, 6 and 7). "LLM" in step 9 does not match "llm", so its prompt
        // is left out. The numeric tool_id in step 5 gives no detail.
        const QList<DraftStep> expected{
            {1, QStringLiteral("step"), std::nullopt, std::nullopt},
            {2, QStringLiteral("llm"), QStringLiteral("Summarise"), QStringLiteral("Write three lines.")},
            {3, QStringLiteral("browse"), std::nullopt, QStringLiteral("shopify")},
            {4, QStringLiteral("step"), QStringLiteral("ignored"), std::nullopt},
            {5, QStringLiteral("tool"), std::nullopt, std::nullopt},
            {6, QStringLiteral("browse"), std::nullopt, QStringLiteral("https://example.com")},
            {7, QStringLiteral("browse"), std::nullopt, QStringLiteral("etsy")},
            {8, QStringLiteral("step"), QStringLiteral("Untyped"), std::nullopt},
            {9, QStringLiteral("LLM"), std::nullopt, std::nullopt},
            {10, QStringLiteral("email"), QStringLiteral("Send"), std::nullopt},
        };
        const QList<DraftStep> steps = draft.displaySteps();
        // A failed QCOMPARE leaves the test, so the loop below cannot read past the end of the
        // expected list.
        QCOMPARE(steps.size(), expected.size());
        for (int i = 0; i < steps.size(); ++i) {
            QCOMPARE(steps[i].index, expected[i].index);
            QCOMPARE(steps[i].type, expected[i].type);
            QCOMPARE(steps[i].name, expected[i].name);
            QCOMPARE(steps[i].detail, expected[i].detail);
        }
    }

    void noPlaybookNoSteps()
    {
        QVERIFY(AgentDraft().displaySteps().isEmpty());
        AgentDraft empty;
        empty.playbook = QList<JSONValue>();
        // An empty playbook and an absent one both give no steps.
        QVERIFY(empty.displaySteps().isEmpty());
    }

    void typeLabels_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("label");
        // This type has a label of its own; the word rule would turn it into "Llm".
        QTest::newRow("llm") << "llm" << "LLM";
        QTest::newRow("tool") << "tool" << "Tool";
        QTest::newRow("browse") << "browse" << "Browse";
        QTest::newRow("the fallback type") << "step" << "Step";
        // The special label needs the exact text "llm". "LLM" goes through the word rule, which
        // raises the first letter and lowers the rest.
        QTest::newRow("comparison is exact") << "LLM" << "Llm";
        QTest::newRow("upper-case tool") << "TOOL" << "Tool";
        QTest::newRow("two words") << "send email" << "Send Email";
        QTest::newRow("mixed case words") << "hTTP rEQUEST" << "Http Request";
        // Words are changed in place: the tab and the double space come out as they went in.
        QTest::newRow("white space kept as it is") << "a\tb  c" << "A\tB  C";
        QTest::newRow("underscore joins a word") << "send_email" << "Send_email";
        // The digit counts as the first character of the word, so the "f" after it is not raised.
        QTest::newRow("a digit first") << "2fa check" << "2fa Check";
        QTest::newRow("letters beyond ASCII") << "écrire résumé" << "Écrire Résumé";
        QTest::newRow("Cyrillic") << "отправить ПИСЬМО" << "Отправить Письмо";
        QTest::newRow("empty") << "" << "";
    }
    void typeLabels()
    {
        QFETCH(QString, type);
        QFETCH(QString, label);
        // The outer parentheses are needed: without them the macro would take the commas inside
        // the braces as separators between its arguments.
        QCOMPARE((DraftStep{1, type, std::nullopt, std::nullopt}.typeLabel()), label);
    }
};

QTEST_GUILESS_MAIN(TestDraftStep)
#include "tst_DraftStep.moc"
