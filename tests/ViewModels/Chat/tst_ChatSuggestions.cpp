// A chat's suggested prompts: cleaning up what the service offers, the built-in chips,
// the language they are asked in, and loading them from the stand-in service (with its
// context hash and "unchanged" answers), on their own and, where the chat's banner and
// sign-in are concerned, in a chat.

#include "App/Shell/ChatWiring.h"
#include "ChatViewModelTestSupport.h"

#include "ViewModels/Chat/ChatSuggestions.h"

#include <QSignalSpy>
#include <QTest>

using namespace ChatTest;

class TestChatSuggestions : public QObject {
    Q_OBJECT
    StandInChat standIn;
    std::unique_ptr<ChatViewModel> model;
    // Held by pointer so that a context keeps its address when the vector grows: `teamSuggestions`
    // makes a second one while the suggestions built on the first still exist.
    std::vector<std::unique_ptr<ChatContext>> contexts;

    // The suggestions of a chat with the backend, without the chat, in English.
    std::unique_ptr<ChatSuggestions> suggestionsFor(ChatBackend backend)
    {
        contexts.push_back(std::make_unique<ChatContext>(standIn.context(std::move(backend))));
        // The system's languages are fixed here rather than read from the machine, so the
        // "language=en" that the requests carry is the same wherever the tests run.
        return std::make_unique<ChatSuggestions>(*contexts.back(), [] { return QStringList{QStringLiteral("en-GB")}; },
                                                 chatServices(*standIn.f->client).suggestions);
    }

    const std::string suggestionsPath = "/api/v2/custom-agents/emp-1/goals/suggestions";

    // Returns a copy of the matching requests, so take a request out of it by value before the
    // statement ends. `back()` needs at least one entry: call it only after a load that has run.
    std::vector<RecordedRequest> asked(const std::string& path) const
    {
        return standIn.f->server.requests("GET", path);
    }
    // A missing parameter comes back as an empty string. Where missing and empty must be told
    // apart, look in `params` itself, as `loadAndUnchanged` does for the hash.
    static QString param(const RecordedRequest& r, const std::string& name)
    {
        const auto found = r.params.find(name);
        return found == r.params.end() ? QString() : QString::fromStdString(found->second);
    }

private Q_SLOTS:
    void init() { standIn.setUp(); }
    void cleanup()
    {
        model.reset();
        contexts.clear();
        standIn.tearDown();
    }

    void normalize_data()
    {
        QTest::addColumn<QStringList>("offered");
        QTest::addColumn<QStringList>("chips");
        // The first part is 31 characters with its space, which therefore sits at index 30; 29
        // more make 60, over the limit of 48.
        const QString sixtyWithSpaceAt30 = QStringLiteral("Compare three supplier options ") + QStringLiteral("x").repeated(29);
        QTest::newRow("label, em dash, runs of white space") << QStringList{QStringLiteral("Next step \u2014 find   the\nnext\tsupplier ")}
                                                             << QStringList{QStringLiteral("find the next supplier")};
        // The label before the dash has 36 characters, too many to be dropped as a label. The
        // whole text has 46, so the cut at 48 plays no part here.
        QTest::newRow("a long label stays")
            << QStringList{QStringLiteral("A label much longer than twenty-four \u2014 keep it")}
            << QStringList{QStringLiteral("A label much longer than twenty-four \u2014 keep it")};
        QTest::newRow("an em dash without spaces stays") << QStringList{QStringLiteral("Plan\u2014do it now")}
                                                         << QStringList{QStringLiteral("Plan\u2014do it now")};
        // 61 characters in all. The last space within the first 48 is at index 40; cutting there
        // leaves "summary," at the end, and taking the comma off gives 39 characters.
        QTest::newRow("cut at the last space, trailing punctuation off")
            << QStringList{QStringLiteral("Check the numbers, then write a summary, ") + QStringLiteral("y").repeated(20)}
            << QStringList{QStringLiteral("Check the numbers, then write a summary")};
        QTest::newRow("60 characters, last space at 30") << QStringList{sixtyWithSpaceAt30}
                                                         << QStringList{QStringLiteral("Compare three supplier options")};
        QTest::newRow("no space: first 48") << QStringList{QStringLiteral("z").repeated(60)}
                                            << QStringList{QStringLiteral("z").repeated(48)};
        // The only space is at index 2. Cutting there would leave just "Go", so the text is cut
        // hard at 48: three characters plus 45 of the 57. With the row whose space is at 30, this
        // brackets how early a space may be and still be used.
        QTest::newRow("a space too early: first 48")
            << QStringList{QStringLiteral("Go ") + QStringLiteral("w").repeated(57)}
            << QStringList{QStringLiteral("Go ") + QStringLiteral("w").repeated(45)};
        QTest::newRow("exactly 48 stays whole") << QStringList{QStringLiteral("v").repeated(48)}
                                                << QStringList{QStringLiteral("v").repeated(48)};
        // Length is measured after trimming: " ok " counts as two characters and goes, while
        // "yes!" has four and is the shortest length that stays.
        QTest::newRow("three characters or fewer dropped")
            << QStringList{QStringLiteral(" ok "), QStringLiteral("yes!"), QStringLiteral("\u2014  ")}
            << QStringList{QStringLiteral("yes!")};
        QTest::newRow("four Chinese characters pass") << QStringList{QStringLiteral("继续推进")}
                                                      << QStringList{QStringLiteral("继续推进")};
        // Three accented letters are six code units but only three characters to a reader, so they
        // are dropped; a check on the plain string size would let them through. The thumb with its
        // skin tone likewise counts as one.
        QTest::newRow("four user-perceived characters of many code points")
            << QStringList{QStringLiteral("e\u0301e\u0301e\u0301"), QStringLiteral("\U0001F44D\U0001F3FD ok!")}
            << QStringList{QStringLiteral("\U0001F44D\U0001F3FD ok!")};
        // The second entry matches the first only once its double space is collapsed and case is
        // ignored, so white space has to be tidied before repeats are looked for.
        QTest::newRow("repeats differ in case: the first stays")
            << QStringList{QStringLiteral("Show progress"), QStringLiteral("show  PROGRESS"), QStringLiteral("Name the blocker")}
            << QStringList{QStringLiteral("Show progress"), QStringLiteral("Name the blocker")};
        QStringList ten;
        for (int i = 1; i <= 10; ++i)
            ten.append(QStringLiteral("prompt number %1").arg(i));
        // The limit keeps the service's order and drops from the end: numbers 9 and 10 go.
        QTest::newRow("ten give the first eight") << ten << ten.mid(0, 8);
    }
    void normalize()
    {
        QFETCH(QStringList, offered);
        QFETCH(QStringList, chips);
        QCOMPARE(ChatSuggestions::normalize(offered), chips);
    }

    void fallback_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("team");
        QTest::addColumn<QStringList>("chips");
        const QStringList english{QStringLiteral("continue the work"), QStringLiteral("find the next action"),
                                  QStringLiteral("verify the key fact"), QStringLiteral("prepare the next result"),
                                  QStringLiteral("show progress"), QStringLiteral("name the blocker"),
                                  QStringLiteral("request the needed decision"),
                                  QStringLiteral("prove the result with evidence")};
        QStringList englishTeam = english;
        // A team's set differs from an employee's in the fourth chip alone, about sharing out the
        // work; the other seven are the same.
        englishTeam[3] = QStringLiteral("coordinate owners and handoff");
        QTest::newRow("English employee") << "en" << false << english;
        QTest::newRow("English team") << "en" << true << englishTeam;
        // The code is looked up whole, with no retry on the part before the hyphen, although "pt"
        // has a set of its own. `language` passes an employee's "pt-BR" on as "pt-br", so that
        // employee gets the English chips.
        QTest::newRow("a region falls back to English") << "pt-br" << false << english;
        QTest::newRow("an unknown language falls back to English") << "xx" << true << englishTeam;
        // The expected texts hold the typographic apostrophe U+2019; a plain one in the built-in
        // set would fail the comparison.
        QTest::newRow("French keeps its apostrophes")
            << "fr" << false
            << QStringList{QStringLiteral("poursuis le travail"), QStringLiteral("trouve l\u2019action suivante"),
                           QStringLiteral("vérifie le fait clé"), QStringLiteral("prépare le prochain résultat"),
                           QStringLiteral("montre l\u2019avancement"), QStringLiteral("nomme le blocage"),
                           QStringLiteral("demande une décision"), QStringLiteral("prouve le résultat")};
        QTest::newRow("Russian team")
            << "ru" << true
            << QStringList{QStringLiteral("продолжи работу"), QStringLiteral("найди следующий шаг"),
                           QStringLiteral("проверь ключевой вывод"), QStringLiteral("распредели следующий шаг"),
                           QStringLiteral("покажи прогресс"), QStringLiteral("назови блокер"),
                           QStringLiteral("запроси нужное решение"), QStringLiteral("подтверди результат фактами")};
    }
    void fallback()
    {
        QFETCH(QString, language);
        QFETCH(bool, team);
        QFETCH(QStringList, chips);
        QCOMPARE(ChatSuggestions::fallback(language, team), chips);
    }

    // Every built-in set survives the clean-up whole: eight chips in each of the sixteen
    // languages.
    void everyFallbackIsWhole()
    {
        for (const char* code : {"en", "ru", "es", "fr", "de", "pt", "it", "zh", "ja", "ko", "ar", "hi", "id", "tr", "uk", "vi"}) {
            for (const bool team : {false, true}) {
                const QStringList chips = ChatSuggestions::fallback(QString::fromLatin1(code), team);
                QCOMPARE(chips.size(), 8);
                // Equality shows that no built-in chip is over 48 characters, too short, a repeat
                // of another or led by a label that would be stripped. A new translation has to
                // keep to the same limits.
                QCOMPARE(ChatSuggestions::normalize(chips), chips);
                // An unknown code yields the English set, which would pass both checks above.
                // Comparing with English is what shows that the language has a set of its own.
                if (QLatin1String(code) != QLatin1String("en"))
                    QVERIFY2(chips != ChatSuggestions::fallback(QStringLiteral("en"), team), code);
            }
        }
    }

    // The two sources are treated differently: an employee's own language is lower-cased but keeps
    // its region, while the first system language also loses it, so "pt-BR" gives "pt-br" from one
    // and "pt" from the other.
    void language_data()
    {
        QTest::addColumn<QString>("responseLanguage"); // null: none
        QTest::addColumn<bool>("team");
        QTest::addColumn<QStringList>("preferred");
        QTest::addColumn<QString>("language");
        QTest::newRow("the employee's own, lower-cased") << "RU" << false << QStringList{"de-DE"} << "ru";
        QTest::newRow("with a region, unshortened") << "pt-BR" << false << QStringList{"de-DE"} << "pt-br";
        QTest::newRow("mixed: the system's") << "MiXeD" << false << QStringList{"de-AT", "en-US"} << "de";
        QTest::newRow("empty: the system's") << "" << false << QStringList{"fr-CA"} << "fr";
        QTest::newRow("none: the system's") << QString() << false << QStringList{"pt-BR"} << "pt";
        QTest::newRow("no system languages: English") << QString() << false << QStringList{} << "en";
        QTest::newRow("a team: always the system's") << "ru" << true << QStringList{"ES-es"} << "es";
    }
    void language()
    {
        QFETCH(QString, responseLanguage);
        QFETCH(bool, team);
        QFETCH(QStringList, preferred);
        QFETCH(QString, language);
        Agent agent;
        agent.id = QStringLiteral("emp-1");
        // A null value in the table leaves the agent's language unset, while the row with an empty
        // string does set it, so both cases are covered.
        if (!responseLanguage.isNull())
            agent.setResponseLanguage(responseLanguage);
        const ChatBackend backend = team ? StandInChat::team() : ChatBackend::agent(agent);
        QCOMPARE(ChatSuggestions::language(backend, preferred), language);
    }

    // The first load asks without a hash and shows the service's chips cleaned up; the
    // next sends the hash back, and "unchanged" keeps the chips.
    void loadAndUnchanged()
    {
        const auto suggestions = suggestionsFor(StandInChat::employee());
        QVERIFY(!suggestions->requested());
        runTask(suggestions->load());
        QVERIFY(suggestions->requested());
        const RecordedRequest first = asked(suggestionsPath).back();
        QCOMPARE(param(first, "mode"), QStringLiteral("chat"));
        QCOMPARE(param(first, "language"), QStringLiteral("en"));
        QVERIFY(first.params.count("known_context_hash") == 0);
        // The raw query also pins the order of the parameters and that nothing else is sent.
        QCOMPARE(first.rawQuery(), std::string("mode=chat&language=en"));
        const QStringList shown = suggestions->chips();
        QVERIFY(!shown.isEmpty());
        QVERIFY(shown.contains(QStringLiteral("walk me through the result for shortlist three")));
        QVERIFY(shown.contains(QStringLiteral("Summarise this week's progress in three lines")));

        // Attached after the first load, so it counts only what the second one does: an
        // "unchanged" answer must not announce a change.
        QSignalSpy changed(suggestions.get(), &ChatSuggestions::chipsChanged);
        runTask(suggestions->load());
        const RecordedRequest second = asked(suggestionsPath).back();
        QVERIFY(!param(second, "known_context_hash").isEmpty());
        QCOMPARE(suggestions->chips(), shown);
        QCOMPARE(changed.count(), 0);
    }

    // Failures and empty answers never empty the row: the built-in chips fill an empty one,
    // shown chips stay.
    void fallbackOnlyWhenEmpty_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("reply");
        QTest::newRow("a failure") << 500 << QByteArray(R"({"error":"busy"})");
        QTest::newRow("a refused session") << 401 << QByteArray(R"({"error":"Unauthorized"})");
        QTest::newRow("unchanged without chips") << 200 << QByteArray(R"({"unchanged":true})");
        // None of the three survives: "ok" is too short, the blanks trim to nothing and 7 is not a
        // string. An answer with entries but no usable chip counts as empty.
        QTest::newRow("nothing usable") << 200 << QByteArray(R"({"chat_suggestions":["ok","  ",7]})");
        QTest::newRow("not an object") << 200 << QByteArray("[]");
    }
    void fallbackOnlyWhenEmpty()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, reply);
        Agent otto;
        otto.id = QStringLiteral("emp-2");
        // Russian makes the result telling: the chips must come from the employee's language, as
        // English ones could also come from a default.
        otto.setResponseLanguage(QStringLiteral("RU"));
        model = standIn.makeModel(ChatBackend::agent(otto));
        int signOuts = 0;
        model->setOnUnauthorized([&signOuts] { ++signOuts; });
        const std::string path = "/api/v2/custom-agents/emp-2/goals/suggestions";
        standIn.f->server.script("GET", path, {status, reply.toStdString()});
        runTask(model->suggestions().load());
        QCOMPARE(param(asked(path).back(), "language"), QStringLiteral("ru"));
        QCOMPARE(model->suggestions().chips(), ChatSuggestions::fallback(QStringLiteral("ru"), false));
        // Suggestions fail quietly: even the 401 row neither sets the chat's error nor calls the
        // sign-out handler.
        QVERIFY(!model->error());
        QCOMPARE(signOuts, 0);

        // With chips shown, the same answer keeps them.
        standIn.f->server.script("GET", path, {200, R"({"chat_suggestions":["Call the bank today"]})"});
        runTask(model->suggestions().load());
        QCOMPARE(model->suggestions().chips(), QStringList{QStringLiteral("Call the bank today")});
        standIn.f->server.script("GET", path, {status, reply.toStdString()});
        runTask(model->suggestions().load());
        QCOMPARE(model->suggestions().chips(), QStringList{QStringLiteral("Call the bank today")});
    }

    // A team's suggestions come from its goals; the built-in set is the team's.
    void teamSuggestions()
    {
        const auto suggestions = suggestionsFor(StandInChat::team());
        runTask(suggestions->load());
        QCOMPARE(int(asked("/api/v2/teams/growth/goals/suggestions").size()), 1);
        QVERIFY(suggestions->chips().contains(QStringLiteral("what is left to grow trial sign-ups by 20%?")));
        standIn.f->server.script("GET", "/api/v2/teams/growth/goals/suggestions", {404, "{}"});
        // A new object is needed because the first one already shows chips, and those would
        // outlast the 404 instead of giving way to the built-in set.
        const auto fresh = suggestionsFor(StandInChat::team());
        runTask(fresh->load());
        QCOMPARE(fresh->chips(), ChatSuggestions::fallback(QStringLiteral("en"), true));
    }

    // Loads overlap (the composer's and the one after a turn): a late answer to the older
    // one does not replace what the newer one showed.
    void lateAnswerIsDropped()
    {
        // Atomic because the handler counts on the server's side while the test reads it, and
        // shared because the handler stays registered after the test body has returned.
        auto calls = std::make_shared<std::atomic<int>>(0);
        standIn.f->server.handle("GET", suggestionsPath, [calls](const httplib::Request&, httplib::Response& res) {
            if (++*calls == 1) {
                std::this_thread::sleep_for(300ms);
                res.set_content(R"({"chat_suggestions":["the older answer"]})", "application/json");
            } else {
                res.set_content(R"({"chat_suggestions":["the newer answer"]})", "application/json");
            }
        });
        const auto suggestions = suggestionsFor(StandInChat::employee());
        auto older = suggestions->load();
        // The older request must have reached the server before the newer load starts; otherwise
        // the newer one could be counted first and get the slow answer.
        QTRY_COMPARE(calls->load(), 1);
        runTask(suggestions->load());
        // The older load is run to its end before the check, so its late answer has really come in
        // and been passed over.
        runTask(std::move(older));
        QCOMPARE(suggestions->chips(), QStringList{QStringLiteral("the newer answer")});
    }

    // Turns that end in a burst lead to one load, 1.2 s after the last.
    void refreshAfterTurns()
    {
        const auto suggestions = suggestionsFor(StandInChat::employee());
        for (int i = 0; i < 3; ++i)
            suggestions->scheduleRefresh(ChatSuggestions::refreshDelayMs);
        QTRY_COMPARE(int(asked(suggestionsPath).size()), 1);
        // The check above passes as soon as one request is in. This pause gives a surplus second
        // or third one time to show up before the count is taken again.
        QTest::qWait(100);
        QCOMPARE(int(asked(suggestionsPath).size()), 1);
        // Every call starts a wait of its own, three in all, yet only one of them ends in a
        // request.
        QCOMPARE(standIn.time.count(std::chrono::milliseconds(ChatSuggestions::refreshDelayMs)), 3);
    }
};

QTEST_GUILESS_MAIN(TestChatSuggestions)
#include "tst_ChatSuggestions.moc"
