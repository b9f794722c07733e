// The stand-in's employee settings, driven through the governance and model-key clients as
// the app drives them: the seed reads strictly, a mandate saves only whole, calls and
// connected accounts are per employee, and connecting with a secret is refused as the
// service refuses it; the company profile takes texts only, the identity page's changes of an
// employee are checked as the service checks them, and a sample of an unknown voice is refused.
#include "IdsOf.h"
#include "Services/Cards/PaymentAccountService.h"
#include "Services/Agents/AgentService.h"
#include "Services/Settings/CompanyProfileService.h"
#include "Services/Settings/ExternalKeysService.h"
#include "Services/Settings/GovernanceService.h"
#include "Services/Voice/VoiceService.h"
#include "Services/Settings/LlmKeysService.h"
#include "StandInFixture.h"
#include "TestSupport.h"

#include <QTest>

namespace {

// Two seeded employees on either side of one case: Ada has a mandate, Nora has none.
const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
const QString nora = QStringLiteral("c41e8b27-6a9d-4f30-b5e2-8d17f3a90c64");

} // namespace

// The tests save, connect and remove things, and each one starts from the seed again. Where the
// typed clients can't express a bad request, the test sends it raw through the fixture's client.
class TestStandInSettingsRoutes : public QObject {
    Q_OBJECT
    std::unique_ptr<StandInFixture> f;
    // Made anew over the fixture's client on each use; the session lives with that client, so
    // calls made after signIn() are signed in.
    GovernanceService gov() const { return GovernanceService(*f->client); }

private Q_SLOTS:
    void init()
    {
        f = std::make_unique<StandInFixture>(repositoryFile(QStringLiteral("localservice/seed.json")).toStdString());
    }
    void cleanup() { f.reset(); }

    void everyRouteNeedsASession()
    {
        // The whole list of requests is sent while the list is built, before the first check. The
        // ids and keys are ones that the signed-in tests below use with success, so a missing
        // session is the only ground for refusal.
        for (const auto& error :
             {apiErrorOf(gov().mandate(ada)), apiErrorOf(gov().saveMandate(ada, std::nullopt)),
              apiErrorOf(gov().calls(ada, 5)), apiErrorOf(gov().connectedAccounts(std::nullopt)),
              apiErrorOf(gov().disconnectAccount(QStringLiteral("ca_slack_account"))),
              apiErrorOf(gov().connectWithKey(QStringLiteral("pipedrive"), QStringLiteral("pd_0123456789ab"), {}, {})),
              apiErrorOf(gov().connectors()), apiErrorOf(gov().payouts()), apiErrorOf(gov().plan()),
              apiErrorOf(LlmKeysService(*f->client).connectedProviders())})
            QVERIFY2(error && error->kind() == APIError::Kind::Unauthorized, qPrintable(describe(error)));
    }

    // Everything seeded reads through the app's strict records.
    void theSeedReads()
    {
        f->signIn();
        const auto mandate = runTask(gov().mandate(ada));
        QVERIFY(mandate);
        QCOMPARE(mandate->afLevel, 4);
        // 250.75 has an exact binary form, so comparing the doubles for equality is sound here.
        QCOMPARE(mandate->financial.maxStandardQuoteUsd, std::optional<double>(250.75));
        QCOMPARE(mandate->communication.allowedChannels, std::optional<QStringList>({QStringLiteral("email"), QStringLiteral("sms")}));
        // An employee without a mandate reads as an empty optional, not as an error; only an
        // unknown employee fails, with 404, as mandateSaves() checks.
        QVERIFY(!runTask(gov().mandate(nora)));

        const QList<VoiceCallRecord> calls = runTask(gov().calls(ada, 30));
        QStringList labels;
        for (const auto& c : calls)
            labels << c.durationLabel();
        // Fixes both the order of the calls and the wording of their lengths. Minutes are not
        // carried into hours: 3725 seconds read as "62m 5s", just as 125 read as "2m 5s".
        QCOMPARE(labels, (QStringList{QStringLiteral("in progress"), QStringLiteral("2m 5s"), QStringLiteral("45s"),
                                      QStringLiteral("\u2014"), QStringLiteral("62m 5s")}));
        // The fixed positions here and below hold because the labels above have already pinned
        // five calls in this order.
        QVERIFY(!calls[3].title);
        QVERIFY(calls[4].snippet->size() > 300);
        // Five calls are seeded, so two shows that the limit is applied.
        QCOMPARE(runTask(gov().calls(ada, 2)).size(), 2);

        // An account-wide connection lists under every employee.
        QCOMPARE(idsOf(runTask(gov().connectedAccounts(ada))),
                 (QStringList{QStringLiteral("ca_gmail_ada"), QStringLiteral("ca_zendesk_ada"),
                              QStringLiteral("ca_calendly_ada"), QStringLiteral("ca_sheets_ada"),
                              QStringLiteral("ca_slack_account")}));
        // Without an employee only the account-wide connection is listed, not the connections of
        // every employee together.
        QCOMPARE(idsOf(runTask(gov().connectedAccounts(std::nullopt))), QStringList{QStringLiteral("ca_slack_account")});
        const QList<Connector> connectors = runTask(gov().connectors());
        QCOMPARE(connectors.size(), 20);
        qsizetype keyed = 0, basic = 0;
        for (const Connector& c : connectors) {
            keyed += c.isKeyAuth() ? 1 : 0;
            basic += c.isBasicAuth() ? 1 : 0;
        }
        // Pins the mix and not the exact counts: some connectors take a basic login, more take a
        // key, and at least one takes no key at all. The seed may shift between the kinds within
        // that.
        QVERIFY(keyed > basic && basic > 0 && keyed < connectors.size());

        const UserPlanResponse plan = runTask(gov().plan());
        QCOMPARE(plan.plan->label(), QStringLiteral("Pro"));
        QStringList offered;
        for (const PlanOption& o : *plan.plans)
            offered << o.label();
        // Compared as a list, so the order in which the plans are offered counts too.
        QCOMPARE(offered, (QStringList{QStringLiteral("Free"), QStringLiteral("Pro"), QStringLiteral("Scale"), QStringLiteral("Business")}));
        QCOMPARE(runTask(LlmKeysService(*f->client).connectedProviders()), QSet<QString>{QStringLiteral("openai")});
    }

    void mandateSaves()
    {
        f->signIn();
        // Works on a copy of Ada's seeded mandate; dereferencing the optional relies on her having
        // one.
        AgentMandate m = *runTask(gov().mandate(ada));
        // The seeded channels are email and sms, so phone is a real change to the list.
        m.toggle(QStringLiteral("phone"));
        // An emptied limit has to travel as an explicit null: leaving the member out is refused,
        // as "a limit left out" below shows.
        m.financial.maxDiscountPct.reset();
        // This is 2^53 + 1, the first whole number a double cannot hold. If the version passed
        // through a double anywhere on the way, it would come back as 9007199254740992 and the
        // comparisons would fail.
        m.version = Q_INT64_C(9007199254740993);
        // The reply to the save and a fresh read are both compared with what was sent, so neither
        // an echo that was not stored nor a store that altered something can pass.
        QCOMPARE(runTask(gov().saveMandate(ada, m)), std::optional<AgentMandate>(m));
        QCOMPARE(runTask(gov().mandate(ada)), std::optional<AgentMandate>(m));
        // Saving no mandate clears the stored one; afterwards Ada reads as Nora does from the
        // start.
        QVERIFY(!runTask(gov().saveMandate(ada, std::nullopt)));
        QVERIFY(!runTask(gov().mandate(ada)));
        const auto unknown = apiErrorOf(gov().mandate(QStringLiteral("no-such-employee")));
        QVERIFY2(unknown && unknown->status() == 404, qPrintable(describe(unknown)));
    }

    // A save with a member missing or of another type is refused with what is wrong (400); a
    // whole mandate with a level off the scale is refused as unprocessable (422).
    void partialMandatesRefused_data()
    {
        // Kept as JSON text because the rows leave members out or give them another type, which a
        // typed mandate would not allow.
        QTest::addColumn<QByteArray>("mandate");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("status");
        // Each row is a whole mandate with exactly one fault, so the expected message can be about
        // that fault alone. Keep it so when adding rows, or the outcome will hang on the order of
        // the checks.
        QTest::newRow("no stop conditions")
            << QByteArray(R"({"version":1,"af_level":1,"financial_authority":{"max_standard_quote_usd":null,"max_discount_pct":null},"communication_authority":{"allowed_channels":null}})")
            << R"("stop_conditions" is required)" << 400;
        QTest::newRow("a limit left out")
            << QByteArray(R"({"version":1,"af_level":1,"financial_authority":{"max_standard_quote_usd":null},"communication_authority":{"allowed_channels":null},"stop_conditions":[]})")
            << R"("financial_authority.max_discount_pct" is required)" << 400;
        // Here the object is present but empty. A null list of channels would do, as the rows
        // about the level show, so absent and null are told apart.
        QTest::newRow("channels left out")
            << QByteArray(R"({"version":1,"af_level":1,"financial_authority":{"max_standard_quote_usd":null,"max_discount_pct":null},"communication_authority":{},"stop_conditions":[]})")
            << R"("communication_authority.allowed_channels" is required)" << 400;
        QTest::newRow("level as text")
            << QByteArray(R"({"version":1,"af_level":"1","financial_authority":{"max_standard_quote_usd":null,"max_discount_pct":null},"communication_authority":{"allowed_channels":null},"stop_conditions":[]})")
            << R"("af_level" must be a whole number)" << 400;
        // Six is one past the top of the scale and minus one, in the next row, one below its
        // bottom. The nulls in these rows pass the check of the shape, otherwise the answer would
        // be 400 and not 422.
        QTest::newRow("level past the scale")
            << QByteArray(R"({"version":1,"af_level":6,"financial_authority":{"max_standard_quote_usd":null,"max_discount_pct":null},"communication_authority":{"allowed_channels":null},"stop_conditions":[]})")
            << "Autonomy level must be between AF0 and AF5." << 422;
        QTest::newRow("level below the scale")
            << QByteArray(R"({"version":1,"af_level":-1,"financial_authority":{"max_standard_quote_usd":null,"max_discount_pct":null},"communication_authority":{"allowed_channels":null},"stop_conditions":[]})")
            << "Autonomy level must be between AF0 and AF5." << 422;
        QTest::newRow("quote as text")
            << QByteArray(R"({"version":1,"af_level":1,"financial_authority":{"max_standard_quote_usd":"250","max_discount_pct":null},"communication_authority":{"allowed_channels":null},"stop_conditions":[]})")
            << R"("financial_authority.max_standard_quote_usd" must be a number or null)" << 400;
    }
    void partialMandatesRefused()
    {
        QFETCH(QByteArray, mandate);
        QFETCH(QString, message);
        QFETCH(int, status);
        f->signIn();
        // The mandate goes under its own member of the body, and by a raw PUT, since saveMandate()
        // takes only a whole one.
        JSONObject body{{QStringLiteral("mandate"), JSONValue::parse(mandate)}};
        const auto error = apiErrorOf(f->client->putJSONRaw(QStringLiteral("api/v2/custom-agents/") + ada + QStringLiteral("/mandate"), body));
        QVERIFY2(error && error->status() == status, qPrintable(describe(error)));
        // The text is compared in full because it must name the path of the member at fault, such
        // as "financial_authority.max_discount_pct".
        QCOMPARE(error->errorDescription(), std::optional<QString>(message));
    }

    void callsNeedAnEmployee()
    {
        f->signIn();
        // calls() can't be made without an employee, so the bare path is requested here.
        const auto error = apiErrorOf(plainRequest(*f->client, QStringLiteral("GET"), QStringLiteral("api/v2/voice/calls")));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
    }

    void connectAndDisconnect()
    {
        f->signIn();
        const QString pipedrive = QStringLiteral("pipedrive");
        const QString zendesk = QStringLiteral("zendesk");
        // The key is well formed in length but turned down by the connector, which is 422 with the
        // connector's name in the message.
        const auto refused = apiErrorOf(gov().connectWithKey(pipedrive, QStringLiteral("invalid-0123456789"), {}, {}));
        QVERIFY2(refused && refused->status() == 422, qPrintable(describe(refused)));
        QCOMPARE(refused->errorDescription(), std::optional<QString>(QStringLiteral("Pipedrive did not accept this API key.")));
        // Gmail doesn't connect by key at all, so the request itself is wrong: 400, whatever the
        // key.
        const auto website = apiErrorOf(gov().connectWithKey(QStringLiteral("gmail"), QStringLiteral("0123456789abcdef"), {}, {}));
        QVERIFY2(website && website->status() == 400, qPrintable(describe(website)));
        // The two forms a secret can take: a key alone for Pipedrive, a user name and password
        // with an empty key for Zendesk.
        runTask(gov().connectWithKey(pipedrive, QStringLiteral("pd_0123456789ab"), {}, {}));
        runTask(gov().connectWithKey(zendesk, {}, QStringLiteral("ada@lindgren.example"), QStringLiteral("s3cret")));
        const QList<ConnectedAccount> accounts = runTask(gov().connectedAccounts(std::nullopt));
        // The seeded account-wide connection plus the two made above, which were connected for no
        // employee in particular. The refused attempts left nothing behind. New ones come after
        // the seeded one in the order they were made, which the positions below rely on.
        QCOMPARE(accounts.size(), 3);
        QCOMPARE(accounts[1].connectorSlug, std::optional<QString>(pipedrive));
        QCOMPARE(accounts[2].authKind, std::optional<QString>(QStringLiteral("basic")));
        runTask(gov().disconnectAccount(accounts[1].id));
        QCOMPARE(runTask(gov().connectedAccounts(std::nullopt)).size(), 2);
        // The list was read before the removal and still holds the id, so the same account can be
        // asked for again; a second removal is 404 and not a silent success.
        const auto gone = apiErrorOf(gov().disconnectAccount(accounts[1].id));
        QVERIFY2(gone && gone->status() == 404, qPrintable(describe(gone)));
    }

    // Outside API keys: the catalogue and keys read strictly; a key is added once per service,
    // refused as the service refuses it, and removed by its id.
    void externalKeys()
    {
        // One service object serves the whole test, before and after signing in.
        const ExternalKeysService keys(*f->client);
        const auto signedOut = apiErrorOf(keys.catalog());
        QVERIFY2(signedOut && signedOut->kind() == APIError::Kind::Unauthorized, qPrintable(describe(signedOut)));
        f->signIn();
        const QList<ExternalApiCatalogEntry> catalog = runTask(keys.catalog());
        QCOMPARE(catalog.size(), 14);
        QCOMPARE(idsOf(runTask(keys.list())), (QStringList{QStringLiteral("xk_airtable_1"), QStringLiteral("xk_deepl_1")}));

        // Tries to add a key and gives the status, with 200 for success. A successful call really
        // stores the key, so the order of the checks below matters.
        const auto status = [&keys](const QString& slug, const QString& key) {
            const auto error = apiErrorOf(keys.add(slug, key));
            return error ? error->status() : 200;
        };
        // The refusals come first and the one success last. An unknown service and a blank key are
        // 400, a service that already has a key is 409, and a key that is too short or not
        // accepted is 422.
        QCOMPARE(status(QStringLiteral("no-such-api"), QStringLiteral("0123456789abcdef")), 400);
        // Only white space, so it counts as no key given and not as a bad one.
        QCOMPARE(status(QStringLiteral("serpapi"), QStringLiteral(" \t ")), 400);
        QCOMPARE(status(QStringLiteral("airtable"), QStringLiteral("0123456789abcdef")), 409);
        QCOMPARE(status(QStringLiteral("serpapi"), QStringLiteral("short")), 422);
        QCOMPARE(status(QStringLiteral("serpapi"), QStringLiteral("invalid-0123456789")), 422);
        // This would be 409 if any of the refused tries for the same service had been stored.
        QCOMPARE(status(QStringLiteral("serpapi"), QStringLiteral("sp_0123456789abcdef")), 200);
        const QList<ExternalApiKey> stored = runTask(keys.list());
        QCOMPARE(stored.size(), 3);
        QCOMPARE(stored.last().slug, QStringLiteral("serpapi"));
        QCOMPARE(stored.last().label, std::optional<QString>(QStringLiteral("SerpApi")));
        // The stored record must not carry the secret under "key"; it is sent once and not read
        // back.
        QVERIFY(!stored.last().toJson().contains(QLatin1String("key")));

        // Removal goes by the id of the stored key, not by the name of the service, and the second
        // try below uses the same id again.
        runTask(keys.remove(stored.last().id));
        QCOMPARE(runTask(keys.list()).size(), 2);
        const auto gone = apiErrorOf(keys.remove(stored.last().id));
        QVERIFY2(gone && gone->status() == 404, qPrintable(describe(gone)));
    }

    // The connect body is the client's own: both secret forms, or neither, are refused.
    void secretFormsRefused_data()
    {
        // Zendesk with both forms and Pipedrive with neither; each connector connects in
        // connectAndDisconnect() when given one form.
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("both") << QByteArray(R"({"connector_slug":"zendesk","api_key":"k","username":"a","password":"b"})");
        QTest::newRow("neither") << QByteArray(R"({"connector_slug":"pipedrive"})");
    }
    void secretFormsRefused()
    {
        QFETCH(QByteArray, body);
        f->signIn();
        // Sent raw because the body's shape is what is tested. Every row must be a JSON object, as
        // the parsed value is dereferenced.
        const auto error = apiErrorOf(f->client->postJSONRaw(QStringLiteral("api/v2/connected-accounts/nango-api-key"),
                                                              *JSONValue::parse(body).objectValue()));
        QVERIFY2(error && error->status() == 400, qPrintable(describe(error)));
    }

    // A payment account the chat's card connects is listed after the seeded ones.
    void payoutsIncludeTheCardsAccount()
    {
        f->signIn();
        QCOMPARE(idsOf(runTask(gov().payouts())), (QStringList{QStringLiteral("pa_paddle_main"), QStringLiteral("pa_stripe_old")}));
        // Connected through the chat card's service but read through governance, so the two have
        // to share one store of accounts.
        runTask(PaymentAccountService(*f->client).connect(PaymentProvider::paddle, {{QStringLiteral("api_key"), QStringLiteral("pdl_live_1")}}));
        const QList<PaymentAccount> payouts = runTask(gov().payouts());
        QCOMPARE(payouts.size(), 3);
        QCOMPARE(payouts.last().title(), QStringLiteral("Paddle"));
    }

    // The seeded profile; a save is read back as sent, empty texts too; a value that is not a
    // text is refused and changes nothing.
    void companyProfile()
    {
        const CompanyProfileService profiles(*f->client);
        const auto signedOut = apiErrorOf(profiles.read());
        QVERIFY(signedOut && signedOut->kind() == APIError::Kind::Unauthorized);
        f->signIn();
        QCOMPARE(runTask(profiles.read()),
                 (CompanyProfile{QStringLiteral("Lindqvist Keramik AB"), QStringLiteral("lindqvist-keramik.example")}));
        // The website is cleared. A null QString equals an empty one in Qt, so the comparison
        // after the read accepts either.
        runTask(profiles.save({QStringLiteral("Lindqvist Studio"), QString()}));
        QCOMPARE(runTask(profiles.read()), (CompanyProfile{QStringLiteral("Lindqvist Studio"), QString()}));
        // save() takes only texts, so the number is sent as a raw PATCH with the single member.
        const auto refused = apiErrorOf(f->client->patchJSONRaw(QStringLiteral("api/v2/user/profile"),
                                                                {{QStringLiteral("company_name"), JSONValue(7)}}));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 400);
        // Still the name from the save before, so the refused change did not touch it.
        QCOMPARE(runTask(profiles.read()).company, QStringLiteral("Lindqvist Studio"));
    }

    // The voice and language an employee's change may carry.
    void identityChangesChecked_data()
    {
        // "taken" says whether the change is accepted; it decides both the expected answer and
        // what the record must hold afterwards.
        QTest::addColumn<QString>("key");
        QTest::addColumn<JSONValue>("value");
        QTest::addColumn<bool>("taken");
        QTest::newRow("a preset voice") << "voice_id" << JSONValue("EXAVITQu4vr4xnSDxMaL") << true;
        QTest::newRow("a voice that is a number") << "voice_id" << JSONValue(3) << false;
        // This member may be cleared but not set: null is taken here and a text is refused in the
        // next row.
        QTest::newRow("the other voice cleared") << "openai_voice" << JSONValue() << true;
        QTest::newRow("the other voice set") << "openai_voice" << JSONValue("alloy") << false;
        QTest::newRow("a language") << "response_language" << JSONValue("sv") << true;
        QTest::newRow("no language") << "response_language" << JSONValue() << true;
        QTest::newRow("a language that is a flag") << "response_language" << JSONValue(true) << false;
    }
    void identityChangesChecked()
    {
        QFETCH(QString, key);
        QFETCH(JSONValue, value);
        QFETCH(bool, taken);
        f->signIn();
        const AgentService agents(*f->client);
        const auto error = apiErrorOf(agents.patch(ada, {{key, value}}));
        // Compares the outcome with the row both ways, so a change wrongly accepted fails as
        // surely as one wrongly refused.
        QCOMPARE(!error, taken);
        if (error)
            QCOMPARE(error->status(), 400);
        const JSONObject record = runTask(agents.rawDetail(ada));
        QCOMPARE(record.value(key) == value, taken);
    }

    // A sample of a preset or of the library's custom voice is spoken; any other voice is refused.
    void samplesOfKnownVoicesOnly()
    {
        f->signIn();
        VoiceService voice(*f->client);
        // Any audio at all will do; only its presence is checked.
        QVERIFY(!runTask(voice.previewVoice(ada, QStringLiteral("21m00Tcm4TlvDq8ikWAM"), QStringLiteral("Hello"))).isEmpty());
        const auto refused = apiErrorOf(voice.previewVoice(ada, QStringLiteral("pNInz6obpgDQGcFmaJgB"), QStringLiteral("Hello")));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 422);
        QCOMPARE(refused->message(), std::optional<QString>(QStringLiteral("This voice is no longer in the voice library.")));
    }
};

// The clients need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestStandInSettingsRoutes)
#include "tst_StandInSettingsRoutes.moc"
