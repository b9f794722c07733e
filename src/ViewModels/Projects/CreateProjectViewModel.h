#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Models/Agents/Project.h"
#include "Models/Projects/ProjectIntakeQuestion.h"
#include "Models/Projects/ProjectIntakeSource.h"
#include "Models/Projects/ProjectIntakeStep.h"
#include "Models/Projects/ProjectOverview.h"
#include "Services/Projects/ProjectService.h"
#include "ViewModels/Projects/CreateProjectFooterItem.h"

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

class DirectoryNavigation;

// The state of the new-project wizard and every step of its flow: the name, website and
// description, the service's two-stage intake analysis (a reading of the website with
// questions in groups of three, then a drafted profile), the review of that profile with
// its links and files, and the creation of the project. The wizard's view owns one; it
// ends with the wizard. Main thread only. Every field notifies through its own change
// signal, only when its value changes; a step change is announced after the fields that
// go with it are written.
//
// An unfinished wizard is kept as the one intake draft in the preferences: it is saved on
// every change of the name, website, description or links, at the flow's own steps and
// before the wizard closes, restored when the wizard is shown, and removed once the
// project exists. The picked files are not kept in it.
//
// `busy` is the only guard against overlapping work: an analysis or a creation started
// while another runs returns at once. Nothing cancels them. An analysis whose wizard has
// closed changes nothing; a creation goes on without its wizard: the project's links and
// files are still sent, the directory still refreshed and the draft still removed.
class CreateProjectViewModel : public QObject {
    Q_OBJECT

public:
    // Which intake analysis runs: the reading with its questions, or the drafted profile.
    enum class WorkingPhase { Questions, Overview };

    // What the wizard reads the intake through and creates the project with (the session's,
    // src/App/Shell/ProjectsWiring).
    struct Services {
        ProjectService projects;
    };

    static inline const QString nameTooShortText =
        QStringLiteral("Give the project a name \u2014 it becomes its address and its label in every chat.");
    static inline const QString nameWithoutAddressText =
        QStringLiteral("This name has no letters or digits to build an address from \u2014 add a word to it.");
    static inline const QString nothingToAnalyzeText =
        QStringLiteral("Add a website or a short description, or choose Fill manually.");
    static inline const QString noQuestionsText = QStringLiteral("No intake questions were returned \u2014 try again.");
    static inline const QString unansweredText = QStringLiteral("Choose an option or type an answer for each question.");
    static inline const QString tooManyFilesText = QStringLiteral("You can add up to 20 files at once.");
    static inline const QString profileTooLongText =
        QStringLiteral("The project profile is too long. Shorten the Description or context fields.");
    static inline const QString linksNotSavedText = QStringLiteral("Links were not saved.");
    static inline const QString filesNotUploadedText = QStringLiteral("Files were not uploaded.");
    static inline const QString footerHintText = QStringLiteral("Nothing is created before Review");

    // A name needs this many user-perceived characters, trimmed.
    static constexpr qsizetype minimumNameLength = 2;

    // On the directory, which the creation refreshes; `onClose` takes the wizard off the
    // screen (after the draft is saved).
    CreateProjectViewModel(DirectoryNavigation& navigation, std::function<void()> onClose, Services services,
                           QObject* parent = nullptr);
    ~CreateProjectViewModel() override;

    // A new creation request id: a random UUID in upper-case hexadecimal digits, 8-4-4-4-12.
    static QString newCreationRequestID();

    // ---- State --------------------------------------------------------------------------

    ProjectIntakeStep step() const { return m_step; }
    // The four typed texts, as typed. Each change saves the draft.
    const QString& label() const { return m_label; }
    void setLabel(const QString& text);
    const QString& website() const { return m_website; }
    void setWebsite(const QString& text);
    const QString& description() const { return m_description; }
    void setDescription(const QString& text);
    const QString& links() const { return m_links; }
    void setLinks(const QString& text);
    // The files to upload once the project exists, in the order added; never two with one
    // path, never more than twenty.
    const QList<QUrl>& files() const { return m_files; }
    const std::optional<ProjectIntakeSource>& source() const { return m_source; }
    // Every question of the last first-stage reply that had any.
    const QList<ProjectIntakeQuestion>& questions() const { return m_questions; }
    int questionGroup() const { return m_questionGroup; }
    // Question key → the chosen option or the typed text. Entries are never removed, so a
    // question asked again under its key shows its earlier answer.
    const QMap<QString, QString>& answers() const { return m_answers; }
    const ProjectOverview& overview() const { return m_overview; }
    // The profile sections (by wire key) the service could not fill well enough.
    const QStringList& needsInput() const { return m_needsInput; }
    // The profile sections (by wire key) the owner has edited.
    const QSet<QString>& dirtyFields() const { return m_dirtyFields; }
    // Sent with every attempt to create this project; a new one only after a success.
    const QString& creationRequestID() const { return m_creationRequestID; }
    const std::optional<Project>& createdProject() const { return m_createdProject; }
    bool busy() const { return m_busy; }
    // Set only while busy with an analysis (a creation has none).
    const std::optional<WorkingPhase>& workingPhase() const { return m_workingPhase; }
    // The wizard's one error line; empty hides it.
    const QString& error() const { return m_error; }
    // What did not land after the project was created, one line each: the links, the upload,
    // or each file the upload refused.
    const QStringList& warnings() const { return m_warnings; }

    // ---- Questions ----------------------------------------------------------------------

    // How many groups of three the questions make.
    qsizetype questionGroupCount() const;
    // The group shown; empty when questionGroup lies outside the groups.
    QList<ProjectIntakeQuestion> currentQuestions() const;
    // What the typed-answer field of the question shows: its answer, but empty while the
    // answer is one of its options (that chip shows chosen instead).
    QString customAnswer(const ProjectIntakeQuestion& question) const;
    // The field's whole text, as typed, becomes the answer (an empty one included).
    void setCustomAnswer(const ProjectIntakeQuestion& question, const QString& text);
    // An option chip: its text becomes the answer.
    void chooseOption(const ProjectIntakeQuestion& question, const QString& option);
    bool isChosen(const ProjectIntakeQuestion& question, const QString& option) const;

    // ---- Profile and materials ----------------------------------------------------------

    // One of the five drafted sections by its wire key ("description", "product_audience",
    // "desired_result", "competitors", "constraints"); empty for another key.
    QString overviewField(QStringView key) const;
    // An edit of one section: it counts as the owner's from here on and no longer needs
    // input. Another key changes nothing.
    void setOverviewField(QStringView key, const QString& value);
    // Files picked or dropped: file addresses only, each path once, the first twenty kept.
    void addSelectedFiles(const QList<QUrl>& urls);
    // Drops every file of that path.
    void removeSelectedFile(const QUrl& url);

    // The website as the project's first link (the reading's address, else the typed one).
    std::optional<QString> normalizedWebsiteLink() const;
    // The links the creation adds: the website's first, then those typed, each once.
    QStringList parsedLinks() const;

    // ---- The flow -----------------------------------------------------------------------

    // Whether the name can be a project's: at least two characters and an address. Sets
    // the error when not.
    bool validateName();
    // "Fill manually": the review of a profile holding only the description.
    void startManual();
    // The first intake stage: the reading of the website and its questions.
    QCoro::Task<void> analyzeProject();
    void goBackFromQuestions();
    // The next group once every question of this one is answered; from the last group
    // (or without any), the second stage.
    QCoro::Task<void> advanceQuestions();
    // Back from the review: to the questions when there are any, else to the start.
    void backFromReview();
    // The second intake stage: a drafted profile. With `preserveEdits`, the sections the
    // owner edited keep their text.
    QCoro::Task<void> buildOverview(bool preserveEdits);
    // Creates the project, then adds its links and files, refreshes the directory with the
    // new project expanded and moves to the people step.
    QCoro::Task<void> create();

    // The footer row of the step shown (nothing on the people step).
    QList<CreateProjectFooterItem> footer() const;
    // Runs the footer button of that action, when the step shows it enabled.
    void trigger(CreateProjectFooterItem::Action action);
    // Return in the wizard: the step's default button (the footer's primary one, or on the
    // people step "Open the project").
    void pressDefault();

    // ---- The people step ----------------------------------------------------------------

    // "Open the project": the directory leaves every full-detail screen (this wizard's
    // among them), goes to the projects tab with nothing else selected and shows the new
    // project. Nothing before the project exists.
    void openCreatedProject();
    // "Create an employee": the directory's employee creation, bound to the new project.
    // Nothing before the project exists.
    void createEmployeeForProject();

    // ---- Draft and lifecycle ------------------------------------------------------------

    // Stores the wizard as the intake draft; nothing on the people step.
    void saveDraft();
    // Takes in the stored draft, if one is usable; the wizard is left as it is otherwise.
    void restoreDraft();
    // The close control: saves the draft, then leaves the wizard.
    void close();

Q_SIGNALS:
    void stepChanged();
    void labelChanged();
    void websiteChanged();
    void descriptionChanged();
    void linksChanged();
    void filesChanged();
    void sourceChanged();
    void questionsChanged();
    void questionGroupChanged();
    void answersChanged();
    void overviewChanged();
    void needsInputChanged();
    void dirtyFieldsChanged();
    void creationRequestIDChanged();
    void createdProjectChanged();
    void busyChanged();
    void workingPhaseChanged();
    void errorChanged();
    void warningsChanged();

private:
    // What a creation needs once it has been sent.
    struct Creation {
        ProjectService projects;
        QPointer<DirectoryNavigation> navigation;
        QString label;
        ProjectOverview overview;
        QString requestID;
        std::optional<ProjectIntakeSource> source;
        QStringList links;
        QList<QUrl> files;
    };
    // The creation from its request on. It runs on after the wizard has closed, so it
    // reaches the wizard only while `watch` says it is alive.
    static QCoro::Task<void> runCreation(Creation creation, CreateProjectViewModel* wizard, Lifetime::Watch watch);
    void storeAnswer(const QString& key, const QString& text);
    QDateTime now() const;

    void setStep(ProjectIntakeStep step);
    void setFiles(QList<QUrl> files);
    void setSource(std::optional<ProjectIntakeSource> source);
    void setQuestions(QList<ProjectIntakeQuestion> questions);
    void setQuestionGroup(int group);
    void setAnswers(QMap<QString, QString> answers);
    void setOverview(ProjectOverview overview);
    void setNeedsInput(QStringList keys);
    void setDirtyFields(QSet<QString> keys);
    void setCreationRequestID(QString id);
    void setCreatedProject(std::optional<Project> project);
    void setBusy(bool on);
    void setWorkingPhase(std::optional<WorkingPhase> phase);
    void setError(const QString& text);
    void setWarnings(QStringList warnings);

    QPointer<DirectoryNavigation> m_navigation;
    std::function<void()> m_onClose;
    ProjectService m_service;

    ProjectIntakeStep m_step = ProjectIntakeStep::About;
    QString m_label;
    QString m_website;
    QString m_description;
    QString m_links;
    QList<QUrl> m_files;
    std::optional<ProjectIntakeSource> m_source;
    QList<ProjectIntakeQuestion> m_questions;
    int m_questionGroup = 0;
    QMap<QString, QString> m_answers;
    ProjectOverview m_overview;
    QStringList m_needsInput;
    QSet<QString> m_dirtyFields;
    QString m_creationRequestID;
    std::optional<Project> m_createdProject;
    bool m_busy = false;
    std::optional<WorkingPhase> m_workingPhase;
    QString m_error;
    QStringList m_warnings;

    // Last: ended first when the wizard goes.
    Lifetime m_lifetime;
};
