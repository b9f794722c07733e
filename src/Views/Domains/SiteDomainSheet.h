#pragma once

#include "Core/Foundation/Lifetime.h"
#include "Views/Widgets/ThemedDialog.h"

#include <QCoroTask>
#include <QString>

class QPushButton;
class QVBoxLayout;
class ThemedLabel;

// The frame of the site domains' two sheets: a fixed size on `bg`, the title on one line over
// a divider, the body, the sheet's own error line, and Cancel beside the primary button, which
// Return presses. The primary button runs the sheet's request once at a time and closes the
// sheet when it answers true; on false the error line shows the sheet's fixed text and every
// input stays. Cancel closes at any time: a request that runs goes on, and its end touches
// nothing of a closed sheet.
class SiteDomainSheet : public ThemedDialog {
    Q_OBJECT
public:
    ~SiteDomainSheet() override;

    QPushButton* primaryButton() const { return m_primary; }
    QPushButton* cancelButton() const { return m_cancel; }
    ThemedLabel* titleLabel() const { return m_title; }
    ThemedLabel* errorLine() const { return m_error; }
    bool isBusy() const { return m_busy; }

    void done(int result) override;

protected:
    SiteDomainSheet(const QString& title, QSize size, QString primary, QString busyPrimary, QString failure,
                    QWidget* parent);

    QVBoxLayout* body() const { return m_body; }
    // Places the error line under what the body holds so far (call once, at the end).
    void finishBody();
    // Whether the primary button may be pressed (besides not being busy).
    virtual bool canSubmit() const = 0;
    // The request; true when the screen took it.
    virtual QCoro::Task<bool> submit() = 0;
    // Enables the primary button as the inputs allow.
    void sync();

    void applyTheme() override;

private:
    QCoro::Task<void> run();

    QString m_primaryText;
    QString m_busyText;
    QString m_failure;
    ThemedLabel* m_title;
    QVBoxLayout* m_body;
    ThemedLabel* m_error;
    QPushButton* m_cancel;
    QPushButton* m_primary;
    bool m_busy = false;
    bool m_closed = false;
    Lifetime m_lifetime;
};
