/*
 * Checks how a reply with project artifacts is decoded and which name an artifact shows. Replies
 * go through the decoded helper, which gives an empty optional when decoding fails, and the names
 * are tested on artifacts filled in by hand. The address is the one thing an item must have; the
 * other members fall back, and the shown name is derived from the address when no usable name is
 * given.
 */
#include "Decoded.h"
#include "Models/Projects/ProjectArtifactsResponse.h"

#include <QTest>


// JSON written with single quotes, which moc reads safely (it takes a raw string's "//" for
// a comment).
inline QString json(const char* text)
{
    // Replaces each single quote, so the texts passed in cannot contain an apostrophe. A %1 is
    // left alone and can be filled by arg() afterwards.
    return QString::fromUtf8(text).replace(QLatin1Char('\''), QLatin1Char('"'));
}

class TestProjectArtifact : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The shelf is read whole: one item without a text address empties it, however complete
    // the others are; only a reply that is not an object fails.
    void shelf_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("reads");
        QTest::addColumn<QStringList>("urls");
        const QString report = json("{'url':'https://f.example/a/report.pdf','name':'Report','kind':'pdf'}");
        QTest::newRow("two items") << json("{'artifacts':[%1,{'url':'https://f.example/b.csv'}]}").arg(report)
                                   << true << QStringList{"https://f.example/a/report.pdf", "https://f.example/b.csv"};
        QTest::newRow("an empty list") << QStringLiteral(R"({"artifacts":[]})") << true << QStringList();
        QTest::newRow("no key") << QStringLiteral("{}") << true << QStringList();
        QTest::newRow("null") << QStringLiteral(R"({"artifacts":null})") << true << QStringList();
        QTest::newRow("not a list") << QStringLiteral(R"({"artifacts":{"url":"x"}})") << true << QStringList();
        QTest::newRow("one item without a url")
            << QStringLiteral(R"({"artifacts":[%1,{"name":"Orphan"}]})").arg(report) << true << QStringList();
        // 42 is not converted to text, so the item counts as having no address and takes the
        // complete report down with it.
        QTest::newRow("one url that is a number")
            << QStringLiteral(R"({"artifacts":[%1,{"url":42}]})").arg(report) << true << QStringList();
        QTest::newRow("one item that is text")
            << json("{'artifacts':[%1,'https://f.example/c']}").arg(report) << true << QStringList();
        QTest::newRow("a list reply") << QStringLiteral(R"([%1])").arg(report) << false << QStringList();
    }
    void shelf()
    {
        QFETCH(QString, reply);
        QFETCH(bool, reads);
        QFETCH(QStringList, urls);
        const auto response = decoded<ProjectArtifactsResponse>(reply);
        QCOMPARE(response.has_value(), reads);
        // A failed reply holds no artifacts to walk through; has_value() has already been compared
        // with what the row expects.
        if (!response)
            return;
        QStringList got;
        for (const ProjectArtifact& artifact : response->artifacts)
            got.append(artifact.url);
        QCOMPARE(got, urls);
    }

    // Every key but the address falls back on its own.
    void itemDefaults()
    {
        const auto bare = decoded<ProjectArtifactsResponse>(json("{'artifacts':[{'url':'https://f.example/x/report.pdf'}]}"));
        QVERIFY(bare);
        // A reference into the list held by bare, so bare has to outlive it.
        const ProjectArtifact& a = bare->artifacts.at(0);
        QCOMPARE(a.name, QString());
        QCOMPARE(a.kind, QStringLiteral("document"));
        QCOMPARE(a.by, std::nullopt);
        QCOMPARE(a.goalID, std::nullopt);
        QCOMPARE(a.createdAt, std::nullopt);
        QCOMPARE(a.displayName(), QStringLiteral("report.pdf"));

        // Four members have the wrong type and each falls back alone: the name to an empty text,
        // the kind to "document", by and goal_id to absent. The readable created_at next to them
        // is kept.
        const auto odd = decoded<ProjectArtifactsResponse>(QStringLiteral(
            R"({"artifacts":[{"url":"u","name":7,"kind":null,"by":["Ada"],"goal_id":12,"created_at":"2025-03-12T10:20:00Z"}]})"));
        QVERIFY(odd);
        const ProjectArtifact& b = odd->artifacts.at(0);
        QCOMPARE(b.name, QString());
        QCOMPARE(b.kind, QStringLiteral("document"));
        QCOMPARE(b.by, std::nullopt);
        QCOMPARE(b.goalID, std::nullopt);
        QCOMPARE(b.createdAt, std::optional<QString>(QStringLiteral("2025-03-12T10:20:00Z")));
        // Written back under the same keys, it reads as the same item.
        QCOMPARE(ProjectArtifact::fromJson(b.toJson()), b);
        // Equal artifacts must have equal hashes, otherwise a QSet or QHash would miss an item it
        // already holds.
        QCOMPARE(qHash(ProjectArtifact::fromJson(b.toJson())), qHash(b));
    }

    void displayName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("shown");
        QTest::newRow("the name, trimmed") << QStringLiteral("  Shipping FAQ\n") << QStringLiteral("https://f.example/a.pdf")
                                           << QStringLiteral("Shipping FAQ");
        // A name of blanks counts as none. The shown file name comes from the path alone,
        // percent-decoded: %20 turns into a blank and ?v=2 is dropped.
        QTest::newRow("a blank name: the file of the address")
            << QStringLiteral(" \t") << QStringLiteral("https://f.example/x/payouts%20march.csv?v=2")
            << QStringLiteral("payouts march.csv");
        // No file name can be taken from an address that is not a valid URL, so it is shown
        // unchanged.
        QTest::newRow("an address that does not parse") << QString() << QStringLiteral("https://exa mple.com/%zz")
                                                         << QStringLiteral("https://exa mple.com/%zz");
        // The path ends in a slash, which leaves an empty file name; the whole address is shown so
        // that the name is not blank.
        QTest::newRow("an address without a file") << QString() << QStringLiteral("https://shop.example/")
                                                    << QStringLiteral("https://shop.example/");
    }
    void displayName()
    {
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, shown);
        // Filled in directly, without decoding, so the row tests displayName() and nothing else.
        ProjectArtifact artifact;
        artifact.url = url;
        artifact.name = name;
        QCOMPARE(artifact.displayName(), shown);
    }
};

QTEST_GUILESS_MAIN(TestProjectArtifact)
#include "tst_ProjectArtifact.moc"
