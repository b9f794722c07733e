// The identity model over a loopback service: which voice a stored id or a name gives, what a
// load makes of the record and the profile, the bodies of the saves and the voice switch, the
// spoken sample and its failures, and that only the employee picked last is ever written, by a
// load or by a write. Before an employee's record has loaded nothing of another shows or is
// sent for it; before the profile has been read it is not saved over.

#include "FakeSamplePlayback.h"
#include "HeldReply.h"
#include "TestSupport.h"

#include "ViewModels/Settings/IdentitySettingsModel.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <mutex>

namespace {

using M = IdentitySettingsModel;

Agent agent(const QString& id, const QString& name = {})
{
    Agent a;
    a.id = id;
    a.name = name.isEmpty() ? id.toUpper() : name;
    return a;
}

std::string recordPath(const std::string& id)
{
    return "/api/v2/custom-agents/" + id;
}
const std::string profilePath = "/api/v2/user/profile";
const std::string samplePath = "/api/v2/synthesize";

const char* aProfile = R"({"company_name": "Lindqvist Keramik AB", "company_website": "lindqvist.example"})";

// Replies by method and path; a gate holds one back until the test lets it go.
struct Gates {
    std::mutex mutex;
    std::map<std::pair<std::string, std::string>, HeldReply> held;
};

struct Bench {
    LoopbackFixture f;
    std::shared_ptr<Gates> gates = std::make_shared<Gates>();
    std::shared_ptr<PlaybackScript> playback = std::make_shared<PlaybackScript>();
    std::unique_ptr<M> model =
        std::make_unique<M>(M::Services{AgentService(*f.client), CompanyProfileService(*f.client),
                                        VoiceService(*f.client), FakeSamplePlayback::factory(playback)});

    Bench()
    {
        answer("GET", profilePath, 200, aProfile);
        answer("PATCH", profilePath, 200, "{}");
        answer("POST", samplePath, 200, "ID3-audio-bytes", "audio/mpeg");
    }

    // The employee's record, and writes that succeed.
    void employee(const std::string& id, const std::string& record)
    {
        answer("GET", recordPath(id), 200, record);
        answer("PATCH", recordPath(id), 200, "{}");
    }
    void answer(const std::string& method, const std::string& path, int status, std::string body,
                std::string type = "application/json")
    {
        f.server.handle(method, path, [gates = gates, method, path, status, body, type](const httplib::Request&,
                                                                                       httplib::Response& res) {
            HeldReply gate;
            bool held = false;
            {
                std::lock_guard lock(gates->mutex);
                if (auto g = gates->held.find({method, path}); g != gates->held.end()) {
                    gate = g->second;
                    held = true;
                }
            }
            if (held)
                gate.wait();
            res.status = status;
            res.set_content(body, type);
        });
    }
    HeldReply hold(const std::string& method, const std::string& path)
    {
        std::lock_guard lock(gates->mutex);
        return gates->held[{method, path}];
    }
    QList<QJsonObject> sent(const std::string& method, const std::string& path) const
    {
        QList<QJsonObject> out;
        for (const RecordedRequest& r : f.server.requests(method, path))
            out << QJsonDocument::fromJson(QByteArray::fromStdString(r.body)).object();
        return out;
    }
    std::size_t count(const std::string& method, const std::string& path) const
    {
        return f.server.requests(method, path).size();
    }
    void loadAda(const std::string& record = R"({"id": "ada", "name": "Ada", "response_language": "de",
                                              "voice_id": "custom-voice-7"})")
    {
        employee("ada", record);
        runTask(model->load(agent(QStringLiteral("ada"))));
        QVERIFY(model->isLoaded());
    }
};

} // namespace

class TestIdentitySettingsModel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A stored id names a preset (spaces and tabs around it do not count), else a custom
    // voice; without one the name's first word guesses.
    void voiceOfAStoredId_data()
    {
        QTest::addColumn<std::optional<QString>>("voiceId");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<QString>("customId");
        const std::optional<QString> none;
        QTest::newRow("female preset") << std::optional<QString>(M::femaleVoiceId) << "Peter" << M::female << "";
        QTest::newRow("male preset") << std::optional<QString>(M::maleVoiceId) << "Maria" << M::male << "";
        QTest::newRow("female preset between blanks")
            << std::optional<QString>(" \t" + M::femaleVoiceId + "\u00A0") << "Peter" << M::female << "";
        QTest::newRow("custom, trimmed") << std::optional<QString>(QStringLiteral("  21m00Tcm4TlvDq8ikWAM\t"))
                                         << "Peter" << M::custom << "21m00Tcm4TlvDq8ikWAM";
        QTest::newRow("a line break is kept") << std::optional<QString>(QStringLiteral("v1\n")) << "Ada" << M::custom
                                              << "v1\n";
        QTest::newRow("blank id: the name guesses") << std::optional<QString>(QStringLiteral(" \t ")) << "Ada" << M::female
                                                    << "";
        QTest::newRow("Maria Lopez") << none << "Maria Lopez" << M::female << "";
        QTest::newRow("Nikita") << none << "Nikita" << M::male << "";
        QTest::newRow("Josephine") << none << "Josephine" << M::female << "";
        QTest::newRow("Peter") << none << "Peter" << M::male << "";
        QTest::newRow("empty name") << none << "" << M::male << "";
        QTest::newRow("leading spaces") << none << "   Greta Berg" << M::female << "";
        QTest::newRow("Sasha ends in a but is male") << none << "Sasha" << M::male << "";
        QTest::newRow("upper case") << none << "MISHA K" << M::male << "";
        QTest::newRow("Luca") << none << "Luca" << M::male << "";
        QTest::newRow("Ilya") << none << "ilya" << M::male << "";
        QTest::newRow("Kostya") << none << "Kostya" << M::male << "";
        QTest::newRow("only the first word") << none << "Jonas Anna" << M::male << "";
        QTest::newRow("a tab is no word break") << none << "Jon\tAnna" << M::female << "";
        QTest::newRow("Caroline ends in ine") << none << "Caroline" << M::female << "";
    }
    void voiceOfAStoredId()
    {
        QFETCH(std::optional<QString>, voiceId);
        QFETCH(QString, name);
        QFETCH(QString, choice);
        QFETCH(QString, customId);
        const M::Voice voice = M::voiceOf(voiceId, name);
        QCOMPARE(voice.choice, choice);
        QCOMPARE(voice.customId, customId);
    }

    // The name passed in shows while the record is read; then the record's name, language and
    // voice, then the profile. Asked again for the same employee, nothing is read.
    void load()
    {
        Bench b;
        b.employee("ada", R"({"id": "ada", "name": "Ada Lind", "response_language": "sv", "voice_id": " custom-7 "})");
        const HeldReply held = b.hold("GET", recordPath("ada"));
        auto loading = b.model->load(agent(QStringLiteral("ada"), QStringLiteral("Ada (listed)")));
        QCOMPARE(b.model->name(), QStringLiteral("Ada (listed)"));
        QVERIFY(b.model->isLoading());
        QVERIFY(!b.model->isLoaded());
        held.release();
        runTask(std::move(loading));
        QCOMPARE(b.model->name(), QStringLiteral("Ada Lind"));
        QCOMPARE(b.model->responseLanguage(), QStringLiteral("sv"));
        QCOMPARE(b.model->voiceChoice(), M::custom);
        QCOMPARE(b.model->customVoiceId(), QStringLiteral("custom-7"));
        QCOMPARE(b.model->activeVoiceId(), QStringLiteral("custom-7"));
        QCOMPARE(b.model->company(), QStringLiteral("Lindqvist Keramik AB"));
        QCOMPARE(b.model->website(), QStringLiteral("lindqvist.example"));
        QVERIFY(b.model->profileLoaded());
        QVERIFY(!b.model->isLoading());
        QCOMPARE(b.model->error(), std::nullopt);

        b.model->setName(QStringLiteral("edited"));
        runTask(b.model->load(agent(QStringLiteral("ada"))));
        QCOMPARE(b.count("GET", recordPath("ada")), std::size_t(1));
        QCOMPARE(b.count("GET", profilePath), std::size_t(1));
        QCOMPARE(b.model->name(), QStringLiteral("edited"));
    }

    // The record's arrival says so at once: the employee's controls act while the profile is
    // still on its way (the page enabled them only once the profile had come too, so a click
    // on Save between the two did nothing); the profile's save waits for the profile.
    void theRecordArrivingEnablesItsControlsBeforeTheProfile()
    {
        Bench b;
        b.employee("ada", R"({"id": "ada", "name": "Ada"})");
        const HeldReply profile = b.hold("GET", profilePath);
        auto loading = b.model->load(agent(QStringLiteral("ada")));
        QSignalSpy busy(b.model.get(), &M::busyChanged);
        QTRY_VERIFY(b.model->isLoaded());
        QCOMPARE(busy.size(), 1);
        QVERIFY(!b.model->profileLoaded());
        profile.release();
        runTask(std::move(loading));
        QVERIFY(b.model->profileLoaded());
    }

    // A profile member that is not a text reads as empty.
    void profileMembersThatAreNoText()
    {
        Bench b;
        b.answer("GET", profilePath, 200, R"({"company_name": 7, "company_website": null})");
        b.loadAda();
        QCOMPARE(b.model->company(), QString());
        QCOMPARE(b.model->website(), QString());
        QVERIFY(b.model->profileLoaded());
    }

    // A → B → A before B answers: A is read again and B's late answer changes nothing; the
    // superseded read of B reads no profile.
    void aThenBThenA()
    {
        Bench b;
        b.loadAda();
        b.employee("bo", R"({"id": "bo", "name": "Bo", "response_language": "fr", "voice_id": "EXAVITQu4vr4xnSDxMaL"})");
        const HeldReply held = b.hold("GET", recordPath("bo"));
        auto loadingBo = b.model->load(agent(QStringLiteral("bo")));
        QTRY_COMPARE(b.count("GET", recordPath("bo")), std::size_t(1));
        runTask(b.model->load(agent(QStringLiteral("ada"))));
        held.release();
        runTask(std::move(loadingBo));
        QCOMPARE(b.count("GET", recordPath("ada")), std::size_t(2));
        QCOMPARE(b.model->loadedAgentId(), std::optional<QString>(QStringLiteral("ada")));
        QCOMPARE(b.model->name(), QStringLiteral("Ada"));
        QCOMPARE(b.model->responseLanguage(), QStringLiteral("de"));
        QCOMPARE(b.model->voiceChoice(), M::custom);
        QVERIFY(!b.model->isLoading());
        QCOMPARE(b.count("GET", profilePath), std::size_t(2)); // Ada's two reads, none for Bo
    }

    // The name goes trimmed of spaces and tabs, an empty language as null, a stored code not
    // in any table unchanged; a blank name is refused with a status and nothing is sent.
    void saveAgentBodies_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("trimmed name, no language")
            << " \tAda Lind\u2003" << "" << QJsonObject{{"name", "Ada Lind"}, {"response_language", QJsonValue::Null}};
        QTest::newRow("a code kept as stored")
            << "Milo" << "sv" << QJsonObject{{"name", "Milo"}, {"response_language", "sv"}};
        QTest::newRow("mixed") << "Milo" << "mixed" << QJsonObject{{"name", "Milo"}, {"response_language", "mixed"}};
    }
    void saveAgentBodies()
    {
        QFETCH(QString, name);
        QFETCH(QString, language);
        QFETCH(QJsonObject, body);
        Bench b;
        b.loadAda();
        b.model->setName(name);
        b.model->setResponseLanguage(language);
        runTask(b.model->saveAgent());
        QCOMPARE(b.sent("PATCH", recordPath("ada")).size(), 1);
        QCOMPARE(b.sent("PATCH", recordPath("ada")).last(), body);
        QCOMPARE(b.model->status(), M::savedText);
        QCOMPARE(b.model->name(), name); // the field keeps what was typed
    }
    void blankNameIsRefused()
    {
        Bench b;
        b.loadAda();
        b.model->setName(QStringLiteral(" \t "));
        runTask(b.model->saveAgent());
        QCOMPARE(b.model->status(), M::emptyNameText);
        QVERIFY(!b.model->savingAgent());
        QCOMPARE(b.count("PATCH", recordPath("ada")), std::size_t(0));
        // A refusal by the service: its text, no status.
        b.model->setName(QStringLiteral("Ada"));
        b.answer("PATCH", recordPath("ada"), 400, R"({"error": "Name is taken"})");
        runTask(b.model->saveAgent());
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Name is taken")));
        QCOMPARE(b.model->status(), QString());
    }

    // Both profile fields go trimmed, empty ones as empty texts.
    void saveProfileBodies_data()
    {
        QTest::addColumn<QString>("company");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("both empty") << "" << "" << QJsonObject{{"company_name", ""}, {"company_website", ""}};
        QTest::newRow("trimmed") << "  FleetWorks GmbH\t" << "\u00A0fleet.example "
                                 << QJsonObject{{"company_name", "FleetWorks GmbH"}, {"company_website", "fleet.example"}};
    }
    void saveProfileBodies()
    {
        QFETCH(QString, company);
        QFETCH(QString, website);
        QFETCH(QJsonObject, body);
        Bench b;
        b.loadAda();
        b.model->setCompany(company);
        b.model->setWebsite(website);
        runTask(b.model->saveProfile());
        QCOMPARE(b.sent("PATCH", profilePath).size(), 1);
        QCOMPARE(b.sent("PATCH", profilePath).last(), body);
        QCOMPARE(b.model->status(), M::savedText);
    }

    // The mark moves before the answer; the body names the preset and clears the other
    // voice; a refusal puts the mark back; the voice held sends nothing.
    void selectVoice()
    {
        Bench b;
        b.loadAda(R"({"id": "ada", "name": "Ada", "voice_id": "nPczCjzI2devNBz1zQrb"})");
        QCOMPARE(b.model->voiceChoice(), M::male);
        runTask(b.model->selectVoice(M::male));
        QCOMPARE(b.count("PATCH", recordPath("ada")), std::size_t(0));

        const HeldReply held = b.hold("PATCH", recordPath("ada"));
        auto switching = b.model->selectVoice(M::female);
        QCOMPARE(b.model->voiceChoice(), M::female);
        held.release();
        runTask(std::move(switching));
        QCOMPARE(b.sent("PATCH", recordPath("ada")).size(), 1);
        QCOMPARE(b.sent("PATCH", recordPath("ada")).last(),
                 (QJsonObject{{"voice_id", M::femaleVoiceId}, {"openai_voice", QJsonValue::Null}}));
        QCOMPARE(b.model->status(), QStringLiteral("Female voice will be used on every call."));

        b.answer("PATCH", recordPath("ada"), 503, R"({"error": "Voices are briefly unavailable"})");
        runTask(b.model->selectVoice(M::male));
        QCOMPARE(b.model->voiceChoice(), M::female);
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Voices are briefly unavailable")));
        QCOMPARE(b.sent("PATCH", recordPath("ada")).last().value("voice_id"), QJsonValue(M::maleVoiceId));
    }

    // A switch away from a custom voice keeps its id; "Male" names the other text.
    void switchAwayFromCustom()
    {
        Bench b;
        b.loadAda();
        runTask(b.model->selectVoice(M::male));
        QCOMPARE(b.model->status(), QStringLiteral("Male voice will be used on every call."));
        QCOMPARE(b.model->customVoiceId(), QStringLiteral("custom-voice-7"));
        QCOMPARE(b.model->activeVoiceId(), M::maleVoiceId);
    }

    // A's save and switch answering after B was picked write nothing of B's; both still
    // reached the service for A.
    void supersededWritesWriteNothing()
    {
        Bench b;
        b.loadAda(R"({"id": "ada", "name": "Ada", "voice_id": "nPczCjzI2devNBz1zQrb"})");
        b.employee("bo", R"({"id": "bo", "name": "Bo", "voice_id": "nPczCjzI2devNBz1zQrb"})");
        b.answer("PATCH", recordPath("ada"), 500, R"({"error": "Busy"})");
        const HeldReply held = b.hold("PATCH", recordPath("ada"));
        auto saving = b.model->saveAgent();
        auto switching = b.model->selectVoice(M::female);
        QTRY_COMPARE(b.count("PATCH", recordPath("ada")), std::size_t(2));
        runTask(b.model->load(agent(QStringLiteral("bo"))));
        held.release();
        runTask(std::move(saving));
        runTask(std::move(switching));
        QCOMPARE(b.model->voiceChoice(), M::male);
        QCOMPARE(b.model->error(), std::nullopt);
        QCOMPARE(b.model->status(), QString());
        QVERIFY(!b.model->savingAgent());
        QCOMPARE(b.model->name(), QStringLiteral("Bo"));
    }

    // The sample speaks the name as typed ("your agent" for none), clears the error as it
    // starts, and plays the bytes; a new sample replaces the player.
    void sampleText()
    {
        Bench b;
        b.loadAda();
        b.model->setName(QStringLiteral(" Ada "));
        b.answer("PATCH", recordPath("ada"), 500, R"({"error": "Busy"})");
        runTask(b.model->saveAgent());
        QVERIFY(b.model->error());
        runTask(b.model->previewVoice());
        QCOMPARE(b.model->error(), std::nullopt);
        const QJsonObject body = b.sent("POST", samplePath).last();
        QCOMPARE(body.value("text").toString(), QStringLiteral("Hello, this is  Ada . This is how I will sound on phone calls."));
        QCOMPARE(body.value("voice_id").toString(), QStringLiteral("custom-voice-7"));
        QCOMPARE(body.value("agent_id").toString(), QStringLiteral("ada"));
        QCOMPARE(b.playback->clips.size(), 1);
        QCOMPARE(b.playback->clips.first(), QByteArray("ID3-audio-bytes"));
        QCOMPARE(b.model->previewStatus(), QString());
        QVERIFY(!b.model->previewingVoice());

        b.model->setName(QString());
        runTask(b.model->previewVoice());
        QCOMPARE(b.sent("POST", samplePath).last().value("text").toString(),
                 QStringLiteral("Hello, this is your agent. This is how I will sound on phone calls."));
        QCOMPARE(b.playback->made, 2);
        QCOMPARE(b.playback->destroyed, 1);
    }

    // The sample's failures show on its own line, never as the page's error.
    void sampleFailures_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("refusePlayer");
        QTest::addColumn<QString>("shown");
        QTest::newRow("refused voice") << 422 << R"({"error": "This voice is no longer in the voice library."})" << false
                                       << "This voice is no longer in the voice library.";
        QTest::newRow("no bytes") << 200 << "" << false << M::noAudioText;
        QTest::newRow("no player") << 200 << "ID3" << true << M::noAudioText;
    }
    void sampleFailures()
    {
        QFETCH(int, status);
        QFETCH(QString, reply);
        QFETCH(bool, refusePlayer);
        QFETCH(QString, shown);
        Bench b;
        b.loadAda();
        b.playback->refuse = refusePlayer;
        b.answer("POST", samplePath, status, reply.toStdString(), status == 200 ? "audio/mpeg" : "application/json");
        runTask(b.model->previewVoice());
        QCOMPARE(b.model->previewStatus(), shown);
        QCOMPARE(b.model->error(), std::nullopt);
        QCOMPARE(b.model->status(), QString());
        QCOMPARE(b.model->playback(), nullptr);
        QVERIFY(!b.model->previewingVoice());
    }

    // A clip that turns out not to play shows "no audio" when the player says so, unless a
    // newer sample was asked for meanwhile.
    void aClipThatDoesNotPlay()
    {
        Bench b;
        b.loadAda();
        runTask(b.model->previewVoice());
        SamplePlayback::Failed first = b.playback->failed;
        QVERIFY(first);
        first();
        QCOMPARE(b.model->previewStatus(), M::noAudioText);

        const HeldReply held = b.hold("POST", samplePath);
        auto previewing = b.model->previewVoice();
        QCOMPARE(b.model->previewStatus(), QString());
        QVERIFY(b.model->previewingVoice());
        runTask(b.model->previewVoice()); // a second ask while fetching is dropped
        first();                          // the old clip's late news
        QCOMPARE(b.model->previewStatus(), QString());
        held.release();
        runTask(std::move(previewing));
        QCOMPARE(b.count("POST", samplePath), std::size_t(2));
        QCOMPARE(b.model->previewStatus(), QString());
    }

    // While another employee loads, and after its read failed, nothing of the one before shows
    // and nothing is written for it; "Try again" reads it once more.
    void anotherEmployeeStartsFromNothing()
    {
        Bench b;
        b.loadAda();
        QCOMPARE(b.model->responseLanguage(), QStringLiteral("de"));
        b.answer("GET", recordPath("bo"), 503, R"({"error": "Employees are briefly unavailable"})");
        const HeldReply held = b.hold("GET", recordPath("bo"));
        auto loading = b.model->load(agent(QStringLiteral("bo")));
        QCOMPARE(b.model->responseLanguage(), QString());
        QCOMPARE(b.model->voiceChoice(), M::male);
        QCOMPARE(b.model->customVoiceId(), QString());
        QVERIFY(!b.model->isLoaded());
        runTask(b.model->saveAgent());
        runTask(b.model->selectVoice(M::female));
        runTask(b.model->previewVoice());
        held.release();
        runTask(std::move(loading));
        QCOMPARE(b.model->error(), std::optional<QString>(QStringLiteral("Employees are briefly unavailable")));
        QVERIFY(b.model->loadFailed());
        QCOMPARE(b.model->name(), QStringLiteral("BO"));
        runTask(b.model->saveAgent());
        runTask(b.model->selectVoice(M::female));
        runTask(b.model->previewVoice());
        QCOMPARE(b.count("PATCH", recordPath("bo")), std::size_t(0));
        QCOMPARE(b.count("POST", samplePath), std::size_t(0));
        QCOMPARE(b.model->voiceChoice(), M::male);
        QCOMPARE(b.count("GET", profilePath), std::size_t(2)); // read after the failed read too

        b.employee("bo", R"({"id": "bo", "name": "Bo", "response_language": "fr"})");
        runTask(b.model->retry());
        QVERIFY(b.model->isLoaded());
        QVERIFY(!b.model->loadFailed());
        QCOMPARE(b.model->error(), std::nullopt);
        QCOMPARE(b.model->responseLanguage(), QStringLiteral("fr"));
        QCOMPARE(b.model->voiceChoice(), M::male); // "Bo" guesses male
        runTask(b.model->saveAgent());
        QCOMPARE(b.sent("PATCH", recordPath("bo")).last(), (QJsonObject{{"name", "Bo"}, {"response_language", "fr"}}));
    }

    // A profile that could not be read is not saved over: its failure shows, and "Try again"
    // reads the profile alone.
    void anUnreadProfileIsNotSavedOver()
    {
        Bench b;
        b.answer("GET", profilePath, 503, R"({"error": "Profiles are briefly unavailable"})");
        b.loadAda();
        QVERIFY(!b.model->profileLoaded());
        QCOMPARE(b.model->profileError(),
                 std::optional<QString>(QStringLiteral("Could not load the company profile — Profiles are briefly unavailable")));
        QCOMPARE(b.model->error(), std::nullopt);
        runTask(b.model->saveProfile());
        QCOMPARE(b.count("PATCH", profilePath), std::size_t(0));

        b.answer("GET", profilePath, 200, aProfile);
        runTask(b.model->retry());
        QCOMPARE(b.count("GET", recordPath("ada")), std::size_t(1));
        QVERIFY(b.model->profileLoaded());
        QCOMPARE(b.model->profileError(), std::nullopt);
        QCOMPARE(b.model->company(), QStringLiteral("Lindqvist Keramik AB"));
        runTask(b.model->saveProfile());
        QCOMPARE(b.sent("PATCH", profilePath).last(),
                 (QJsonObject{{"company_name", "Lindqvist Keramik AB"}, {"company_website", "lindqvist.example"}}));
    }

    // The model goes while a save and a sample are on their way: the save still reaches the
    // service, and neither reply touches anything.
    void aWriteOutlivesTheModel()
    {
        Bench b;
        b.loadAda();
        const HeldReply held = b.hold("PATCH", recordPath("ada"));
        const HeldReply sample = b.hold("POST", samplePath);
        auto saving = b.model->saveAgent();
        auto profile = b.model->saveProfile();
        auto previewing = b.model->previewVoice();
        QTRY_COMPARE(b.count("PATCH", recordPath("ada")), std::size_t(1));
        b.model.reset();
        held.release();
        sample.release();
        runTask(std::move(saving));
        runTask(std::move(profile));
        runTask(std::move(previewing));
        QCOMPARE(b.count("PATCH", recordPath("ada")), std::size_t(1));
        QCOMPARE(b.count("PATCH", profilePath), std::size_t(1));
        QCOMPARE(b.playback->made, 0);
    }
};

QTEST_GUILESS_MAIN(TestIdentitySettingsModel)
#include "tst_IdentitySettingsModel.moc"
