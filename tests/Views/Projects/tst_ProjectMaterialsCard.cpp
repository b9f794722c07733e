// The overview's materials card driven by hand: the rows, the count chip and the line of the
// rest, the link field and its buttons (Return adds; a refused link stays with the host's
// words), "Upload files" through the file dialog (a cancel does nothing), drops on the
// card, inert rows and "View all".

#include "MaterialsHostDouble.h"
#include "TestSupport.h"
#include "ViewModels/Foundation/AddressOpener.h"
#include "ViewModels/Projects/ProjectMaterialsModel.h"
#include "Views/Projects/ProjectErrorLine.h"
#include "Views/Projects/ProjectMaterialRow.h"
#include "Views/Projects/ProjectMaterialsCard.h"
#include "Views/Widgets/CardButton.h"
#include "Views/Widgets/SymbolButton.h"

#include <QApplication>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

namespace {

ProjectFile material(int n, const QString& source = QStringLiteral("upload"), std::optional<qint64> size = 48'200,
                     const QString& url = {})
{
    ProjectFile file;
    file.id = QStringLiteral("f%1").arg(n);
    file.name = QStringLiteral("Material %1").arg(n);
    file.source = source;
    file.url = url.isEmpty() ? QStringLiteral("https://files.example.com/f%1").arg(n) : url;
    file.sizeBytes = size;
    return file;
}

QList<ProjectFile> materials(int count)
{
    QList<ProjectFile> out;
    for (int i = 1; i <= count; ++i)
        out.append(material(i));
    return out;
}

QList<QUrl> localFiles(int count)
{
    QList<QUrl> out;
    for (int i = 0; i < count; ++i)
        out.append(QUrl::fromLocalFile(QStringLiteral("/home/ada/scan-%1.pdf").arg(i)));
    return out;
}

// Drops `urls` on `target` at its centre; whether the drop was taken.
bool drop(QWidget& target, const QList<QUrl>& urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = target.rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&target, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    dropped.setAccepted(false);
    QCoreApplication::sendEvent(&target, &dropped);
    return dropped.isAccepted() && dropped.dropAction() != Qt::IgnoreAction;
}

} // namespace

class TestProjectMaterialsCard : public QObject {
    Q_OBJECT
    std::unique_ptr<MaterialsHostDouble> host;
    std::unique_ptr<ProjectMaterialsModel> model;
    std::unique_ptr<ProjectMaterialsCard> card;
    int pickerOpened = 0;
    QList<QUrl> picked;
    QList<QUrl> desktop;

private Q_SLOTS:
    void init()
    {
        pickerOpened = 0;
        picked.clear();
        desktop.clear();
        host = std::make_unique<MaterialsHostDouble>();
        model = std::make_unique<ProjectMaterialsModel>(host->host(), QUrl(QStringLiteral("https://app.varnel.example")));
        card = std::make_unique<ProjectMaterialsCard>(*model);
        card->setFilePicker([this](QWidget*) {
            ++pickerOpened;
            return picked;
        });
        card->resize(300, 520);
        card->show();
        AddressOpener::setOpener([this](const QUrl& url) { desktop.append(url); });
    }
    void cleanup()
    {
        AddressOpener::setOpener({});
        card.reset();
        model.reset();
        host.reset();
        drainEvents();
    }

    // No materials: the empty state, no chip, no rows; "View all" still there. Four: four
    // rows and no line of the rest; five: four rows, "1 more in Materials", the chip at 5.
    void rows_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("chip");
        QTest::addColumn<QString>("more");
        QTest::newRow("none") << 0 << 0 << "" << "";
        QTest::newRow("four") << 4 << 4 << "4" << "";
        QTest::newRow("five") << 5 << 4 << "5" << "1 more in Materials";
        QTest::newRow("twelve") << 12 << 4 << "12" << "8 more in Materials";
    }
    void rows()
    {
        QFETCH(int, count);
        QFETCH(int, rows);
        QFETCH(QString, chip);
        QFETCH(QString, more);
        model->setFiles(materials(count));
        QCOMPARE(card->rows().size(), rows);
        QCOMPARE(card->countText(), chip);
        QCOMPARE(card->moreText(), more);
        QCOMPARE(card->showsEmptyState(), count == 0);
        QVERIFY(card->viewAllButton()->isVisible());
        QTest::mouseClick(card->viewAllButton(), Qt::LeftButton);
        QCOMPARE(host->materialsOpened, 1);
    }

    // A link shows the link symbol and never a size; a file its size when the service sent
    // one; an address that may not open leaves its button inert.
    void aRow_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<qint64>("size"); // -1: none sent
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("sizeText");
        QTest::addColumn<QString>("opens");
        QTest::newRow("a file") << "upload" << qint64(48'200) << "/uploads/a.pdf" << "paperclip" << "48.2 kB"
                                << "https://app.varnel.example/uploads/a.pdf";
        QTest::newRow("a file without a size") << "upload" << qint64(-1) << "https://files.example.com/b"
                                               << "paperclip" << "" << "https://files.example.com/b";
        QTest::newRow("a link with a size") << "link" << qint64(1200) << "https://kilnandco.example/"
                                            << "link" << "" << "https://kilnandco.example/";
        QTest::newRow("a script address") << "link" << qint64(-1) << "javascript:alert(1)" << "link" << "" << "";
    }
    void aRow()
    {
        QFETCH(QString, source);
        QFETCH(qint64, size);
        QFETCH(QString, url);
        QFETCH(QString, symbol);
        QFETCH(QString, sizeText);
        QFETCH(QString, opens);
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
        model->setFiles({material(1, source, size >= 0 ? std::optional<qint64>(size) : std::nullopt, url)});
        QLocale::setDefault(QLocale::system());
        ProjectMaterialRow* row = card->rows().value(0);
        QVERIFY(row);
        QCOMPARE(row->symbol(), symbol);
        QCOMPARE(row->sizeText(), sizeText);
        QCOMPARE(row->openButton()->accessibleName(), QStringLiteral("Open Material 1"));
        QCOMPARE(row->openButton()->isEnabled(), !opens.isEmpty());
        QTest::mouseClick(row->openButton(), Qt::LeftButton);
        QCOMPARE(desktop, opens.isEmpty() ? QList<QUrl>() : QList<QUrl>{QUrl(opens)});
    }

    // Return in the field adds the trimmed address; blanks alone keep "Add link" off and
    // Return does nothing. A refused link stays in the field under the host's words; while
    // it is added the field and the button stand disabled, and the keyboard comes back to the
    // field after, so the owner can correct what was refused.
    void addingALink()
    {
        QApplication::setActiveWindow(card.get());
        QVERIFY(QTest::qWaitForWindowActive(card.get()));
        QLineEdit* field = card->linkField();
        field->setFocus();
        QTest::keyClicks(field, QStringLiteral("   "));
        QVERIFY(!card->addLinkButton()->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(host->linksSent.isEmpty());

        QTest::keyClicks(field, QStringLiteral("kilnandco.example/press "));
        QVERIFY(card->addLinkButton()->isEnabled());
        QTest::keyClick(field, Qt::Key_Return);
        QCOMPARE(host->linksSent, QStringList{QStringLiteral("kilnandco.example/press")});
        QVERIFY(!field->isEnabled());
        QCOMPARE(card->addLinkButton()->text(), QStringLiteral("Adding\u2026"));
        QVERIFY(!card->addLinkButton()->isEnabled());
        host->links.answer(QStringLiteral("A link has to start with http:// or https://"));
        QCOMPARE(field->text(), QStringLiteral("   kilnandco.example/press "));
        QCOMPARE(card->errorText(), QStringLiteral("A link has to start with http:// or https://"));
        QCOMPARE(card->errorLine()->accessibleName(),
                 QStringLiteral("Project materials error: A link has to start with http:// or https://"));
        QVERIFY(field->isEnabled());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));

        field->clear();
        QTest::keyClicks(field, QStringLiteral("https://kilnandco.example/press"));
        QTest::mouseClick(card->addLinkButton(), Qt::LeftButton);
        QVERIFY(card->errorText().isEmpty());
        host->links.answer(std::nullopt);
        QVERIFY(field->text().isEmpty());
        QCOMPARE(host->linksSent.size(), 2);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(field));
    }

    // "Upload files" opens the dialog; what is chosen goes to the host as chosen. A cancel
    // (an empty selection) calls nothing and shows nothing.
    void uploadFiles_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::newRow("cancelled") << 0;
        QTest::newRow("one file") << 1;
        QTest::newRow("twenty-five files") << 25;
    }
    void uploadFiles()
    {
        QFETCH(int, chosen);
        picked = localFiles(chosen);
        QTest::mouseClick(card->uploadButton(), Qt::LeftButton);
        QCOMPARE(pickerOpened, 1);
        QCOMPARE(host->uploadsSent, chosen ? QList<QList<QUrl>>{picked} : QList<QList<QUrl>>());
        QCOMPARE(card->showsUploadingRow(), chosen > 0);
        QVERIFY(card->errorText().isEmpty());
        if (!chosen)
            return;
        QCOMPARE(card->uploadButton()->text(), QStringLiteral("Uploading\u2026"));
        QVERIFY(!card->uploadButton()->isEnabled());
        host->uploads.answer(QStringLiteral("Selection: Up to 20 files can be uploaded at once."));
        QCOMPARE(card->errorText(), QStringLiteral("Selection: Up to 20 files can be uploaded at once."));
        QVERIFY(!card->showsUploadingRow());
        QVERIFY(card->uploadButton()->isEnabled());
    }

    // Twelve files dropped anywhere on the card go to the host, all twelve; a drop while
    // they upload is refused; after the upload a drop starts a new one.
    void drops()
    {
        QVERIFY(drop(*card, localFiles(12)));
        QCOMPARE(host->uploadsSent.size(), 1);
        QCOMPARE(host->uploadsSent.first().size(), 12);
        QVERIFY(!drop(*card, localFiles(2)));
        QCOMPARE(host->uploadsSent.size(), 1);
        host->uploads.answer(std::nullopt);
        QVERIFY(!drop(*card, {}));
        QVERIFY(drop(*card, localFiles(2)));
        QCOMPARE(host->uploadsSent.size(), 2);
        host->uploads.answer(std::nullopt);
    }
};

QTEST_MAIN(TestProjectMaterialsCard)
#include "tst_ProjectMaterialsCard.moc"
