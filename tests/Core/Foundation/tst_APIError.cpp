/*
 * Checks the text an API error shows, when two errors are equal, which HTTP statuses refuse the
 * session, and how a cancellation is told from a failure. Errors come from the factories of
 * APIError and are read back through errorDescription(), kind() and message(). isCancellation()
 * and userFacingMessage() also take a std::exception_ptr, so they can judge an exception that is
 * not an APIError.
 */
#include "Core/Foundation/APIError.h"
#include "Core/Foundation/SessionRefusal.h"

#include <QTest>

class TestAPIError : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void descriptions()
    {
        const QString expired = QStringLiteral("Session expired — please sign in again.");
        QCOMPARE(*APIError::unauthorized().errorDescription(), expired);
        // No text, a null text and the bare word "Unauthorized" all give the sentence about
        // signing in again; a text that says more, such as "HTTP 401", is shown as it stands.
        QCOMPARE(*APIError::unauthorized(QString()).errorDescription(), expired);
        QCOMPARE(*APIError::unauthorized(QStringLiteral("Unauthorized")).errorDescription(), expired);
        QCOMPARE(*APIError::unauthorized(QStringLiteral("HTTP 401")).errorDescription(), QStringLiteral("HTTP 401"));
        QCOMPARE(*APIError::paymentRequired(1, 2).errorDescription(), QStringLiteral("Payment required to run this agent."));
        QCOMPARE(*APIError::decoding(QStringLiteral("bad")).errorDescription(), QStringLiteral("Unexpected response: bad"));
        QCOMPARE(*APIError::server(500, QStringLiteral("boom")).errorDescription(), QStringLiteral("boom"));
        QCOMPARE(*APIError::alreadyHired(QStringLiteral("a1"), QStringLiteral("hired")).errorDescription(), QStringLiteral("hired"));
        // A cancellation has no description, so the optional must be tested before it is
        // dereferenced.
        QVERIFY(!APIError::cancelled().errorDescription().has_value());
        const APIError refused = APIError::unreachable(QStringLiteral("Connection refused"));
        QCOMPARE(*refused.errorDescription(), QStringLiteral("Could not reach Varnel. Check your connection and try again."));
        QCOMPARE(refused.kind(), APIError::Kind::Transport);
        QCOMPARE(*refused.message(), QStringLiteral("Connection refused")); // the platform's words, for the log
        QCOMPARE(*userFacingMessage(std::make_exception_ptr(refused), QStringLiteral("Could not load.")),
                 APIError::unreachableText());
    }

    void equality()
    {
        QVERIFY(APIError::paymentRequired(std::nullopt, std::nullopt) == APIError::paymentRequired(std::nullopt, std::nullopt));
        // An absent amount differs from a present one, even when the other amount matches.
        QVERIFY(!(APIError::paymentRequired(1.0, std::nullopt) == APIError::paymentRequired(1.0, 2.0)));
        QVERIFY(APIError::paymentRequired(1.0, 2.0) == APIError::paymentRequired(1.0, 2.0));
        QVERIFY(!(APIError::server(500, QStringLiteral("x")) == APIError::server(502, QStringLiteral("x"))));
        QVERIFY(!(APIError::transport(QStringLiteral("x")) == APIError::csrf(QStringLiteral("x"))));
        // Both hold the text "x" and unreachable() is of kind Transport, so equality must weigh
        // more than the message to keep the two apart.
        QVERIFY(!(APIError::transport(QStringLiteral("x")) == APIError::unreachable(QStringLiteral("x"))));
    }

    // Only a 401 refuses the session: a 403 (a CSRF refusal included) refuses the request.
    void refusedSession_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("refused");
        QTest::newRow("401") << 401 << true;
        QTest::newRow("403") << 403 << false;
        QTest::newRow("400") << 400 << false;
        QTest::newRow("419") << 419 << false;
        QTest::newRow("440") << 440 << false;
        QTest::newRow("200") << 200 << false;
        QTest::newRow("500") << 500 << false;
    }
    void refusedSession()
    {
        QFETCH(int, status);
        QFETCH(bool, refused);
        QCOMPARE(refusesSession(status), refused);
    }

    void cancellationIsRecognised()
    {
        QVERIFY(isCancellation(APIError::cancelled()));
        QVERIFY(!isCancellation(APIError::transport(QStringLiteral("The request timed out."))));
        QVERIFY(isCancellation(std::make_exception_ptr(APIError::cancelled())));
        QVERIFY(!isCancellation(std::make_exception_ptr(std::runtime_error("x"))));
        // A cancellation gives no text even though a fallback is passed, so a cancelled load puts
        // no error on screen. A foreign exception gives the fallback, and its own "x" is dropped.
        QVERIFY(!userFacingMessage(std::make_exception_ptr(APIError::cancelled()), QStringLiteral("Could not load.")));
        QCOMPARE(*userFacingMessage(std::make_exception_ptr(std::runtime_error("x")), QStringLiteral("Could not load.")),
                 QStringLiteral("Could not load."));
    }
};

QTEST_GUILESS_MAIN(TestAPIError)
#include "tst_APIError.moc"
