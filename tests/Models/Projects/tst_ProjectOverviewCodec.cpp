/*
 * Checks the codec that turns a ProjectOverview into a marked-up Markdown document and back.
 * Writing gives a header and one block per section between start and end markers; reading looks
 * for those blocks by name and puts the text it cannot place into the first section, so that edits
 * made by hand are kept. The description travels outside the document and is passed to the parser
 * separately. Helpers build blocks and profiles from the codec's own field table, and the tests
 * cover exact output, damaged input, the round trip and the size limits.
 */
#include "Models/Projects/ProjectOverviewCodec.h"

#include <QTest>

namespace {

// The document of a profile whose sections are all empty, as the service stores it.
const QString emptyDocument = QStringLiteral(
    "<!-- varnel:project-overview:v1 -->\n"
    "\n"
    "<!-- varnel:field:product_audience:start -->\n## Product and audience\n<!-- varnel:field:product_audience:end -->\n"
    "\n"
    "<!-- varnel:field:desired_result:start -->\n## Desired result\n<!-- varnel:field:desired_result:end -->\n"
    "\n"
    "<!-- varnel:field:competitors:start -->\n## Competitors and alternatives\n<!-- varnel:field:competitors:end -->\n"
    "\n"
    "<!-- varnel:field:constraints:start -->\n## Constraints\n<!-- varnel:field:constraints:end -->\n"
    "\n"
    "<!-- varnel:field:offer_pricing:start -->\n## Offer and pricing\n<!-- varnel:field:offer_pricing:end -->\n"
    "\n"
    "<!-- varnel:field:customer_pains:start -->\n## Customer pains and objections\n<!-- varnel:field:customer_pains:end -->\n"
    "\n"
    "<!-- varnel:field:market_demand:start -->\n## Market and demand\n<!-- varnel:field:market_demand:end -->\n"
    "\n"
    "<!-- varnel:field:presence_channels:start -->\n## Presence and channels\n<!-- varnel:field:presence_channels:end -->");

// The three values are put in by one arg call, so a "%1" inside the content would not be replaced
// in turn. The content is followed by its own line break, which the size calculation in
// storageLimits_data counts.
QString block(const char* wire, const char* title, const QString& content)
{
    return QStringLiteral("<!-- varnel:field:%1:start -->\n## %2\n%3\n<!-- varnel:field:%1:end -->")
        .arg(QLatin1String(wire), QLatin1String(title), content);
}

QString start(const char* wire)
{
    return QStringLiteral("<!-- varnel:field:%1:start -->").arg(QLatin1String(wire));
}

QString end(const char* wire)
{
    return QStringLiteral("<!-- varnel:field:%1:end -->").arg(QLatin1String(wire));
}

const QString header = QStringLiteral("<!-- varnel:project-overview:v1 -->");

// Fills all nine fields with different values, so a swapped section shows up. The first section
// has a blank line and a list inside to prove that inner structure survives.
ProjectOverview fullProfile()
{
    ProjectOverview p;
    p.description = QStringLiteral("Hand-thrown mugs");
    p.productAudience = QStringLiteral("Cafés in Berlin\n\n- espresso cups\n- latte mugs");
    p.desiredResult = QStringLiteral("50 orders a month");
    p.competitors = QStringLiteral("IKEA");
    p.constraints = QStringLiteral("No ads");
    p.offerPricing = QStringLiteral("€24 a mug");
    p.customerPains = QStringLiteral("Breakage in transit");
    p.marketDemand = QStringLiteral("Growing");
    p.presenceChannels = QStringLiteral("Instagram");
    return p;
}

// A profile of the eight sections, in table order, under the brief "Mugs".
ProjectOverview sections(const QStringList& values)
{
    // The brief is the one malformedDocuments passes to the parser, so expected and parsed
    // profiles agree on the description.
    ProjectOverview p;
    p.description = QStringLiteral("Mugs");
    const auto& fields = ProjectOverviewCodec::fields();
    // Each table entry holds a pointer to the member it stands for, and the position of a value
    // picks the entry. A shorter list leaves the remaining sections empty; a list longer than the
    // table must not be passed.
    for (qsizetype i = 0; i < values.size(); ++i)
        p.*fields[size_t(i)].path = values[i];
    return p;
}

// Names each section by its marker name, so a failed comparison shows which section took the text.
QString shown(const ProjectOverview& p)
{
    QStringList parts{QStringLiteral("description=") + p.description};
    for (const auto& field : ProjectOverviewCodec::fields())
        parts.append(QString(field.wire) + u'=' + p.*field.path);
    return parts.join(QStringLiteral(" | "));
}

} // namespace

namespace QTest {
// QCOMPARE uses this specialisation to print both profiles when they differ. It has to stand
// before the first comparison of the type, and the text it returns must come from new[], as
// qstrdup provides, because Qt Test frees it with delete[].
template <>
char* toString(const ProjectOverview& p)
{
    // Line breaks are printed as escapes, so a difference between LF and CR LF, which several rows
    // turn on, can be seen in the message.
    return qstrdup(shown(p).toUtf8().replace('\n', "\\n").replace('\r', "\\r").constData());
}
} // namespace QTest

Q_DECLARE_METATYPE(ProjectOverview)

// The Markdown document that keeps a project's profile in its shared memory.
class TestProjectOverviewCodec : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void emptyProfileDocument()
    {
        const QString written = ProjectOverviewCodec::serialize(ProjectOverview::withDescription(QStringLiteral("Mugs")));
        QCOMPARE(written, emptyDocument);
        // Pins the length of the empty document, which storageLimits_data subtracts from the
        // document limit to find the room for a value.
        QCOMPARE(written.size(), 898);
        // The brief is absent from the text, so it has to be passed in again to get the same
        // profile back.
        QCOMPARE(ProjectOverviewCodec::parse(written, QStringLiteral("Mugs")),
                 ProjectOverview::withDescription(QStringLiteral("Mugs")));
    }

    // Values are stored trimmed, with their inner line breaks and blank lines; the
    // description stays out of the document; blank-only sections are left out like
    // empty ones.
    void documentOfAProfile()
    {
        ProjectOverview p = fullProfile();
        // Only the outer blanks go: the leading breaks and indent and the trailing ones vanish,
        // while the blank line before the list stays.
        p.productAudience = QStringLiteral("\n\n  Cafés in Berlin\n\n- espresso cups \n\n");
        // Once trimmed, this value is empty, so the block keeps its markers and heading but has no
        // content line between them.
        p.competitors = QStringLiteral(" \n\t ");
        const QString written = ProjectOverviewCodec::serialize(p);
        // Comparing from the very start of the text also fixes the header, the blank line between
        // blocks and the order of the first three sections.
        QVERIFY(written.startsWith(header + QStringLiteral("\n\n")
                                   + block("product_audience", "Product and audience",
                                           QStringLiteral("Cafés in Berlin\n\n- espresso cups"))
                                   + QStringLiteral("\n\n") + block("desired_result", "Desired result", p.desiredResult)
                                   + QStringLiteral("\n\n") + start("competitors")
                                   + QStringLiteral("\n## Competitors and alternatives\n") + end("competitors")
                                   + QStringLiteral("\n\n")));
        QVERIFY(written.endsWith(QStringLiteral("\n\n") + block("presence_channels", "Presence and channels", p.presenceChannels)));
        QVERIFY(!written.contains(p.description));
        QVERIFY(!written.endsWith(u'\n'));
    }

    void malformedDocuments_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<ProjectOverview>("profile");
        const QString written = ProjectOverviewCodec::serialize(fullProfile());
        const QString desired = block("desired_result", "Desired result", QStringLiteral("50 orders"));
        const QString competitors = block("competitors", "Competitors and alternatives", QStringLiteral("IKEA"));

        QTest::newRow("empty") << QString() << sections({});
        QTest::newRow("blanks and line breaks only") << QStringLiteral(" \n\r\n\t ") << sections({});
        // Without the header no block is looked for, even though this one is well formed. The
        // trimmed text becomes the first section and the desired result stays empty.
        QTest::newRow("no header: all of it is the first section, markers and all")
            << QStringLiteral("\n  We sell mugs.\n") + desired + QStringLiteral("\n\n")
            << sections({QStringLiteral("We sell mugs.\n") + desired});
        // The header counts wherever it stands; it is taken out, and "Intro" is left over for the
        // first section.
        QTest::newRow("a header in the middle: the text before it is kept")
            << QStringLiteral("Intro\n") + header + QStringLiteral("\n\n") + desired
            << sections({QStringLiteral("Intro"), QStringLiteral("50 orders")});
        // This is the form the writer gives an empty section: the heading is removed as usual and
        // nothing remains.
        QTest::newRow("a value left out") << header + QStringLiteral("\n\n") + start("desired_result")
                                                 + QStringLiteral("\n## Desired result\n") + end("desired_result")
                                          << sections({});
        QTest::newRow("no heading line: the content is the value")
            << header + QStringLiteral("\n\n") + start("desired_result") + QStringLiteral("\n50 orders\n") + end("desired_result")
            << sections({QString(), QStringLiteral("50 orders")});
        // Only the section's own title is taken for its heading, so a renamed heading stays as
        // part of the value.
        QTest::newRow("another heading: the content is kept whole")
            << header + QStringLiteral("\n\n") + start("desired_result") + QStringLiteral("\n## Goals\n50 orders\n")
                   + end("desired_result")
            << sections({QString(), QStringLiteral("## Goals\n50 orders")});
        // The heading has to be followed directly by LF. Here a CR comes first, so the line is
        // kept, and only the breaks at the outer ends are trimmed.
        QTest::newRow("a heading line ending in CR LF stays in the value")
            << header + QStringLiteral("\r\n\r\n") + start("desired_result") + QStringLiteral("\r\n## Desired result\r\n50 orders\r\n")
                   + end("desired_result")
            << sections({QString(), QStringLiteral("## Desired result\r\n50 orders")});
        // The line begins with the exact heading text, so a prefix test without a check for the
        // line's end would cut it down to "s soon".
        QTest::newRow("the heading joined to its value is not the heading")
            << header + QStringLiteral("\n\n") + start("desired_result") + QStringLiteral("\n## Desired results soon\n")
                   + end("desired_result")
            << sections({QString(), QStringLiteral("## Desired results soon")});
        QTest::newRow("a missing block: the others are read")
            << header + QStringLiteral("\n\n") + competitors << sections({QString(), QString(), QStringLiteral("IKEA")});
        // Without an end marker there is no block to read. The remainder is trimmed and added to
        // the first section's own value after a blank line.
        QTest::newRow("a lone start marker goes to the first section with what follows it")
            << header + QStringLiteral("\n\n") + block("product_audience", "Product and audience", QStringLiteral("Cafés"))
                   + QStringLiteral("\n\n") + start("desired_result") + QStringLiteral("\n## Desired result\n50 orders")
            << sections({QStringLiteral("Cafés\n\n") + start("desired_result") + QStringLiteral("\n## Desired result\n50 orders")});
        // Both markers exist but in the wrong order, so they do not form a pair, and the text
        // stays whole in the first section.
        QTest::newRow("an end marker before its start is not used")
            << header + QStringLiteral("\n\n") + end("desired_result") + QStringLiteral("\nstray\n") + start("desired_result")
                   + QStringLiteral("\n## Desired result\n50 orders")
            << sections({end("desired_result") + QStringLiteral("\nstray\n") + start("desired_result")
                         + QStringLiteral("\n## Desired result\n50 orders")});
        // The end is looked for after the start marker. The early end marker is therefore skipped
        // and left over, and the proper pair still gives "50 orders".
        QTest::newRow("an end marker before the block's own pair stays behind")
            << header + QStringLiteral("\n\n") + end("desired_result") + QStringLiteral("\n\n") + desired
            << sections({end("desired_result"), QStringLiteral("50 orders")});
        // Only the first block is cut out of the text; the second remains with its markers and
        // lands in the first section, so "100 orders" is not lost.
        QTest::newRow("a second block of a field: the first is read, the second kept whole")
            << header + QStringLiteral("\n\n") + desired + QStringLiteral("\n\n")
                   + block("desired_result", "Desired result", QStringLiteral("100 orders"))
            << sections({block("desired_result", "Desired result", QStringLiteral("100 orders")), QStringLiteral("50 orders")});
        QTest::newRow("a block of an unknown field is kept whole")
            << header + QStringLiteral("\n\n") + block("product_audience", "Product and audience", QStringLiteral("Cafés"))
                   + QStringLiteral("\n\n") + block("mood", "Mood", QStringLiteral("Calm"))
            << sections({QStringLiteral("Cafés\n\n") + block("mood", "Mood", QStringLiteral("Calm"))});
        // Blocks are found by the name in their markers, so their position has no effect on which
        // section they fill.
        QTest::newRow("blocks in another order")
            << header + QStringLiteral("\n\n") + competitors + QStringLiteral("\n\n") + desired
            << sections({QString(), QStringLiteral("50 orders"), QStringLiteral("IKEA")});
        // Blocks are cut out without closing the gap. The two line breaks before the competitors
        // block meet the two after it, which gives the four between "Between" and "After"; only
        // the outer ends are trimmed.
        QTest::newRow("text between and after blocks joins the first section")
            << header + QStringLiteral("\n\n") + desired + QStringLiteral("\n\nBetween\n\n") + competitors
                   + QStringLiteral("\n\nAfter\n")
            << sections({QStringLiteral("Between\n\n\n\nAfter"), QStringLiteral("50 orders"), QStringLiteral("IKEA")});
        // The start marker is not recognised in capitals, so the valid end marker has no partner
        // and everything stays together as text.
        QTest::newRow("markers are matched by case")
            << header + QStringLiteral("\n\n") + QStringLiteral("<!-- VARNEL:field:desired_result:start -->\n## Desired result\n50\n")
                   + end("desired_result")
            << sections({QStringLiteral("<!-- VARNEL:field:desired_result:start -->\n## Desired result\n50\n")
                         + end("desired_result")});
        // Only the first header is removed. The second is ordinary leftover text and follows the
        // first section's value after a blank line.
        QTest::newRow("a second header is kept") << written + QStringLiteral("\n\n") + header
                                                 << [] {
                                                        ProjectOverview p = fullProfile();
                                                        // The written document came from a profile with
                                                        // another description, but the parser takes the one
                                                        // passed to it.
                                                        p.description = QStringLiteral("Mugs");
                                                        p.productAudience += QStringLiteral("\n\n") + header;
                                                        return p;
                                                    }();
    }
    void malformedDocuments()
    {
        QFETCH(QString, document);
        QFETCH(ProjectOverview, profile);
        QCOMPARE(ProjectOverviewCodec::parse(document, QStringLiteral("Mugs")), profile);
    }

    // Reading what was written gives the profile back, each section trimmed and the
    // description the brief that was passed.
    void readingBackWhatWasWritten_data()
    {
        QTest::addColumn<ProjectOverview>("profile");
        QTest::newRow("all sections") << fullProfile();
        QTest::newRow("blank lines around and inside")
            << sections({QStringLiteral("\n\nCafés\n\n\nBars\n\n"), QStringLiteral("  50 orders\t")});
        QTest::newRow("line breaks of every kind inside")
            << sections({QStringLiteral("a\r\nb\rc\u2028d"), QString(), QStringLiteral("x\r\n\r\ny")});
        // The written block holds the heading line twice, once as the heading and once as the
        // value. Reading may remove only the first, or the value would come back empty.
        QTest::newRow("a value that is its own heading")
            << sections({QString(), QStringLiteral("## Desired result")});
        QTest::newRow("a value that starts with its own heading")
            << sections({QString(), QStringLiteral("## Desired result\n50 orders")});
        // These headings belong to other sections than the ones holding them, so they are plain
        // content and must not redirect the text.
        QTest::newRow("a value with another section's heading")
            << sections({QStringLiteral("## Constraints\nnone"), QString(), QString(), QStringLiteral("## Product and audience")});
        // The second comment names a real field but lacks the start or end part, so it must not be
        // taken for a marker.
        QTest::newRow("comments that are not markers")
            << sections({QStringLiteral("<!-- note -->"), QStringLiteral("<!-- varnel:field:desired_result -->")});
        QTest::newRow("emoji and scripts")
            << sections({QStringLiteral("☕️ Кофейни"), QStringLiteral("東京"), QStringLiteral("عربي")});
    }
    void readingBackWhatWasWritten()
    {
        QFETCH(ProjectOverview, profile);
        ProjectOverview expected = profile;
        // Differs from every description in the table, which proves that the result takes the
        // passed brief and not the one in the profile.
        expected.description = QStringLiteral("The brief");
        // Trimming is the one change the round trip may make, so it is applied to each section of
        // the expected profile and to nothing else.
        for (const auto& field : ProjectOverviewCodec::fields())
            expected.*field.path = (expected.*field.path).trimmed();
        QCOMPARE(ProjectOverviewCodec::parse(ProjectOverviewCodec::serialize(profile), QStringLiteral("The brief")), expected);
    }

    // Both limits may be reached, not passed; they count UTF-16 code units, so a character
    // outside the basic plane counts two.
    void storageLimits_data()
    {
        QTest::addColumn<ProjectOverview>("profile");
        QTest::addColumn<bool>("fits");
        // With the limit of 8,000 named in the rows below and the empty document's 898 units, the
        // room is 8,000 - 898 - 1 = 7,101 for a single value.
        const qsizetype room = ProjectOverviewCodec::documentLimit - emptyDocument.size() - 1; // a value adds a line break
        ProjectOverview p;
        p.description = QString(4000, u'd');
        QTest::newRow("a description of 4,000") << p << true;
        p.description = QString(4001, u'd');
        QTest::newRow("a description of 4,001") << p << false;
        // 3,998 letters and an emoji of two units make exactly 4,000, so this is the last length
        // that fits.
        p.description = QString(3998, u'd') + QStringLiteral("😀");
        QTest::newRow("an emoji that reaches 4,000") << p << true;
        // 3,999 + 2 = 4,001 units. Counted as characters it would be 4,000 and pass, so this row
        // tells the two ways of counting apart.
        p.description = QString(3999, u'd') + QStringLiteral("😀");
        QTest::newRow("an emoji past 4,000") << p << false;
        // Starts over from an empty profile, so the long description of the rows above cannot
        // decide the rows about the document.
        p = ProjectOverview();
        p.marketDemand = QString(room, u'm');
        QTest::newRow("a document of 8,000") << p << true;
        p.marketDemand = QString(room + 1, u'm');
        QTest::newRow("a document of 8,001") << p << false;
        // The raw value is four units longer than the room, yet it fits, because the size is taken
        // from the trimmed text that would be stored.
        p.marketDemand = QStringLiteral("\n ") + QString(room, u'm') + QStringLiteral(" \n");
        QTest::newRow("blanks around a value are not stored") << p << true;
    }
    void storageLimits()
    {
        QFETCH(ProjectOverview, profile);
        QFETCH(bool, fits);
        QCOMPARE(ProjectOverviewCodec::fitsStorage(profile), fits);
    }
};

QTEST_GUILESS_MAIN(TestProjectOverviewCodec)
#include "tst_ProjectOverviewCodec.moc"
