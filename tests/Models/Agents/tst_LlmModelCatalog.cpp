/*
 * Checks the fixed tables of selectable models and the lookups by id. LlmModelCatalog::allModels()
 * has to be the list from BrainCatalog followed by the key-bound groups from byok(), and
 * BrainCatalog::model() has to find entries of both kinds. The expected counts, first and last
 * entries and group order are written out, so an edit to the tables has to be matched here.
 */
#include "Models/Agents/BrainCatalog.h"
#include "Models/Agents/LlmModelCatalog.h"

#include <QSet>
#include <QTest>

// Lets an optional string travel through a test data column, which stores its values by meta-type.
Q_DECLARE_METATYPE(std::optional<QString>)

// The catalogue of selectable models: the service's own group first, the key-bound groups
// after it, every id unique, and a stored id read back exactly.
class TestLlmModelCatalog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void allModelsInOrder()
    {
        const QList<BrainModel> all = LlmModelCatalog::allModels();
        // The total is the sum of the parts checked elsewhere in this class: 8 own models plus 9 +
        // 3 + 3 + 6 + 4 key-bound ones gives 33.
        QCOMPARE(all.size(), 33);
        QCOMPARE(all.first().id, QStringLiteral("orvane/mimo-v2.5-pro"));
        QCOMPARE(all.last(), (BrainModel{QStringLiteral("minimax:MiniMax-M2"), QStringLiteral("minimax"),
                                         QStringLiteral("MiniMax-M2"), QStringLiteral("MiniMax M2")}));
        QSet<QString> ids;
        for (const BrainModel& m : all)
            ids.insert(m.id);
        // A set drops duplicates, so equal sizes mean that no id occurs twice.
        QCOMPARE(ids.size(), all.size());
        QCOMPARE(all.mid(0, 8), BrainCatalog::models());
    }

    void keyBoundGroups()
    {
        const QList<LlmModelGroup>& groups = LlmModelCatalog::byok();
        QStringList ids;
        QList<qsizetype> sizes;
        for (const LlmModelGroup& g : groups) {
            ids << g.id;
            sizes << g.models.size();
            for (const BrainModel& m : g.models) {
                QCOMPARE(m.provider, g.id);
                // A key-bound id is the group id, a colon and the model name, as in
                // "openai:gpt-5.5-mini". The prefix keeps it apart from an own entry for the same
                // model.
                QCOMPARE(m.id, g.id + QLatin1Char(':') + m.model);
            }
        }
        QCOMPARE(ids, (QStringList{QStringLiteral("openai"), QStringLiteral("anthropic"), QStringLiteral("google"),
                                   QStringLiteral("openrouter"), QStringLiteral("minimax")}));
        // Sizes stand in the same order as the ids above, so adding or moving a group changes both
        // lists.
        QCOMPARE(sizes, (QList<qsizetype>{9, 3, 3, 6, 4}));
        QCOMPARE(groups[3].label, QStringLiteral("OpenRouter \u00b7 your key"));
        QCOMPARE(groups[1].models[0].model, QStringLiteral("claude-opus-4-7"));
        // The same model is spelled with a slash and a dot here but with dashes in the group
        // above, so a model name cannot be carried from one group to another.
        QCOMPARE(groups[3].models[1].model, QStringLiteral("anthropic/claude-opus-4.7"));
        for (const BrainModel& own : BrainCatalog::models()) {
            QCOMPARE(own.provider, QStringLiteral("orvane"));
            // Own entries have no prefix: their id is the model name itself.
            QCOMPARE(own.id, own.model);
        }
    }

    void modelById_data()
    {
        QTest::addColumn<std::optional<QString>>("id");
        QTest::addColumn<QString>("provider"); // empty: no model
        QTest::addColumn<QString>("label");
        QTest::newRow("own row") << std::optional<QString>(QStringLiteral("gpt-5.5-mini")) << "orvane" << "GPT-5.5 Mini";
        QTest::newRow("same model on the user's key")
            << std::optional<QString>(QStringLiteral("openai:gpt-5.5-mini")) << "openai" << "GPT-5.5 Mini";
        // Everything after the first colon belongs to the model name, so this one is
        // "openrouter/auto", slash included.
        QTest::newRow("OpenRouter with its slash")
            << std::optional<QString>(QStringLiteral("openrouter:openrouter/auto")) << "openrouter" << "Auto (best)";
        // Ids are matched exactly, so a change of case finds nothing.
        QTest::newRow("another case") << std::optional<QString>(QStringLiteral("GPT-5.5-MINI")) << "" << "";
        QTest::newRow("without its provider") << std::optional<QString>(QStringLiteral("claude-opus-4-7")) << "" << "";
        QTest::newRow("empty") << std::optional<QString>(QString()) << "" << "";
        // No id at all and an empty id are separate inputs, and neither may match a model.
        QTest::newRow("none") << std::optional<QString>() << "" << "";
    }
    void modelById()
    {
        QFETCH(std::optional<QString>, id);
        QFETCH(QString, provider);
        QFETCH(QString, label);
        const std::optional<BrainModel> found = BrainCatalog::model(id);
        QCOMPARE(found.has_value(), !provider.isEmpty());
        // Rows that expect no model end here. This also protects the *id below, since the row
        // without an id never gets that far.
        if (!found)
            return;
        QCOMPARE(found->id, *id);
        QCOMPARE(found->provider, provider);
        QCOMPARE(found->label, label);
    }

    // The chat header names an employee's pay-per-use model by its model name.
    void payPerUseLabel()
    {
        QCOMPARE(LlmModelCatalog::payPerUseLabel(QStringLiteral("orvane/MiniMax-M3")),
                 std::optional<QString>(QStringLiteral("MiniMax M3")));
        // An id that is not one of the pay-per-use models gives no label, instead of echoing the
        // id.
        QVERIFY(!LlmModelCatalog::payPerUseLabel(QStringLiteral("gpt-4o")));
    }
};

QTEST_GUILESS_MAIN(TestLlmModelCatalog)
#include "tst_LlmModelCatalog.moc"
