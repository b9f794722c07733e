/*
 * Shows the real sign-in view on a session whose requests go to a loopback server, then types and
 * clicks as a user would. Input passes from the view's fields to the session, the session's
 * request gets a scripted reply, and the tests read the outcome back from labels, buttons, focus
 * and recorded requests. The submit rule is also checked by itself as a static function. Replies
 * must be scripted before the click or key press that sends the request, and tests that move real
 * keyboard focus first wait for it to arrive.
 */
#include "TestSupport.h"

#include "ViewModels/Account/SessionViewModel.h"
#include "Views/Account/AuthView.h"
#include "Views/Widgets/Theme.h"

#include <QAbstractButton>
#include <QApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

namespace {

const std::string userReply = R"({"user": {"id": "u1", "email": "maya@northwind.studio", "full_name": "Maya"}})";

// The member order matters: the session is built on the loopback client and the view on the
// session, so they must be declared in this order. Destruction runs the other way, and the view
// goes before the session it refers to.
struct Screen {
    LoopbackFixture loopback;
    SessionViewModel session{AuthService(*loopback.client)};
    AuthView view{session};

    Screen()
    {
        view.resize(1000, 800);
        view.show();
        // Later checks read visibility and send mouse clicks, so the window has to be on screen
        // before a test goes on.
        QVERIFY(QTest::qWaitForWindowExposed(&view));
    }

    // Replaces the field's content by key events, character by character. The events go straight
    // to the given field, so it need not have the focus first.
    void type(QLineEdit* field, const QString& text)
    {
        field->clear();
        QTest::keyClicks(field, text);
    }
    void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
};

} // namespace

class TestAuthView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void canSubmit_data()
    {
        QTest::addColumn<bool>("signup");
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("expected");
        const QString mail = QStringLiteral("a@b.co");
        QTest::newRow("nothing typed") << false << "" << "" << false;
        QTest::newRow("no password") << false << mail << "" << false;
        // Logging in asks only for a password that isn't empty; the eight-character minimum
        // belongs to sign-up.
        QTest::newRow("one character logs in") << false << mail << "x" << true;
        // Passwords are not trimmed, so blanks count as characters, unlike in the e-mail field.
        QTest::newRow("five spaces are a password") << false << mail << "     " << true;
        QTest::newRow("spaces and tabs are no e-mail") << false << " \t  \t" << "secret" << false;
        // Blank means Unicode spaces too, here U+00A0 and U+2003, not just the ASCII space and the
        // tab.
        QTest::newRow("no-break and em spaces are no e-mail")
            << false << QStringLiteral("\u00A0\u2003\u00A0") << "secret" << false;
        QTest::newRow("padded e-mail") << false << "  a@b.co \t" << "x" << true;
        // Line breaks fall outside the trimming, so an e-mail of one line feed still counts as
        // filled in.
        QTest::newRow("a line break is kept") << false << "\n" << "x" << true;
        QTest::newRow("no at sign is not judged") << false << "maya" << "x" << true;
        QTest::newRow("sign-up: seven characters") << true << mail << "1234567" << false;
        QTest::newRow("sign-up: eight characters") << true << mail << "12345678" << true;
        // Length is counted in characters as a reader sees them. Six digits and an emoji are 7,
        // too few, although the emoji takes two UTF-16 units and QString::size() would say 8.
        QTest::newRow("sign-up: an emoji is one character")
            << true << mail << QStringLiteral("123456\U0001F600") << false;
        QTest::newRow("sign-up: seven and an emoji") << true << mail << QStringLiteral("1234567\U0001F600") << true;
        // Seven letters, each followed by a combining accent, are 14 code points but 7 characters,
        // one short of the minimum.
        QTest::newRow("sign-up: accents built of two code points count once")
            << true << mail << QStringLiteral("e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301e\u0301") << false;
        // A flag is a pair of regional indicator code points. Six digits and a flag make 8 code
        // points but 7 characters, so counting code points would wrongly let this through.
        QTest::newRow("sign-up: a flag is one character")
            << true << mail << QStringLiteral("123456\U0001F1F8\U0001F1EA") << false;
        // The password has 11 characters, so it is the empty e-mail alone that refuses this row.
        QTest::newRow("sign-up: empty e-mail") << true << "" << "long enough" << false;
    }
    void canSubmit()
    {
        QFETCH(bool, signup);
        QFETCH(QString, email);
        QFETCH(QString, password);
        QFETCH(bool, expected);
        QCOMPARE(AuthView::canSubmit(signup, email, password), expected);
    }

    void initialScreen()
    {
        Screen s;
        AuthView& v = s.view;
        QVERIFY(!v.isSignup());
        QCOMPARE(v.titleLabel()->text(), QStringLiteral("Welcome back"));
        QCOMPARE(v.subtitleLabel()->text(), QStringLiteral("Sign in to your Varnel workspace."));
        QVERIFY(v.nameField()->isHidden());
        QVERIFY(v.emailField()->isVisible());
        QVERIFY(v.passwordField()->isVisible());
        QCOMPARE(v.emailField()->placeholderText(), QStringLiteral("Work email"));
        QCOMPARE(v.passwordField()->placeholderText(), QStringLiteral("Password"));
        QCOMPARE(v.passwordField()->echoMode(), QLineEdit::Password);
        // The view opens without putting the focus in a field.
        QVERIFY(!v.focusedField());
        QVERIFY(!v.isErrorShown());
        QVERIFY(v.googleButton()->isEnabled());
        QVERIFY(!v.submitButton()->isEnabled());
        QVERIFY(!v.submitLooksActive());
        QCOMPARE(v.submitButton()->text(), QStringLiteral("Sign in"));
        QCOMPARE(v.footerQuestion()->text(), QStringLiteral("New to Varnel?"));
        QCOMPARE(v.footerLink()->text(), QStringLiteral("Sign up"));
        QCOMPARE(v.card()->width(), AuthView::cardWidth);
    }

    void switchingModesKeepsWhatWasTyped()
    {
        Screen s;
        AuthView& v = s.view;
        s.type(v.emailField(), QStringLiteral("maya@northwind.studio"));
        // Five characters satisfy log-in but not the sign-up minimum of eight. The submit button
        // therefore has to turn off and on again with the mode alone, while the text stays the
        // same.
        s.type(v.passwordField(), QStringLiteral("12345"));
        QVERIFY(v.submitButton()->isEnabled());
        QVERIFY(v.submitLooksActive());

        s.click(v.signupPill());
        QVERIFY(v.isSignup());
        QVERIFY(!v.submitButton()->isEnabled());
        QCOMPARE(v.titleLabel()->text(), QStringLiteral("Create your account"));
        QCOMPARE(v.subtitleLabel()->text(),
                 QStringLiteral("One account runs all your employees. Hire and watch them work."));
        QVERIFY(v.nameField()->isVisible());
        QCOMPARE(v.nameField()->placeholderText(), QStringLiteral("Your name"));
        QCOMPARE(v.passwordField()->placeholderText(), QStringLiteral("Password (8+ characters)"));
        QCOMPARE(v.submitButton()->text(), QStringLiteral("Create account"));
        QCOMPARE(v.footerQuestion()->text(), QStringLiteral("Already have an account?"));
        QCOMPARE(v.footerLink()->text(), QStringLiteral("Log in"));
        s.type(v.nameField(), QStringLiteral("Maya"));

        // Tapping the pill of the mode shown changes nothing.
        s.click(v.signupPill());
        QVERIFY(v.isSignup());

        s.click(v.footerLink());
        QVERIFY(!v.isSignup());
        QVERIFY(v.submitButton()->isEnabled());
        QVERIFY(v.nameField()->isHidden());
        QCOMPARE(v.emailField()->text(), QStringLiteral("maya@northwind.studio"));
        QCOMPARE(v.passwordField()->text(), QStringLiteral("12345"));

        s.click(v.footerLink());
        QVERIFY(v.isSignup());
        // The name was typed before the field was hidden; hiding it must not clear it.
        QCOMPARE(v.nameField()->text(), QStringLiteral("Maya"));
        s.click(v.loginPill());
        QVERIFY(!v.isSignup());
    }

    // A switch of modes leaves the focus where it was: clicking a pill or the footer link
    // does not take it from the field being typed in.
    void switchingModesKeepsTheFocus_data()
    {
        QTest::addColumn<bool>("signup");
        QTest::addColumn<int>("field");
        QTest::addColumn<QString>("control");
        const int email = int(AuthView::Field::Email), password = int(AuthView::Field::Password);
        QTest::newRow("e-mail, the Sign up pill") << false << email << "signup pill";
        QTest::newRow("password, the Sign up pill") << false << password << "signup pill";
        QTest::newRow("e-mail, the Log in pill") << true << email << "login pill";
        QTest::newRow("password, the footer link") << true << password << "footer link";
        QTest::newRow("password, the footer link to sign up") << false << password << "footer link";
        // This click switches nothing, as the view is already in log-in mode, yet it still must
        // not take the focus.
        QTest::newRow("the pill of the mode shown") << false << email << "login pill";
    }
    void switchingModesKeepsTheFocus()
    {
        QFETCH(bool, signup);
        QFETCH(int, field);
        QFETCH(QString, control);
        Screen s;
        AuthView& v = s.view;
        // Qt gives a widget keyboard focus only while its window is active, so hasFocus() below
        // would stay false without this wait.
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // The starting mode is set before the focus, so that the click further down is the only
        // mode change the focus has to survive.
        v.setSignup(signup);
        QLineEdit* edit = AuthView::Field(field) == AuthView::Field::Email ? v.emailField() : v.passwordField();
        edit->setFocus();
        QTRY_VERIFY(edit->hasFocus());
        QAbstractButton* button = control == QLatin1String("signup pill") ? v.signupPill()
                                  : control == QLatin1String("login pill") ? v.loginPill()
                                                                           : v.footerLink();
        s.click(button);
        QCOMPARE(v.focusedField(), std::optional(AuthView::Field(field)));
        // Typing goes on in the same field.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("abc"));
        // The keys went to whatever widget the application reports as focused, not to this field
        // by name. Finding them here shows that the focus is real and not just what focusedField()
        // says.
        QCOMPARE(edit->text(), QStringLiteral("abc"));
    }

    // The name field goes away in log-in mode; the focus it had moves to the e-mail field.
    void leavingSignUpFromTheNameFieldFocusesTheEmail()
    {
        Screen s;
        AuthView& v = s.view;
        v.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&v));
        // The name field is shown only in sign-up mode, so the mode has to come first for the
        // field to take the focus.
        v.setSignup(true);
        v.nameField()->setFocus();
        QTRY_VERIFY(v.nameField()->hasFocus());
        s.click(v.loginPill());
        QCOMPARE(v.focusedField(), std::optional(AuthView::Field::Email));
    }

    void returnMovesThroughTheFields()
    {
        Screen s;
        AuthView& v = s.view;
        v.setSignup(true);
        v.nameField()->setFocus();
        QTRY_VERIFY(v.nameField()->hasFocus());
        // In sign-up mode Return leads from name to e-mail to password; only in the password field
        // does it submit.
        QTest::keyClick(v.nameField(), Qt::Key_Return);
        QCOMPARE(v.focusedField(), AuthView::Field::Email);
        QTest::keyClick(v.emailField(), Qt::Key_Return);
        QCOMPARE(v.focusedField(), AuthView::Field::Password);
        // Return moved the focus only: nothing was sent.
        QVERIFY(s.loopback.server.requests().empty());
    }

    // Return in the password field sends even when the rule fails; the service's answer shows.
    void returnInPasswordSendsRegardless()
    {
        Screen s;
        AuthView& v = s.view;
        s.loopback.server.script("POST", "/api/v2/auth/signup",
                                 {400, errorBody("Password must be at least 8 characters.")});
        v.setSignup(true);
        s.type(v.emailField(), QStringLiteral("maya@northwind.studio"));
        s.type(v.passwordField(), QStringLiteral("short"));
        // Five characters fail the sign-up rule, so the button is off. Return does not go through
        // the button, which is why a request can still leave.
        QVERIFY(!v.submitButton()->isEnabled());
        QTest::keyClick(v.passwordField(), Qt::Key_Return);
        QTRY_VERIFY(v.isErrorShown());
        QCOMPARE(v.errorLabel()->text(), QStringLiteral("Password must be at least 8 characters."));
        QCOMPARE(s.loopback.server.requests("POST", "/api/v2/auth/signup").size(), size_t(1));
    }

    void failedSignInShowsTheServiceText()
    {
        Screen s;
        AuthView& v = s.view;
        // The reply is held back for 400 ms so that the busy state can be seen: the checks right
        // after the click run before the answer is in.
        s.loopback.server.script("POST", "/api/v2/auth/login",
                                 {401, errorBody("Invalid email or password."), "application/json", {},
                                  std::chrono::milliseconds(400)});
        s.type(v.emailField(), QStringLiteral("  maya@northwind.studio "));
        s.type(v.passwordField(), QStringLiteral("wrong one"));
        s.click(v.submitButton());

        // Busy: both buttons disabled with their spinners, the submit button muted.
        QVERIFY(s.session.isBusy());
        QVERIFY(!v.submitButton()->isEnabled());
        QVERIFY(!v.googleButton()->isEnabled());
        QVERIFY(v.showsSpinners());
        QVERIFY(!v.submitLooksActive());
        QVERIFY(!v.isErrorShown());
        // The fields stay editable and the mode can still be switched.
        QVERIFY(v.emailField()->isEnabled());

        QTRY_VERIFY(!s.session.isBusy());
        QVERIFY(v.isErrorShown());
        QCOMPARE(v.errorLabel()->text(), QStringLiteral("Invalid email or password."));
        QVERIFY(!v.showsSpinners());
        QVERIFY(v.submitButton()->isEnabled());
        QVERIFY(v.googleButton()->isEnabled());
        // The field keeps the blanks around the address as they were typed, and a failed attempt
        // clears neither field.
        QCOMPARE(v.emailField()->text(), QStringLiteral("  maya@northwind.studio "));
        QCOMPARE(v.passwordField()->text(), QStringLiteral("wrong one"));

        // The password went as typed.
        const auto sent = s.loopback.server.requests("POST", "/api/v2/auth/login");
        QCOMPARE(sent.size(), size_t(1));
        const QJsonObject body = QJsonDocument::fromJson(QByteArray::fromStdString(sent[0].body)).object();
        QCOMPARE(body.value(QLatin1String("password")).toString(), QStringLiteral("wrong one"));

        // Switching modes keeps the box; the next attempt removes it as it starts.
        s.click(v.signupPill());
        QVERIFY(v.isErrorShown());
        // Back to log-in mode, because the next submit has to reach the login path scripted below
        // and not the sign-up one.
        s.click(v.loginPill());
        s.loopback.server.script("POST", "/api/v2/auth/login", {200, userReply, "application/json", {},
                                                                  std::chrono::milliseconds(300)});
        s.click(v.submitButton());
        // The new reply is still 300 ms away, so the box goes because an attempt began and not
        // because it succeeded.
        QVERIFY(!v.isErrorShown());
        QTRY_COMPARE(s.session.status(), SessionViewModel::Status::LoggedIn);
        // This address comes from the scripted reply and not from the padded text in the field.
        QCOMPARE(s.session.user()->email, QStringLiteral("maya@northwind.studio"));
    }

    void longErrorGrowsTheCard()
    {
        Screen s;
        AuthView& v = s.view;
        // The height without an error is the baseline: a short error must add to it, a long one
        // must add more, and clearing the error must bring back exactly this value.
        const int before = v.card()->height();
        s.session.setAuthError(QStringLiteral("Short."));
        const int withShort = v.card()->height();
        QVERIFY(withShort > before);
        // Eight copies give about 300 characters, too many for one line at the card's fixed width,
        // so the text can only grow downwards.
        s.session.setAuthError(QString(QStringLiteral("A long explanation from the service. ")).repeated(8));
        QVERIFY(v.card()->height() > withShort);
        QCOMPARE(v.card()->width(), AuthView::cardWidth);
        s.session.setAuthError(std::nullopt);
        QCOMPARE(v.card()->height(), before);
    }

    void googleWithoutConfigurationExplains()
    {
        Screen s;
        AuthView& v = s.view;
        // Collects every change of the busy flag during the click. Reading isBusy() only at the
        // end would miss a flag that went on and off again.
        bool everBusy = false;
        QObject::connect(&s.session, &SessionViewModel::isBusyChanged, &v, [&] { everBusy |= s.session.isBusy(); });
        s.click(v.googleButton());
        QTRY_VERIFY(v.isErrorShown());
        QCOMPARE(v.errorLabel()->text(), QStringLiteral("Google sign-in is not configured yet (set GoogleAuth.clientID)."));
        QVERIFY(!everBusy);
        // The missing configuration is noticed before anything is sent, so the explanation can't
        // have come from the server.
        QVERIFY(s.loopback.server.requests().empty());
    }

    // A narrow window cuts the margins, never the card's width; the card stays centred.
    void narrowWindowKeepsTheCard()
    {
        Screen s;
        s.view.resize(470, 800);
        QCOMPARE(s.view.card()->width(), AuthView::cardWidth);
        QCOMPARE(s.view.card()->geometry().center().x(), s.view.rect().center().x());
    }

    void keepsItsLightLookInTheDarkTheme()
    {
        // Set before the screen is built, so that the view is created under a dark application and
        // has to hold on to its own light look.
        Theme::setApplicationAppearance(Appearance::Dark);
        Screen s;
        QCOMPARE(Theme::appearanceOf(s.view.emailField()), Appearance::Light);
        QCOMPARE(s.view.palette().color(QPalette::Window), QColor(0xFC, 0xFC, 0xFD));
        // The appearance belongs to the whole application and outlives this screen, so it is put
        // back for whatever runs next in the process.
        Theme::setApplicationAppearance(Appearance::Light);
    }
};

// Widgets need a QApplication, which this macro creates here; the guiless variant provides only a
// QCoreApplication.
QTEST_MAIN(TestAuthView)
#include "tst_AuthView.moc"
