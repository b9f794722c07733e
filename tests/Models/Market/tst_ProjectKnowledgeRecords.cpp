// The project's knowledge records read strictly: one bad value anywhere fails the whole
// reply; which competitor list a reply gives; the short host of a fact's source.
#include "Decoded.h"
#include "IdsOf.h"
#include "Models/Market/ProjectCompetitorsResponse.h"
#include "Models/Market/ProjectKnowledgePage.h"
#include "Models/Market/ProjectNewsView.h"
#include "Models/Market/ProjectResearchState.h"

#include <QTest>

namespace {

const QString fact = QStringLiteral(R"({"id": "f1", "topic": "pricing", "text": "Mugs sell at €28.", "confidence": "verified"})");
const QString job = QStringLiteral(R"({"id": "r1", "status": "running"})");

// Whether a reply of the kind reads.
bool reads(const QString& kind, const QString& json)
{
    if (kind == QLatin1String("facts"))
        return decoded<ProjectKnowledgePage>(json).has_value();
    if (kind == QLatin1String("competitors"))
        return decoded<ProjectCompetitorsResponse>(json).has_value();
    if (kind == QLatin1String("news"))
        return decoded<ProjectNewsView>(json).has_value();
    return decoded<ProjectResearchState>(json).has_value();
}

} // namespace

class TestProjectKnowledgeRecords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void strictReading_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        const auto facts = [](const QString& items) { return QStringLiteral(R"({"items": [%1]})").arg(items); };
        QTest::newRow("a fact") << "facts" << facts(fact) << true;
        QTest::newRow("a fact whose status is null") << "facts" << facts(QString(fact).replace("}", R"(, "status": null})")) << true;
        QTest::newRow("a fact without confidence")
            << "facts" << facts(QStringLiteral(R"({"id": "f1", "topic": "t", "text": "x"})")) << false;
        QTest::newRow("verified as text") << "facts" << facts(QString(fact).replace("}", R"(, "verified": "true"})")) << false;
        QTest::newRow("a numeric id") << "facts" << facts(QString(fact).replace(R"("f1")", "1")) << false;
        QTest::newRow("one bad fact among good ones")
            << "facts" << facts(fact + QStringLiteral(R"(, {"id": "f2"})")) << false;
        QTest::newRow("a count that is not whole")
            << "facts" << QStringLiteral(R"({"counts_by_topic": {"pricing": 1.5}})") << false;
        QTest::newRow("a count as text") << "facts" << QStringLiteral(R"({"counts_by_topic": {"pricing": "4"}})") << false;
        QTest::newRow("the empty page") << "facts" << QStringLiteral("{}") << true;
        QTest::newRow("a page that is a list") << "facts" << QStringLiteral("[]") << false;
        QTest::newRow("a competitor without a name")
            << "competitors" << QStringLiteral(R"({"items": [{"id": "c1"}]})") << false;
        QTest::newRow("watch as a number")
            << "competitors" << QStringLiteral(R"({"competitors": [{"id": "c1", "name": "K", "watch": 1}]})") << false;
        QTest::newRow("the empty news") << "news" << QStringLiteral("{}") << true;
        QTest::newRow("an article without a url")
            << "news" << QStringLiteral(R"({"items": [{"title": "Clay prices climb"}]})") << false;
        QTest::newRow("busy as text") << "news" << QStringLiteral(R"({"busy": "no"})") << false;
        QTest::newRow("a running deep read") << "research" << QStringLiteral(R"({"active_run": %1})").arg(job) << true;
        QTest::newRow("a run in the history without a status")
            << "research" << QStringLiteral(R"({"active_run": %1, "history": [%1, {"id": "r0"}]})").arg(job) << false;
        QTest::newRow("a scan without an id")
            << "research" << QStringLiteral(R"({"competitor_scan": {"status": "done"}})") << false;
    }
    void strictReading()
    {
        QFETCH(QString, kind);
        QFETCH(QString, json);
        QFETCH(bool, reads);
        QCOMPARE(::reads(kind, json), reads);
    }

    void aNullStatusIsAbsent()
    {
        const auto page = decoded<ProjectKnowledgePage>(
            QStringLiteral(R"({"items": [%1]})").arg(QString(fact).replace("}", R"(, "status": null})")));
        QVERIFY(page);
        QCOMPARE(page->items->first().status, std::nullopt);
        QVERIFY(!page->items->first().isDismissed());
    }

    void theCompetitorList_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QStringList>("ids");
        const QString c1 = QStringLiteral(R"({"id": "c1", "name": "Kiln & Co"})");
        const QString c2 = QStringLiteral(R"({"id": "c2", "name": "Clayworks"})");
        QTest::newRow("both keys") << QStringLiteral(R"({"competitors": [%1], "items": [%2]})").arg(c1, c2)
                                   << QStringList{"c1"};
        QTest::newRow("competitors empty, items not")
            << QStringLiteral(R"({"competitors": [], "items": [%1]})").arg(c2) << QStringList();
        QTest::newRow("competitors null") << QStringLiteral(R"({"competitors": null, "items": [%1]})").arg(c2)
                                          << QStringList{"c2"};
        QTest::newRow("items only") << QStringLiteral(R"({"items": [%1, %2]})").arg(c1, c2) << QStringList{"c1", "c2"};
        QTest::newRow("neither") << QStringLiteral("{}") << QStringList();
    }
    void theCompetitorList()
    {
        QFETCH(QString, json);
        QFETCH(QStringList, ids);
        const auto reply = decoded<ProjectCompetitorsResponse>(json);
        QVERIFY(reply);
        QCOMPARE(::idsOf(reply->list()), ids);
    }

    void sourceHost_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("host"); // empty: none
        QTest::newRow("absent") << QString() << QString();
        QTest::newRow("empty") << QStringLiteral("") << QString();
        QTest::newRow("www. dropped") << QStringLiteral("https://www.example.com/pricing") << QStringLiteral("example.com");
        QTest::newRow("other hosts kept") << QStringLiteral("https://shop.example.com/") << QStringLiteral("shop.example.com");
        QTest::newRow("only the first www.") << QStringLiteral("https://www.www.example.com") << QStringLiteral("www.example.com");
        QTest::newRow("a bare host without a scheme") << QStringLiteral("example.com/pricing") << QString();
        QTest::newRow("a host-relative address") << QStringLiteral("//www.example.com/x") << QStringLiteral("example.com");
        QTest::newRow("no host") << QStringLiteral("mailto:owner@example.com") << QString();
        QTest::newRow("not an address") << QStringLiteral("https://exa mple.com") << QString();
        QTest::newRow("capitals keep their www.") << QStringLiteral("https://WWW.Example.com/a") << QStringLiteral("WWW.Example.com");
        QTest::newRow("with a user and a port") << QStringLiteral("https://me@www.example.com:8443/a") << QStringLiteral("example.com");
        QTest::newRow("wwwexample is no www.") << QStringLiteral("https://wwwexample.com") << QStringLiteral("wwwexample.com");
        QTest::newRow("a host that is only www.") << QStringLiteral("https://www.") << QStringLiteral("www.");
    }
    void sourceHost()
    {
        QFETCH(QString, source);
        QFETCH(QString, host);
        ProjectKnowledgeItem item;
        if (!source.isNull())
            item.sourceUrl = source;
        QCOMPARE(item.sourceHost().value_or(QString()), host);
        QCOMPARE(item.sourceHost().has_value(), !host.isEmpty()); // never an empty host
    }


    void recordsCompareEveryField()
    {
        auto a = decoded<ProjectKnowledgePage>(QStringLiteral(R"({"items": [%1]})").arg(fact))->items->first();
        auto b = a;
        QCOMPARE(a, b);
        QCOMPARE(qHash(a), qHash(b));
        b.status = QStringLiteral("active");
        QVERIFY(a != b); // absent and "active" read alike but are not the same record
    }
};

QTEST_GUILESS_MAIN(TestProjectKnowledgeRecords)
#include "tst_ProjectKnowledgeRecords.moc"
