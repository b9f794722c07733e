// The memory drop zone: a drag without a file of this computer is not taken; a drop hands
// its local files, in drop order, to one import; the picker offers the memory texts.

#include "Views/Memory/MemoryFileDropZone.h"
#include "Views/Widgets/CardButton.h"

#include <QDragEnterEvent>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QTest>

namespace {

// The tests build drag and drop events by hand and send them straight to a zone, whose import
// callback records what it is given. Delivery is synchronous, so state can be checked right after
// each send. The events keep only a raw pointer to the mime data, so the returned owner has to
// stay alive until the last event using it is handled. The picker tests replace the file dialog
// with a lambda.
std::unique_ptr<QMimeData> carrying(const QList<QUrl>& urls)
{
    auto data = std::make_unique<QMimeData>();
    data->setUrls(urls);
    return data;
}

} // namespace

class tst_MemoryFileDropZone : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void aDropImportsItsLocalFilesInOrderInOneCall()
    {
        // The outer list counts calls and the inner ones keep file order, so an import split in
        // two would show.
        QList<QList<QUrl>> imports;
        MemoryFileDropZone zone([&](QList<QUrl> files) { imports.append(files); });
        zone.resize(400, 60);
        zone.show();
        const QUrl c = QUrl::fromLocalFile(QStringLiteral("/tmp/c.md"));
        const QUrl a = QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"));
        const QUrl pdf = QUrl::fromLocalFile(QStringLiteral("/tmp/b.pdf"));
        // The web address is dropped from the middle and the rest keep their order: c, web, a, pdf
        // becomes c, a, pdf. The names are out of alphabetical order so that sorting would fail,
        // and the PDF shows that the zone does not filter by file type.
        const auto data = carrying({c, QUrl(QStringLiteral("https://example.com/x.md")), a, pdf});

        QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone, &enter);
        // Qt creates drag events ignored, so this holds only if the zone accepted it.
        QVERIFY(enter.isAccepted());
        QVERIFY(zone.isHovered());
        QCOMPARE(zone.headline()->text(), MemoryFileDropZone::hoverText);

        QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone, &drop);
        QCOMPARE(imports.size(), 1);
        QCOMPARE(imports.first(), (QList<QUrl>{c, a, pdf}));
        // No leave event follows a drop, so the drop itself has to end the hover state.
        QVERIFY(!zone.isHovered());
        QCOMPARE(zone.headline()->text(), MemoryFileDropZone::idleText);
    }

    void aDragWithoutALocalFileIsNotTaken()
    {
        int imports = 0;
        MemoryFileDropZone zone([&](QList<QUrl>) { ++imports; });
        zone.show();
        const auto data = carrying({QUrl(QStringLiteral("https://example.com/x.md"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone, &enter);
        QVERIFY(!enter.isAccepted());
        QVERIFY(!zone.isHovered());
        QCOMPARE(imports, 0);
    }

    void busyReadsAddingButStillTakesDrops()
    {
        int imports = 0;
        MemoryFileDropZone zone([&](QList<QUrl>) { ++imports; });
        zone.show();
        zone.setBusy(true);
        QCOMPARE(zone.chooseButton()->text(), QStringLiteral("Adding\u2026"));
        // Busy turns off the button only; the drop below must still reach the import.
        QVERIFY(!zone.chooseButton()->isEnabled());
        const auto data = carrying({QUrl::fromLocalFile(QStringLiteral("/tmp/n.md"))});
        QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone, &enter);
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&zone, &drop);
        QCOMPARE(imports, 1);
    }

    void thePickedFilesAreImportedAndACancelImportsNothing()
    {
        QList<QList<QUrl>> imports;
        MemoryFileDropZone zone([&](QList<QUrl> files) { imports.append(files); });
        const QList<QUrl> picked{QUrl::fromLocalFile(QStringLiteral("/tmp/z.md")),
                                 QUrl::fromLocalFile(QStringLiteral("/tmp/y.txt"))};
        // The picker captures this by reference, so one picker answers first with nothing, as a
        // cancel does, and then with two files.
        QList<QUrl> answer;
        zone.setPicker([&](QWidget*) { return answer; });
        zone.chooseButton()->click();
        QVERIFY(imports.isEmpty());
        answer = picked;
        zone.chooseButton()->click();
        QCOMPARE(imports, QList<QList<QUrl>>{picked});
    }

    // In the chat header's popover: the dialog belongs to the window beneath the popover,
    // and the popover closing (with the zone) while the dialog is open still imports the
    // choice.
    void aChoiceOutlivesThePopoverItWasMadeIn()
    {
        QWidget window;
        window.resize(800, 600);
        window.show();
        // A popup is a window of its own even with a parent, so the zone's nearest window is this
        // frame, not the one beneath it.
        auto* popover = new QFrame(&window, Qt::Popup);
        QList<QList<QUrl>> imports;
        auto* zone = new MemoryFileDropZone([&](QList<QUrl> files) { imports.append(files); }, popover);
        const QList<QUrl> picked{QUrl::fromLocalFile(QStringLiteral("/tmp/z.md"))};
        QWidget* parent = nullptr;
        zone->setPicker([&](QWidget* dialogParent) {
            parent = dialogParent;
            // This destroys the zone too, as the popover's child, while pickFiles is still
            // running. Whatever pickFiles needs after the picker returns, the import callback
            // included, must not be read from the zone.
            delete popover;
            return picked;
        });
        popover->show();
        zone->pickFiles();
        // From here on, popover and zone both dangle; only the locals may be checked.
        QCOMPARE(parent, &window);
        QCOMPARE(imports, QList<QList<QUrl>>{picked});
    }
};

QTEST_MAIN(tst_MemoryFileDropZone)
#include "tst_MemoryFileDropZone.moc"
