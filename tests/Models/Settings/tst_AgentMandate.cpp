/*
 * Runs table-driven checks over the mandate record and the two fixed tables beside it. JSON text
 * goes through decoded<AgentMandate>, which yields an optional: tests first look at whether it
 * holds a value, then at the members. The channel list is itself optional, and the difference
 * between no list (every channel) and an empty list (none) runs through the decoding, toggling and
 * equality tests. Each _data function fills the rows for the test of the same name, which runs
 * once per row.
 */
#include "Models/Settings/AgentMandate.h"
#include "Models/Settings/AutonomyLevel.h"
#include "Models/Settings/PermissionGroup.h"

#include "Decoded.h"

#include <QTest>

using Channels = std::optional<QStringList>;
// Makes the optional list known to Qt's meta-type system, through which QTest stores and fetches
// table cells. The macro specialises a Qt template, so it has to stay at global scope, outside the
// anonymous namespace below.
Q_DECLARE_METATYPE(Channels)

namespace {

// Gives a mandate that is complete apart from the two authority blocks, so a row can vary one
// block and still have each other required key in place. The arguments are raw JSON, not text to
// be quoted.
QString mandateJson(const QString& financial = QStringLiteral(R"({})"),
                    const QString& communication = QStringLiteral(R"({})"))
{
    // The two-argument arg() fills both places in a single pass, so a percent sign with a digit
    // inside the first block would not be taken for the second place. Chained arg() calls would
    // lose that.
    return QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":%1,"communication_authority":%2,"stop_conditions":[]})")
        .arg(financial, communication);
}

// Starts from a default-built mandate, so toggle() is tested without going through the JSON
// reader.
AgentMandate withChannels(Channels channels)
{
    AgentMandate m;
    m.communication.allowedChannels = std::move(channels);
    return m;
}

} // namespace

// An employee's mandate reads strictly, its outreach channels toggle, and the fixed tables of
// autonomy levels and permission groups hold what the guardrails page offers.
class TestAgentMandate : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The rows fall into two kinds: keys that have to be there with the right type (version,
    // af_level, both authority blocks, stop_conditions), and keys inside the authority blocks that
    // may be missing or null but may not have the wrong type.
    void decoding_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("reads");
        QTest::newRow("whole") << mandateJson(QStringLiteral(R"({"max_standard_quote_usd":250.75,"max_discount_pct":10})"),
                                              QStringLiteral(R"({"allowed_channels":["email"]})"))
                               << true;
        // The limits and the channels may be left out, but the blocks around them may not: compare
        // the rows below where a block is null or missing.
        QTest::newRow("empty authorities") << mandateJson() << true;
        // Null reads like a missing key for the optional members. It does not for the required
        // ones, such as a null af_level or null stop_conditions.
        QTest::newRow("null limits and channels")
            << mandateJson(QStringLiteral(R"({"max_standard_quote_usd":null,"max_discount_pct":null})"),
                           QStringLiteral(R"({"allowed_channels":null})"))
            << true;
        QTest::newRow("unknown keys ignored")
            << QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":{"x":"y"},"communication_authority":{},"stop_conditions":[],"extra":true})")
            << true;
        QTest::newRow("no stop conditions")
            << QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":{},"communication_authority":{}})") << false;
        QTest::newRow("stop conditions null")
            << QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":{},"communication_authority":{},"stop_conditions":null})")
            << false;
        // One bad element refuses the whole mandate; it is not dropped from the list. The channel
        // list behaves the same way with ["email",1].
        QTest::newRow("a stop condition not text")
            << QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":{},"communication_authority":{},"stop_conditions":[3]})")
            << false;
        QTest::newRow("financial authority null")
            << QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":null,"communication_authority":{},"stop_conditions":[]})")
            << false;
        QTest::newRow("communication authority missing")
            << QStringLiteral(R"({"version":1,"af_level":2,"financial_authority":{},"stop_conditions":[]})") << false;
        QTest::newRow("version missing")
            << QStringLiteral(R"({"af_level":2,"financial_authority":{},"communication_authority":{},"stop_conditions":[]})")
            << false;
        // Text holding a number is not converted, here or for the quote limit "250" below.
        QTest::newRow("version as text")
            << QStringLiteral(R"({"version":"1","af_level":2,"financial_authority":{},"communication_authority":{},"stop_conditions":[]})")
            << false;
        // 2.5 is refused instead of being rounded or cut to 2, so a level is never silently
        // changed while reading.
        QTest::newRow("level with a fraction")
            << QStringLiteral(R"({"version":1,"af_level":2.5,"financial_authority":{},"communication_authority":{},"stop_conditions":[]})")
            << false;
        QTest::newRow("level null")
            << QStringLiteral(R"({"version":1,"af_level":null,"financial_authority":{},"communication_authority":{},"stop_conditions":[]})")
            << false;
        QTest::newRow("quote as text") << mandateJson(QStringLiteral(R"({"max_standard_quote_usd":"250"})")) << false;
        QTest::newRow("channels an object") << mandateJson(QStringLiteral("{}"), QStringLiteral(R"({"allowed_channels":{}})")) << false;
        QTest::newRow("a channel not text") << mandateJson(QStringLiteral("{}"), QStringLiteral(R"({"allowed_channels":["email",1]})")) << false;
        // A valid JSON document whose top level is an array has no members to read and gives no
        // mandate.
        QTest::newRow("not an object") << QStringLiteral("[]") << false;
    }
    void decoding()
    {
        QFETCH(QString, json);
        QFETCH(bool, reads);
        // Compares only whether a mandate came out; what it contains is left to decodedMembers().
        QCOMPARE(decoded<AgentMandate>(json).has_value(), reads);
    }

    // Looks at the values behind a successful read, above all that a missing channel list and an
    // empty one stay apart.
    void decodedMembers()
    {
        const auto empty = decoded<AgentMandate>(mandateJson());
        // QVERIFY leaves the test function when it fails, so the dereferences below run only on a
        // mandate that was read.
        QVERIFY(empty);
        QVERIFY(!empty->financial.maxStandardQuoteUsd);
        QVERIFY(!empty->financial.maxDiscountPct);
        QCOMPARE(empty->communication.allowedChannels, Channels());
        const auto none = decoded<AgentMandate>(mandateJson(QStringLiteral("{}"), QStringLiteral(R"({"allowed_channels":[]})")));
        QVERIFY(none);
        // An optional holding an empty list is not equal to an empty optional. If the reader
        // merged the two, an employee with no allowed channel would turn into one with every
        // channel.
        QCOMPARE(none->communication.allowedChannels, Channels(QStringList()));
        // Whole numbers past a double's exact range keep every digit.
        const auto big = decoded<AgentMandate>(QStringLiteral(
            R"({"version":9007199254740993,"af_level":-9223372036854775807,"financial_authority":{"max_standard_quote_usd":250.75},)"
            R"("communication_authority":{"allowed_channels":["email","sms"]},"stop_conditions":["refund asked"]})"));
        QVERIFY(big);
        // 9007199254740993 is 2^53 + 1, the first whole number a double cannot hold; read through
        // a double it would come out as 9007199254740992.
        QCOMPARE(big->version, Q_INT64_C(9007199254740993));
        // One above the smallest 64-bit value. The literal is a negated positive number because
        // 9223372036854775808 itself does not fit a signed 64-bit integer. It also shows that
        // reading puts no range on the level.
        QCOMPARE(big->afLevel, -Q_INT64_C(9223372036854775807));
        QCOMPARE(big->financial.maxStandardQuoteUsd, std::optional<double>(250.75));
        QCOMPARE(big->communication.allowedChannels, Channels(QStringList{QStringLiteral("email"), QStringLiteral("sms")}));
        QCOMPARE(big->stopConditions, QStringList{QStringLiteral("refund asked")});
    }

    // An empty optional stands for every channel. Revoking from it first writes out the known
    // three in the order email, phone, connectors and then removes one. After a change, a list
    // holding just those three becomes the empty optional again; any other list is kept as it is.
    void toggle_data()
    {
        QTest::addColumn<Channels>("before");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<Channels>("after");
        const QString email = QStringLiteral("email");
        const QString phone = QStringLiteral("phone");
        const QString connectors = QStringLiteral("connectors");
        const QString sms = QStringLiteral("sms");
        // Every channel becomes [email, phone, connectors], and taking phone out leaves [email,
        // connectors]. The next row goes back the other way and ends in the empty optional, not in
        // a list of three.
        QTest::newRow("every channel, phone revoked") << Channels() << phone << Channels(QStringList{email, connectors});
        QTest::newRow("phone granted back: every channel")
            << Channels(QStringList{email, connectors}) << phone << Channels();
        // The new channel goes last, with no sorting into the known order, so the result is
        // [phone, email].
        QTest::newRow("appended at the end") << Channels(QStringList{phone}) << email << Channels(QStringList{phone, email});
        // An unknown channel is not covered by "every channel", so toggling it adds it. The result
        // has four entries and therefore stays a list.
        QTest::newRow("an unknown channel granted to every channel")
            << Channels() << sms << Channels(QStringList{email, phone, connectors, sms});
        // The return to every channel also happens after a removal, not just after an addition:
        // four entries minus sms leave the known three.
        QTest::newRow("four lose sms: the three known, every channel")
            << Channels(QStringList{email, phone, connectors, sms}) << sms << Channels();
        // Order plays no part in recognising the three: [connectors, email] plus phone gives
        // [connectors, email, phone], which still counts as every channel.
        QTest::newRow("three known in another order: every channel")
            << Channels(QStringList{connectors, email}) << phone << Channels();
        // Three entries that are not the three known channels stay a list.
        QTest::newRow("email, sms and phone is no every-channel")
            << Channels(QStringList{email, sms}) << phone << Channels(QStringList{email, sms, phone});
        // Three entries remain, but sms is one of them and phone is not. A test on the count alone
        // would give phone back right after it was revoked.
        QTest::newRow("revoking phone of four keeps it revoked")
            << Channels(QStringList{email, phone, connectors, sms}) << phone
            << Channels(QStringList{email, connectors, sms});
        // Taking connectors out leaves three entries that are all known channels, yet connectors
        // is missing. Both the count and the presence of each known channel matter.
        QTest::newRow("a known channel twice is no every-channel")
            << Channels(QStringList{email, email, phone, connectors}) << connectors
            << Channels(QStringList{email, email, phone});
        // Only one entry goes per toggle: [sms, email, sms] becomes [email, sms], so sms is still
        // allowed afterwards.
        QTest::newRow("a twice-held channel loses its first")
            << Channels(QStringList{sms, email, sms}) << sms << Channels(QStringList{email, sms});
        // An empty list has to stay a list here; as an empty optional it would allow every
        // channel.
        QTest::newRow("the last one off: none allowed") << Channels(QStringList{email}) << email << Channels(QStringList());
        QTest::newRow("case counts") << Channels(QStringList{email}) << QStringLiteral("Email")
                                     << Channels(QStringList{email, QStringLiteral("Email")});
    }
    void toggle()
    {
        QFETCH(Channels, before);
        QFETCH(QString, channel);
        QFETCH(Channels, after);
        AgentMandate m = withChannels(before);
        m.toggle(channel);
        QCOMPARE(m.communication.allowedChannels, after);
    }

    // Each copy differs from the base in one member, so a comparison that skipped that member
    // would fail its own line.
    void equality()
    {
        const AgentMandate base = *decoded<AgentMandate>(mandateJson());
        QVERIFY(base == *decoded<AgentMandate>(mandateJson()));
        AgentMandate none = base;
        none.communication.allowedChannels = QStringList();
        QVERIFY(base != none);
        AgentMandate quoted = base;
        quoted.financial.maxStandardQuoteUsd = 500;
        QVERIFY(base != quoted);
        AgentMandate stops = base;
        stops.stopConditions = {QStringLiteral("a")};
        QVERIFY(base != stops);
        AgentMandate level = base;
        level.afLevel = 3;
        QVERIFY(base != level);
    }

    void autonomyLevels()
    {
        const QList<AutonomyLevel>& all = AutonomyLevel::all();
        // Checked before the loop, because hints has six entries and is indexed by the position in
        // this table.
        QCOMPARE(all.size(), 6);
        const QStringList hints{QStringLiteral("observe"), QStringLiteral("optimize"), QStringLiteral("reversible"),
                                QStringLiteral("outreach"), QStringLiteral("collect money"), QStringLiteral("budgets")};
        for (qsizetype i = 0; i < all.size(); ++i) {
            // A level's number is its position in the table, so the entries cannot be reordered
            // without renumbering them.
            QCOMPARE(all[i].n, qint64(i));
            QCOMPARE(all[i].hint, hints[i]);
        }
    }

    void permissionCatalog()
    {
        const QList<PermissionGroup>& groups = PermissionGroup::catalog();
        QStringList ids;
        for (const PermissionGroup& g : groups)
            ids << g.id;
        // The extra parentheses keep the commas inside the braces from being read as further macro
        // arguments. This order also fixes what the numeric indexes below refer to: 1 is calls, 2
        // is media and 4 is code.
        QCOMPARE(ids, (QStringList{QStringLiteral("email"), QStringLiteral("calls"), QStringLiteral("media"),
                                   QStringLiteral("research"), QStringLiteral("code")}));
        QCOMPARE(groups[2].tools, (QStringList{QStringLiteral("generate-image"), QStringLiteral("edit-image"),
                                               QStringLiteral("generate-video")}));
        QCOMPARE(groups[2].label, QStringLiteral("Generate images & video"));
        QCOMPARE(groups[1].detail, QStringLiteral("outbound calls it places over Twilio"));
        QCOMPARE(groups[4].symbol, QStringLiteral("gearshape.2"));
        for (const PermissionGroup& g : groups) {
            // Media is the one group with several tools; each other group stands for a single
            // tool.
            if (g.id != QLatin1String("media"))
                QCOMPARE(g.tools.size(), 1);
            // Every tool of the catalogue has a name of its own.
            for (const QString& tool : g.tools)
                QVERIFY(PermissionGroup::meta(tool).category != QLatin1String("general"));
        }
    }

    // A known tool id maps to a display name and a category. An id that is not known comes back
    // unchanged as its own name, under "general".
    void toolMeta_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("category");
        QTest::newRow("send-email") << "send-email" << "Email" << "communication";
        QTest::newRow("call-phone") << "call-phone" << "Phone" << "communication";
        QTest::newRow("generate-image") << "generate-image" << "Generate Image" << "media";
        QTest::newRow("edit-image") << "edit-image" << "Edit Image" << "media";
        QTest::newRow("generate-video") << "generate-video" << "Generate Video" << "media";
        QTest::newRow("deep-research") << "deep-research" << "Deep Research" << "browse";
        QTest::newRow("code-exec") << "code-exec" << "Code Exec" << "data";
        QTest::newRow("unknown") << "browse-web" << "browse-web" << "general";
        // The lookup respects case, so "Send-Email" is treated as unknown and is not matched to
        // "send-email".
        QTest::newRow("capitals") << "Send-Email" << "Send-Email" << "general";
        QTest::newRow("empty") << "" << "" << "general";
    }
    void toolMeta()
    {
        QFETCH(QString, tool);
        QFETCH(QString, name);
        QFETCH(QString, category);
        QCOMPARE(PermissionGroup::meta(tool), (PermissionGroup::ToolMeta{name, category}));
    }
};

// Supplies a main() with a core application object and no GUI. The moc include after it is needed
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestAgentMandate)
#include "tst_AgentMandate.moc"
