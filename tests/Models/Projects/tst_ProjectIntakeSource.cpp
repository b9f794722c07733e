#include "Models/Json/JsonDecode.h"
#include "Models/Projects/ProjectIntakeOverviewResponse.h"
#include "Models/Projects/ProjectIntakeQuestion.h"
#include "Models/Projects/ProjectIntakeQuestionsResponse.h"
#include "Models/Projects/ProjectIntakeSource.h"

#include <QTest>

namespace {

const QString source = QStringLiteral(
    R"({"status":"ok","canonical_url":"https:\/\/mugs.example\/","title":"Mugs","pages":["https:\/\/mugs.example\/"],)"
    R"("facts":["Ships within the EU."],"digest":"A small shop.","warning":""%1})");

const QString overview = QStringLiteral(
    R"({"description":"Mugs","product_audience":"Cafés","desired_result":"","competitors":"","constraints":""})");

template <class T>
bool decodes(const QString& json)
{
    try {
        T::fromJson(Json::parseDocument(json.toUtf8()));
        return true;
    } catch (const DecodeError&) {
        return false;
    }
}

} // namespace

// The website evidence comes back from the first stage and goes out with the second.
class TestProjectIntakeSource : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void decoding_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("readable");
        QTest::newRow("evidence without a token") << "source" << source.arg(QString()) << true;
        QTest::newRow("evidence with a token") << "source" << source.arg(R"(,"token":"t1")") << true;
        QTest::newRow("a token that is not text") << "source" << source.arg(R"(,"token":1)") << false;
        QTest::newRow("no warning") << "source" << QString(source).remove(QStringLiteral(R"(,"warning":"")")).arg(QString())
                                    << false;
        QTest::newRow("a fact that is not text") << "source"
                                                 << QString(source).replace(QStringLiteral(R"(["Ships within the EU."])"),
                                                                            QStringLiteral("[1]")).arg(QString())
                                                 << false;
        QTest::newRow("questions")
            << "questions"
            << QStringLiteral(R"({"ok":true,"language":"en","source":%1,"questions":[{"key":"goal","question":"What first?","options":["Sales"],"hint":"One."}]})")
                   .arg(source.arg(QString()))
            << true;
        QTest::newRow("a question without options")
            << "questions"
            << QStringLiteral(R"({"ok":true,"language":"en","source":%1,"questions":[{"key":"goal","question":"What first?"}]})")
                   .arg(source.arg(QString()))
            << false;
        QTest::newRow("questions without the evidence")
            << "questions" << QStringLiteral(R"({"ok":true,"language":"en","questions":[]})") << false;
        QTest::newRow("a profile without the evidence")
            << "overview" << QStringLiteral(R"({"ok":true,"language":"en","overview":%1,"needs_input":[]})").arg(overview)
            << true;
        QTest::newRow("a profile that lacks a field")
            << "overview"
            << QStringLiteral(R"({"ok":true,"language":"en","overview":%1,"needs_input":[]})")
                   .arg(QString(overview).remove(QStringLiteral(R"(,"constraints":"")")))
            << false;
        QTest::newRow("a profile with a flag for ok that is text")
            << "overview" << QStringLiteral(R"({"ok":"yes","language":"en","overview":%1,"needs_input":[]})").arg(overview)
            << false;
    }
    void decoding()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        QFETCH(bool, readable);
        if (record == QLatin1String("source"))
            QCOMPARE(decodes<ProjectIntakeSource>(json), readable);
        else if (record == QLatin1String("questions"))
            QCOMPARE(decodes<ProjectIntakeQuestionsResponse>(json), readable);
        else
            QCOMPARE(decodes<ProjectIntakeOverviewResponse>(json), readable);
    }

    // What goes back is what came, with the token only when there is one to send.
    void payload_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("sent");
        QTest::newRow("none") << QString() << false;
        QTest::newRow("empty") << QStringLiteral("") << false;
        QTest::newRow("a token") << QStringLiteral("t1") << true;
    }
    void payload()
    {
        QFETCH(QString, token);
        QFETCH(bool, sent);
        const QString extra = token.isNull() ? QString() : QStringLiteral(R"(,"token":"%1")").arg(token);
        const ProjectIntakeSource read = ProjectIntakeSource::fromJson(Json::parseDocument(source.arg(extra).toUtf8()));
        const JSONValue expected = JSONValue::parse(source.arg(sent ? extra : QString()).toUtf8());
        QCOMPARE(JSONValue(read.payload()), expected);
    }

    // The local draft keeps the reading and the questions on their own keys and reads
    // them back the same: an empty token stays an empty token (the payload leaves it out),
    // an absent hint stays absent.
    void encodingForTheDraft_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("json");
        QTest::newRow("evidence without a token") << "source" << source.arg(QString());
        QTest::newRow("evidence with an empty token") << "source" << source.arg(R"(,"token":"")");
        QTest::newRow("evidence with a token") << "source" << source.arg(R"(,"token":"t1")");
        QTest::newRow("a question with a hint")
            << "question" << QStringLiteral(R"({"key":"goal","question":"What first?","options":["Sales","Visitors"],"hint":"One."})");
        QTest::newRow("a question without a hint")
            << "question" << QStringLiteral(R"({"key":"goal","question":"What first?","options":[]})");
    }
    void encodingForTheDraft()
    {
        QFETCH(QString, record);
        QFETCH(QString, json);
        const QJsonValue given = Json::parseDocument(json.toUtf8());
        if (record == QLatin1String("source")) {
            const ProjectIntakeSource read = ProjectIntakeSource::fromJson(given);
            QCOMPARE(QJsonValue(read.toJson()), given);
            QCOMPARE(ProjectIntakeSource::fromJson(read.toJson()), read);
        } else {
            const ProjectIntakeQuestion read = ProjectIntakeQuestion::fromJson(given);
            QCOMPARE(QJsonValue(read.toJson()), given);
            QCOMPARE(ProjectIntakeQuestion::fromJson(read.toJson()), read);
        }
    }
};

QTEST_GUILESS_MAIN(TestProjectIntakeSource)
#include "tst_ProjectIntakeSource.moc"
