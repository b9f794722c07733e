// The contact books (StandInRoutes.h): an employee's book with its list, one contact with its
// history, adding, changing and archiving, and a project's book with its list and assignment;
// both take file imports (a dry run, chunks under one batch, an undo of the batch).
//
// Every route answers 401 without a session and 404 for an employee or project the account
// does not have; the books are the account's own.
//
// Seeds: the Growth Lead's book of 245 contacts from three sources, some at "follow_up", some
// with profiles with and without addresses, one whose name is spaces; the Content Lead's book
// is empty; every other employee's book starts empty. The project "berlin-pop-up" has a book
// of 60 people, more than a page: four with outreach (one overdue, one waiting for the owner,
// dead channels), origins, profiles and assignees, then imported people nobody holds yet;
// other projects' books start empty.

#include "StandInProjectRoutes.h"
#include "StandInRoutes.h"
#include "StandInState.h"

#include "LocalServer.h"

#include "Models/Contacts/ContactReach.h"
#include "Models/Contacts/CrmContactHandle.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>
#include <iterator>
#include <regex>

#include <map>
#include <mutex>
#include <vector>

namespace {

const QString growthLead = QStringLiteral("7d2c9a4e-1f3b-4c8e-9a51-2b6f0d8e4c11");
const QString seededProject = QStringLiteral("berlin-pop-up");
// The first limit caps the rows a dry run returns, the second the rows one import request may
// carry, so a full dry run of 5,000 rows has to be sent in at least five chunks.
constexpr int maxImportRows = 5000;
constexpr int maxChunkRows = 1000;

// The record is sent to the client as it stands, so whatever the client must not see is kept
// beside it. An archived contact stays in the book with its flag set; lookups, lists and import
// matching all pass over it.
struct StoredContact {
    QJsonObject record;
    QJsonArray activities;
    // Empty for seeded contacts and for those added by hand, which is why an undo must refuse an
    // empty batch id.
    QString batchID; // the import batch that created it
    bool archived = false;
};

// The order of the vector is the order of the list: additions and imports go to the front. The
// counter is shared by manual and imported contacts and never goes back, so a number is not given
// out twice within a book.
struct Book {
    std::vector<StoredContact> contacts;
    int nextId = 1;
    std::map<QString, int> chunksByBatch; // import batch → chunks received
};

// Books are made on first use. References to a map's values stay valid when other books are added,
// so a handler may keep a pointer to its book while it holds the mutex.
struct Books {
    std::map<QString, Book> agents;   // by employee id (an employee belongs to one account)
    std::map<std::pair<std::string, QString>, Book> projects; // by account id and project slug
};

QString isoAgo(qint64 seconds)
{
    return QDateTime::currentDateTimeUtc().addSecs(-seconds).toString(Qt::ISODate);
}

// Without an address the key is left out instead of being set to null; handlesFrom relies on its
// presence to tell whether there is an address to keep.
QJsonObject handle(const char* platform, const char* text, const char* url = nullptr)
{
    QJsonObject h{{"platform", platform}, {"handle", text}};
    if (url)
        h.insert("profile_url", url);
    return h;
}

// Every value follows from the index by remainders, so apart from the times each run gives the
// same book. Index 0 is the newest contact: creation goes back seven hours per contact and the
// last update five, so no update comes before its creation.
Book growthBook()
{
    static const char* first[] = {"Anna", "Ben", "Chloé", "Dmitri", "Elif", "Farid", "Greta", "Hiro", "Ines", "Jonas",
                                  "Kasia", "Luca", "Mira", "Noah", "Oskar", "Priya", "Quinn", "Rosa", "Sven", "Tara"};
    static const char* last[] = {"Berg", "Costa", "Dahl", "Eriksen", "Fischer", "Gómez", "Hale", "Ivanova",
                                 "Jensen", "Kim", "Lind", "Moreau", "Novak"};
    static const char* companies[] = {"Acme Studio", "Nordlicht GmbH", "Kiln & Co", "Harbour Goods", "Papier Atelier"};
    static const char* sources[] = {"agent", "manual", "import"};
    static const char* stages[] = {"lead", "in_progress", "customer", "on_hold", "follow_up"};
    Book book;
    for (int i = 0; i < 245; ++i) {
        // The number is padded to three digits: index 0 gives "ct-001" and index 244 gives
        // "ct-245".
        const QString id = QStringLiteral("ct-%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        // Five stages and three sources have no common factor, so every pairing of the two turns
        // up within fifteen contacts and combined filters find something. Each stage gets 49
        // contacts.
        QJsonObject c{{"id", id},
                      {"stage", stages[i % 5]},
                      {"source", sources[i % 3]},
                      {"created_at", isoAgo(qint64(i) * 3600 * 7)},
                      {"updated_at", isoAgo(qint64(i) * 3600 * 5)}};
        // The contact with a blank name has neither email nor phone, only a handle, so a client
        // has to fall back on that to show anything. It is "ct-005", at stage "follow_up".
        if (i == 4) {
            c.insert("name", "   ");
            c.insert("handles", QJsonArray{handle("telegram", "quiet_one")});
        } else {
            // The lists hold 20 and 13 names, which have no common factor, so a full name would
            // repeat only after 260 contacts and the 245 here are all different. The texts hold
            // accented letters, hence the explicit UTF-8 conversion.
            c.insert("name", QStringLiteral("%1 %2").arg(QString::fromUtf8(first[i % 20]), QString::fromUtf8(last[i % 13])));
            c.insert("company", companies[i % 5]);
            if (i % 4 != 3)
                c.insert("title", i % 2 ? "Buyer" : "Founder");
            // The contacts without an email are the ones whose source is "import", since both
            // follow the index modulo 3. Some of them have no phone and no handle either, such as
            // "ct-003" at index 2.
            if (i % 3 != 2)
                c.insert("email", QStringLiteral("contact%1@example.com").arg(i + 1));
            if (i % 5 == 1)
                c.insert("phone", QStringLiteral("+49 30 5550 %1").arg(1000 + i));
            // Multiples of 42, index 0 included, get both handles. Only the first kind carries a
            // profile address, so rows with and without a link both occur.
            QJsonArray handles;
            if (i % 6 == 0)
                handles.append(handle("linkedin", "in-profile", "https://www.linkedin.com/in/in-profile"));
            if (i % 7 == 0)
                handles.append(handle("x", "studio_news"));
            c.insert("handles", handles);
        }
        if (i % 8 == 0)
            c.insert("next_action", "Send the autumn catalogue");
        QJsonArray activities;
        activities.append(QJsonObject{{"id", id + "-a1"}, {"kind", "email_out"}, {"summary", "Introduced the studio"},
                                      {"occurred_at", isoAgo(86400 * 3)}});
        if (i % 2 == 0)
            activities.append(QJsonObject{{"id", id + "-a2"}, {"kind", "meeting_booked"}, {"summary", "Call on Thursday"},
                                          {"actor_agent_id", growthLead}, {"occurred_at", isoAgo(86400)}});
        book.contacts.push_back({c, activities, {}, false});
    }
    // One past the last seeded number, so the first contact added by hand becomes "ct-new-246".
    book.nextId = 246;
    return book;
}

// With nothing sent, sentAgo is ignored and none of the "last" keys for sending is written;
// without a reply time "last_reply_at" is missing too. The counts and "waiting_reply" are present
// in every case.
QJsonObject outreach(int sent, int replies, int calls, qint64 sentAgo, std::optional<qint64> replyAgo, bool waiting,
                     int bounced = 0, int blocked = 0, int complained = 0)
{
    QJsonObject o{{"sent", sent},         {"replies", replies}, {"calls", calls},          {"bounced", bounced},
                  {"blocked", blocked},   {"complained", complained}, {"waiting_reply", waiting}};
    if (sent > 0) {
        o.insert("last_sent_at", isoAgo(sentAgo));
        o.insert("last_at", isoAgo(sentAgo));
        o.insert("last_kind", "email_out");
    }
    if (replyAgo)
        o.insert("last_reply_at", isoAgo(*replyAgo));
    return o;
}

Book projectBook()
{
    const QJsonObject form{{"kind", "form"}, {"id", "form-1"}, {"label", "Pop-up sign-up"}};
    const QJsonObject page{{"kind", "page"}, {"id", "page-2"}, {"label", "Opening night"}};
    // Builds one contact with outreach. A null label leaves out both assignment keys, and the
    // project list counts a contact without "assigned_agent_id" as unassigned. Any label given
    // goes with the same employee id.
    auto contact = [&](const char* id, const char* name, const char* email, const QJsonObject& origin,
                       const QJsonObject& out, const char* assigned) {
        QJsonObject c{{"id", id}, {"name", name}, {"email", email}, {"stage", "lead"}, {"source", "agent"},
                      {"origin", origin}, {"outreach", out}, {"can_assign", true}};
        if (assigned) {
            c.insert("assigned_agent_id", growthLead);
            c.insert("assigned_label", assigned);
        }
        return StoredContact{c, {}, {}, false};
    };
    Book book;
    // One mail nine days ago and no reply since.
    book.contacts.push_back(contact("pc-1", "Lena Vogel", "lena@example.com", form,
                                    outreach(1, 0, 0, 86400 * 9, std::nullopt, false), "Growth Lead"));
    // The only seeded contact waiting for an answer, so "unreplied_total" starts at 1 and the
    // waiting filter finds one row.
    book.contacts.push_back(contact("pc-2", "Marek Zielinski", "marek@example.com", page,
                                    outreach(2, 1, 0, 86400 * 4, 3600 * 5, true), "Growth Lead"));
    // One bounce, one block and one complaint among three mails, with nobody assigned.
    book.contacts.push_back(contact("pc-3", "Sofia Russo", "sofia@example.com", form,
                                    outreach(3, 0, 1, 86400 * 2, std::nullopt, false, 1, 1, 1), nullptr));
    book.contacts.push_back(contact("pc-4", "Tomás Ortega", "tomas@example.com", page,
                                    outreach(0, 0, 0, 0, std::nullopt, false), nullptr));
    // Profiles: one with a web address, one whose address is no web address, one without, and
    // a fourth that a row does not show.
    QJsonObject& sofia = book.contacts[2].record;
    // The reference points into the vector, so these edits have to be finished before the loop
    // below adds more contacts: growing the vector may move its elements and leave the reference
    // dangling.
    sofia.insert("title", "Buyer");
    sofia.insert("company", "Kiln & Co");
    sofia.insert("handles", QJsonArray{handle("linkedin", "sofia-russo", "https://www.linkedin.com/in/sofia-russo"),
                                       handle("x", "sofia_makes", "javascript:alert(1)"),
                                       handle("telegram", "sofiarusso"), handle("instagram", "sofia.clay")});
    // People the owner imported, more than one page of them, nobody assigned yet and
    // nobody written to.
    static const char* first[] = {"Anja", "Bruno", "Carla", "Dario", "Emma", "Felix", "Gina", "Henrik"};
    static const char* last[] = {"Albers", "Brandt", "Conti", "Dietz", "Ernst", "Frank", "Graf"};
    const QJsonObject imported{{"kind", "project"}, {"label", "Imported list"}};
    // Fifty-six people, "pc-5" to "pc-60", and 8 first names times 7 last names give 56 pairings,
    // so no two share a name. They have no "outreach" object, which the list reads as not waiting,
    // and no batch id, so an undo does not touch them.
    for (int i = 5; i <= 60; ++i) {
        const QString id = QStringLiteral("pc-%1").arg(i);
        QJsonObject c{{"id", id},
                      {"name", QStringLiteral("%1 %2").arg(QString::fromUtf8(first[i % 8]), QString::fromUtf8(last[i % 7]))},
                      {"email", QStringLiteral("guest%1@example.com").arg(i)},
                      {"stage", "lead"},
                      {"source", "import"},
                      {"origin", imported},
                      {"can_assign", true}};
        book.contacts.push_back(StoredContact{c, {}, {}, false});
    }
    // One past the last seeded number; the first imported row becomes "pc-imp-61".
    book.nextId = 61;
    return book;
}

// The one source for both the choices shown with the project list and the check made on
// assignment. Each label must be non-empty, because the assign route takes an empty label to mean
// that no entry matched.
QJsonArray projectAssignees()
{
    return {QJsonObject{{"id", growthLead}, {"label", "Growth Lead"}},
            QJsonObject{{"id", "c41e8b27-6a9d-4f30-b5e2-8d17f3a90c64"}, {"label", "nora-growth"}}};
}

// Fetches the book or makes it on first request. The seed is built only then, so later changes
// stay for as long as the Books object lives. The caller must already have checked that the
// employee belongs to the account, since the key is the employee id alone.
Book& agentBook(Books& books, const QString& id)
{
    auto at = books.agents.find(id);
    if (at == books.agents.end())
        at = books.agents.emplace(id, id == growthLead ? growthBook() : Book()).first;
    return at->second;
}

// The key holds the account as well as the slug, so two accounts with a project of the same slug
// have separate books, each with its own copy of the seed.
Book& projectBookOf(Books& books, const std::string& accountId, const QString& slug)
{
    const auto key = std::make_pair(accountId, slug);
    auto at = books.projects.find(key);
    if (at == books.projects.end())
        at = books.projects.emplace(key, slug == seededProject ? projectBook() : Book()).first;
    return at->second;
}

// The book of the employee the path names, for the request's account; answers 401 or 404 and
// gives nothing otherwise. Call with the state's mutex held.
Book* requestedAgentBook(StandInState& state, Books& books, const std::string& pattern, const httplib::Request& req,
                         httplib::Response& res)
{
    const StandInAccount* account = StandInHttp::signedInAccount(state, req, res);
    if (!account)
        return nullptr;
    const std::string agentId = StandInHttp::capture(req, pattern);
    // This has to come before agentBook, which would otherwise create and keep an empty book for
    // any id a request names.
    if (!state.agentOf(account->id, agentId)) {
        StandInHttp::error(res, 404, "Agent not found");
        return nullptr;
    }
    return &agentBook(books, QString::fromStdString(agentId));
}

// The book of the project the path names, for the request's account; answers 401 or 404.
Book* requestedProjectBook(StandInState& state, Books& books, const std::string& pattern,
                           const httplib::Request& req, httplib::Response& res)
{
    const auto project = StandInProjects::requestedProject(state, pattern, req, res);
    // The refusal has already been written to the response, so the callers just return on null.
    if (!project)
        return nullptr;
    return &projectBookOf(books, project->account->id, QString::fromStdString(StandInHttp::capture(req, pattern)));
}

// Since archived contacts are passed over, reading, changing or assigning one answers as if it did
// not exist. The pointer leads into the book's vector and holds only until a contact is inserted.
StoredContact* findContact(Book& book, const QString& id)
{
    for (StoredContact& c : book.contacts)
        if (!c.archived && c.record.value("id").toString() == id)
            return &c;
    return nullptr;
}

// A missing parameter gives an empty string, so the list filters treat missing and empty alike.
QString param(const httplib::Request& req, const char* name)
{
    return QString::fromStdString(req.get_param_value(name));
}

// Finds the text anywhere in a field, whatever its case: "vog" finds "Lena Vogel". A missing field
// reads as empty and does not match. Of a handle only its text is searched, not its platform or
// address.
bool matchesQuery(const QJsonObject& c, const QString& q)
{
    if (q.isEmpty())
        return true;
    for (const char* key : {"name", "email", "company", "phone", "title"})
        if (c.value(key).toString().contains(q, Qt::CaseInsensitive))
            return true;
    for (const QJsonValue& h : c.value("handles").toArray())
        if (h.toObject().value("handle").toString().contains(q, Qt::CaseInsensitive))
            return true;
    return false;
}

// The page of `matching` after the opaque cursor ("after:<offset>"); false for a cursor the
// stand-in never gave.
bool pageOf(const std::vector<const StoredContact*>& matching, const httplib::Request& req, QJsonObject& out)
{
    bool limitOk = false;
    // A missing, unreadable, zero or negative limit falls back to 50, and a larger one is cut:
    // "500" gives 200, "abc" gives 50.
    const int limit = param(req, "limit").toInt(&limitOk);
    const int size = limitOk && limit > 0 ? std::min(limit, 200) : 50;
    int offset = 0;
    if (req.has_param("cursor")) {
        const QString cursor = param(req, "cursor");
        bool ok = false;
        // When the prefix is missing ok stays false, so such a cursor is refused just like one
        // whose number cannot be read. An offset equal to the number of matches is accepted and
        // gives an empty page.
        offset = cursor.startsWith(QLatin1String("after:")) ? cursor.mid(6).toInt(&ok) : -1;
        if (!ok || offset < 0 || offset > int(matching.size()))
            return false;
    }
    QJsonArray contacts;
    for (int i = offset; i < std::min<int>(offset + size, int(matching.size())); ++i)
        contacts.append(matching[size_t(i)]->record);
    out.insert("contacts", contacts);
    // The total counts all matches, not just this page. The offset in the cursor is a position
    // among those matches, so the next request has to repeat the same filters.
    out.insert("total", qint64(matching.size()));
    // The cursor is there only while rows remain. For 60 matches and the default size the first
    // page gives "after:50", and the second returns ten rows and no cursor.
    if (offset + size < int(matching.size()))
        out.insert("next_cursor", QStringLiteral("after:%1").arg(offset + size));
    return true;
}

const char* const unreachableText = "Add an email, a phone or a profile so the contact can be reached";
// The only text members a body or an import row can set. Others, such as "id", "source" or
// "assigned_agent_id", are ignored by applyFields, so a client cannot overwrite them this way.
const char* const textKeys[] = {"name", "company", "title", "email", "phone", "stage", "next_action"};

// Whether a contact (a stored record, or one as a body would leave it) can be reached, by the
// rule the app's sheet checks before it sends one.
bool reachable(const QJsonObject& record)
{
    // Only the text of each handle is passed on; the other two members stay empty.
    QList<CrmContactHandle> handles;
    for (const QJsonValue& h : record.value("handles").toArray())
        handles.append(CrmContactHandle{QString(), h.toObject().value("handle").toString(), std::nullopt});
    return ContactReach::isReachable(record.value("email").toString(), record.value("phone").toString(), handles);
}

// Why the service refuses the members of an addition or a change: each text member must be
// text, and "handles" a list of objects with a text "platform" and "handle" (and a text
// "profile_url" where one is given); empty when the body is well formed.
std::string refusalOf(const QJsonObject& body)
{
    // The first wrong member in the order of textKeys is the one named. Null counts as wrong as
    // well, so a client clears a field by sending an empty text.
    for (const char* key : textKeys)
        if (body.contains(key) && !body.value(key).isString())
            return std::string(key) + " must be text";
    if (!body.contains("handles"))
        return {};
    if (!body.value("handles").isArray())
        return "handles must be a list";
    // This check has to run before handlesFrom, which turns a member of the wrong type into an
    // empty text without complaint.
    for (const QJsonValue& v : body.value("handles").toArray()) {
        const QJsonObject h = v.toObject();
        if (!v.isObject() || !h.value("platform").isString() || !h.value("handle").isString()
            || (h.contains("profile_url") && !h.value("profile_url").isString()))
            return "Each handle needs a text platform and handle";
    }
    return {};
}

// The handles of a body; an unchanged platform and handle keeps the address stored for it.
QJsonArray handlesFrom(const QJsonObject& body, const QJsonArray& stored)
{
    // The result replaces the whole stored list, so a handle missing from the body is dropped. An
    // address in the body is not taken over: only a stored one survives, and only while both
    // platform and handle are equal. Changing "sofia-russo" to "sofia-r" loses its link.
    QJsonArray out;
    for (const QJsonValue& v : body.value("handles").toArray()) {
        const QJsonObject h = v.toObject();
        QJsonObject kept{{"platform", h.value("platform").toString()}, {"handle", h.value("handle").toString()}};
        for (const QJsonValue& s : stored) {
            const QJsonObject old = s.toObject();
            if (old.value("platform") == kept.value("platform") && old.value("handle") == kept.value("handle")
                && old.contains("profile_url"))
                kept.insert("profile_url", old.value("profile_url"));
        }
        out.append(kept);
    }
    return out;
}

// A partial update: absent members and those that are not text keep their stored value, while an
// empty text overwrites it. Import rows come here without refusalOf, so the type checks are what
// keeps other values out of the record. The update time moves even when nothing else does.
void applyFields(QJsonObject& record, const QJsonObject& body)
{
    for (const char* key : textKeys)
        if (body.value(key).isString())
            record.insert(key, body.value(key));
    if (body.value("handles").isArray())
        record.insert("handles", handlesFrom(body, record.value("handles").toArray()));
    record.insert("updated_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
}

// Splits one line of the file at the delimiter, honouring double quotes.
QStringList fieldsOf(const QString& line, QChar delimiter)
{
    QStringList out;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (quoted) {
            // The doubled quote has to be tested before the single one, or the first of the pair
            // would end the quoting. So "say ""hi""" becomes say "hi". A quote left open takes the
            // rest of the line as text, delimiters included.
            if (c == QLatin1Char('"') && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == delimiter) {
            out << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    out << field.trimmed();
    return out;
}

// A dry run of comma- or tab-separated text: the recognised columns, the rows it would take,
// the refused ones, and at most 5,000 rows (announced as truncated).
QJsonObject dryRun(const QString& csv)
{
    QStringList lines = csv.split(QRegularExpression(QStringLiteral("\r?\n")));
    // Blank lines at the end are dropped so that a closing line break counts neither in the total
    // nor as skipped. Blank lines further up stay and are counted as skipped, which keeps the line
    // numbers true to the file.
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    // The first line decides for the whole text: a single tab in it makes tab the delimiter.
    const QChar delimiter = !lines.isEmpty() && lines.first().contains(QLatin1Char('\t')) ? QLatin1Char('\t')
                                                                                         : QLatin1Char(',');
    static const QStringList known = {"name", "email", "phone", "company", "title", "stage", "next_action"};
    QStringList header = lines.isEmpty() ? QStringList() : fieldsOf(lines.first(), delimiter);
    for (QString& h : header)
        h = h.toLower();
    const bool headerless = !std::any_of(header.begin(), header.end(), [](const QString& h) { return known.contains(h); });
    // Without a header the columns go by position: three cells give name, email and phone, and
    // cells beyond the fifth are ignored. Stage and next action can only come from a named column.
    // Empty text still yields the single column "name" and no rows.
    if (headerless)
        header = QStringList{"name", "email", "phone", "company", "title"}.mid(0, std::max<qsizetype>(1, header.size()));
    QStringList columns;
    QStringList warnings;
    for (const QString& h : header) {
        if (known.contains(h))
            columns << h;
        else if (!h.isEmpty())
            warnings << QStringLiteral("Column \"%1\" is not a contact field and was left out").arg(h);
    }
    QJsonArray rows;
    qint64 skipped = 0;
    const qsizetype firstRow = headerless ? 0 : 1;
    const qint64 total = std::max<qint64>(0, lines.size() - firstRow);
    // The loop ends once 5,000 rows are taken, so lines after that point are not looked at and add
    // nothing to the skipped count.
    for (qsizetype i = firstRow; i < lines.size() && rows.size() < maxImportRows; ++i) {
        const QStringList fields = fieldsOf(lines.at(i), delimiter);
        QJsonObject row;
        // A short line just lacks its last fields, and surplus cells are ignored. An empty cell
        // leaves its key out, so importing the row later keeps the value already stored instead of
        // blanking it.
        for (qsizetype k = 0; k < header.size() && k < fields.size(); ++k)
            if (known.contains(header.at(k)) && !fields.at(k).isEmpty())
                row.insert(header.at(k), fields.at(k));
        // Only the presence of an email or phone is tested here. The form of the address is
        // checked by refusalOfRow at the import itself, so a row shown in the dry run can still be
        // rejected there.
        if (row.value("email").toString().isEmpty() && row.value("phone").toString().isEmpty()) {
            ++skipped;
            continue;
        }
        row.insert("line", qint64(i + 1));
        rows.append(row);
    }
    // Truncation is worked out from the lines not known to be skipped: 5,010 data lines with 10
    // skipped leave exactly 5,000 and are not truncated, while 5,200 with 100 skipped leave 5,100
    // and are.
    QJsonObject out{{"rows", rows},
                    {"columns", QJsonArray::fromStringList(columns)},
                    {"skipped", skipped},
                    {"warnings", QJsonArray::fromStringList(warnings)},
                    {"total", total},
                    {"truncated", total - skipped > maxImportRows},
                    {"max_rows", maxImportRows},
                    {"delimiter", QString(delimiter)},
                    {"headerless", headerless}};
    return out;
}

// Why the service refuses one row of an import chunk; empty when it takes it.
QString refusalOfRow(const QJsonObject& row)
{
    const QString email = row.value("email").toString();
    if (email.isEmpty() && row.value("phone").toString().isEmpty())
        return QStringLiteral("No email or phone");
    static const QRegularExpression address(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    if (!email.isEmpty() && !address.match(email).hasMatch())
        return QStringLiteral("Email is not an address");
    return {};
}

void importInto(Book& book, const QJsonObject& body, httplib::Response& res, const QString& idPrefix,
                bool failSecondChunk)
{
    // A dry run ends here: it needs no batch id, and neither the contacts nor the chunk counts
    // change.
    if (body.value("dry_run").toBool()) {
        if (!body.value("csv").isString())
            return StandInHttp::error(res, 400, "csv must be text");
        return StandInHttp::json(res, 200, dryRun(body.value("csv").toString()));
    }
    const QString batch = body.value("batch_id").toString();
    if (batch.isEmpty())
        return StandInHttp::error(res, 400, "batch_id is required");
    if (!body.value("rows").isArray())
        return StandInHttp::error(res, 400, "rows must be a list");
    const QJsonArray rows = body.value("rows").toArray();
    if (rows.size() > maxChunkRows)
        return StandInHttp::error(res, 413, "At most 1000 rows per request");
    // The count goes up before the comparison and whatever the option says, so with the option set
    // exactly the second chunk of a batch fails and a retry, being the third, goes through. The
    // failure comes before any row is read, so that chunk leaves no contacts behind. Requests
    // refused above are not counted.
    if (++book.chunksByBatch[batch] == 2 && failSecondChunk)
        return StandInHttp::error(res, 503, "The contact store is busy. Try the rest of the file later.");
    qint64 created = 0;
    qint64 updated = 0;
    QJsonArray rejected;
    // A row updates the contact its e-mail names: the last one in the book's order that is not
    // archived, and among the rows added by this chunk (which go to the front, newest first)
    // the first added. Looked up by e-mail, not by reading the whole book for each row.
    QHash<QString, size_t> stored;
    // Inserting under a key that exists replaces its index, which is how the last contact with an
    // email wins. The comparison is exact, so a different case makes a different email.
    for (size_t i = 0; i < book.contacts.size(); ++i)
        if (const StoredContact& c = book.contacts[i]; !c.archived)
            if (const QString email = c.record.value("email").toString(); !email.isEmpty())
                stored.insert(email, i);
    // New contacts wait here until the loop is done. Adding them to the book straight away would
    // shift its elements and make the indexes in stored point at the wrong contacts.
    std::vector<StoredContact> added;
    QHash<QString, size_t> addedByEmail;
    for (const QJsonValue& v : rows) {
        const QJsonObject row = v.toObject();
        const QString email = row.value("email").toString();
        // A refused row does not stop the chunk; it is reported with its line and the rest goes
        // on.
        if (const QString refused = refusalOfRow(row); !refused.isEmpty()) {
            rejected.append(QJsonObject{{"line", row.value("line")}, {"reason", refused}});
            continue;
        }
        StoredContact* existing = nullptr;
        // A row with only a phone is not matched against anything, so importing it twice makes two
        // contacts.
        if (!email.isEmpty()) {
            if (const auto old = stored.constFind(email); old != stored.cend())
                existing = &book.contacts[*old];
            else if (const auto fresh = addedByEmail.constFind(email); fresh != addedByEmail.cend())
                existing = &added[*fresh];
        }
        // An update leaves the contact's batch id alone. Undoing this batch therefore neither
        // archives a contact that was there before nor takes back the values written to it.
        if (existing) {
            applyFields(existing->record, row);
            ++updated;
            continue;
        }
        // The defaults come first so that applyFields can replace the stage with the one from the
        // row.
        QJsonObject record{{"id", QStringLiteral("%1-%2").arg(idPrefix).arg(book.nextId++)}, {"stage", "lead"},
                           {"source", "import"}, {"handles", QJsonArray()},
                           {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        applyFields(record, row);
        // The size is read before the push below, so it is the index the new contact is about to
        // get.
        if (!email.isEmpty() && !addedByEmail.contains(email))
            addedByEmail.insert(email, added.size());
        added.push_back(StoredContact{record, {}, batch, false});
        ++created;
    }
    // Reversed, so rows A, B and C stand as C, B, A ahead of the older contacts. A single insert
    // also moves the older contacts only once.
    book.contacts.insert(book.contacts.begin(), std::make_move_iterator(added.rbegin()),
                         std::make_move_iterator(added.rend()));
    // Every row ends in exactly one of the three results, so created, updated and the length of
    // rejected add up to the rows sent.
    StandInHttp::json(res, 200, {{"created", created}, {"updated", updated}, {"batch_id", batch}, {"rejected", rejected}});
}

void undoInto(Book& book, const QJsonObject& body, httplib::Response& res)
{
    const QString batch = body.value("batch_id").toString();
    // An empty id would equal the empty batch id of every seeded or hand-added contact, and the
    // undo would archive them all.
    if (batch.isEmpty())
        return StandInHttp::error(res, 400, "batch_id is required");
    qint64 archived = 0;
    // Covers every chunk sent under the id, since they share it. An unknown batch, or one already
    // undone, archives nothing and still answers 200 with a count of 0.
    for (StoredContact& c : book.contacts)
        if (!c.archived && c.batchID == batch) {
            c.archived = true;
            ++archived;
        }
    StandInHttp::json(res, 200, {{"archived", archived}});
}

QString captured(const httplib::Request& req, const std::string& pattern, int group)
{
    const std::regex re(pattern);
    std::smatch m;
    // The pattern must fit the whole path. Group 0 is the full match, so group 2 needs a size of
    // at least 3. Otherwise the result is empty, which callers look up as an id and answer with
    // 404.
    if (!std::regex_match(req.path, m, re) || m.size() <= size_t(group))
        return {};
    return QString::fromStdString(m[group].str());
}

} // namespace

void installContactRoutes(LocalServer& server, const StandInStatePtr& statePtr)
{
    // Each handler holds a share of this pointer, so the books outlive this function and all
    // routes work on the same ones.
    auto books = std::make_shared<Books>(); // guarded by the state's mutex
    const std::string agentList = R"(/api/v2/custom-agents/([^/]+)/contacts)";
    // This pattern also fits a path ending in "/contacts/import". The two do not collide because
    // it is registered for GET and PATCH only, and the imports for POST.
    const std::string agentOne = R"(/api/v2/custom-agents/([^/]+)/contacts/([^/]+))";
    const std::string agentImport = R"(/api/v2/custom-agents/([^/]+)/contacts/import)";
    const std::string agentUndo = R"(/api/v2/custom-agents/([^/]+)/contacts/import/undo)";
    const std::string projectList = R"(/api/v2/projects/([^/]+)/contacts)";
    const std::string projectImport = R"(/api/v2/projects/([^/]+)/contacts/import)";
    const std::string projectUndo = R"(/api/v2/projects/([^/]+)/contacts/import/undo)";
    const std::string projectAssign = R"(/api/v2/projects/([^/]+)/contacts/assign)";

    server.route("GET", agentList, [statePtr, books, agentList](const httplib::Request& req, httplib::Response& res) {
        // Held until the response is built: the book and the list of matches are pointers into
        // shared state that another request could change or move.
        std::lock_guard lock(statePtr->mutex);
        Book* book = requestedAgentBook(*statePtr, *books, agentList, req, res);
        if (!book)
            return;
        const QString q = param(req, "q").trimmed();
        const QString source = param(req, "source");
        const QString stage = param(req, "stage");
        std::vector<const StoredContact*> matching;
        for (const StoredContact& c : book->contacts) {
            // All filters must hold together, and an empty one lets everything through.
            if (c.archived || !matchesQuery(c.record, q))
                continue;
            if (!source.isEmpty() && c.record.value("source").toString() != source)
                continue;
            if (!stage.isEmpty() && c.record.value("stage").toString() != stage)
                continue;
            matching.push_back(&c);
        }
        QJsonObject page{{"workspace_kind", "agent"}};
        if (!pageOf(matching, req, page))
            return StandInHttp::error(res, 400, "Unknown cursor");
        StandInHttp::json(res, 200, page);
    });

    server.route("POST", agentList, [statePtr, books, agentList](const httplib::Request& req, httplib::Response& res) {
        // Parsed before the lock is taken but judged only after the book is found, so a missing
        // session or unknown employee is answered before a malformed body. The other routes that
        // take a body do the same.
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        Book* book = requestedAgentBook(*statePtr, *books, agentList, req, res);
        if (!book)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "The body must be a JSON object");
        if (const std::string refused = refusalOf(*body); !refused.empty())
            return StandInHttp::error(res, 400, refused);
        // There is no stored record yet, so the body alone must offer a way to reach the person.
        if (!reachable(*body))
            return StandInHttp::error(res, 422, unreachableText);
        // The number is drawn only after every check, so a refused addition uses none up.
        QJsonObject record{{"id", QStringLiteral("ct-new-%1").arg(book->nextId++)}, {"stage", "lead"},
                           {"source", "manual"}, {"handles", QJsonArray()},
                           {"created_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}};
        applyFields(record, *body);
        QJsonArray activities{QJsonObject{{"id", record.value("id").toString() + "-a1"}, {"kind", "manual"},
                                          {"summary", "Added the contact"},
                                          {"occurred_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}}};
        // At the front, so the new contact heads the first page. This moves the vector's elements,
        // and no pointer to a contact may be kept across it.
        book->contacts.insert(book->contacts.begin(), StoredContact{record, activities, {}, false});
        StandInHttp::json(res, 201, {{"contact", record}, {"created", true}});
    });

    server.route("GET", agentOne, [statePtr, books, agentOne](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        Book* book = requestedAgentBook(*statePtr, *books, agentOne, req, res);
        if (!book)
            return;
        StoredContact* c = findContact(*book, captured(req, agentOne, 2));
        if (!c)
            return StandInHttp::error(res, 404, "No such contact");
        StandInHttp::json(res, 200, {{"contact", c->record}, {"activities", c->activities}});
    });

    server.route("PATCH", agentOne, [statePtr, books, agentOne](const httplib::Request& req, httplib::Response& res) {
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        Book* book = requestedAgentBook(*statePtr, *books, agentOne, req, res);
        if (!book)
            return;
        if (!body)
            return StandInHttp::error(res, 400, "The body must be a JSON object");
        StoredContact* c = findContact(*book, captured(req, agentOne, 2));
        if (!c)
            return StandInHttp::error(res, 404, "No such contact");
        // Archiving may not be mixed with other changes: false, a text "true" or any second member
        // is refused. There is no way back through this route, because findContact no longer finds
        // the contact afterwards.
        if (body->contains("archived")) {
            if (body->value("archived") != QJsonValue(true) || body->size() != 1)
                return StandInHttp::error(res, 400, "An archive is {\"archived\": true} alone");
            c->archived = true;
            c->record.insert("archived_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate));
            return StandInHttp::json(res, 200, {{"contact", c->record}});
        }
        if (const std::string refused = refusalOf(*body); !refused.empty())
            return StandInHttp::error(res, 400, refused);
        // A change of how the person is reached must leave a way to reach them.
        QJsonObject changed = c->record;
        // The change is tried on a copy, so a refusal below leaves the stored record as it was.
        applyFields(changed, *body);
        // The check is skipped when no such member is sent, so a contact that has no email, phone
        // or handle, like the seeded "ct-003", can still get a new stage.
        const bool touchesReach = body->contains("email") || body->contains("phone") || body->contains("handles");
        if (touchesReach && !reachable(changed))
            return StandInHttp::error(res, 422, unreachableText);
        c->record = changed;
        // The number is the length of the history before this entry goes in, plus one: the first
        // edit of "ct-001", which starts with two activities, becomes "ct-001-e3".
        c->activities.prepend(QJsonObject{{"id", QStringLiteral("%1-e%2").arg(c->record.value("id").toString()).arg(c->activities.size() + 1)},
                                          {"kind", "manual"}, {"summary", "Edited the contact"},
                                          {"occurred_at", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)}});
        StandInHttp::json(res, 200, {{"contact", c->record}, {"created", false}});
    });

    // Employee and project imports differ only in how the book is found and in the id prefix, so
    // one factory serves both. The handler copies the pattern, since it runs long after the string
    // it was made from is gone.
    auto importRoute = [statePtr, books](const std::string& pattern, bool project) {
        return [statePtr, books, pattern, project](const httplib::Request& req, httplib::Response& res) {
            const auto body = StandInHttp::body(req);
            std::lock_guard lock(statePtr->mutex);
            Book* book = project ? requestedProjectBook(*statePtr, *books, pattern, req, res)
                                 : requestedAgentBook(*statePtr, *books, pattern, req, res);
            if (!book)
                return;
            if (!body)
                return StandInHttp::error(res, 400, "The body must be a JSON object");
            importInto(*book, *body, res, project ? QStringLiteral("pc-imp") : QStringLiteral("ct-imp"),
                       statePtr->options.failSecondImportChunk);
        };
    };
    // Built like importRoute, with the same order of refusals.
    auto undoRoute = [statePtr, books](const std::string& pattern, bool project) {
        return [statePtr, books, pattern, project](const httplib::Request& req, httplib::Response& res) {
            const auto body = StandInHttp::body(req);
            std::lock_guard lock(statePtr->mutex);
            Book* book = project ? requestedProjectBook(*statePtr, *books, pattern, req, res)
                                 : requestedAgentBook(*statePtr, *books, pattern, req, res);
            if (!book)
                return;
            if (!body)
                return StandInHttp::error(res, 400, "The body must be a JSON object");
            undoInto(*book, *body, res);
        };
    };
    server.route("POST", agentImport, importRoute(agentImport, false));
    server.route("POST", agentUndo, undoRoute(agentUndo, false));
    server.route("POST", projectImport, importRoute(projectImport, true));
    server.route("POST", projectUndo, undoRoute(projectUndo, true));

    server.route("GET", projectList, [statePtr, books, projectList](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(statePtr->mutex);
        Book* book = requestedProjectBook(*statePtr, *books, projectList, req, res);
        if (!book)
            return;
        const QString q = param(req, "q").trimmed();
        const QString assignee = param(req, "assignee");
        // Any other value, "0" included, leaves the filter off.
        const bool waiting = param(req, "waiting") == QLatin1String("1") || param(req, "waiting") == QLatin1String("true");
        std::vector<const StoredContact*> matching;
        qint64 unassigned = 0;
        qint64 unreplied = 0;
        for (const StoredContact& c : book->contacts) {
            if (c.archived)
                continue;
            const QString agent = c.record.value("assigned_agent_id").toString();
            const bool isWaiting = c.record.value("outreach").toObject().value("waiting_reply").toBool();
            // Both totals are taken before the filters, so they describe the whole book without
            // archived contacts, whatever is searched for. The seeded project starts with 58
            // unassigned, as only "pc-1" and "pc-2" have somebody.
            unassigned += agent.isEmpty();
            unreplied += isWaiting;
            if (!matchesQuery(c.record, q))
                continue;
            // The word "none" keeps just the unassigned, an empty value keeps everyone, and
            // anything else is compared as an employee id.
            if (assignee == QLatin1String("none") ? !agent.isEmpty() : (!assignee.isEmpty() && agent != assignee))
                continue;
            if (waiting && !isWaiting)
                continue;
            matching.push_back(&c);
        }
        QJsonObject page{{"unassigned_total", unassigned}, {"unreplied_total", unreplied}, {"assignees", projectAssignees()}};
        if (!pageOf(matching, req, page))
            return StandInHttp::error(res, 400, "Unknown cursor");
        StandInHttp::json(res, 200, page);
    });

    server.route("POST", projectAssign, [statePtr, books, projectAssign](const httplib::Request& req, httplib::Response& res) {
        const auto body = StandInHttp::body(req);
        std::lock_guard lock(statePtr->mutex);
        Book* book = requestedProjectBook(*statePtr, *books, projectAssign, req, res);
        if (!book)
            return;
        // The presence of "agent_id" is tested apart from its value, because null has a meaning of
        // its own: it takes the assignment away.
        if (!body || !body->contains("agent_id") || !body->value("contact_ids").isArray())
            return StandInHttp::error(res, 400, "contact_ids and agent_id are required");
        const QJsonValue agent = body->value("agent_id");
        if (!agent.isNull() && !agent.isString())
            return StandInHttp::error(res, 400, "agent_id must be an id or null");
        QString label;
        if (agent.isString()) {
            // The label comes from the list of participants, not from the request, so the stored
            // name fits the id. A label still empty after the loop means the id is not in the
            // list.
            for (const QJsonValue& a : projectAssignees())
                if (a.toObject().value("id") == agent)
                    label = a.toObject().value("label").toString();
            if (label.isEmpty())
                return StandInHttp::error(res, 404, "No such participant");
        }
        // Every contact is checked before any changes: a refused assignment changes nothing.
        std::vector<StoredContact*> assigned;
        // The pointers stay valid until they are used, as nothing is inserted in between. An id
        // given twice is just written twice with the same values, and an empty list succeeds
        // without changing anything.
        for (const QJsonValue& id : body->value("contact_ids").toArray()) {
            if (!id.isString())
                return StandInHttp::error(res, 400, "contact_ids must be texts");
            StoredContact* c = findContact(*book, id.toString());
            if (!c)
                return StandInHttp::error(res, 404, "No such contact");
            assigned.push_back(c);
        }
        for (StoredContact* c : assigned) {
            // Both keys are removed, not set to null, so the record looks like one that was never
            // assigned and counts as unassigned in the list.
            if (agent.isNull()) {
                c->record.remove("assigned_agent_id");
                c->record.remove("assigned_label");
            } else {
                c->record.insert("assigned_agent_id", agent);
                c->record.insert("assigned_label", label);
            }
        }
        StandInHttp::ok(res);
    });
}
