// Step and goal-step copy, web step details, the text utilities and artifact resolution.
#include "Models/Transcript/MessagePresentationResolver.h"

#include <QTest>

// Metadata is written in single quotes here ({'kind':'x'}) and turned into JSON.
namespace {

// Every single quote becomes a double quote, so a value passed here cannot hold an apostrophe. The
// text must parse as a JSON object, because the result of objectValue() is dereferenced at once.
JSONObject json(const QString& singleQuoted)
{
    // Work on a copy, since replace() changes the string in place and the argument is const.
    QString text = singleQuoted;
    text.replace(QLatin1Char('\''), QLatin1Char('"'));
    // Empty text is not valid JSON, so it is answered with an empty object before the parser sees
    // it.
    if (text.isEmpty())
        return {};
    return *JSONValue::parse(text.toUtf8()).objectValue();
}

// Content is stored exactly as given, while meta goes through json(). A JSON text meant as content
// must therefore be written with real, escaped double quotes.
ChatMessage step(const QString& content, const QString& meta)
{
    ChatMessage m;
    m.id = 1;
    m.role = QStringLiteral("step");
    m.content = content;
    m.metadata.raw = json(meta);
    return m;
}

using R = MessagePresentationResolver;

} // namespace

// Qt Test runs each private slot as a test and calls the slot of the same name ending in _data
// first to fill its table. Each row must stream its values in the order and types of the addColumn
// calls; plain string literals are stored as QString.
class TestMessagePresentationResolverCopy : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void stepCopy_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("failed");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");

        // These two lengths stand on either side of the title's query limit of 60 characters. A
        // query of 61 becomes 59 characters plus the ellipsis, again 60, while one of exactly 60
        // is left whole.
        const QString query61 = QString(61, QLatin1Char('q'));
        const QString query60 = QString(60, QLatin1Char('q'));
        QTest::newRow("search done") << "" << "{'tool':'web_search','status':'completed','args':{'query':'dental crm'}}" << false
                                     << "magnifyingglass" << "Searched “dental crm”";
        QTest::newRow("search running") << "" << "{'tool':'web_search','status':'running','args':{'query':'dental crm'}}"
                                        << false << "magnifyingglass" << "Searching “dental crm”";
        QTest::newRow("search with host")
            << "" << "{'tool':'web_search','kind':'tool_done','args':{'q':'rates'},'result':{'url':'https://www.bank.example/rates/'}}"
            << false << "magnifyingglass" << "Searched “rates” · bank.example";
        // The kind alone marks this as a search. With no status the title stays in the present
        // tense, and with no query the quoted part is replaced by a general phrase.
        QTest::newRow("search without query") << "" << "{'kind':'search_query'}" << false << "magnifyingglass"
                                              << "Searching the web";
        QTest::newRow("query of 61 clipped") << "" << "{'tool':'web_search','status':'done','args':{'query':'" + query61 + "'}}"
                                             << false << "magnifyingglass"
                                             << "Searched “" + QString(59, QLatin1Char('q')) + "…”";
        // The query stands in a one-line title: its line breaks and runs of blanks become
        // single spaces, before it is clipped.
        QTest::newRow("query of several lines")
            << "" << "{'tool':'web_search','status':'done','args':{'query':'best crm\\nfor dentists\\n\\n   in europe\\n'}}"
            << false << "magnifyingglass" << "Searched “best crm for dentists in europe”";
        // Folding must come before clipping for this result: 30 letters, one space and 31 letters
        // make 62 characters, which are cut to 59 (30 + 1 + 28) plus the ellipsis.
        QTest::newRow("query of lines clipped after folding")
            << "" << "{'tool':'web_search','status':'done','args':{'query':'" + QString(30, QLatin1Char('q')) + "\\r\\n\\r\\n"
                   + QString(31, QLatin1Char('q')) + "'}}"
            << false << "magnifyingglass" << "Searched “" + QString(30, QLatin1Char('q')) + " " + QString(28, QLatin1Char('q')) + "…”";
        // The content holds a real line break and never closes its brace, so it does not parse as
        // JSON. The query is still picked out of the raw text, and the break becomes a space.
        QTest::newRow("raw query text of several lines")
            << "{\"query\": \"late\ndeliveries\", broken" << "{'tool':'web_search','status':'done'}" << false
            << "magnifyingglass" << "Searched “late deliveries”";
        QTest::newRow("query of 60 whole") << "" << "{'tool':'web_search','status':'done','args':{'query':'" + query60 + "'}}"
                                           << false << "magnifyingglass" << "Searched “" + query60 + "”";
        QTest::newRow("browser from steps: last address wins")
            << "" << "{'tool':'browser','status':'done','result':{'steps':['visit https://a.example/x','then https://www.b.example/y/ and https://c.example']}}"
            << false << "globe" << "Opened b.example/y";
        QTest::newRow("browser args as JSON text")
            << "" << "{'tool':'browser','status':'success','args':'{\\\"url\\\":\\\"https://example.com/docs/\\\"}'}"
            << false << "globe" << "Opened example.com/docs";
        // Only text that begins with the brace is parsed as an object. One leading blank leaves
        // args unread, so the title names no page.
        QTest::newRow("browser args with a blank before the brace ignored")
            << "" << "{'tool':'browser','status':'success','args':' {\\\"url\\\":\\\"https://example.com/docs/\\\"}'}"
            << false << "globe" << "Opened a web page";
        // Without a status a browser step counts as still running. The email, calendar and similar
        // rows differ: they have one finished wording even when no status is given.
        QTest::newRow("browser running") << "" << "{'tool':'computer_use','args':{'url':'https://example.com'}}" << false
                                         << "globe" << "Opening example.com";
        // An address with the file scheme is not shown, and the title falls back to the general
        // wording.
        QTest::newRow("browser unsafe address") << "" << "{'tool':'navigate','status':'done','args':{'url':'file:///etc/passwd'}}"
                                                << false << "globe" << "Opened a web page";
        QTest::newRow("email") << "" << "{'tool':'send_email','status':'done'}" << false << "envelope.fill" << "Sent an email";
        // The failed argument outranks the metadata: the status says 'done', yet both icon and
        // title report a failure.
        QTest::newRow("email failed") << "" << "{'tool':'send_email','status':'done'}" << true
                                      << "exclamationmark.triangle.fill" << "Could not complete this task";
        // The words "permission denied" in the content turn the general failure into the
        // permission variant, with its own icon.
        QTest::newRow("email failed for permission") << "Gmail said: permission denied" << "{'tool':'send_email'}" << true
                                                     << "lock.fill" << "Needs permission to continue";
        // The metadata's 'error' entry does not select the permission wording; this step keeps the
        // general failure title.
        QTest::newRow("error text is not in the signal") << "Sending" << "{'tool':'send_email','error':'Forbidden'}" << true
                                                         << "exclamationmark.triangle.fill" << "Could not complete this task";
        QTest::newRow("calendar") << "" << "{'kind':'event_create'}" << false << "calendar" << "Updated the calendar";
        QTest::newRow("phone by vendor") << "" << "{'tool':'twilio_call'}" << false << "phone.fill" << "Completed a phone call";
        // The tool name says nothing about phones here, so the step is recognised by the word
        // "dial" in its content.
        QTest::newRow("dial as a word in the text") << "Will dial the clinic" << "{'tool':'planner'}" << false << "phone.fill"
                                                    << "Completed a phone call";
        QTest::newRow("payment in the text") << "Made a payment page" << "{'tool':'site_builder'}" << false
                                             << "creditcard.fill" << "Created a payment link";
        QTest::newRow("worker") << "" << "{'tool':'delegate_task'}" << false << "person.2.fill" << "Completed a worker task";
        QTest::newRow("table") << "" << "{'tool':'user_table_insert'}" << false << "tablecells" << "Updated a data table";
        QTest::newRow("notes") << "" << "{'tool':'note_write'}" << false << "brain.head.profile" << "Updated saved notes";
        QTest::newRow("image") << "" << "{'tool':'generate_image'}" << false << "photo" << "Created an image";
        QTest::newRow("document") << "" << "{'tool':'create_file'}" << false << "doc" << "Created a document";
        QTest::newRow("compact") << "" << "{'kind':'history_compact'}" << false << "archivebox.fill"
                                 << "Compacted earlier context";
        // This kind is matched with its exact case. In capitals it misses the special wording and
        // is turned into a title word by word, which also explains the gear icon.
        QTest::newRow("compact in capitals is not") << "" << "{'kind':'History_Compact'}" << false << "gearshape.fill"
                                                    << "History Compact";
        QTest::newRow("no action") << "" << "{'kind':'silent_no_action'}" << false << "checkmark.circle"
                                   << "No action needed";
        QTest::newRow("tool title") << "" << "{'tool':'data-export_v2'}" << false << "gearshape.fill" << "Data Export V2";
        // Content that is a complete JSON object is not shown to the user; a fixed phrase takes
        // its place.
        QTest::newRow("JSON text") << "{\"step\": 3, \"ok\": true}" << "{}" << false << "gearshape.fill"
                                   << "Updated context";
        // The title does not stop at the line break: both lines are expected, joined by a single
        // space.
        QTest::newRow("first line of text") << "Reading the contract\nPage 2" << "{}" << false << "gearshape.fill"
                                            << "Reading the contract Page 2";
        QTest::newRow("nothing") << "" << "{}" << false << "gearshape.fill" << "Working";
    }
    void stepCopy()
    {
        QFETCH(QString, content);
        QFETCH(QString, meta);
        QFETCH(bool, failed);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        // Failure is passed as its own argument and is not written into the message, so a row can
        // combine it with any status.
        const auto copy = R::stepCopy(step(content, meta), failed);
        QCOMPARE(copy.title, title);
        QCOMPARE(copy.icon, icon);
    }

    // Goal steps arrive as one line of text with no metadata, so icon and title depend on the
    // wording alone. Even lines in the progressive form are expected in the past tense.
    void goalStepCopy_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("title");
        const QString long81 = QString(81, QLatin1Char('w'));
        // The placeholder in brackets is not a query and must not appear in quotation marks.
        QTest::newRow("query hidden") << "Searching the web: (query hidden)" << "magnifyingglass" << "Searched the web";
        // The lead-in is matched without regard to case, and the rest is trimmed and folded to
        // single spaces.
        QTest::newRow("query") << "searching the web:   dental  crm " << "magnifyingglass" << "Searched “dental crm”";
        QTest::newRow("browsing a page") << "Browsing: page" << "globe" << "Opened a web page";
        QTest::newRow("browsing an address") << "Browsing: https://www.acme.example/pricing/" << "globe"
                                             << "Opened acme.example/pricing";
        // Words that are not an address are kept after "Opened". Only the bare word "page", as in
        // the row above, gives the general title.
        QTest::newRow("browsing words") << "Browsing: the pricing page" << "globe" << "Opened the pricing page";
        // The leading dot is ignored when the line is matched. Unlike browsing, fetching drops
        // words that are not an address and uses a general phrase.
        QTest::newRow("fetching words after a dot") << "· Fetching: some internal feed" << "arrow.down.circle"
                                                    << "Fetched a remote resource";
        QTest::newRow("fetching an address") << "Fetching: https://api.example.com/v1/" << "arrow.down.circle"
                                             << "Fetched api.example.com/v1";
        // Each "Sending" in the line is changed, including the one after the dash, and not just
        // the first word.
        QTest::newRow("sending email") << "Sending email to Dana — Sending now" << "envelope.fill"
                                       << "Sent email to Dana — Sent now";
        // The name has a shorter limit than the whole line: 45 characters become 39 plus the
        // ellipsis, 40 in all.
        QTest::newRow("calling an integration") << "Calling app integration: " + QString(45, QLatin1Char('c'))
                                                << "puzzlepiece.extension.fill"
                                                << "Called " + QString(39, QLatin1Char('c')) + "…";
        QTest::newRow("running an identifier") << "Running data_export" << "gearshape.fill" << "Ran Data Export";
        // "Running" normally title-cases what follows, as for data_export, but a name that
        // mentions a browser or research takes that activity's icon and title.
        QTest::newRow("running a browser") << "Running the Browser agent" << "globe" << "Opened a web page";
        QTest::newRow("running research") << "Running deep_research" << "magnifyingglass" << "Searched the web";
        // The failure tail is removed before the address is read; otherwise it would end up in the
        // title.
        QTest::newRow("failed tail cut") << "Browsing: https://acme.example — failed: timeout" << "globe"
                                         << "Opened acme.example";
        // A line with no known wording may be 80 characters long. With 81 it is cut to 79 plus the
        // ellipsis, so the result is again 80.
        QTest::newRow("81 characters") << long81 << "gearshape.fill" << QString(79, QLatin1Char('w')) + "…";
        QTest::newRow("80 characters") << QString(80, QLatin1Char('w')) << "gearshape.fill" << QString(80, QLatin1Char('w'));
        QTest::newRow("empty") << "  \n " << "gearshape.fill" << "Working";
    }
    void goalStepCopy()
    {
        QFETCH(QString, line);
        QFETCH(QString, icon);
        QFETCH(QString, title);
        const auto copy = R::goalStepCopy(line);
        QCOMPARE(copy.title, title);
        QCOMPARE(copy.icon, icon);
    }

    void webStepDetails_data()
    {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("meta");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("host");
        // Sources are tried in a fixed order, and all keys of one source before the next source.
        // So 'input' in args beats 'query' in params, although params is written first.
        QTest::newRow("earlier source wins over a better key")
            << "" << "{'params':{'query':'second'},'args':{'input':'first'}}" << "first" << "" << "";
        QTest::newRow("list's first text") << "" << "{'args':{'q':['  crm  ','x']}}" << "crm" << "" << "";
        // A value of blanks counts as missing, so the next key of the same source is tried.
        QTest::newRow("blank value skipped") << "" << "{'args':{'query':'   ','q':'real'}}" << "real" << "" << "";
        QTest::newRow("final url before url")
            << "" << "{'args':{'url':'https://a.example/start','final_url':'https://b.example/end'}}" << ""
            << "b.example/end" << "b.example";
        // Query and address are looked up separately. The args supply the address, and since they
        // have no query, that comes from the JSON in the content.
        QTest::newRow("text object read last")
            << "{\"query\":\"from text\",\"url\":\"https://t.example\"}" << "{'args':{'url':'https://a.example'}}"
            << "from text" << "a.example" << "a.example";
        // Here the quotes themselves carry backslashes and the closing brace is missing. The raw
        // reader must accept the escaped quotes, turn the \n escape into a space and \/ into a
        // plain slash.
        QTest::newRow("raw text when JSON is broken")
            << "{\\\"query\\\": \\\"cheap\\nflights\\\", \\\"url\\\": \\\"https:\\/\\/fly.example\\/deals\\\"" << "{}"
            << "cheap flights" << "fly.example/deals" << "fly.example";
        // An address that is refused empties the page and the host together.
        QTest::newRow("unsafe address") << "" << "{'args':{'url':'ftp://files.example/x'}}" << "" << "" << "";
        // A number, a list in place of an object and text that does not parse are each passed
        // over, leaving all three fields empty.
        QTest::newRow("unreadable sources ignored") << "" << "{'args':42,'input':['x'],'result':'{broken'}" << "" << "" << "";
    }
    void webStepDetails()
    {
        QFETCH(QString, content);
        QFETCH(QString, meta);
        QFETCH(QString, query);
        QFETCH(QString, page);
        QFETCH(QString, host);
        const auto d = R::webStepDetails(step(content, meta));
        QCOMPARE(d.query, query);
        QCOMPARE(d.page, page);
        QCOMPARE(d.host, host);
    }

    void textUtilities()
    {
        QCOMPARE(R::titleCase(QStringLiteral("history_compact")), QStringLiteral("History Compact"));
        // Separators at the edges or in a row leave empty pieces, which are dropped. A name made
        // only of separators therefore gives an empty string.
        QCOMPARE(R::titleCase(QStringLiteral("_x")), QStringLiteral("X"));
        QCOMPARE(R::titleCase(QStringLiteral("__-_")), QString());
        QCOMPARE(R::titleCase(QString()), QString());
        QCOMPARE(R::titleCase(QStringLiteral("éclair-time")), QStringLiteral("Éclair Time"));
        QCOMPARE(R::titleCase(QStringLiteral("straße")), QStringLiteral("Straße")); // only the first letter

        QCOMPARE(R::cleanText(QStringLiteral("  first line \n\t second  ")), QStringLiteral("first line second"));
        // The no-break space and the Unicode line separator count as white space too, and a mixed
        // run of them shrinks to one space.
        QCOMPARE(R::cleanText(QStringLiteral("a\u00a0\u2028b")), QStringLiteral("a b"));

        QCOMPARE(R::firstReadableLine(QString()), QString());
        // A leading brace is not enough to be treated as JSON. Text that fails to parse is read as
        // ordinary lines.
        QCOMPARE(R::firstReadableLine(QStringLiteral("{not json\nsecond")), QStringLiteral("{not json"));
        QCOMPARE(R::firstReadableLine(QStringLiteral("{\"a\":1}")), QStringLiteral("Updated context"));
        QCOMPARE(R::firstReadableLine(QStringLiteral("\r\n\u2029Second")), QStringLiteral("Second"));
        // When there is no line with content, the input comes back unchanged, not as an empty
        // string.
        QCOMPARE(R::firstReadableLine(QStringLiteral("\n\n")), QStringLiteral("\n\n"));
        const QString line100 = QString(100, QLatin1Char('x'));
        // This limit counts differently from the titles above: 80 characters are kept and the
        // ellipsis is added to them, giving 81.
        QCOMPARE(R::firstReadableLine(line100), QString(80, QLatin1Char('x')) + QStringLiteral("…"));
        // Characters are user-perceived: an accented letter written with a combining mark is one.
        const QString accented = QString(QStringLiteral("e\u0301")).repeated(81);
        // Each letter takes two QChars, so the expected text has 160 of them before the ellipsis.
        // Cutting by QChar count would stop after 40 letters.
        QCOMPARE(R::firstReadableLine(accented), QString(QStringLiteral("e\u0301")).repeated(80) + QStringLiteral("…"));

        QCOMPARE(R::prettyURLLabel(QUrl(QStringLiteral("https://www.example.com/docs/"))), QStringLiteral("example.com/docs"));
        QCOMPARE(R::prettyURLLabel(QUrl(QStringLiteral("https://example.com/"))), QStringLiteral("example.com"));
        QCOMPARE(R::prettyURLLabel(QUrl(QStringLiteral("https://wwwx.example.com/a%20b"))), QStringLiteral("wwwx.example.com/a b"));
        const QString longPath = QString(70, QLatin1Char('p'));
        // Host and path share one limit: 5 + 70 = 75 characters are cut to 59 plus the ellipsis.
        QCOMPARE(R::prettyURLLabel(QUrl(QStringLiteral("https://e.io/") + longPath)),
                 (QStringLiteral("e.io/") + longPath).left(59) + QStringLiteral("…"));

        // The key matches without regard to case and may have a blank before the colon. The
        // escaped line break in the value becomes a space, and the missing brace does not matter.
        QCOMPARE(R::rawJSONField(QStringLiteral("{\"Query\" : \"a\\nb\""), {QStringLiteral("query")}), QStringLiteral("a b"));
        QCOMPARE(R::rawJSONField(QStringLiteral("{\"q\":\"  \""), {QStringLiteral("q"), QStringLiteral("query")}), QString());
        QCOMPARE(R::rawJSONField(QStringLiteral("{\"other\":\"x\""), {QStringLiteral("q")}), QString());
        // A key is literal text, not a pattern.
        QCOMPARE(R::rawJSONField(QStringLiteral("{\"a.b\":\"yes\",\"axb\":\"no\""), {QStringLiteral("a.b")}), QStringLiteral("yes"));
        QCOMPARE(R::rawJSONField(QStringLiteral("{\"axb\":\"no\""), {QStringLiteral("a.b")}), QString());
        // "Any character" after a backslash includes a line break.
        QCOMPARE(R::rawJSONField(QStringLiteral("{\"q\":\"a\\\rb\"}"), {QStringLiteral("q")}), QStringLiteral("a\\\rb"));
    }

    void artifactShapes_data()
    {
        QTest::addColumn<QString>("meta");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("workspaceID");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("hasDestination");

        // The order of the kinds decides, so only the document is reported. It has neither address
        // nor id, hence no destination.
        QTest::newRow("document before image") << "{'document':{'name':'Plan'},'image':{'url':'https://i.example/a.png'}}"
                                               << true << "document" << "Plan" << "" << "" << "" << "doc" << false;
        // A document counts only as an object, whereas an image may be a bare text, which is then
        // taken as its address.
        QTest::newRow("document as text falls to image text")
            << "{'document':'https://d.example/x.pdf','image':'https://i.example/a.png'}" << true << "image" << "Image"
            << "https://i.example/a.png" << "" << "" << "photo" << true;
        // For an image or a video the entry's presence is enough: null or a number still gives an
        // artifact with a default name and no destination.
        QTest::newRow("image null") << "{'image':null}" << true << "image" << "Image" << "" << "" << "" << "photo" << false;
        QTest::newRow("video number") << "{'video':7}" << true << "video" << "Video" << "" << "" << "" << "play.rectangle" << false;
        QTest::newRow("site object") << "{'site':{'title':'Acme\\n   Landing','url':'https://acme.example'}}" << true << "site"
                                     << "Acme Landing" << "https://acme.example" << "" << "" << "globe" << true;
        // A site must be an object, so the search moves on to the payment. Its id alone, without
        // an address, is enough for a destination.
        QTest::newRow("site as text skipped") << "{'site':'https://acme.example','payment':{'id':'p1'}}" << true
                                              << "payment" << "Payment link" << "" << "p1" << "" << "creditcard" << true;
        QTest::newRow("blank filename, title on one line")
            << "{'document':{'filename':'  ','title':'Q3\\n  board   pack'}}" << true << "document" << "Q3 board pack" << ""
            << "" << "" << "doc" << false;
        // The first address that is not blank decides. Since 'url' is refused, 'href' is not
        // tried; in the next row 'url' is only blank, so 'href' is used.
        QTest::newRow("unsafe url blocks href")
            << "{'document':{'url':'ftp://files.example/x','href':'https://files.example/x'}}" << true << "document"
            << "Document" << "" << "" << "" << "doc" << false;
        QTest::newRow("blank url lets href in")
            << "{'document':{'url':'  ','href':'https://files.example/x'}}" << true << "document" << "Document"
            << "https://files.example/x" << "" << "" << "doc" << true;
        // The type is put in lower case, which the icon lookup then receives, and the default name
        // is built from it.
        QTest::newRow("generic table") << "{'artifact':{'type':'Table','id':'42'}}" << true << "table" << "Table" << "" << "42"
                                       << "" << "tablecells" << true;
        // 'kind' is read before 'type', and the label serves as the name.
        QTest::newRow("generic kind first") << "{'artifact':{'kind':'link','type':'note','label':'Docs'}}" << true << "link"
                                            << "Docs" << "" << "" << "" << "link" << false;
        QTest::newRow("generic without kind is a note") << "{'artifact':{}}" << true << "note" << "Note" << "" << "" << ""
                                                        << "note.text" << false;
        // With no nested object the metadata itself describes the artifact, and the type defaults
        // to document.
        QTest::newRow("team artifact from the metadata")
            << "{'kind':'team_artifact','url':'https://t.example/f','label':'Brief','member_id':'m-2'}" << true << "document"
            << "Brief" << "https://t.example/f" << "" << "m-2" << "doc" << true;
        // Here the kind is compared without regard to case. The link keeps its own id and takes
        // the address and name it lacks from the metadata around it.
        QTest::newRow("team artifact link completed")
            << "{'kind':'Team_Artifact','artifact_type':'Sheet','link':{'id':'s1'},'url':'https://t.example/s','label':'Q'}"
            << true << "sheet" << "Q" << "https://t.example/s" << "s1" << "" << "doc" << true;
        QTest::newRow("owner: blank author falls to member")
            << "{'payment':{},'author_agent_id':'  ','member_id':'m-9'}" << true << "payment" << "Payment link" << "" << ""
            << "m-9" << "creditcard" << false;
        QTest::newRow("owner of spaces is absent") << "{'payment':{},'member_id':'   '}" << true << "payment" << "Payment link"
                                                   << "" << "" << "" << "creditcard" << false;
        // An address at the top level does not make an artifact by itself; a recognised entry or
        // kind is needed.
        QTest::newRow("nothing") << "{'kind':'tool_done','url':'https://x.example'}" << false << "" << "" << "" << "" << ""
                                 << "" << false;
    }
    void artifactShapes()
    {
        QFETCH(QString, meta);
        QFETCH(bool, present);
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, workspaceID);
        QFETCH(QString, owner);
        QFETCH(QString, icon);
        QFETCH(bool, hasDestination);
        const auto ref = R::artifact(json(meta));
        QCOMPARE(ref.has_value(), present);
        // Without this return the lines below would dereference an empty optional.
        if (!present)
            return;
        QCOMPARE(ref->type, type);
        QCOMPARE(ref->name, name);
        QCOMPARE(ref->url ? ref->url->toString() : QString(), url);
        QCOMPARE(ref->workspaceID.value_or(QString()), workspaceID);
        // The comparison above treats an absent id and an empty one alike. This check tells them
        // apart: an id that is set must hold text.
        QVERIFY(!ref->workspaceID || !ref->workspaceID->isEmpty());
        QCOMPARE(ref->ownerAgentID.value_or(QString()), owner);
        QCOMPARE(R::artifactIcon(ref->type), icon);
        QCOMPARE(ref->hasDestination(), hasDestination);
    }

    // The payload is the object kept beside the resolved fields. These cases fix which entries are
    // added to it and which are left alone.
    void artifactPayloads()
    {
        // A wrapped value keeps the one entry "url".
        auto ref = R::artifact(json("{'image':'https://i.example/a.png'}"));
        QCOMPARE(ref->payload, json("{'url':'https://i.example/a.png'}"));

        // The whole metadata, with the label added as "name".
        const JSONObject teamMeta = json("{'kind':'team_artifact','url':'https://t.example/f','label':'Brief'}");
        ref = R::artifact(teamMeta);
        JSONObject expected = teamMeta;
        expected.insert(QStringLiteral("name"), QStringLiteral("Brief"));
        QCOMPARE(ref->payload, expected);

        // A link object gets the metadata's url and label, whatever their kind.
        ref = R::artifact(json("{'kind':'team_artifact','link':{'id':'s1'},'url':5,'label':'Q'}"));
        // Entries are copied as they are: the number 5 is no usable address but still lands in the
        // payload.
        QCOMPARE(ref->payload, json("{'id':'s1','url':5,'name':'Q'}"));
        // Its own entries stay.
        ref = R::artifact(json("{'kind':'team_artifact','link':{'url':'https://own.example','name':'Own'},'url':'https://meta.example','label':'Meta'}"));
        QCOMPARE(ref->payload, json("{'url':'https://own.example','name':'Own'}"));
        QCOMPARE(ref->name, QStringLiteral("Own"));
    }

    void firstSafeURL()
    {
        // A refused address does not end the search here, unlike in artifact(): the relative path
        // is skipped and 'href' is used.
        QCOMPARE(R::firstSafeURL(json("{'url':'/relative/path','href':'https://ok.example/a'}")),
                 std::optional<QUrl>(QUrl(QStringLiteral("https://ok.example/a"))));
        QCOMPARE(R::firstSafeURL(json("{'result':{'url':'https://r.example'}}")),
                 std::optional<QUrl>(QUrl(QStringLiteral("https://r.example"))));
        // Addresses at the top level come before those inside 'result', which serves as the
        // fallback.
        QCOMPARE(R::firstSafeURL(json("{'destination_url':'https://d.example','result':{'url':'https://r.example'}}")),
                 std::optional<QUrl>(QUrl(QStringLiteral("https://d.example"))));
        QVERIFY(!R::firstSafeURL(json("{'url':'mailto:a@b.example','result':{'url':'javascript:x'}}")));
        // 'result' is searched only as an object; an address given directly as its text is not
        // picked up.
        QVERIFY(!R::firstSafeURL(json("{'result':'https://r.example'}")));
    }

    void readers()
    {
        const JSONObject m = json("{'a':'  ','b':7,'c':' x ','d':''}");
        // Blank text and the number are skipped, but the value found is returned untrimmed, with
        // its blanks.
        QCOMPARE(R::firstString(m, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}), QStringLiteral(" x "));
        QCOMPARE(R::firstString(m, {QStringLiteral("a"), QStringLiteral("d")}), QString());
        // string() reads one key without judging it: blanks come back as they are, while a value
        // that is not text gives an empty string and is not converted.
        QCOMPARE(R::string(m, QStringLiteral("a")), QStringLiteral("  "));
        QCOMPARE(R::string(m, QStringLiteral("b")), QString());
    }
};

// The guiless main starts only a QCoreApplication, so no display is needed. Because the Q_OBJECT
// class is defined in a .cpp file, the moc output has to be included after it.
QTEST_GUILESS_MAIN(TestMessagePresentationResolverCopy)
#include "tst_MessagePresentationResolverCopy.moc"
