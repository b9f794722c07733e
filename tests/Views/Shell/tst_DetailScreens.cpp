#include "Views/Shell/DetailScreens.h"

#include <QtTest>

// Every screen the directory can ask for has a maker: a kind nobody contributed would
// leave the detail area empty where the directory expects a screen.
class tst_DetailScreens : public QObject {
    Q_OBJECT
    using Kind = DetailScreenRegistry::Kind;

private Q_SLOTS:
    void everyKindHasOneScreen_data()
    {
        QTest::addColumn<Kind>("kind");
        QTest::newRow("create project") << Kind::CreateProject;
        QTest::newRow("project") << Kind::Project;
        QTest::newRow("create agent") << Kind::CreateAgent;
        QTest::newRow("new chat") << Kind::NewChat;
        QTest::newRow("marketplace") << Kind::Marketplace;
        QTest::newRow("conversation") << Kind::Conversation;
    }
    void everyKindHasOneScreen()
    {
        QFETCH(Kind, kind);
        const DetailScreenRegistry::Entry* entry = DetailScreens::all().find(kind);
        QVERIFY(entry);
        QCOMPARE(entry->kind, kind);
        QVERIFY(entry->key && entry->make);
    }

    void noScreenForNone() { QVERIFY(!DetailScreens::all().find(Kind::None)); }
};

QTEST_MAIN(tst_DetailScreens)
#include "tst_DetailScreens.moc"
