/*
 * Checks the text id of a preview selection and the MIME hint of an artifact reference. The id
 * joins the message number, the type and the first identifier at hand with bars, so two selections
 * with the same three parts count as the same. The hint is looked up in the artifact's payload
 * under several keys.
 */
#include "Models/Artifacts/ArtifactPreviewSelection.h"

#include <QTest>

// A selection is told apart by its id: message, type, then the workspace identifier, the
// address or "none".
class TestArtifactPreviewSelection : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void id_data()
    {
        QTest::addColumn<qint64>("message");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("workspace");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("id");
        QTest::newRow("workspace wins over the address")
            << qint64(412) << "table" << "t9" << "https://x.example/t" << "412|table|t9";
        // The address enters the id in encoded form, with the space as %20.
        QTest::newRow("address") << qint64(0) << "image" << "" << "https://x.example/a b.png"
                                 << "0|image|https://x.example/a%20b.png";
        QTest::newRow("neither") << qint64(0) << "image" << "" << "" << "0|image|none";
        // This number is 2^53 + 1, which a double cannot hold. An id formed through one would end
        // in 992.
        QTest::newRow("every digit") << Q_INT64_C(9007199254740993) << "note" << "n1" << "" << "9007199254740993|note|n1";
    }
    void id()
    {
        QFETCH(qint64, message);
        QFETCH(QString, type);
        QFETCH(QString, workspace);
        QFETCH(QString, url);
        QFETCH(QString, id);
        ArtifactPreviewSelection selection;
        selection.messageID = message;
        selection.artifact.type = type;
        // Empty columns leave the field unset, so that the fallback to the address or "none" is
        // reached.
        if (!workspace.isEmpty())
            selection.artifact.workspaceID = workspace;
        if (!url.isEmpty())
            selection.artifact.url = QUrl(url);
        QCOMPARE(selection.id(), id);
    }

    void mimeHintFromThePayload()
    {
        ChatArtifactReference artifact;
        QCOMPARE(artifact.mimeHint(), std::nullopt);
        // A number under "mime" is no usable hint, so the search goes on to "mime_type".
        artifact.payload.insert(QStringLiteral("mime"), JSONValue(3));
        artifact.payload.insert(QStringLiteral("mime_type"), JSONValue("text/markdown"));
        QCOMPARE(artifact.mimeHint(), std::optional<QString>(QStringLiteral("text/markdown")));
        // Once "content_type" is there it wins over "mime_type", whatever the order of insertion.
        artifact.payload.insert(QStringLiteral("content_type"), JSONValue("application/pdf"));
        QCOMPARE(artifact.mimeHint(), std::optional<QString>(QStringLiteral("application/pdf")));
    }
};

QTEST_GUILESS_MAIN(TestArtifactPreviewSelection)
#include "tst_ArtifactPreviewSelection.moc"
