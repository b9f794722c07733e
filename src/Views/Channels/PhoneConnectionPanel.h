#pragma once

#include "ViewModels/Channels/ChatConnectionsModel.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <memory>

class ConnectionInlineError;
class ConnectionSummary;
class QAbstractButton;
class QComboBox;
class QLineEdit;
class QScrollArea;
class QVBoxLayout;
class SettingsPanel;
class ThemedLabel;

// The Phone panel of an employee's chat header, 400 by 515 points: whether the employee has a
// phone line (its number, else its name, else "No phone connected"), the provider picker, the
// chosen provider's blurb and form, the connect button and the model's error line. It keeps
// nothing of its own: what is typed lives in the employee's connections model, so it survives
// the panel closing and a change of provider, and the button asks the model to connect. A
// provider id the catalog does not know shows no choice in the picker and Twilio's form. The
// form is made again only when the provider changes; a field shows the model's text only when
// it differs, so typing keeps its cursor.
class PhoneConnectionPanel : public QWidget {
    Q_OBJECT
public:
    static constexpr int panelWidth = 400;
    static constexpr int panelHeight = 515;
    static inline const QString title = QStringLiteral("Phone");
    static inline const QString symbol = QStringLiteral("phone.badge.plus");
    static inline const QString noPhoneTitle = QStringLiteral("No phone connected");
    static inline const QString activeDetail = QStringLiteral("Active voice channel");
    static inline const QString emptyDetail = QStringLiteral("Bring a voice-capable number.");
    static inline const QString connectText = QStringLiteral("Connect phone");
    static inline const QString updateText = QStringLiteral("Update connection");
    static inline const QString optionalSuffix = QStringLiteral(" \u00B7 optional");

    explicit PhoneConnectionPanel(std::shared_ptr<ChatConnectionsModel> model, QWidget* parent = nullptr);

    ChatConnectionsModel& model() const { return *m_model; }
    SettingsPanel* frame() const { return m_frame; }
    ConnectionSummary* summary() const { return m_summary; }
    QComboBox* providerPicker() const { return m_picker; }
    ThemedLabel* blurbLabel() const { return m_blurb; }
    // The form's captions and inputs, in the provider's order.
    QList<ThemedLabel*> fieldCaptions() const { return m_captions; }
    QList<QLineEdit*> fieldInputs() const { return m_inputs; }
    QAbstractButton* connectButton() const { return m_button; }
    ConnectionInlineError* errorLine() const { return m_error; }

    // The number a line shows: its metadata's "phone_number" when that is text, else its
    // display name, else "No phone connected".
    static QString lineTitle(const std::optional<AgentChannel>& line);
    // What the button says and whether it shows its spinner and takes clicks.
    struct ButtonFace {
        QString text;
        bool spinner = false;
        bool enabled = false;
        bool operator==(const ButtonFace&) const = default;
    };
    static ButtonFace buttonFace(bool hasLine, const std::optional<QString>& busyAction, bool formComplete);

private:
    void sync();
    void buildForm(const ChannelProvider& provider);

    std::shared_ptr<ChatConnectionsModel> m_model;
    SettingsPanel* m_frame;
    ConnectionSummary* m_summary;
    QComboBox* m_picker;
    ThemedLabel* m_blurb;
    QWidget* m_form;
    QVBoxLayout* m_formColumn;
    QString m_formProvider;
    QList<ThemedLabel*> m_captions;
    QList<QLineEdit*> m_inputs;
    QAbstractButton* m_button;
    ConnectionInlineError* m_error;
};
