#pragma once

#include "Views/Widgets/ThemedDialog.h"

#include <QMap>
#include <QPointer>
#include <QString>

class CardButton;
class ProjectFinancialMonthModel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class ThemedLabel;

// The sheet that records a month of a project's figures, 460 × 540: the title and the currency,
// the month, the four core figures, the unit economics behind their disclosure, the error line
// and the note; "Cancel" and "Save month" (Return). Closes when the save goes through. The
// model outlives it while a save runs.
class ProjectFinancialMonthSheet : public ThemedDialog {
    Q_OBJECT
public:
    static inline const QSize sheetSize{460, 540};

    explicit ProjectFinancialMonthSheet(ProjectFinancialMonthModel* model, QWidget* parent = nullptr);
    ~ProjectFinancialMonthSheet() override;

    ThemedLabel* titleLabel() const { return m_title; }
    QLineEdit* monthField() const { return m_month; }
    QLineEdit* figureField(const QString& key) const { return m_fields.value(key); }
    CardButton* extendedToggle() const { return m_extendedToggle; }
    QWidget* extendedGroup() const { return m_extended; }
    ThemedLabel* errorLine() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* saveButton() const { return m_save; }

protected:
    void applyTheme() override;

private:
    void sync();
    QWidget* figure(const QString& key);

    QPointer<ProjectFinancialMonthModel> m_model;
    ThemedLabel* m_title = nullptr;
    QLineEdit* m_month = nullptr;
    QMap<QString, QLineEdit*> m_fields;
    CardButton* m_extendedToggle = nullptr;
    QWidget* m_extended = nullptr;
    ThemedLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_save = nullptr;
};
