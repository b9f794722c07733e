// A line of text that changes often: a new text of the same width is drawn again without
// asking the layouts above it for a new geometry; a wider or narrower one asks, and gets
// its new width.

#include "Views/Widgets/AppFonts.h"
#include "Views/Widgets/TokenLabel.h"

#include <QHBoxLayout>
#include <QTest>

namespace {

// Counts the layout requests a widget receives.
class LayoutRequests : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
};

} // namespace

class TestTokenLabel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void relayoutOnlyWhenTheWidthChanges_data()
    {
        QTest::addColumn<QString>("next");
        QTest::addColumn<bool>("relayout");
        QTest::newRow("the same width") << "1001 chars" << false;
        QTest::newRow("wider") << "10000 chars" << true;
        QTest::newRow("narrower") << "999 chars" << true;
    }
    void relayoutOnlyWhenTheWidthChanges()
    {
        QFETCH(QString, next);
        QFETCH(bool, relayout);
        QWidget row;
        auto* layout = new QHBoxLayout(&row);
        auto* label = new TokenLabel(QStringLiteral("1000 chars"));
        label->setFont(AppFonts::mono(10)); // every digit as wide as the next
        layout->addWidget(label);
        layout->addStretch();
        row.resize(400, 40);
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        LayoutRequests requests;
        row.installEventFilter(&requests);

        label->setText(next);
        QCoreApplication::processEvents();
        QCOMPARE(label->text(), next);
        QCOMPARE(requests.count > 0, relayout);
        QCOMPARE(label->width(), label->sizeHint().width());
    }
};

QTEST_MAIN(TestTokenLabel)
#include "tst_TokenLabel.moc"
