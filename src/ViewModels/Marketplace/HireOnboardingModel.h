#pragma once

#include "Core/Foundation/LatestWins.h"
#include "Core/Foundation/Lifetime.h"
#include "Models/Marketplace/MarketplaceDetail.h"
#include "Models/Marketplace/MarketplaceWorker.h"
#include "Services/Goals/GoalService.h"
#include "Services/Marketplace/MarketplaceService.h"
#include "ViewModels/Marketplace/HireTarget.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class NotificationHub;

// The two steps of hiring one ready-made employee: who it is and how it works (its hiring
// details, read again each time the first step shows, and gone whenever that read fails or is
// left unfinished), then an optional first goal, typed or picked from suggestions. Either step
// can hire.
//
// A hire clones the employee into the account (into the team or the project it is for), gives
// it the first goal when one is typed, announces it ("orvn.agentCreated", with its identifier),
// calls the completion and asks the sheet to close. It is a write of the owner's: it is never
// cancelled, and it outlives this model, the sheet and the storefront; once they are gone it
// touches none of them. What it can no longer show on the sheet (a goal that was not saved, a
// refused hire after the sheet was closed) it hands to the notice. Main thread only.
class HireOnboardingModel : public QObject {
    Q_OBJECT
public:
    struct Services {
        MarketplaceService marketplace;
        GoalService goals;
    };
    // A finished hire, with the identifier of the employee that now stands in the account.
    using Hired = std::function<void(const QString& id)>;
    // Something to tell the owner in a message box: a title and a message.
    using Notice = std::function<void(const QString& title, const QString& message)>;

    static constexpr int totalSteps = 2;
    static inline const QString hireFailedText = QStringLiteral("Could not hire this employee");
    static inline const QString goalFailedTitle = QStringLiteral("Could not save the first goal");

    // `hub`: where the new employee is announced (the shared hub when null).
    HireOnboardingModel(MarketplaceWorker worker, std::optional<HireTarget> hireTeam,
                        std::optional<HireTarget> hireProject, Services services, NotificationHub* hub = nullptr,
                        QObject* parent = nullptr);
    ~HireOnboardingModel() override;

    const MarketplaceWorker& worker() const { return m_worker; }
    const std::optional<HireTarget>& hireTeam() const { return m_hireTeam; }
    const std::optional<HireTarget>& hireProject() const { return m_hireProject; }

    // 1: the introduction; 2: the goal.
    int step() const { return m_step; }
    // From the introduction to the goal: the details read that runs is dropped, and the details go.
    void next();
    // Back to the introduction, which reads the details again.
    void back();
    // The introduction shows (the sheet opened): the details are read.
    void appear();
    // The sheet went: the details read is dropped.
    void disappear();

    const QString& goal() const { return m_goal; }
    void setGoal(const QString& goal);
    bool isHiring() const { return m_hiring; }
    // Why the last hire failed, until the next one starts.
    const std::optional<QString>& error() const { return m_error; }
    const std::optional<MarketplaceDetail>& detail() const { return m_detail; }

    // Texts of the sheet; a name from the service inside one sits in a directional isolate.
    QString title() const;         // "Hiring <name>"
    QString stepText() const;      // "Step 1 of 2"
    std::optional<QString> joiningText() const; // "Joining <team>", for a team only
    std::optional<QString> sectorLine() const;  // "real_estate-agents" → "Real Estate Agents"
    std::optional<QString> description() const; // the whole description, when there is one
    // The first six skill names (entries without a name, or with an empty one, left out).
    QStringList skillNames() const;
    QString whatHeading() const;  // "WHAT <NAME> DOES"
    QString howHeading() const;   // "HOW <NAME> WORKS"
    // The first eight playbook steps, and "+ n more steps" past them.
    QStringList shownSteps() const;
    std::optional<QString> moreStepsText() const;
    // "2 constraints · 1 knowledge source"; nothing without either.
    std::optional<QString> summaryText() const;
    QString closingNote() const;
    QString goalTitle() const; // "Set <name>'s first goal"
    // The suggested first goals: up to six for its service, its example tasks, general ones.
    const QStringList& suggestions() const { return m_suggestions; }
    // The step-two button: "Hire without a goal" while the goal holds only blanks and tabs,
    // "Hire & set goal" otherwise.
    QString hireLabel() const;

    // The counts of the summary line, apart.
    static std::optional<QString> summaryText(qsizetype constraints, int knowledgeSources);
    // The text trimmed of blanks and tabs only.
    static QString trimmedOfBlanks(const QString& text);

    // Hires with the goal as it stands now. Does nothing while a hire runs.
    void hire(Hired onHired, Notice notice);

Q_SIGNALS:
    void stepChanged();
    void goalChanged();
    void hiringChanged();
    void errorChanged();
    void detailChanged();
    // A hire finished: the sheet closes.
    void closeRequested();

private:
    struct HireRun;
    static QCoro::Task<void> runHire(HireRun run);
    void loadDetails();
    void dropDetails();
    void setDetail(std::optional<MarketplaceDetail> detail);
    void setHiring(bool hiring);
    void setError(std::optional<QString> error);

    MarketplaceWorker m_worker;
    std::optional<HireTarget> m_hireTeam;
    std::optional<HireTarget> m_hireProject;
    Services m_services;
    NotificationHub* m_hub;
    QStringList m_suggestions;
    int m_step = 1;
    QString m_goal;
    bool m_hiring = false;
    std::optional<QString> m_error;
    std::optional<MarketplaceDetail> m_detail;
    LatestWins m_detailLoad{QStringLiteral("hiring details")};
    Lifetime m_lifetime;
};
