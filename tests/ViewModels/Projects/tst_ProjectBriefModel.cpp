// The project brief's editor state: when a draft can be saved (unchanged, changed, at and
// past each limit, an emoji at the boundary), what a save hands the host and how its answer
// shows, the limit label, and that a stored profile arriving from the host never overwrites
// a draft that is open.

#include "Core/Foundation/APIError.h"
#include "Models/Projects/ProjectOverviewCodec.h"
#include "PendingAnswer.h"
#include "TestSupport.h"
#include "ViewModels/Projects/ProjectBriefModel.h"

#include <QTest>

namespace {

using Edit = QPair<QString, QString>; // field name, text

QString ProjectOverview::*fieldNamed(const QString& name)
{
    static const QHash<QString, QString ProjectOverview::*> fields{
        {QStringLiteral("description"), &ProjectOverview::description},
        {QStringLiteral("productAudience"), &ProjectOverview::productAudience},
        {QStringLiteral("marketDemand"), &ProjectOverview::marketDemand},
        {QStringLiteral("presenceChannels"), &ProjectOverview::presenceChannels},
    };
    return fields.value(name);
}

ProjectOverview stored()
{
    ProjectOverview p;
    p.description = QStringLiteral("A ceramics studio.");
    p.productAudience = QStringLiteral("Gift buyers.");
    return p;
}

// The room the eight sections leave one value, once its line break is counted.
qsizetype documentRoom(const ProjectOverview& profile, QString ProjectOverview::*field)
{
    ProjectOverview without = profile;
    without.*field = QString();
    return ProjectOverviewCodec::documentLimit - ProjectOverviewCodec::serialize(without).size() - 1;
}

} // namespace

Q_DECLARE_METATYPE(QList<Edit>)

class TestProjectBriefModel : public QObject {
    Q_OBJECT
    std::unique_ptr<PendingAnswer> host;
    std::unique_ptr<ProjectBriefModel> model;
    QList<ProjectOverview> saved;
    int retries = 0;

    void make()
    {
        host = std::make_unique<PendingAnswer>();
        model = std::make_unique<ProjectBriefModel>(
            [this](ProjectOverview draft) {
                saved.append(draft);
                return host->call();
            },
            [this]() -> QCoro::Task<void> {
                ++retries;
                co_return;
            });
    }
    void openOn(const ProjectOverview& profile)
    {
        model->setOverview(profile);
        model->setReady(true);
        model->startEditing();
    }

private Q_SLOTS:
    void init()
    {
        saved.clear();
        retries = 0;
        make();
    }
    void cleanup()
    {
        model.reset();
        host.reset();
        drainEvents();
    }

    // Each row edits a draft opened on the stored profile; then whether Save is offered,
    // and whether save() reaches the host, which it does for any draft that fits (the
    // comparison with the stored profile only enables the button).
    void saveDecision_data()
    {
        QTest::addColumn<QList<Edit>>("edits");
        QTest::addColumn<bool>("canSave");
        QTest::addColumn<bool>("reachesHost");
        const ProjectOverview p = stored();
        const QString d = QStringLiteral("description");
        const QString m = QStringLiteral("marketDemand");
        const qsizetype room = documentRoom(p, &ProjectOverview::marketDemand);
        QTest::newRow("unchanged") << QList<Edit>{} << false << true;
        QTest::newRow("one character more") << QList<Edit>{{d, p.description + QStringLiteral("!")}} << true << true;
        QTest::newRow("typed and typed away again")
            << QList<Edit>{{d, p.description + QStringLiteral("!")}, {d, p.description}} << false << true;
        QTest::newRow("a new section") << QList<Edit>{{m, QStringLiteral("Peaks in November.")}} << true << true;
        QTest::newRow("a description of 4,000") << QList<Edit>{{d, QString(4000, u'd')}} << true << true;
        QTest::newRow("a description of 4,001") << QList<Edit>{{d, QString(4001, u'd')}} << false << false;
        QTest::newRow("an emoji that reaches 4,000")
            << QList<Edit>{{d, QString(3998, u'd') + QStringLiteral("😀")}} << true << true;
        QTest::newRow("an emoji past 4,000") << QList<Edit>{{d, QString(3999, u'd') + QStringLiteral("😀")}} << false
                                             << false;
        QTest::newRow("blanks at the description's ends count")
            << QList<Edit>{{d, QStringLiteral(" ") + QString(3999, u'd') + QStringLiteral("\n")}} << false << false;
        QTest::newRow("a document of 8,000") << QList<Edit>{{m, QString(room, u'm')}} << true << true;
        QTest::newRow("a document of 8,001") << QList<Edit>{{m, QString(room + 1, u'm')}} << false << false;
        QTest::newRow("an emoji that reaches 8,000")
            << QList<Edit>{{m, QString(room - 2, u'm') + QStringLiteral("😀")}} << true << true;
        QTest::newRow("an emoji past 8,000")
            << QList<Edit>{{m, QString(room - 1, u'm') + QStringLiteral("😀")}} << false << false;
        QTest::newRow("blanks around a section are not stored")
            << QList<Edit>{{m, QStringLiteral("\n  ") + QString(room, u'm') + QStringLiteral("  \n")}} << true << true;
    }
    void saveDecision()
    {
        QFETCH(QList<Edit>, edits);
        QFETCH(bool, canSave);
        QFETCH(bool, reachesHost);
        openOn(stored());
        for (const Edit& edit : edits)
            model->setDraftText(fieldNamed(edit.first), edit.second);
        QCOMPARE(model->canSave(), canSave);

        const ProjectOverview draft = model->draft();
        auto saving = model->save();
        QCOMPARE(host->calls, reachesHost ? 1 : 0);
        QCOMPARE(model->isSaving(), reachesHost);
        if (reachesHost) {
            QCOMPARE(saved.last(), draft); // as typed: trimming is the host's
            QVERIFY(!model->canSave());    // nothing is offered while the host works
            host->answer(std::nullopt);
        }
    }

    // The label counts the document and the description of the draft, grouped in the
    // locale; the empty profile's document already takes 898 units.
    void limitLabel_data()
    {
        QTest::addColumn<QList<Edit>>("edits");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("label");
        QTest::newRow("the empty profile")
            << QList<Edit>{} << "en_US" << QStringLiteral("898 / 8,000 context \u00B7 0 / 4,000 description");
        QTest::newRow("a section adds its text and a line break")
            << QList<Edit>{{QStringLiteral("presenceChannels"), QStringLiteral("Etsy")}} << "en_US"
            << QStringLiteral("903 / 8,000 context \u00B7 0 / 4,000 description");
        QTest::newRow("a section of blanks adds nothing")
            << QList<Edit>{{QStringLiteral("productAudience"), QStringLiteral(" \n ")}} << "en_US"
            << QStringLiteral("898 / 8,000 context \u00B7 0 / 4,000 description");
        QTest::newRow("grouped as the user's locale writes it")
            << QList<Edit>{{QStringLiteral("description"), QString(1234, u'd')},
                           {QStringLiteral("marketDemand"), QString(1101, u'm')}}
            << "de_DE" << QStringLiteral("2.000 / 8,000 context \u00B7 1.234 / 4,000 description");
    }
    void limitLabel()
    {
        QFETCH(QList<Edit>, edits);
        QFETCH(QString, locale);
        QFETCH(QString, label);
        model->setReady(true);
        model->startEditing();
        for (const Edit& edit : edits)
            model->setDraftText(fieldNamed(edit.first), edit.second);
        QCOMPARE(model->limitLabel(QLocale(locale)), label);
    }

    // A profile the host stores while the editor is open replaces the stored one but not the
    // draft; Cancel then shows it. While the editor is closed the draft follows at once.
    void hostNeverOverwritesAnOpenDraft()
    {
        openOn(stored());
        model->setDraftText(&ProjectOverview::competitors, QStringLiteral("Etsy potters"));
        const ProjectOverview typed = model->draft();

        ProjectOverview reloaded = stored();
        reloaded.constraints = QStringLiteral("180 pots a month");
        model->setOverview(reloaded);
        QCOMPARE(model->overview(), reloaded);
        QCOMPARE(model->draft(), typed);
        QVERIFY(model->isEditing());

        model->cancelEditing();
        QCOMPARE(model->draft(), reloaded);
        ProjectOverview later = reloaded;
        later.description = QStringLiteral("A ceramics studio in Leeds.");
        model->setOverview(later);
        QCOMPARE(model->draft(), later);

        // Opening again starts from the stored profile, not from the dropped draft.
        model->startEditing();
        QCOMPARE(model->draft(), later);
    }

    // A failed save keeps the editor, the draft and the host's text; saving again empties
    // the line first. A successful one closes the editor.
    void answersOfTheHost()
    {
        openOn(stored());
        model->setDraftText(&ProjectOverview::description, QStringLiteral("  A studio.  "));
        auto first = model->save();
        model->cancelEditing(); // ignored while the host works
        QVERIFY(model->isEditing());
        host->answer(QStringLiteral("Description could not be saved."));
        QVERIFY(!model->isSaving());
        QVERIFY(model->isEditing());
        QCOMPARE(model->error(), QStringLiteral("Description could not be saved."));
        QCOMPARE(model->draft().description, QStringLiteral("  A studio.  "));

        auto second = model->save();
        QVERIFY(model->error().isEmpty());
        auto third = model->save(); // one save at a time
        QCOMPARE(host->calls, 2);
        ProjectOverview trimmed = stored();
        trimmed.description = QStringLiteral("A studio.");
        model->setOverview(trimmed); // the host stores, then answers
        host->answer(std::nullopt);
        QVERIFY(!model->isEditing());
        QVERIFY(model->error().isEmpty());
        QCOMPARE(model->overview(), trimmed);
    }

    // What the owner typed on while the save ran was never sent: the editor stays open on it,
    // to be saved next, while the profile shows what was stored.
    void typingOnWhileSavingKeepsTheEditor()
    {
        openOn(stored());
        model->setDraftText(&ProjectOverview::description, QStringLiteral("A studio."));
        auto saving = model->save();
        model->setDraftText(&ProjectOverview::description, QStringLiteral("A studio in Malmö."));
        ProjectOverview sent = stored();
        sent.description = QStringLiteral("A studio.");
        model->setOverview(sent); // the host stores, then answers
        host->answer(std::nullopt);
        QVERIFY(!model->isSaving());
        QVERIFY(model->isEditing());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.at(0).description, QStringLiteral("A studio."));
        QCOMPARE(model->draft().description, QStringLiteral("A studio in Malmö."));
        QVERIFY(model->canSave());
    }

    // A host whose save throws shows the error's text; a cancelled one shows nothing.
    void aHostThatThrows_data()
    {
        QTest::addColumn<bool>("cancelled");
        QTest::addColumn<QString>("error");
        QTest::newRow("a failure") << false << QStringLiteral("The service is unavailable.");
        QTest::newRow("a cancellation") << true << QString();
    }
    void aHostThatThrows()
    {
        QFETCH(bool, cancelled);
        QFETCH(QString, error);
        ProjectBriefModel throwing(
            [cancelled](ProjectOverview) -> QCoro::Task<std::optional<QString>> {
                if (cancelled)
                    throw APIError::cancelled();
                throw APIError::transport(QStringLiteral("The service is unavailable."));
                co_return std::nullopt;
            },
            {});
        throwing.setReady(true);
        throwing.startEditing();
        throwing.setDraftText(&ProjectOverview::description, QStringLiteral("New"));
        auto saving = throwing.save();
        QVERIFY(!throwing.isSaving());
        QVERIFY(throwing.isEditing());
        QCOMPARE(throwing.error(), error);
    }

    // A profile that never loaded is never handed to the host, so it cannot overwrite the
    // stored one; "Try again" asks the host to load.
    void nothingSavedBeforeTheProfileLoaded()
    {
        model->setLoadFailed(true);
        QVERIFY(!model->canEdit());
        model->startEditing(); // reached another way
        model->setDraftText(&ProjectOverview::description, QStringLiteral("Typed over nothing"));
        auto saving = model->save();
        QCOMPARE(host->calls, 0);
        auto retrying = model->retry();
        QCOMPARE(retries, 1);
    }

    // The model may go while the host works; the answer then touches nothing.
    void goneWhileTheHostWorks()
    {
        openOn(stored());
        model->setDraftText(&ProjectOverview::description, QStringLiteral("New"));
        auto saving = model->save();
        model.reset();
        host->answer(QStringLiteral("Description could not be saved."));
        QCOMPARE(host->calls, 1);
    }
};

QTEST_GUILESS_MAIN(TestProjectBriefModel)
#include "tst_ProjectBriefModel.moc"
