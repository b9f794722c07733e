// The loop panel: every change saves the whole settings once with only that field
// changed, the controls show what the opener passes in, and what is disabled when.

#include "Views/Composer/ChatLoopToolPanel.h"
#include "Views/Widgets/ThemedSpinner.h"
#include "Views/Tools/ToolStatusStrip.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QTest>

// Plays the part of the panel's opener: each test builds a State, hands it to a ChatLoopToolPanel
// along with save and retry callbacks, and reads the controls back. Values go in through the
// constructor or setState and edits come out through the save callback, so a test has to pass a
// saved config in again before the panel shows it. The save and enabled-state tests start from one
// shared constant config, which is copied for each edit.
Q_DECLARE_METATYPE(LoopToolConfig)

namespace {

// Sets only the config and the loaded flag; the other State fields keep their defaults, so a test
// that needs busy sets it afterwards.
ChatLoopToolPanel::State loaded(LoopToolConfig config)
{
    ChatLoopToolPanel::State state;
    state.config = config;
    state.loaded = true;
    return state;
}

// Each row of oneSavePerChange must differ from these values in its one field, or a save that
// changed nothing would still match.
const LoopToolConfig stored{true, 4, 50000, 1.0, 85, true};

LoopToolConfig with(std::function<void(LoopToolConfig&)> edit)
{
    LoopToolConfig c = stored;
    edit(c);
    return c;
}

} // namespace

class tst_ChatLoopToolPanel : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void oneSavePerChange_data()
    {
        QTest::addColumn<QString>("control");
        // The check box rows pass -1, which is never read because no combo box has their name.
        QTest::addColumn<int>("index"); // for a picker
        QTest::addColumn<LoopToolConfig>("saved");
        QTest::newRow("switch off keeps the limits") << QStringLiteral("loopSwitch") << -1
                                                     << with([](LoopToolConfig& c) { c.enabled = false; });
        // The list starts at 2 rounds, so index 8 is 8 + 2 = 10.
        QTest::newRow("iterations") << QStringLiteral("iterationsPicker") << 8
                                    << with([](LoopToolConfig& c) { c.iterations = 10; });
        QTest::newRow("token cap") << QStringLiteral("tokensPicker") << 0
                                   << with([](LoopToolConfig& c) { c.maxTokens = 0; });
        // Index 1 is the entry labels() expects to read 1,000, yet the config holds 0.5: the shown
        // amount is not the stored one.
        QTest::newRow("spend cap") << QStringLiteral("costPicker") << 1
                                   << with([](LoopToolConfig& c) { c.maxCostUsd = 0.5; });
        QTest::newRow("quality bar") << QStringLiteral("qualityPicker") << 5
                                     << with([](LoopToolConfig& c) { c.quality = 95; });
        QTest::newRow("no-improvement box") << QStringLiteral("stopCheckbox") << -1
                                            << with([](LoopToolConfig& c) { c.stopOnNoImprove = false; });
    }
    void oneSavePerChange()
    {
        QFETCH(QString, control);
        QFETCH(int, index);
        QFETCH(LoopToolConfig, saved);
        QList<LoopToolConfig> saves;
        // The callback writes to saves by reference, so saves is declared first and outlives the
        // panel.
        ChatLoopToolPanel panel(loaded(stored), [&saves](const LoopToolConfig& c) { saves.append(c); }, {});
        panel.show();
        // Emitting activated stands in for a user's choice; it does not move the box's own current
        // index.
        if (auto* box = panel.findChild<QComboBox*>(control)) {
            Q_EMIT box->activated(index);
        } else {
            auto* check = panel.findChild<QCheckBox*>(control);
            QVERIFY(check);
            // Clicks near the left edge, since a check box reacts only over its indicator and
            // label and the centre of a wide one can miss both.
            QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
        }
        // A failed comparison leaves the test here, so saves[0] is never read from an empty list.
        QCOMPARE(saves.size(), 1);
        QCOMPARE(saves[0], saved);
        // Nothing shows the change until the opener passes it in.
        QCOMPARE(panel.loopSwitch()->isChecked(), stored.enabled);
        QCOMPARE(panel.iterationsPicker()->currentText(), QStringLiteral("4 rounds"));
        panel.setState(loaded(saved));
        QCOMPARE(panel.loopSwitch()->isChecked(), saved.enabled);
        QCOMPARE(panel.stopCheckbox()->isChecked(), saved.stopOnNoImprove);
    }

    void enabledStates_data()
    {
        // The rows spell out the rule: the switch needs loaded and not busy, and the limits need
        // the loop switched on as well.
        QTest::addColumn<bool>("isLoaded");
        QTest::addColumn<bool>("busy");
        QTest::addColumn<bool>("loopOn");
        QTest::addColumn<bool>("switchEnabled");
        QTest::addColumn<bool>("limitsEnabled");
        QTest::newRow("loaded, on") << true << false << true << true << true;
        QTest::newRow("loaded, off: only the switch") << true << false << false << true << false;
        QTest::newRow("saving: nothing") << true << true << true << false << false;
        QTest::newRow("not loaded: nothing") << false << false << true << false << false;
    }
    void enabledStates()
    {
        QFETCH(bool, isLoaded);
        QFETCH(bool, busy);
        QFETCH(bool, loopOn);
        QFETCH(bool, switchEnabled);
        QFETCH(bool, limitsEnabled);
        ChatLoopToolPanel::State state = loaded(with([loopOn](LoopToolConfig& c) { c.enabled = loopOn; }));
        state.loaded = isLoaded;
        state.busy = busy;
        ChatLoopToolPanel panel(state, {}, {});
        // Needed for the spinner check below, as isVisible is false for any child of a hidden
        // panel.
        panel.show();
        QCOMPARE(panel.loopSwitch()->isEnabled(), switchEnabled);
        for (QComboBox* box : {panel.iterationsPicker(), panel.tokensPicker(), panel.costPicker(), panel.qualityPicker()})
            QCOMPARE(box->isEnabled(), limitsEnabled);
        QCOMPARE(panel.stopCheckbox()->isEnabled(), limitsEnabled);
        QCOMPARE(panel.spinner()->isVisible(), busy);
        // The stored values show even while disabled.
        QCOMPARE(panel.qualityPicker()->currentText(), QStringLiteral("Stop at 85"));
    }

    // The defaults of an employee never loaded, the option texts, and values outside the
    // options selecting nothing.
    void labels()
    {
        ChatLoopToolPanel panel(loaded(LoopToolConfig{}), {}, {});
        QCOMPARE(panel.iterationsPicker()->currentText(), QStringLiteral("3 rounds"));
        QCOMPARE(panel.tokensPicker()->currentText(), QStringLiteral("Unlimited"));
        QCOMPARE(panel.costPicker()->currentText(), QStringLiteral("Unlimited"));
        QCOMPARE(panel.qualityPicker()->currentText(), QStringLiteral("Off"));
        QVERIFY(!panel.loopSwitch()->isChecked());
        QVERIFY(panel.stopCheckbox()->isChecked());
        QStringList costs;
        for (int i = 0; i < panel.costPicker()->count(); ++i)
            costs.append(panel.costPicker()->itemText(i));
        // The extra parentheses keep the macro from splitting the braced list at its commas.
        QCOMPARE(costs, (QStringList{QStringLiteral("Unlimited"), QStringLiteral("\u25C6 1,000"),
                                     QStringLiteral("\u25C6 2,000"), QStringLiteral("\u25C6 4,000"),
                                     QStringLiteral("\u25C6 10,000"), QStringLiteral("\u25C6 20,000")}));
        QCOMPARE(panel.tokensPicker()->itemText(5), QStringLiteral("500k tokens"));
        QCOMPARE(panel.iterationsPicker()->itemText(0), QStringLiteral("2 rounds"));

        // Reuses the panel that had the defaults selected, so setState must clear an earlier
        // selection and not just skip an unknown value.
        panel.setState(loaded(LoopToolConfig{true, 12, 30000, 0.75, 75, true}));
        QCOMPARE(panel.iterationsPicker()->currentIndex(), -1);
        QCOMPARE(panel.tokensPicker()->currentIndex(), -1);
        QCOMPARE(panel.costPicker()->currentIndex(), -1);
        QCOMPARE(panel.qualityPicker()->currentIndex(), -1);
    }

    void failedLoadOffersRetry()
    {
        int retries = 0;
        ChatLoopToolPanel::State state;
        state.error = QStringLiteral("Could not reach the service");
        ChatLoopToolPanel panel(state, {}, [&retries] { ++retries; });
        panel.show();
        QAbstractButton* retry = panel.statusStrip()->retryButton();
        QVERIFY(retry->isVisible());
        retry->click();
        QCOMPARE(retries, 1);
        // The error is still set, so this checks that loading hides the retry button even then.
        // The pointer fetched earlier is reused, which relies on setState keeping the same button.
        state.loading = true;
        panel.setState(state);
        QVERIFY(!retry->isVisible());
    }
};

QTEST_MAIN(tst_ChatLoopToolPanel)
#include "tst_ChatLoopToolPanel.moc"
