/*
 * Checks how a settings form is filled from a Project, compared with one and turned into an
 * update, along with the token budget it shows. The form tests start from webshop(), pass it
 * through ProjectSettingsForm::saved(), change fields, then ask differsFrom() or toSave() against
 * a record. Table-driven tests take their rows from the slot of the same name plus _data, where an
 * Edit column carries the change as a function. The budget amounts rest on one rate, 2000 tokens
 * to the dollar, so the $120 record shows as 240000.
 */
#include "Models/Projects/ProjectBudget.h"
#include "Models/Projects/ProjectSettingsForm.h"

#include <QTest>

#include <functional>

namespace {

using Edit = std::function<void(ProjectSettingsForm&)>;

// The webshop as the service stores it: a $120 budget, a Swedish market and a public page.
Project webshop()
{
    // Built afresh on each call, so a test can reset or change fields without altering the record
    // that a later webshop() call compares with.
    Project p;
    p.slug = QStringLiteral("ceramics-webshop");
    p.label = QStringLiteral("Ceramics webshop");
    p.status = QStringLiteral("active");
    p.websiteUrl = QStringLiteral("https://lindqvist-ceramics.example.com");
    ProjectSettings s;
    s.projectBudgetUsdMonth = 120;
    s.projectCountry = QStringLiteral("SE");
    s.projectLanguage = QStringLiteral("sv");
    s.projectOwnerLanguage = QStringLiteral("en");
    s.projectTimezone = QStringLiteral("Europe/Stockholm");
    // Tone, autonomy and staffing hold values other than the form's defaults (neutral, off,
    // approve), so a stored value can be told from a default.
    s.projectTone = QStringLiteral("warm");
    // The form shows "link" as publicPage true; a record without a visibility shows as false.
    s.projectVisibility = QStringLiteral("link");
    s.projectAutonomy = QStringLiteral("propose");
    s.projectStaffing = QStringLiteral("ask");
    s.projectNotifyEmail = true;
    p.settings = s;
    return p;
}

QByteArray json(const JSONObject& object)
{
    // Tests compare the serialized bytes, which keep null, an empty string and a missing key
    // apart. Key order and spacing therefore count in the expected text.
    return JSONValue::serialize(object);
}

// Stands in for an optional that holds no value. An empty string could not do that, because
// clearing the website really sends one.
const QString none = QStringLiteral("(none)");

} // namespace

// The macro specializes a Qt template, so it has to stay outside the unnamed namespace. It lets Qt
// Test carry these types as table columns.
Q_DECLARE_METATYPE(Edit)
Q_DECLARE_METATYPE(std::optional<double>)

// The settings tab's form: what a project record fills it with, when it counts as changed, the
// one update a save sends (only what differs, the budget read from tokens), and how a newer
// record of the same project is followed without losing the owner's edits.
class TestProjectSettingsForm : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A project without settings gets every default; the budget shows in whole tokens.
    void savedValues()
    {
        // Resetting settings leaves no ProjectSettings object at all, so the values checked below
        // are the form's own defaults. Notice that e-mail starts on while the public page starts
        // off.
        Project bare = webshop();
        bare.settings.reset();
        bare.websiteUrl.reset();
        const ProjectSettingsForm defaults = ProjectSettingsForm::saved(bare);
        QCOMPARE(defaults.label, bare.label);
        QCOMPARE(defaults.budget, QString());
        QCOMPARE(defaults.website, QString());
        QCOMPARE(defaults.country, QString());
        QCOMPARE(defaults.tone, QStringLiteral("neutral"));
        QCOMPARE(defaults.publicPage, false);
        QCOMPARE(defaults.notifyEmail, true);
        QCOMPARE(defaults.autonomy, QStringLiteral("off"));
        QCOMPARE(defaults.staffing, QStringLiteral("approve"));
        // Defaults filled in for missing settings must not count as edits, or an untouched form
        // would already look changed.
        QVERIFY(!defaults.differsFrom(bare));

        const ProjectSettingsForm stored = ProjectSettingsForm::saved(webshop());
        // $120 × 2000 tokens = 240000.
        QCOMPARE(stored.budget, QStringLiteral("240000"));
        QCOMPARE(stored.publicPage, true);
        QCOMPARE(stored.staffing, QStringLiteral("ask"));
        QVERIFY(!stored.differsFrom(webshop()));
    }

    void budgetTokens_data()
    {
        // Qt Test checks the type of each streamed value against its column, so the rows spell out
        // std::optional<double> even for a plain 0.
        QTest::addColumn<std::optional<double>>("dollars");
        QTest::addColumn<QString>("tokens");
        QTest::newRow("none") << std::optional<double>() << "";
        // Zero and negative amounts show the same empty field as a missing budget: no limit.
        QTest::newRow("0") << std::optional<double>(0) << "";
        QTest::newRow("negative") << std::optional<double>(-3) << "";
        QTest::newRow("5 dollars") << std::optional<double>(5) << "10000";
        // 0.00025 × 2000 = 0.5 token, and the half rounds up to 1.
        QTest::newRow("a quarter of a token up") << std::optional<double>(0.00025) << "1";
        QTest::newRow("cents") << std::optional<double>(45.5) << "91000";
        // The field reads a comma as a decimal point, so a grouped number would not read back as
        // the same budget.
        QTest::newRow("no grouping at 10000 dollars") << std::optional<double>(10000) << "20000000";
        // 1e16 × 2000 = 2e19, above the largest unsigned 64-bit integer (about 1.8e19), so the
        // text cannot be made by way of such an integer.
        QTest::newRow("beyond 64 bits") << std::optional<double>(1e16) << "20000000000000000000";
    }
    void budgetTokens()
    {
        QFETCH(std::optional<double>, dollars);
        QFETCH(QString, tokens);
        ProjectSettings settings;
        settings.projectBudgetUsdMonth = dollars;
        QCOMPARE(ProjectBudget::savedTokens(settings), tokens);
    }

    // What a typed budget saves: dollars rounded to cents or null; or the refusal.
    void budgetReading_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("sent"); // "null", a number of dollars, or the refusal
        // The two refusals are kept apart in the rows: range is for text that is no number or lies
        // outside the limits, small for a positive amount that would round to $0.
        const QString range = ProjectBudget::rangeText;
        const QString small = ProjectBudget::tooSmallText;
        QTest::newRow("empty") << "" << "null";
        QTest::newRow("only spaces") << " \t " << "null";
        // A typed zero means no limit and saves null, though it also comes to $0. It must be told
        // from "1", which only rounds to $0 and is refused.
        QTest::newRow("0") << "0" << "null";
        QTest::newRow("0.0 means no limit too") << "0.0" << "null";
        QTest::newRow("00 means no limit too") << "00" << "null";
        QTest::newRow("10000") << "10000" << "5";
        QTest::newRow("spaces and a line break around") << " 10000 \n" << "5";
        QTest::newRow("20000000") << "20000000" << "10000";
        // 20000001 / 2000 = 10000.0005, which would round to an allowed 10000.00. The upper limit
        // therefore has to be applied before rounding to cents.
        QTest::newRow("above 20000000") << "20000001" << range;
        QTest::newRow("negative") << "-20" << range;
        QTest::newRow("a word") << "ten" << range;
        // 1e400 is beyond the range of a double. It is refused like "inf" and "nan", so no
        // infinite or undefined amount reaches the update.
        QTest::newRow("1e400") << "1e400" << range;
        QTest::newRow("inf") << "inf" << range;
        QTest::newRow("nan") << "nan" << range;
        QTest::newRow("a blank inside") << "10 000" << range;
        QTest::newRow("full-width digits") << QString::fromUtf16(u"\uFF11\uFF10\uFF10") << range;
        // 20.5 / 2000 = 0.01025, rounded to 0.01.
        QTest::newRow("a comma reads as a point") << "20,5" << "0.01";
        // Read as 1.000, this is one token: 1 / 2000 = 0.0005, which rounds to $0.
        QTest::newRow("grouping reads as a fraction") << "1,000" << small;
        // 0x10 is 16 tokens: 16 / 2000 = 0.008, rounded to 0.01.
        QTest::newRow("hexadecimal") << "0x10" << "0.01";
        QTest::newRow("an exponent") << "1.5e3" << "0.75";
        QTest::newRow("1 would be stored as $0") << "1" << small;
        // 9 / 2000 = 0.0045 rounds to 0.00, while 10 / 2000 = 0.005 rounds up to 0.01. Ten is thus
        // the smallest whole number of tokens that can be saved.
        QTest::newRow("9 would be stored as $0") << "9" << small;
        QTest::newRow("10 is a cent") << "10" << "0.01";
        // 10000.4 / 2000 = 5.0002, saved as 5.
        QTest::newRow("a fraction of a token rounds away") << "10000.4" << "5";
    }
    void budgetReading()
    {
        QFETCH(QString, typed);
        QFETCH(QString, sent);
        const ProjectBudget::Reading reading = ProjectBudget::read(typed);
        // A refusal is compared with sent whatever the row expects, so a row that wanted "5" fails
        // here and shows the refusal text.
        if (!reading.ok()) {
            QCOMPARE(reading.refusal, sent);
            return;
        }
        if (sent == QLatin1String("null"))
            QVERIFY(reading.value.isNull());
        else
            QCOMPARE(reading.value.numberValue(), std::optional<double>(sent.toDouble()));
    }

    void budgetHint()
    {
        // The hint groups digits by the default locale, so the locale is fixed to get commas on
        // every machine. The setting lasts for the rest of the process.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        const QString noLimit = QStringLiteral("In \u25C6 tokens. Leave empty or enter 0 for no project limit.");
        QCOMPARE(ProjectBudget::hint(std::nullopt), noLimit);
        // With a limit of 0 the hint falls back to the no-limit text and leaves out the amount
        // spent.
        QCOMPARE(ProjectBudget::hint(ProjectUsage{3, 0, false, false}), noLimit);
        // Both dollar amounts turn into tokens: 1.2345 × 2000 = 2469 and 5 × 2000 = 10000.
        QCOMPARE(ProjectBudget::hint(ProjectUsage{1.2345, 5, false, false}),
                 QStringLiteral("In \u25C6 tokens. Spent this month: \u25C6 2,469 of \u25C6 10,000."));
    }

    // Each field counts as changed by its own rule and sends its own key, only when it differs.
    void changesAndTheirKeys_data()
    {
        // The dirty flag and the update are expected separately because they can disagree: some
        // rows count as changed yet send nothing new.
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<bool>("dirty");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("website");
        QTest::addColumn<QByteArray>("settings");
        QTest::newRow("nothing") << Edit([](ProjectSettingsForm&) {}) << false << none << none << QByteArray("{}");
        QTest::newRow("a name with spaces around")
            << Edit([](ProjectSettingsForm& f) { f.label = QStringLiteral(" Glaze & Co "); }) << true << "Glaze & Co"
            << none << QByteArray("{}");
        QTest::newRow("the same name with spaces and a tab")
            << Edit([](ProjectSettingsForm& f) { f.label = QStringLiteral("  Ceramics webshop\t"); }) << false << none
            << none << QByteArray("{}");
        // differsFrom() ignores spaces and tabs around a name but not a line break, while toSave()
        // strips the break too. The form is changed, yet its update is empty.
        QTest::newRow("the same name and a line break")
            << Edit([](ProjectSettingsForm& f) { f.label = QStringLiteral("Ceramics webshop\n"); }) << true << none
            << none << QByteArray("{}");
        QTest::newRow("a budget")
            << Edit([](ProjectSettingsForm& f) { f.budget = QStringLiteral("10000"); }) << true << none << none
            << QByteArray("{\"project_budget_usd_month\":5}");
        // The budget is compared as text, so added spaces count as a change and the save sends
        // 120, the amount already stored.
        QTest::newRow("the budget with spaces around")
            << Edit([](ProjectSettingsForm& f) { f.budget = QStringLiteral(" 240000 "); }) << true << none << none
            << QByteArray("{\"project_budget_usd_month\":120}");
        QTest::newRow("the budget cleared")
            << Edit([](ProjectSettingsForm& f) { f.budget.clear(); }) << true << none << none
            << QByteArray("{\"project_budget_usd_month\":null}");
        // A cleared website goes out as an empty string, whereas a cleared budget or country goes
        // out as null.
        QTest::newRow("the website cleared") << Edit([](ProjectSettingsForm& f) { f.website.clear(); }) << true << none
                                             << "" << QByteArray("{}");
        QTest::newRow("the same website with a space")
            << Edit([](ProjectSettingsForm& f) { f.website += QLatin1Char(' '); }) << false << none << none
            << QByteArray("{}");
        QTest::newRow("the country cleared") << Edit([](ProjectSettingsForm& f) { f.country.clear(); }) << true << none
                                             << none << QByteArray("{\"project_country\":null}");
        QTest::newRow("the market languages and zone")
            << Edit([](ProjectSettingsForm& f) {
                   f.language = QStringLiteral("de");
                   f.ownerLanguage.clear();
                   f.timezone = QStringLiteral("Europe/Berlin");
               })
            << true << none << none
            << QByteArray("{\"project_language\":\"de\",\"project_owner_language\":null,"
                          "\"project_timezone\":\"Europe/Berlin\"}");
        QTest::newRow("an empty tone is sent as it is")
            << Edit([](ProjectSettingsForm& f) { f.tone.clear(); }) << true << none << none
            << QByteArray("{\"project_tone\":\"\"}");
        // There is no stored word for a hidden page: turning it off sends null, and turning it on
        // sends "link".
        QTest::newRow("the public page off") << Edit([](ProjectSettingsForm& f) { f.publicPage = false; }) << true
                                             << none << none << QByteArray("{\"project_visibility\":null}");
        QTest::newRow("no e-mail") << Edit([](ProjectSettingsForm& f) { f.notifyEmail = false; }) << true << none << none
                                   << QByteArray("{\"project_notify_email\":false}");
        // Mind the key for staffing: it is staffing_mode, without the project_ prefix the other
        // keys have.
        QTest::newRow("autonomy and hiring")
            << Edit([](ProjectSettingsForm& f) {
                   f.autonomy = QStringLiteral("auto");
                   f.staffing = QStringLiteral("auto");
               })
            << true << none << none << QByteArray("{\"project_autonomy\":\"auto\",\"staffing_mode\":\"auto\"}");
    }
    void changesAndTheirKeys()
    {
        QFETCH(Edit, edit);
        QFETCH(bool, dirty);
        QFETCH(QString, label);
        QFETCH(QString, website);
        QFETCH(QByteArray, settings);
        ProjectSettingsForm form = ProjectSettingsForm::saved(webshop());
        edit(form);
        QCOMPARE(form.differsFrom(webshop()), dirty);
        const ProjectSettingsForm::Prepared prepared = form.toSave(webshop());
        // QVERIFY2 leaves the method on failure, which guards the dereferences below, and it
        // prints the refusal as the reason.
        QVERIFY2(prepared.update, qPrintable(prepared.refusal));
        QCOMPARE(prepared.update->label.value_or(none), label);
        QCOMPARE(prepared.update->website.value_or(none), website);
        QCOMPARE(json(prepared.update->settings), settings);
    }

    void turningThePublicPageOn()
    {
        Project hidden = webshop();
        // webshop() is already public, so the visibility is removed first to make switching it on
        // a real change.
        hidden.settings->projectVisibility.reset();
        ProjectSettingsForm form = ProjectSettingsForm::saved(hidden);
        form.publicPage = true;
        QCOMPARE(json(form.toSave(hidden).update->settings), QByteArray("{\"project_visibility\":\"link\"}"));
    }

    // A blank name or a budget that does not read blocks the whole save, whatever else changed.
    void refusals_data()
    {
        QTest::addColumn<Edit>("edit");
        QTest::addColumn<QString>("refusal");
        // Line breaks count as blank here too, so trimming leaves an empty name.
        QTest::newRow("a blank name") << Edit([](ProjectSettingsForm& f) { f.label = QStringLiteral(" \n\t"); })
                                      << ProjectSettingsForm::emptyNameText;
        // The new name is valid, but the refused budget leaves no update at all, so the name is
        // not sent either.
        QTest::newRow("a word for a budget, with a new name") << Edit([](ProjectSettingsForm& f) {
            f.label = QStringLiteral("Glaze & Co");
            f.budget = QStringLiteral("lots");
        }) << ProjectBudget::rangeText;
        // 4 / 2000 = 0.002, which rounds to $0.
        QTest::newRow("a budget under a cent") << Edit([](ProjectSettingsForm& f) { f.budget = QStringLiteral("4"); })
                                               << ProjectBudget::tooSmallText;
    }
    void refusals()
    {
        QFETCH(Edit, edit);
        QFETCH(QString, refusal);
        ProjectSettingsForm form = ProjectSettingsForm::saved(webshop());
        edit(form);
        const ProjectSettingsForm::Prepared prepared = form.toSave(webshop());
        QVERIFY(!prepared.update);
        QCOMPARE(prepared.refusal, refusal);
    }

    // A newer record of the project: what the owner left alone follows it, what the owner
    // changed stays, and a save then sends only the owner's change.
    void aNewerRecordIsFollowed()
    {
        const Project before = webshop();
        const ProjectSettingsForm baseline = ProjectSettingsForm::saved(before);
        ProjectSettingsForm edited = baseline;
        edited.label = QStringLiteral("Glaze & Co");
        edited.tone = QStringLiteral("formal");

        // A copy with its own settings, so the changes below leave before as it was.
        Project after = before;
        after.settings->projectCountry = QStringLiteral("FR");
        after.settings->projectTone = QStringLiteral("bold");
        // Merges three forms field by field: where edited equals baseline the newer value is
        // taken, otherwise the edit is kept.
        const ProjectSettingsForm followed =
            ProjectSettingsForm::following(edited, baseline, ProjectSettingsForm::saved(after));
        QCOMPARE(followed.country, QStringLiteral("FR"));
        QCOMPARE(followed.label, QStringLiteral("Glaze & Co"));
        // Tone changed on both sides, from "warm" to "formal" in the form and to "bold" in the
        // record; the owner's edit wins.
        QCOMPARE(followed.tone, QStringLiteral("formal"));
        // Saving against after, not before, keeps the country out of the update, since both sides
        // now hold "FR".
        const ProjectSettingsForm::Update update = *followed.toSave(after).update;
        QCOMPARE(update.label, std::optional<QString>(QStringLiteral("Glaze & Co")));
        QCOMPARE(json(update.settings), QByteArray("{\"project_tone\":\"formal\"}"));
    }

    // After a save the project's record holds what was typed, except a fraction of a token.
    void aSavedRecordMatchesWhatWasTyped()
    {
        Project saved = webshop();
        // $5 is what 10000 typed tokens save, and it fills a form with "10000" again.
        saved.settings->projectBudgetUsdMonth = 5;
        ProjectSettingsForm form = ProjectSettingsForm::saved(webshop());
        form.budget = QStringLiteral("10000");
        QVERIFY(!form.differsFrom(saved));
        // This also reads as $5, but the comparison is by text and "10000.4" is not "10000", so
        // the form still counts as changed after the save.
        form.budget = QStringLiteral("10000.4");
        QVERIFY(form.differsFrom(saved));
    }
};

// Runs the slots under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestProjectSettingsForm)
#include "tst_ProjectSettingsForm.moc"
