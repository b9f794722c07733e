/*
 * Checks the text a user is shown for a caught exception. Each row holds a function that throws;
 * caught runs it and turns what was thrown into an exception_ptr, which goes to ErrorText::message
 * for comparison with the expected text. The rows cover the API's own error kinds, a decoding
 * error, a standard exception and a thrown value that is no exception class.
 */
#include "Models/Foundation/ErrorText.h"

#include "Core/Foundation/APIError.h"
#include "Models/Json/JsonDecode.h"

#include <QTest>

#include <functional>
#include <stdexcept>

namespace {

using Thrower = std::function<void()>;

// The returned pointer keeps the exception object alive after the handler ends, so it can be
// examined outside any catch block. A thrower that returns normally yields null.
std::exception_ptr caught(const Thrower& thrower)
{
    try {
        thrower();
    } catch (...) {
        return std::current_exception();
    }
    return nullptr;
}

APICodedError coded()
{
    // The status and code are filled in beside the message so that the row can show that neither
    // of them gets into the text.
    APICodedError error;
    error.status = 409;
    error.code = QStringLiteral("already_member");
    error.message = QStringLiteral("This employee is already in another project.");
    return error;
}

} // namespace

// QTest carries column values in QVariant, so the function type must be known to the meta-type
// system before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Thrower)

class TestErrorText : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void givesTheErrorsOwnDescription_data()
    {
        QTest::addColumn<Thrower>("thrower");
        QTest::addColumn<QString>("text");
        QTest::newRow("service message") << Thrower([] { throw APIError::server(500, QStringLiteral("Agent is busy.")); })
                                         << QStringLiteral("Agent is busy.");
        QTest::newRow("expired session") << Thrower([] { throw APIError::unauthorized(); })
                                         << QStringLiteral("Session expired — please sign in again.");
        // A transport error keeps the sentence it was given, unlike the unreachable rows below,
        // where the given words are replaced.
        QTest::newRow("transport") << Thrower([] { throw APIError::transport(QStringLiteral("The network is down.")); })
                                   << QStringLiteral("The network is down.");
        // No connection at all: the platform's bare words ("Connection refused") become a
        // sentence that says what to do.
        QTest::newRow("connection refused") << Thrower([] { throw APIError::unreachable(QStringLiteral("Connection refused")); })
                                            << APIError::unreachableText();
        QTest::newRow("host not found") << Thrower([] { throw APIError::unreachable(QStringLiteral("Host varnel.example not found")); })
                                        << APIError::unreachableText();
        QTest::newRow("connection closed") << Thrower([] { throw APIError::unreachable(QStringLiteral("Connection closed")); })
                                           << APIError::unreachableText();
        QTest::newRow("time-out keeps its sentence") << Thrower([] { throw APIError::transport(QStringLiteral("The request timed out.")); })
                                                     << QStringLiteral("The request timed out.");
        QTest::newRow("coded conflict") << Thrower([] { throw coded(); })
                                        << QStringLiteral("This employee is already in another project.");
        QTest::newRow("decoding") << Thrower([] { throw DecodeError(QStringLiteral("Expected an array.")); })
                                  << QStringLiteral("Expected an array.");
        QTest::newRow("library error") << Thrower([] { throw std::runtime_error("disk full"); })
                                       << QStringLiteral("disk full");
        // An int has no what() to ask, so the general sentence stands in. The apostrophe in it is
        // the typographic one, and the comparison is exact.
        QTest::newRow("no description at all") << Thrower([] { throw 42; })
                                               << QStringLiteral("The operation couldn’t be completed.");
        // A cancellation yields an empty string, not the general sentence, so a caller can tell
        // that there is nothing to show.
        QTest::newRow("cancellation shows nothing") << Thrower([] { throw APIError::cancelled(); }) << QString();
    }
    void givesTheErrorsOwnDescription()
    {
        QFETCH(Thrower, thrower);
        QFETCH(QString, text);
        QCOMPARE(ErrorText::message(caught(thrower)), text);
    }
};

QTEST_GUILESS_MAIN(TestErrorText)
#include "tst_ErrorText.moc"
