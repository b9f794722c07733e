/*
 * Checks how a message's role, text and metadata become a presentation (variant, tone, title,
 * actions and so on), and how those results are cached. Table rows give a message and one line of
 * expected text; resolve builds the presentation and describe flattens it for comparison. The
 * later tests go through cachedResolve and cachedVariant, whose caches are shared by the whole
 * process, so they use message ids of their own. An entry is found by id and surface only, and a
 * hit must still notice that the message has changed. Number formatting follows the default
 * locale, which is set before the first test.
 */
#include "Models/Chat/ChatMessageTextLength.h"
#include "Models/Transcript/MessagePresentationResolver.h"

#include <QLocale>
#include <QTest>

#include <atomic>
#include <thread>
#include <vector>

// Metadata is written in single quotes here ({'kind':'x'}) and turned into JSON.
namespace {

// Single quotes are swapped for double ones throughout, so a value can't contain an apostrophe.
// The text must parse to a JSON object, because the result is dereferenced at once.
JSONObject json(const char* singleQuoted)
{
    QByteArray text(singleQuoted);
    text.replace('\'', '"');
    // Empty text isn't JSON and must not reach the parser; it means a message without metadata.
    if (text.isEmpty())
        return {};
    return *JSONValue::parse(text).objectValue();
}

ChatMessage message(qint64 id, const QString& role, const QString& content, const char* meta)
{
    ChatMessage m;
    m.id = id;
    m.role = role;
    m.content = content;
    m.metadata.raw = json(meta);
    return m;
}

QString toneName(MessageTone tone)
{
    switch (tone) {
    case MessageTone::neutral: return QStringLiteral("neutral");
    case MessageTone::info: return QStringLiteral("info");
    case MessageTone::success: return QStringLiteral("success");
    case MessageTone::action: return QStringLiteral("action");
    case MessageTone::error: return QStringLiteral("error");
    }
    return {};
}

QString actionName(PresentationAction action)
{
    switch (action) {
    case PresentationAction::open: return QStringLiteral("open");
    case PresentationAction::approve: return QStringLiteral("approve");
    case PresentationAction::reject: return QStringLiteral("reject");
    }
    return {};
}

// Every field of a presentation but the artifact and surface, empty ones left out
// (line breaks shown as ⏎).
QString describe(const MessagePresentation& p)
{
    // Variant and tone open every description, even when neutral; the other fields appear only
    // when set, so an expected line also asserts that the rest is empty.
    QStringList out{MessageVariants::rawValue(p.variant), QStringLiteral("tone=") + toneName(p.tone)};
    auto add = [&out](const char* name, const QString& value) {
        if (!value.isEmpty())
            out.append(QString::fromLatin1(name) + u'=' + QString(value).replace(QLatin1Char('\n'), QStringLiteral("⏎")));
    };
    add("title", p.title);
    add("body", p.body);
    add("status", p.status);
    add("icon", p.icon);
    QStringList actions;
    for (auto a : p.actions)
        actions.append(actionName(a));
    // An empty list joins to an empty string, which add leaves out; a presentation without actions
    // has no actions= part.
    add("actions", actions.join(u','));
    QStringList rows;
    for (const auto& row : p.metadata)
        rows.append(row.label + QStringLiteral(": ") + row.value);
    add("rows", rows.join(u';'));
    add("next", p.nextAction);
    add("dest", p.destination ? p.destination->toString() : QString());
    return out.join(QStringLiteral("; "));
}

} // namespace

class TestMessagePresentationResolver : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Spend titles contain grouped numbers, so 2,469,000 could read differently under another
    // machine's locale.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void rules_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("expected");

        auto row = [](const char* name, const char* role, const QString& content, const char* meta, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(role) << content << QString::fromUtf8(meta)
                                << QString::fromUtf8(expected);
        };

        // Approvals come first, even over an artifact.
        row("approval pending over a document", "step", "Hire a bookkeeper\n  to handle invoices",
            "{'kind':'approval_request','document':{'url':'https://x.com/a.pdf'}}",
            "approval; tone=action; title=Approval required; body=Hire a bookkeeper to handle invoices; status=pending; "
            "icon=checkmark.shield; actions=approve,reject");
        // A settled approval loses its approve and reject actions. Approved turns the tone to
        // success, rejected to neutral, while both share the title Approval resolved. With no
        // status, as in the row above, the approval counts as pending.
        row("approval approved", "assistant", "Update my tone", "{'kind':'self_edit_proposal','status':'approved'}",
            "approval; tone=success; title=Approval resolved; body=Update my tone; status=approved; icon=checkmark.circle");
        row("approval rejected", "assistant", "Add a worker", "{'kind':'orchestrator_propose_worker','status':'rejected'}",
            "approval; tone=neutral; title=Approval resolved; body=Add a worker; status=rejected; icon=checkmark.circle");
        // Kind and status are matched whatever their case, and the status is shown in lower case.
        row("approval PENDING in capitals", "step", "Ok?", "{'kind':'APPROVAL_REQUEST','status':'PENDING'}",
            "approval; tone=action; title=Approval required; body=Ok?; status=pending; icon=checkmark.shield; "
            "actions=approve,reject");

        // Artifacts and media.
        row("document", "assistant", "Report ready",
            "{'document':{'filename':'Q3 report.pdf','url':'https://files.example.com/q3.pdf','id':'doc-7'},'status':'done'}",
            "artifact; tone=info; title=Q3 report.pdf; status=done; icon=doc; actions=open; "
            "dest=https://files.example.com/q3.pdf");
        // The key image being present is enough for a media card, even with null as its value;
        // without an address there is no open action.
        row("image null: media without destination", "step", "", "{'image':null}",
            "media; tone=info; title=Image; icon=photo");
        row("site", "step", "", "{'site':{'url':'https://acme.example.com'}}",
            "media; tone=info; title=Website; icon=globe; actions=open; dest=https://acme.example.com");
        // A workspace note has no address but still offers open, so a missing destination doesn't
        // always mean a missing action.
        row("workspace note opens without address", "step", "", "{'artifact':{'type':'note','id':'n1','title':'Plan'}}",
            "artifact; tone=info; title=Plan; icon=note.text; actions=open");

        // Service notices (not for steps).
        row("team lesson", "assistant", "Always confirm\n the budget", "{'kind':'team_lesson'}",
            "service; tone=neutral; title=Always confirm the budget; icon=info.circle");
        // The title is made from the kind, turn_cancelled becoming Turn Cancelled, as there is no
        // text. The notice wins over an alert, but only outside steps: the next row, an
        // interrupted step, is an alert.
        row("cancelled turn before alert", "assistant", "", "{'kind':'turn_cancelled','status':'cancelled'}",
            "service; tone=neutral; title=Turn Cancelled; status=cancelled; icon=info.circle");
        row("interrupted step is an alert", "step", "Stopped", "{'kind':'interrupted'}",
            "alert; tone=error; title=Could not complete this task; status=failed; icon=exclamationmark.triangle.fill; "
            "next=Review the details and retry");

        // Alerts.
        row("assistant reply with an error", "assistant", "Here is the draft", "{'error':'Mailbox   quota exceeded'}",
            "alert; tone=error; title=Could not complete this task; body=Mailbox quota exceeded; status=failed; "
            "icon=exclamationmark.triangle.fill; rows=Reason: Mailbox quota exceeded; next=Review the details and retry");
        // The step's text isn't repeated as the body: only an error text goes there, and it also
        // fills the Reason row.
        row("failed step without error text", "step", "Posting to LinkedIn", "{'tool':'linkedin_post','status':'failed'}",
            "alert; tone=error; title=Could not complete this task; status=failed; icon=exclamationmark.triangle.fill; "
            "next=Review the details and retry");
        // The advice is chosen from the error text, where FORBIDDEN leads to checking access; the
        // title is chosen from the message's text. The next row shows the other half: permission
        // in the text changes the title and leaves the general advice.
        row("forbidden error asks for access", "step", "Sending the weekly digest",
            "{'tool':'gmail_send','status':'failed','error':'403 FORBIDDEN: missing scope'}",
            "alert; tone=error; title=Could not complete this task; body=403 FORBIDDEN: missing scope; status=failed; "
            "icon=exclamationmark.triangle.fill; rows=Reason: 403 FORBIDDEN: missing scope; next=Check access and try again");
        row("permission in the text titles the card", "step", "Waiting for permission to read the inbox",
            "{'tool':'gmail_read','status':'failed'}",
            "alert; tone=error; title=Needs permission to continue; status=failed; icon=exclamationmark.triangle.fill; "
            "next=Review the details and retry");
        // Without an error key the reason serves as the error text, and its wording selects the
        // advice about the token budget.
        row("budget error", "step", "Generating image", "{'status':'failed','reason':'Insufficient_balance on account'}",
            "alert; tone=error; title=Could not complete this task; body=Insufficient_balance on account; status=failed; "
            "icon=exclamationmark.triangle.fill; rows=Reason: Insufficient_balance on account; "
            "next=Review the token budget and try again");
        // The doubled backslash reaches the JSON parser as an escaped line break, so the error is
        // whitespace only and must not turn a good reply into an alert.
        row("blank error text is no error", "assistant", "Fine", "{'error':'  \\n '}", "plain; tone=neutral; body=Fine");
        // errored is not among the failure words, so the step stays a progress row and shows its
        // status unchanged.
        row("errored is not a failure word", "step", "Sync contacts", "{'tool':'crm_sync','status':'errored'}",
            "progress; tone=info; title=Crm Sync; status=errored; icon=gearshape.fill");
        row("kind ending in _error", "step", "Lookup", "{'kind':'tool_error','tool':'lookup'}",
            "alert; tone=error; title=Could not complete this task; status=failed; icon=exclamationmark.triangle.fill; "
            "next=Review the details and retry");
        // The failure word has to stand apart: failed within unfailedcheck doesn't count.
        row("failed inside a word is no failure", "step", "Checking", "{'tool':'unfailedcheck','status':'done'}",
            "progress; tone=info; title=Unfailedcheck; status=done; icon=gearshape.fill");

        // Spend.
        row("spend 0.0004", "assistant", "", "{'kind':'turn_spend','cost_usd':0.0004}",
            "usage; tone=neutral; title=Used ◆ 1 for this response; status=done; icon=diamond.fill");
        // The figures in these rows fit cost times 2000, rounded: 0.0004 gives 0.8, shown as 1,
        // while 0.0002 gives 0.4, which rounds to 0 and falls back to the title without a number.
        row("spend 0.0002", "assistant", "", "{'kind':'turn_spend','cost_usd':0.0002}",
            "usage; tone=neutral; title=Recorded token usage; status=done; icon=diamond.fill");
        row("spend half rounds up", "assistant", "", "{'kind':'turn_spend','cost_usd':0.00025}",
            "usage; tone=neutral; title=Used ◆ 1 for this response; status=done; icon=diamond.fill");
        // 0.00125 * 2000 = 2.5 becomes 3, where rounding half to even would give 2.
        row("spend 2.5 rounds away from zero", "assistant", "", "{'kind':'turn_spend','cost_usd':0.00125}",
            "usage; tone=neutral; title=Used ◆ 3 for this response; status=done; icon=diamond.fill");
        // A cost in quotes isn't read as a number, though its text would parse as one.
        row("spend as text", "assistant", "", "{'kind':'turn_spend','cost_usd':'0.5'}",
            "usage; tone=neutral; title=Recorded token usage; status=done; icon=diamond.fill");
        row("spend grouped", "assistant", "", "{'kind':'turn_spend','cost_usd':1234.5}",
            "usage; tone=neutral; title=Used ◆ 2,469,000 for this response; status=done; icon=diamond.fill");
        // Far outside a 64-bit integer, where a plain conversion from double would be undefined;
        // the title without a number is used instead.
        row("spend beyond 64 bits", "assistant", "", "{'kind':'turn_spend','cost_usd':1e300}",
            "usage; tone=neutral; title=Recorded token usage; status=done; icon=diamond.fill");

        // Goal steps.
        row("goal step", "step", "Searching the web: best crm for dentists", "{'kind':'goal_step'}",
            "progress; tone=info; title=Searched “best crm for dentists”; status=done; icon=magnifyingglass");

        // Steps and events.
        row("tool start shown running", "step", "Thinking", "{'kind':'tool_start','status':'done','tool':'planner'}",
            "progress; tone=info; title=Planner; status=running; icon=gearshape.fill");
        // A status of queued, or none at all, is shown as running. The row above goes further:
        // tool_start shows running even over a status of done.
        row("queued is running", "step", "", "{'tool':'planner','status':'queued'}",
            "progress; tone=info; title=Planner; status=running; icon=gearshape.fill");
        row("no status is running", "step", "", "{'tool':'planner'}",
            "progress; tone=info; title=Planner; status=running; icon=gearshape.fill");
        // No status, yet tool_done makes it done. It stays progress because planner names no
        // outside effect such as an email or a payment.
        row("done step without side effect", "step", "", "{'tool':'planner','kind':'tool_done'}",
            "progress; tone=info; title=Planner; status=done; icon=gearshape.fill");
        // The tool makes this an event, sent is shown as done, and the recipient is trimmed before
        // it fills the To row.
        row("email event", "step", "Sent the proposal to Dana",
            "{'kind':'tool_done','status':'sent','tool':'send_email','to':'  dana@example.com ','url':'https://mail.example.com/m/1'}",
            "event; tone=success; title=Sent an email; status=done; icon=envelope.fill; actions=open; "
            "rows=To: dana@example.com; dest=https://mail.example.com/m/1");
        row("event needs a step", "assistant", "Sent the proposal to Dana",
            "{'kind':'tool_done','status':'sent','tool':'send_email'}", "plain; tone=neutral; body=Sent the proposal to Dana");
        row("worker event from the kind", "step", "Research finished", "{'kind':'worker_completed'}",
            "event; tone=success; title=Completed a worker task; status=done; icon=person.2.fill");
        // The javascript address is passed over and the url inside result is taken instead, so the
        // card still gets an open action.
        row("unsafe event address is not opened", "step", "Paid",
            "{'status':'done','tool':'payment_link','url':'javascript:alert(1)','result':{'url':'https://pay.example.com/l/9'}}",
            "event; tone=success; title=Created a payment link; status=done; icon=creditcard.fill; actions=open; "
            "dest=https://pay.example.com/l/9");
        row("Step in capitals is a step", "Step", "Looking up flights", "{'tool':'flight_search','status':'running'}",
            "progress; tone=info; title=Flight Search; status=running; icon=gearshape.fill");

        // Reports and plain replies.
        row("numbered list", "assistant", "Here is the plan:\n1. Call Dana\n2) Send the deck", "{}",
            "report; tone=neutral; title=Report; body=Here is the plan:⏎1. Call Dana⏎2) Send the deck");
        // The word with its colon counts in the middle of a line too.
        row("sources anywhere", "assistant", "Met with the team. Sources: internal notes", "{}",
            "report; tone=neutral; title=Report; body=Met with the team. Sources: internal notes");
        row("heading", "assistant", "## Summary\nAll good", "{}",
            "report; tone=neutral; title=Report; body=## Summary⏎All good");
        // Four leading spaces keep the hash from counting, as in Markdown, where such a line is
        // code.
        row("heading indented four spaces", "assistant", "    # Not a heading\nJust text", "{}",
            "plain; tone=neutral; body=    # Not a heading⏎Just text");
        row("hash without a space", "assistant", "#hashtag day", "{}", "plain; tone=neutral; body=#hashtag day");
        row("user heading stays plain", "user", "## My notes", "{}", "plain; tone=neutral; body=## My notes");
        // The parts are joined with a blank line and replace the content; the numbered item in the
        // second part then starts a line and makes this a report.
        row("parts are the text", "assistant", "ignored", "{'msg_parts':['Intro','1. First point']}",
            "report; tone=neutral; title=Report; body=Intro⏎⏎1. First point");
        row("plain reply", "assistant", "Sure, I will handle it.", "{}", "plain; tone=neutral; body=Sure, I will handle it.");
        row("other role", "system", "Maintenance tonight", "{}", "plain; tone=neutral; body=Maintenance tonight");
    }
    void rules()
    {
        QFETCH(QString, role);
        QFETCH(QString, content);
        QFETCH(QString, meta);
        QFETCH(QString, expected);
        // The temporary byte array lives until the end of this statement, and json copies the
        // text, so the bare pointer stays valid long enough.
        const ChatMessage m = message(1, role, content, meta.toUtf8().constData());
        const MessagePresentation p = MessagePresentationResolver::resolve(m, ChatSurface::solo);
        QCOMPARE(describe(p), expected);
        QCOMPARE(p.surface, ChatSurface::solo);
    }

    // A reply is a report by its start: marks past the first 64 KiB do not make one, so a
    // huge reply is never searched through.
    void reportMarksAreSoughtInTheStart_data()
    {
        QTest::addColumn<qsizetype>("before");
        QTest::addColumn<int>("variant");
        // The appended text takes 20 characters, so starting 40 before the limit puts all of it
        // inside the part that is searched. Starting at the limit, even its line break lies one
        // position past the end.
        QTest::newRow("in the start") << MessagePresentationResolver::reportScanLimit - 40 << int(MessageVariant::report);
        QTest::newRow("past the start") << MessagePresentationResolver::reportScanLimit << int(MessageVariant::plain);
    }
    void reportMarksAreSoughtInTheStart()
    {
        QFETCH(qsizetype, before);
        QFETCH(int, variant);
        const QString text = QString(before, u'w') + QStringLiteral("\n## Summary\nAll good");
        const ChatMessage m = message(1, QStringLiteral("assistant"), text, "{}");
        QCOMPARE(int(MessagePresentationResolver::resolve(m, ChatSurface::solo).variant), variant);
    }

    // Patterns whose meaning differs between ICU and PCRE2: "$" before
    // any final line terminator, "\b" over ICU's word characters, Unicode digits and case.
    void patternSemantics_data()
    {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("expected");
        auto row = [](const char* name, const char* role, const QString& content, const char* meta, const char* expected) {
            QTest::newRow(name) << QString::fromUtf8(role) << content << QString::fromUtf8(meta)
                                << QString::fromUtf8(expected);
        };
        // The escapes are doubled so that the JSON parser, not the C++ compiler, turns them into
        // characters. A break at the very end is tolerated and missing from the shown status; two
        // rows below, text after the break makes it a different status, which is kept whole.
        row("done before a final CRLF", "step", "", "{'tool':'planner','status':'done\\r\\n'}",
            "progress; tone=info; title=Planner; status=done; icon=gearshape.fill");
        row("done before a final line separator", "step", "", "{'tool':'planner','status':'done\\u2028'}",
            "progress; tone=info; title=Planner; status=done; icon=gearshape.fill");
        row("done with text after the break", "step", "", "{'tool':'planner','status':'done\\nlater'}",
            "progress; tone=info; title=Planner; status=done⏎later; icon=gearshape.fill");
        row("failure word before a final CRLF", "step", "", "{'tool':'task_failed\\r\\n'}",
            "alert; tone=error; title=Could not complete this task; status=failed; icon=exclamationmark.triangle.fill; "
            "next=Review the details and retry");
        row("phone as a word", "step", "Called the clinic", "{'tool':'phone','status':'done'}",
            "event; tone=success; title=Completed a phone call; status=done; icon=phone.fill");
        row("phone inside a word", "step", "Checked", "{'tool':'smartphone','status':'done'}",
            "progress; tone=info; title=Smartphone; status=done; icon=gearshape.fill");
        // An underscore is a word character, so phone_lookup has no boundary after phone and stays
        // a progress row; smartphone fails the same way at the front.
        row("phone joined by underscore", "step", "Checked", "{'tool':'phone_lookup','status':'done'}",
            "progress; tone=info; title=Phone Lookup; status=done; icon=gearshape.fill");
        // A combining accent also counts as part of the word, so the boundary after phone is gone.
        // The superscript digit below doesn't, and phone is found.
        row("phone with a combining accent is another word", "step", "Checked", "{'tool':'phone\u0301','status':'done'}",
            "progress; tone=info; title=Phone\u0301; status=done; icon=gearshape.fill");
        row("phone before a superscript digit is the word", "step", "Called", "{'tool':'phone\u00b2','status':'done'}",
            "event; tone=success; title=Completed a phone call; status=done; icon=phone.fill");
        // The list number may be a digit of another script; a pattern limited to 0 to 9 would
        // leave this reply plain.
        row("Arabic-Indic numbered list", "assistant", "الخطة:\n١. الاتصال", "{}",
            "report; tone=neutral; title=Report; body=الخطة:⏎١. الاتصال");
        row("Cyrillic sources in capitals", "assistant", "Итог. ИСТОЧНИК: отчёт", "{}",
            "report; tone=neutral; title=Report; body=Итог. ИСТОЧНИК: отчёт");
        // The no-break space counts as indentation before the hash and is kept in the body.
        row("heading after a no-break space", "assistant", "\u00a0# Plan", "{}",
            "report; tone=neutral; title=Report; body=\u00a0# Plan");
        // U+017F folds to a plain s under Unicode case rules, so the word reads as sources.
        row("long s folds to s in sources", "assistant", "Notes. Source\u017F: memo", "{}",
            "report; tone=neutral; title=Report; body=Notes. Source\u017F: memo");
    }
    // Runs the same body on the other table; QFETCH finds columns by name, so both data functions
    // must declare the same four.
    void patternSemantics() { rules(); }

    void surfaceIsCopiedAndCompared()
    {
        const ChatMessage m = message(5, QStringLiteral("assistant"), QStringLiteral("Hello"), "{}");
        const auto solo = MessagePresentationResolver::resolve(m, ChatSurface::solo);
        const auto team = MessagePresentationResolver::resolve(m, ChatSurface::team);
        QCOMPARE(team.surface, ChatSurface::team);
        QVERIFY(!(solo == team));
        MessagePresentation sameButSurface = team;
        sameButSurface.surface = ChatSurface::solo;
        QCOMPARE(sameButSurface, solo);
    }

    void variantRawValues()
    {
        QCOMPARE(MessageVariants::fromRaw(u"report"), std::optional<MessageVariant>(MessageVariant::report));
        QCOMPARE(MessageVariants::fromRaw(u"usage"), std::optional<MessageVariant>(MessageVariant::usage));
        QVERIFY(!MessageVariants::fromRaw(u"Report"));
        QVERIFY(!MessageVariants::fromRaw(u""));
        // Relies on the variants being numbered 0 to 9 without a gap; one added later is tested
        // only when the bound grows.
        for (int i = 0; i < 10; ++i)
            QCOMPARE(MessageVariants::fromRaw(MessageVariants::rawValue(MessageVariant(i))), MessageVariant(i));
    }

    void formatNumberFollowsLocale()
    {
        QCOMPARE(MessagePresentationResolver::formatNumber(12345), QStringLiteral("12,345"));
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        QCOMPARE(MessagePresentationResolver::formatNumber(2469000), QStringLiteral("2.469.000"));
        // QLocale::c() leaves out group separators by itself, yet the result is still grouped with
        // commas.
        QLocale::setDefault(QLocale::c());
        QCOMPARE(MessagePresentationResolver::formatNumber(2469000), QStringLiteral("2,469,000"));
        // The default is shared by the whole process; left on the C locale, it would reach the
        // tests that follow.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }

    // An entry is found by the message's identifier and surface alone: no text is built for
    // a lookup, and what else decides the presentation is checked on the hit.
    void cacheKeyIsIdentityAndSurface()
    {
        const ChatMessage m = message(42, QStringLiteral("step"), QStringLiteral("Searched for flights"),
                                      "{'kind':'tool_done','status':'done','tool':'web_search'}");
        QCOMPARE(MessagePresentationResolver::cacheKey(m, ChatSurface::solo), (PresentationKey{42, ChatSurface::solo}));
        QVERIFY(MessagePresentationResolver::cacheKey(m, ChatSurface::team)
                == (PresentationKey{42, ChatSurface::team}));
        // Text and metadata change but not the id, so the key stays equal. A key match is
        // therefore no proof that an entry is current.
        ChatMessage other = m;
        other.content = QStringLiteral("Something else entirely");
        other.metadata.raw.insert(QStringLiteral("extra"), JSONValue(1));
        QVERIFY(MessagePresentationResolver::cacheKey(other, ChatSurface::solo)
                == MessagePresentationResolver::cacheKey(m, ChatSurface::solo));
        QVERIFY(MessagePresentationResolver::cacheKey(message(-3, "user", "x", "{}"), ChatSurface::solo)
                == (PresentationKey{-3, ChatSurface::solo}));
    }

    // An empty message costs 1 rather than 0. In the second case héllo has five UTF-16 units, 2 *
    // 5 = 10, and each of the two metadata keys adds 64, so 10 + 128 = 138.
    void cacheCost()
    {
        QCOMPARE(MessagePresentationResolver::cacheCost(message(1, "user", "", "{}")), qint64(1));
        // What the text holds in memory (two bytes a UTF-16 unit), not its UTF-8 length.
        QCOMPARE(MessagePresentationResolver::cacheCost(message(1, "user", "héllo", "{'a':1,'b':2}")),
                 qint64(2 * 5 + 64 * 2));
    }

    // A message edited in place at the same length (or with another metadata value) must not
    // get the presentation of its earlier text.
    void cachedResolveSeesEdits()
    {
        const ChatMessage before = message(9001, QStringLiteral("assistant"), QStringLiteral("Draft is ready"), "{}");
        ChatMessage after = before;
        after.content = QStringLiteral("Draft is READY");
        // With equal keys, only a comparison of the content on the hit can separate the two
        // messages.
        QCOMPARE(MessagePresentationResolver::cacheKey(before, ChatSurface::solo),
                 MessagePresentationResolver::cacheKey(after, ChatSurface::solo));
        QCOMPARE(MessagePresentationResolver::cachedResolve(before, ChatSurface::solo).body, before.content);
        QCOMPARE(MessagePresentationResolver::cachedResolve(after, ChatSurface::solo).body, after.content);
        // Going back to the earlier text must not return the entry of the later one either.
        QCOMPARE(MessagePresentationResolver::cachedResolve(before, ChatSurface::solo).body, before.content);

        ChatMessage cost = message(9002, QStringLiteral("assistant"), QString(), "{'kind':'turn_spend','cost_usd':0.001}");
        QCOMPARE(MessagePresentationResolver::cachedResolve(cost, ChatSurface::solo).title,
                 QStringLiteral("Used ◆ 2 for this response"));
        // Text and number of metadata keys stay the same and only a value changes: 0.001 * 2000 =
        // 2 becomes 0.004 * 2000 = 8.
        cost.metadata.raw.insert(QStringLiteral("cost_usd"), 0.004);
        QCOMPARE(MessagePresentationResolver::cachedResolve(cost, ChatSurface::solo).title,
                 QStringLiteral("Used ◆ 8 for this response"));
    }

    void cachedResolveSharesAndSeparatesSurfaces()
    {
        PresentationCache& cache = MessagePresentationResolver::cache();
        const ChatMessage m = message(9100, QStringLiteral("step"), QStringLiteral("Sent"),
                                      "{'kind':'tool_done','status':'sent','tool':'send_email'}");
        // Counted from the present size, because earlier tests have left entries. The cache must
        // have room for two more: QTest runs slots in declaration order, so the test that fills
        // the cache has to stay below this one.
        const qsizetype before = cache.count();
        const auto first = MessagePresentationResolver::cachedResolve(m, ChatSurface::solo);
        QCOMPARE(cache.count(), before + 1);
        // An equal copy of the message (another delivery) shares the entry.
        const ChatMessage copy = message(9100, QStringLiteral("step"), QStringLiteral("Sent"),
                                         "{'kind':'tool_done','status':'sent','tool':'send_email'}");
        QCOMPARE(MessagePresentationResolver::cachedResolve(copy, ChatSurface::solo), first);
        QCOMPARE(cache.count(), before + 1);
        const auto team = MessagePresentationResolver::cachedResolve(m, ChatSurface::team);
        QCOMPARE(cache.count(), before + 2);
        QCOMPARE(team.surface, ChatSurface::team);
        QCOMPARE(first, MessagePresentationResolver::resolve(m, ChatSurface::solo));
    }

    // The variant alone comes from its own cache, which outlasts the presentations' (a
    // long chat is derived again without resolving every message), yet follows a message
    // edited in place.
    void cachedVariantOutlastsPresentationsAndFollowsEdits()
    {
        const ChatMessage usage = message(9300, QStringLiteral("assistant"), QString(), "{'kind':'turn_spend','cost_usd':0.001}");
        QCOMPARE(MessagePresentationResolver::cachedVariant(usage, ChatSurface::solo), MessageVariant::usage);
        // More messages than the presentation cache holds push the first one out of it.
        for (int i = 0; i < MessagePresentationResolver::cacheEntryLimit + 10; ++i)
            MessagePresentationResolver::cachedResolve(message(30000 + i, QStringLiteral("assistant"), QStringLiteral("x"), "{}"),
                                                        ChatSurface::solo);
        const qsizetype presentations = MessagePresentationResolver::cache().count();
        QCOMPARE(MessagePresentationResolver::cachedVariant(usage, ChatSurface::solo), MessageVariant::usage);
        // Answered from the variants: nothing was resolved (and cached) again.
        QCOMPARE(MessagePresentationResolver::cache().count(), presentations);

        // The id is unchanged, so the kept variant would still be found by key; the changed kind
        // has to be noticed.
        ChatMessage edited = usage;
        edited.metadata.raw.insert(QStringLiteral("kind"), QStringLiteral("turn_done"));
        QCOMPARE(MessagePresentationResolver::cachedVariant(edited, ChatSurface::solo),
                 MessagePresentationResolver::resolve(edited, ChatSurface::solo).variant);
        // Guards the comparison above, which would also hold if resolve itself still gave usage.
        QVERIFY(MessagePresentationResolver::cachedVariant(edited, ChatSurface::solo) != MessageVariant::usage);
    }

    // Several threads warming and reading the shared cache at once get what resolve gives.
    void cachedResolveFromThreads()
    {
        QList<ChatMessage> messages;
        for (int i = 0; i < 200; ++i) {
            messages.append(message(20000 + i, i % 3 == 0 ? QStringLiteral("step") : QStringLiteral("assistant"),
                                    QStringLiteral("Line %1\n1. item").arg(i),
                                    i % 3 == 0 ? "{'tool':'web_search','status':'done','args':{'query':'q'}}" : "{}"));
        }
        QList<MessagePresentation> expected;
        for (const auto& m : messages)
            expected.append(MessagePresentationResolver::resolve(m, ChatSurface::team));

        // Workers count mismatches rather than use QCOMPARE, which on failure returns from the
        // function it stands in, here only the lambda. The total is checked after the join.
        std::atomic<int> mismatches{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            threads.emplace_back([&, t] {
                for (int round = 0; round < 20; ++round)
                    for (int i = 0; i < messages.size(); ++i) {
                        // 7 and 200 have no common factor, so each round visits every message
                        // once, while thread and round shift the start. Thread 1 begins round 0
                        // with 13, 20, 27; thread 2 with 26, 33, 40.
                        const int k = (i * 7 + t * 13 + round) % messages.size();
                        if (!(MessagePresentationResolver::cachedResolve(messages[k], ChatSurface::team) == expected[k]))
                            ++mismatches;
                    }
            });
        }
        for (auto& th : threads)
            th.join();
        QCOMPARE(mismatches.load(), 0);
    }
};

QTEST_GUILESS_MAIN(TestMessagePresentationResolver)
#include "tst_MessagePresentationResolver.moc"
