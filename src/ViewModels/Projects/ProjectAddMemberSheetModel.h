#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Projects/ProjectMembersMutationResponse.h"
#include "Models/Agents/ProjectMemberCandidates.h"
#include "ViewModels/Projects/ProjectChanges.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

// The sheet in which the owner adds an employee or team they already have to a project:
// a search over the candidates, one pick, an optional note on why it joins, and "Add". A
// candidate that works in another project is moved only after the owner confirms it. The
// sheet's state lives as long as the sheet; its request does not: closing the sheet while
// an add is on its way cancels nothing, and a success still reaches `onAdded`, which must
// therefore not rely on the sheet. Main thread only.
class ProjectAddMemberSheetModel : public QObject {
    Q_OBJECT
public:
    using Candidate = ProjectMemberCandidates::Candidate;

    struct Setup {
        QString slug;
        QString projectLabel;
        int memberCount = 0;
        ProjectMemberCandidates::Result candidates;
        decltype(ProjectChanges::addMember) addMember;
        // The service's answer to a made change.
        std::function<void(const ProjectMembersMutationResponse&)> onAdded;
        // The service made the change but its answer could not be read: the text to show
        // where the change is seen.
        std::function<void(const QString&)> onUnreadable;
        // The session was refused: the sign-in path (it may end the sheet and its screen).
        std::function<void()> onUnauthorized;
    };

    static constexpr qsizetype noteLength = 200;
    static inline const QString costNoticeJoin = QStringLiteral(
        "From the moment they join, new contacts, notes, tables and site logins go to the project workspace, where "
        "every participant can see them.");
    static inline const QString costNoticeProfile = QStringLiteral(
        "Their browser profile and saved logins move with them, so the project keeps working in the accounts they "
        "already use.");
    static inline const QString emptyText = QStringLiteral(
        "Everyone you have already works in a project. Hire someone new or create one for this project.");
    static inline const QString failedText = QStringLiteral("Could not add the participant.");

    explicit ProjectAddMemberSheetModel(Setup setup, QObject* parent = nullptr);
    ~ProjectAddMemberSheetModel() override;

    const QString& slug() const { return m_setup.slug; }
    // "Add to " and the project's name; the count line ("3 of 25 participants").
    QString title() const;
    QString countLine() const;

    const QString& query() const { return m_query; }
    void setQuery(const QString& text);
    // The candidates the search keeps, teams and employees apart, each in its given order.
    ProjectMemberCandidates::Result filtered() const { return filter(m_setup.candidates, m_query); }
    // All of them for a query that is blank once trimmed; otherwise those whose title, or
    // failing that whose second line, holds the trimmed query, compared in lower case.
    static ProjectMemberCandidates::Result filter(const ProjectMemberCandidates::Result& candidates,
                                                  const QString& query);

    const std::optional<Candidate>& selected() const { return m_selected; }
    void select(const Candidate& candidate);
    bool isSelected(const Candidate& candidate) const;

    // Why the candidate joins; cut to its first 200 user-perceived characters.
    const QString& note() const { return m_note; }
    void setNote(const QString& text);

    bool isBusy() const { return m_busy; }
    // The last add's failure, until the next add starts.
    const std::optional<QString>& error() const { return m_error; }
    // A candidate is picked, nothing is on its way and the project has room.
    bool canAdd() const;
    // "Adding…" while busy, else "Add".
    QString addLabel() const;

    // Adds the picked candidate, or asks first when it works in another project.
    void pressAdd();
    // The candidate waiting for the move question; the question shows exactly while it is set.
    const std::optional<Candidate>& pendingMove() const { return m_pendingMove; }
    QString moveTitle() const;
    // Empty for a candidate that names no other project.
    QString moveMessage() const;
    // "Move here": adds the pending candidate with the move; any other answer only clears it.
    void confirmMove();
    void dismissMove();

    // Sends the add; on success hands the answer on and asks the sheet to close.
    QCoro::Task<void> add(Candidate candidate, bool move);

Q_SIGNALS:
    void changed();
    // The add succeeded: the sheet closes.
    void finished();

private:
    Setup m_setup;
    QString m_query;
    std::optional<Candidate> m_selected;
    std::optional<Candidate> m_pendingMove;
    QString m_note;
    bool m_busy = false;
    std::optional<QString> m_error;
    Lifetime m_lifetime;
};
