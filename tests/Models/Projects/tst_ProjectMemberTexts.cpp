/*
 * Checks the four texts derived from one participant: title, subtitle, symbol and chat selection.
 * Two helpers build an employee and a team with fixed identifiers, so a row states only what
 * varies. Each row is then passed through all four functions, which shows where they read
 * different fields of the same participant.
 */
#include "Models/Projects/ProjectMemberTexts.h"

#include <QTest>

Q_DECLARE_METATYPE(ProjectMember)

namespace {

// The role is optional because a missing role and an empty one give different subtitles.
ProjectMember employee(std::optional<QString> role, QString note)
{
    ProjectMember m;
    m.id = QStringLiteral("pm-1");
    m.memberKind = QStringLiteral("agent");
    m.note = std::move(note);
    m.agent = ProjectMember::AgentRef{QStringLiteral("a1"), QStringLiteral("Milo"), std::move(role), {}, {}};
    return m;
}

// The kind can be set apart from the team reference, which lets a row make the two disagree.
ProjectMember team(QStringList names, std::optional<bool> stale, QString kind = QStringLiteral("team"))
{
    ProjectMember m;
    m.id = QStringLiteral("pm-2");
    m.memberKind = std::move(kind);
    m.note = QStringLiteral("Writes the blog.");
    ProjectMember::TeamRef ref{QStringLiteral("content"), QStringLiteral("Content"), {}};
    // The identifier is the name in lower case, as in "vera" for "Vera"; the expected subtitles
    // therefore show that names are listed, not identifiers.
    for (const QString& name : names)
        ref.members.append({name.toLower(), name, {}, {}});
    m.team = ref;
    m.stale = stale;
    return m;
}

} // namespace

// How a participant is named on the People tab, and which chat it opens.
class TestProjectMemberTexts : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void texts_data()
    {
        QTest::addColumn<ProjectMember>("member");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("subtitle");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("chat"); // empty: none
        QTest::newRow("an employee with a role and a note")
            << employee(QStringLiteral("Keeps the books."), QStringLiteral("Runs the shop."))
            << "Milo" << "Keeps the books. · Runs the shop." << "person.fill" << "a1";
        // With no role the word "Employee" stands in, and an empty note adds no separator.
        QTest::newRow("an employee without a role") << employee(std::nullopt, QString()) << "Milo" << "Employee"
                                                    << "person.fill" << "a1";
        QTest::newRow("an empty role still counts") << employee(QString(), QString()) << "Milo" << "" << "person.fill" << "a1";
        // The empty role takes the place before the separator, so the text begins with a blank: ""
        // + " · " + "Books.".
        QTest::newRow("an empty role with a note") << employee(QString(), QStringLiteral("Books.")) << "Milo" << " · Books."
                                                   << "person.fill" << "a1";
        // The note is tested for being empty, not for being blank. Three blanks after the
        // separator " · " leave four at the end of the text.
        QTest::newRow("a note of blanks is shown as it is") << employee(std::nullopt, QStringLiteral("   ")) << "Milo"
                                                            << "Employee ·    " << "person.fill" << "a1";
        QTest::newRow("a team") << team({QStringLiteral("Vera"), QStringLiteral("Otto")}, std::nullopt)
                                << "Content · team of 2" << "Vera, Otto" << "person.2.fill" << "team:content";
        QTest::newRow("a team without members") << team({}, false) << "Content · team of 0" << "" << "person.2.fill"
                                                << "team:content";
        // The notice replaces the list of names, but the title still counts the members and the
        // chat stays selectable. A stale flag of false, as in the row above, changes nothing.
        QTest::newRow("a team that no longer exists")
            << team({QStringLiteral("Vera")}, true) << "Content · team of 1" << "This team no longer exists — remove it."
            << "person.2.fill" << "team:content";
        // Title, subtitle and chat follow the team reference, while the symbol follows memberKind,
        // hence the single-person symbol beside a team title.
        QTest::newRow("a team reference under another kind")
            << team({QStringLiteral("Vera")}, std::nullopt, QStringLiteral("agent")) << "Content · team of 1" << "Vera"
            << "person.fill" << "team:content";
        ProjectMember nothing;
        nothing.id = QStringLiteral("pm-3");
        nothing.memberKind = QStringLiteral("agent");
        nothing.note = QStringLiteral("Left a note.");
        // Without a reference the title is an em dash and there is no chat to open, yet the
        // subtitle still falls back to "Employee" and keeps the note.
        QTest::newRow("no reference at all") << nothing << QString(QChar(0x2014)) << "Employee · Left a note."
                                             << "person.fill" << "";
    }
    void texts()
    {
        QFETCH(ProjectMember, member);
        QFETCH(QString, title);
        QFETCH(QString, subtitle);
        QFETCH(QString, symbol);
        QFETCH(QString, chat);
        QCOMPARE(ProjectMemberTexts::title(member), title);
        QCOMPARE(ProjectMemberTexts::subtitle(member), subtitle);
        QCOMPARE(ProjectMemberTexts::symbol(member), symbol);
        // A missing selection is folded into empty text to fit the table, so this comparison does
        // not tell nullopt from an empty string.
        QCOMPARE(ProjectMemberTexts::chatSelection(member).value_or(QString()), chat);
    }
};

QTEST_GUILESS_MAIN(TestProjectMemberTexts)
#include "tst_ProjectMemberTexts.moc"
