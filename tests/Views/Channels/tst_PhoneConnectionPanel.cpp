// The Phone panel where it lives: the owner opens an employee's chat in the signed-in main
// window (the stand-in seeded as `scripts/run` seeds it), opens the header's Phone pill, picks
// Telnyx, fills its form and connects: the number shows, the button reads "Update connection"
// and the form is empty. A key the provider refuses shows its text and keeps the form. Beside
// it, the panel's tables: what the button shows and allows, and which text titles a line.

#include "ProjectWorkspaceWindow.h"
#include "Services/Channels/ChannelService.h"
#include "ViewModels/Channels/ChatConnectionsModel.h"
#include "ViewModels/Foundation/ShellPreferences.h"
#include "Views/Channels/ConnectionInlineError.h"
#include "Views/Channels/ConnectionSummary.h"
#include "Views/Channels/PhoneConnectionPanel.h"
#include "Views/ChatScreen/ChatHeaderView.h"
#include "Views/ChatScreen/ChatView.h"
#include "Views/Tools/ToolPopover.h"
#include "Views/Widgets/SettingsPanel.h"
#include "Views/Widgets/Theme.h"
#include "Views/Widgets/ThemedLabel.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

namespace {

const QString ada = QStringLiteral("2c7a5e18-4f90-4b3d-a6e1-9d0b8c3f5a27");
// The endpoint whose last request body shows what the form really sent.
const std::string telnyxPath = "/api/v2/user/telnyx-channels";

// Clicks the agent's sidebar row, then waits for the conversation and for its header to offer
// Phone. A wait that runs out after 5 seconds returns nullptr, which the tests turn into a failure
// with QVERIFY.
ChatHeaderView* openChat(ProjectWorkspaceWindow& w, const QString& agent)
{
    MainView* main = w.main();
    if (!main || !QTest::qWaitFor([&] { return main->sidebar()->rowFor(agent); }, 5000))
        return nullptr;
    QTest::mouseClick(main->sidebar()->rowFor(agent), Qt::LeftButton);
    if (!QTest::qWaitFor([&] { return main->detailKind() == MainView::DetailKind::Conversation; }, 5000))
        return nullptr;
    // The detail screen is a general widget. The cast gives null if it is not a chat, and the
    // header then stays null as well.
    auto* chat = qobject_cast<ChatView*>(main->detailScreen());
    ChatHeaderView* header = chat ? chat->header() : nullptr;
    // On a narrow header Phone may sit in the overflow menu, so both places count as ready.
    if (!header || !QTest::qWaitFor([&] {
            return header->pill(QStringLiteral("Phone")) || header->overflowLabels().contains(QStringLiteral("Phone"));
        }, 5000))
        return nullptr;
    return header;
}

// Clicks the visible pill, or else uses the overflow entry, and returns the popover's panel. The
// result is nullptr if nothing opened or if the panel is of another type.
PhoneConnectionPanel* openPhone(ChatHeaderView* header)
{
    if (QAbstractButton* pill = header->pill(QStringLiteral("Phone")); pill && pill->isVisible())
        QTest::mouseClick(pill, Qt::LeftButton);
    else
        header->openOverflowEntry(QStringLiteral("Phone"));
    return header->popover() ? qobject_cast<PhoneConnectionPanel*>(header->popover()->panel()) : nullptr;
}

// The captions in the order the panel gives them, so that a whole form can be compared with one
// list.
QStringList captionsOf(const PhoneConnectionPanel* panel)
{
    QStringList out;
    for (const ThemedLabel* label : panel->fieldCaptions())
        out << label->text();
    return out;
}

// Finds a field by its object name, which is the provider's key for it, such as "api_key". The
// search runs afresh on each call and so sees the form shown now. Callers use the result
// unchecked, so the key must belong to the provider picked at that moment.
QLineEdit* input(const PhoneConnectionPanel* panel, const QString& key)
{
    for (QLineEdit* edit : panel->fieldInputs())
        if (edit->objectName() == key)
            return edit;
    return nullptr;
}

// Replaces the text through key events, as a user would. QLineEdit emits textEdited for these but
// not for setText(), so code listening to either signal is reached. On an empty field the
// Backspace changes nothing.
void typeInto(QLineEdit* edit, const QString& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

// The body of the newest POST to `path`. With no request sent it gives an empty object, so a
// comparison fails with a readable difference and back() is not called on an empty list.
QJsonObject lastBody(const ProjectWorkspaceWindow& w, const std::string& path)
{
    const auto sent = w.f.server.requests("POST", path);
    return sent.empty() ? QJsonObject() : QJsonDocument::fromJson(QByteArray::fromStdString(sent.back().body)).object();
}

using Face = PhoneConnectionPanel::ButtonFace;

} // namespace

// Test data travels through QVariant, so the optional needs a meta type to serve as a column in
// buttonTable. The macro specialises a Qt template and therefore stands outside the unnamed
// namespace.
Q_DECLARE_METATYPE(std::optional<QString>)

class tst_PhoneConnectionPanel : public QObject {
    Q_OBJECT
    QTemporaryDir m_settings;

private Q_SLOTS:
    void initTestCase()
    {
        useScratchSettings(m_settings.path(), QStringLiteral("tst_PhoneConnectionPanel"));
    }
    // The tests reach the chat by clicking in the sidebar, so it must not start out collapsed.
    void init() { ShellPreferences::sidebarCollapsed().set(false); }
    void cleanup() { drainEvents(); }

    void connectOverTelnyxThenARefusedKey()
    {
        ProjectWorkspaceWindow w;
        // Ada starts without her seeded line.
        runTask(ChannelService(*w.f.client).removeChannel(ada, QStringLiteral("ch_voice_ada")));
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        PhoneConnectionPanel* panel = openPhone(header);
        QVERIFY(panel);
        QCOMPARE(panel->size(), QSize(400, 515));
        QCOMPARE(panel->frame()->titleLabel()->text(), QStringLiteral("Phone"));
        QCOMPARE(panel->frame()->subtitleLabel()->text(), QStringLiteral("Ada"));
        // The chat's appearance loaded the connections; Ada has no line now.
        QTRY_VERIFY_WITH_TIMEOUT(!panel->model().isLoading(), 5000);
        // Exactly one request for Ada's channels: opening the panel used the connections already
        // loaded and did not ask again.
        QCOMPARE(w.requests("GET", "/api/v2/custom-agents/" + ada.toStdString() + "/channels"), size_t(1));
        QCOMPARE(panel->summary()->title(), QStringLiteral("No phone connected"));
        QCOMPARE(panel->summary()->detail(), QStringLiteral("Bring a voice-capable number."));
        QCOMPARE(panel->summary()->state(), BrowserConnectionState::Disconnected);
        QCOMPARE(panel->connectButton()->text(), QStringLiteral("Connect phone"));
        // Nothing is typed yet, so the required fields are missing.
        QVERIFY(!panel->connectButton()->isEnabled());
        QVERIFY(panel->errorLine()->isHidden());

        // The number typed in Twilio's form stays under its key when Telnyx is picked.
        QCOMPARE(panel->providerPicker()->currentText(), QStringLiteral("Twilio"));
        typeInto(input(panel, QStringLiteral("phone_number")), QStringLiteral("+14155550163"));
        // Typed only to be left behind: the Telnyx request checked further down must not contain
        // it.
        typeInto(input(panel, QStringLiteral("account_sid")), QStringLiteral("AC42"));
        panel->providerPicker()->setFocus();
        // Down on the focused picker moves to the next entry, so this relies on Telnyx standing
        // directly after Twilio in the list.
        QTest::keyClick(panel->providerPicker(), Qt::Key_Down);
        QCOMPARE(panel->model().phoneProviderId(), QStringLiteral("telnyx"));
        QCOMPARE(panel->blurbLabel()->text(), QStringLiteral("API key and a number already in your Telnyx account."));
        // The optional mark sits in the caption itself. Only the API key and the phone number are
        // needed before the button goes on.
        QCOMPARE(captionsOf(panel), (QStringList{"API key", "Public key \u00B7 optional", "Phone number"}));
        // Both providers use the key "phone_number", so the value typed for Twilio appears in the
        // Telnyx form.
        QCOMPARE(input(panel, QStringLiteral("phone_number"))->text(), QStringLiteral("+14155550163"));
        QCOMPARE(input(panel, QStringLiteral("api_key"))->echoMode(), QLineEdit::Password);
        QCOMPARE(input(panel, QStringLiteral("public_key"))->echoMode(), QLineEdit::Password);
        QVERIFY(!panel->connectButton()->isEnabled()); // the key is still missing
        // The blanks around the key check trimming: the field takes "  KEY0183  ", and the request
        // below carries "KEY0183".
        typeInto(input(panel, QStringLiteral("api_key")), QStringLiteral("  KEY0183  "));
        QVERIFY(panel->connectButton()->isEnabled());

        QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(panel->summary()->title(), QStringLiteral("+14155550163"), 5000);
        // The new title can show before the action has ended. The button and the emptied form are
        // checked only when no action is busy any more.
        QTRY_VERIFY(!panel->model().busyAction());
        QCOMPARE(panel->summary()->detail(), QStringLiteral("Active voice channel"));
        QCOMPARE(panel->summary()->state(), BrowserConnectionState::Connected);
        QCOMPARE(panel->connectButton()->text(), QStringLiteral("Update connection"));
        // The line exists, so the text is "Update connection", but an update needs its required
        // fields typed again.
        QVERIFY(!panel->connectButton()->isEnabled()); // the form was emptied
        for (const QLineEdit* edit : panel->fieldInputs())
            QVERIFY2(edit->text().isEmpty(), qPrintable(edit->objectName()));
        // Telnyx's own fields, trimmed; the Twilio key typed before is not sent.
        QCOMPARE(lastBody(w, telnyxPath),
                 (QJsonObject{{"custom_agent_id", ada}, {"api_key", "KEY0183"}, {"phone_number", "+14155550163"}}));
        QVERIFY(panel->errorLine()->isHidden());

        // A key the provider refuses: its text under the button, the form as typed.
        typeInto(input(panel, QStringLiteral("api_key")), QStringLiteral("KEY_invalid"));
        // The successful connection emptied the form, so the number has to be typed again beside
        // the bad key.
        typeInto(input(panel, QStringLiteral("phone_number")), QStringLiteral("+14155550164"));
        QTest::mouseClick(panel->connectButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->errorLine()->isHidden(), 5000);
        QCOMPARE(panel->errorLine()->text(), QStringLiteral("Telnyx did not accept these credentials."));
        QCOMPARE(input(panel, QStringLiteral("api_key"))->text(), QStringLiteral("KEY_invalid"));
        QCOMPARE(input(panel, QStringLiteral("phone_number"))->text(), QStringLiteral("+14155550164"));
        // A refused update leaves the connected line alone: the title is still the number ending
        // in 0163, not the 0164 just tried.
        QCOMPARE(panel->summary()->title(), QStringLiteral("+14155550163"));
        // The form is still complete and no action is running, so the user can correct the key and
        // try again.
        QVERIFY(panel->connectButton()->isEnabled());

        // Closed and opened again, the panel shows what the chat's model holds.
        header->popover()->close();
        // The header must have dropped the old popover first, otherwise openPhone could hand back
        // the panel that is closing.
        QTRY_VERIFY(!header->popover());
        // The old pointer belongs to the closed popover, so it is replaced before any further
        // check.
        panel = openPhone(header);
        QVERIFY(panel);
        // The panel was opened anew, so the typed key and the error can come only from the model,
        // which outlives the popover.
        QCOMPARE(input(panel, QStringLiteral("api_key"))->text(), QStringLiteral("KEY_invalid"));
        QCOMPARE(panel->errorLine()->text(), QStringLiteral("Telnyx did not accept these credentials."));
    }

    // Ada's seeded Twilio line: its number from the metadata, Twilio picked from the line; a
    // provider id the catalog does not know picks nothing and shows Twilio's form.
    void aLineAndAnUnknownProvider()
    {
        ProjectWorkspaceWindow w;
        w.root->resize(1600, 900);
        QTRY_VERIFY(w.main());
        ChatHeaderView* header = openChat(w, ada);
        QVERIFY(header);
        PhoneConnectionPanel* panel = openPhone(header);
        QVERIFY(panel);
        // The title arrives with the channel list, so waiting for it also covers the load that the
        // checks below depend on.
        QTRY_COMPARE_WITH_TIMEOUT(panel->summary()->title(), QStringLiteral("+14155550142"), 5000);
        // Theme::success is a token. on() turns it into the colour that applies to this widget,
        // which can then be compared with the dot.
        QCOMPARE(panel->summary()->dotColor(), Theme::success.on(panel->summary()));
        QCOMPARE(panel->connectButton()->text(), QStringLiteral("Update connection"));
        QCOMPARE(panel->providerPicker()->currentText(), QStringLiteral("Twilio"));

        // Set on the model directly, since the picker offers no such entry. The panel has to
        // follow the model.
        panel->model().setPhoneProviderId(QStringLiteral("sinch"));
        // An index of -1 is Qt's value for no selection. The form does not go blank with it but
        // falls back to Twilio's fields and blurb.
        QCOMPARE(panel->providerPicker()->currentIndex(), -1);
        QCOMPARE(captionsOf(panel), (QStringList{"Account SID", "Auth token", "Phone number"}));
        QCOMPARE(panel->blurbLabel()->text(), QStringLiteral("Account SID, auth token and a voice-capable number."));

        // AgentPhone: one required key, two optional fields, no number.
        panel->model().setPhoneProviderId(QStringLiteral("agentphone"));
        QCOMPARE(captionsOf(panel), (QStringList{"API key", "Country \u00B7 optional", "Area code \u00B7 optional"}));
        // Not every field is a secret: the country is readable as typed, unlike the masked Telnyx
        // keys.
        QCOMPARE(input(panel, QStringLiteral("country"))->echoMode(), QLineEdit::Normal);
        QVERIFY(!panel->connectButton()->isEnabled());
        // The one required key is enough. The country and the area code stay empty.
        typeInto(input(panel, QStringLiteral("api_key")), QStringLiteral("ap_1"));
        QVERIFY(panel->connectButton()->isEnabled());
        // Blank input does not count as a key: typeInto wipes "ap_1" and types only white space,
        // and the button goes off again.
        typeInto(input(panel, QStringLiteral("api_key")), QStringLiteral(" \t"));
        QVERIFY(!panel->connectButton()->isEnabled());
    }

    // The first three columns are the input: whether a line exists, the id of the running action
    // if there is one, and whether the required fields are filled. The last three are the expected
    // face of the button.
    void buttonTable_data()
    {
        QTest::addColumn<bool>("hasLine");
        QTest::addColumn<std::optional<QString>>("busy");
        QTest::addColumn<bool>("complete");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("spinner");
        QTest::addColumn<bool>("enabled");
        // An empty optional means that no action is running.
        const std::optional<QString> idle;
        QTest::newRow("no line, incomplete") << false << idle << false << "Connect phone" << false << false;
        QTest::newRow("no line, complete") << false << idle << true << "Connect phone" << false << true;
        // "phone" is the panel's own action, so this is the row with a spinner. The button is
        // disabled although the form is complete.
        QTest::newRow("connecting") << false << std::optional<QString>(QStringLiteral("phone")) << true << "Connect phone"
                                    << true << false;
        // Another action disables the button too, but without a spinner, because the work is not
        // this panel's.
        QTest::newRow("a mailbox on its way") << false << std::optional<QString>(QStringLiteral("email")) << true
                                              << "Connect phone" << false << false;
        QTest::newRow("a sign-in on its way") << true << std::optional<QString>(QStringLiteral("linkedin")) << true
                                              << "Update connection" << false << false;
        // An existing line changes the text only. Whether the button can be pressed still depends
        // on the form.
        QTest::newRow("line, incomplete") << true << idle << false << "Update connection" << false << false;
        QTest::newRow("line, complete") << true << idle << true << "Update connection" << false << true;
    }
    void buttonTable()
    {
        QFETCH(bool, hasLine);
        QFETCH(std::optional<QString>, busy);
        QFETCH(bool, complete);
        QFETCH(QString, text);
        QFETCH(bool, spinner);
        QFETCH(bool, enabled);
        // One comparison covers text, spinner and enabled state, so a row fails if a single one of
        // them differs.
        QCOMPARE(PhoneConnectionPanel::buttonFace(hasLine, busy, complete), (Face{text, spinner, enabled}));
    }

    // The rows follow the order of choice for the title: the number from the metadata, then the
    // display name, then the fixed text.
    void lineTitle_data()
    {
        QTest::addColumn<QByteArray>("channel");
        QTest::addColumn<QString>("title");
        QTest::newRow("number as text")
            << QByteArray(R"({"id": "p", "channel_type": "voice", "display_name": "Line", "metadata": {"phone_number": "+1555"}})")
            << "+1555";
        // The JSON number 1555 is not text, so it is not turned into a title and the display name
        // "Line" is used.
        QTest::newRow("number as a number")
            << QByteArray(R"({"id": "p", "channel_type": "voice", "display_name": "Line", "metadata": {"phone_number": 1555}})")
            << "Line";
        // The channel exists but offers neither a number nor a name, so it reads the same as no
        // channel at all.
        QTest::newRow("neither") << QByteArray(R"({"id": "p", "channel_type": "voice"})") << "No phone connected";
    }
    void lineTitle()
    {
        QFETCH(QByteArray, channel);
        QFETCH(QString, title);
        // The JSON goes through AgentChannel::fromJson, so the row also covers how the metadata is
        // parsed.
        QCOMPARE(PhoneConnectionPanel::lineTitle(AgentChannel::fromJson(QJsonDocument::fromJson(channel).object())), title);
        // No channel at all. This does not depend on the row and simply runs again with each one.
        QCOMPARE(PhoneConnectionPanel::lineTitle(std::nullopt), QStringLiteral("No phone connected"));
    }

    // The status views: pending draws the grey dot of disconnected; an empty error takes no
    // room, a long one wraps and shows whole.
    void statusViews()
    {
        ConnectionSummary pending(QStringLiteral("t"), QStringLiteral("d"), BrowserConnectionState::Pending);
        ConnectionSummary off(QStringLiteral("t"), QStringLiteral("d"), BrowserConnectionState::Disconnected);
        QCOMPARE(pending.dotColor(), off.dotColor());
        // The holder lives on the stack and owns its layout. Adding the error line to the layout
        // makes it a child of the holder, so both are deleted with it.
        QWidget holder;
        auto* column = new QVBoxLayout(&holder);
        auto* error = new ConnectionInlineError(QString());
        column->addWidget(error);
        // At 300 pixels the long message below cannot fit on one line and has to wrap.
        holder.resize(300, 200);
        holder.show();
        // isHidden() tells that the line itself was hidden, which remains true although its parent
        // is now shown.
        QVERIFY(error->isHidden());
        error->setError(QStringLiteral("The provider refused the number because it is not voice-capable in this "
                                       "region; choose another number or ask the provider to enable voice."));
        QVERIFY(!error->isHidden());
        // The layout gives the line its new height while events are processed, so the check is
        // repeated until the height is enough for the wrapped text at this width.
        QTRY_VERIFY(error->height() >= error->heightForWidth(error->width()));
        // Proves that the text really wrapped: with a font height of 16, for example, the line
        // must be taller than 24, which a single row of text would not reach.
        QVERIFY(error->height() > QFontMetrics(error->font()).height() * 1.5);
        // No error at all hides the line just as the empty text did at the start.
        error->setError(std::nullopt);
        QVERIFY(error->isHidden());
    }
};

QTEST_MAIN(tst_PhoneConnectionPanel)
#include "tst_PhoneConnectionPanel.moc"
