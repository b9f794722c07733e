#pragma once

#include <QAbstractButton>
#include <QString>
#include <QWidget>

#include <optional>

class BriefDictation;
class CreateAgentViewModel;
class QLabel;
class QPlainTextEdit;
class QStackedLayout;
class SessionViewModel;
class SymbolView;
class ThemedLabel;
class TokenLabel;

// The creation wizard's first step: "<first name>, create a digital employee" (or a team of
// agents), the card with the brief, the microphone and the generate button, the flow's error
// and any dictation failure under it, what the result will contain, and the count line. The
// brief is typed into the flow model; the generate button (and Ctrl+Return) asks the flow to
// generate once the brief has 10 characters after trimming and the user is signed in. Signed
// out, the step shows only "Sign in from the main window first.".
class DescribeStepView : public QWidget {
    Q_OBJECT
public:
    static inline const QString placeholder = QStringLiteral("Find and close 20 leads for my SaaS\u2026");
    static inline const QString signInText = QStringLiteral("Sign in from the main window first.");

    DescribeStepView(CreateAgentViewModel& vm, SessionViewModel& session, BriefDictation& dictation,
                     std::optional<QString> destinationProjectLabel, QWidget* parent = nullptr);

    // The first word of a full name, trimmed of spaces and tabs; empty for none.
    static QString firstName(const std::optional<QString>& fullName);
    // The idle count line for a brief of `length` characters.
    static QString countText(qsizetype length);

    bool showsSignIn() const;
    QString titleText() const;
    QPlainTextEdit* editor() const { return m_editor; }
    QAbstractButton* generateButton() const;
    QAbstractButton* micButton() const;
    // The symbol the microphone shows: "waveform", "ellipsis" or "stop.fill".
    QString micSymbol() const;
    // Whether the generate button wears the gradient.
    bool generateLooksReady() const;
    QString countLine() const;
    QString errorLine() const;
    QString dictationLine() const;
    QStringList chips() const;
    QString bannerText() const;

protected:
    void changeEvent(QEvent* event) override;

private:
    class MicButton;
    class GenerateButton;
    class BriefCard;
    void sync();
    void syncBrief();
    // The generate button's readiness and the count line.
    void syncBriefState();
    void generate();

    CreateAgentViewModel& m_vm;
    SessionViewModel& m_session;
    BriefDictation& m_dictation;
    std::optional<QString> m_destination;
    QStackedLayout* m_faces;
    QLabel* m_title;
    QPlainTextEdit* m_editor;
    MicButton* m_mic;
    GenerateButton* m_generate;
    BriefCard* m_card = nullptr;
    ThemedLabel* m_error;
    ThemedLabel* m_dictationError;
    QList<ThemedLabel*> m_chipLabels;
    QList<SymbolView*> m_chipIcons;
    TokenLabel* m_count;       // the number of characters, or what the microphone is doing
    TokenLabel* m_countSuffix; // the rest of the count line
    QWidget* m_countDot;
    ThemedLabel* m_banner = nullptr;
    bool m_typing = false; // the brief is being set from the editor
};
