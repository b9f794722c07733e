#pragma once

#include "Views/Widgets/ThemedDialog.h"

#include <QPointer>
#include <QString>

class ProjectRevenueSourceModel;
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;
class ThemedLabel;

// The sheet that connects a project's payment account, 440 × 340: the title and whose account
// the revenue is read from; the provider, the masked API key with the provider's hint, the
// store id for the provider that needs one, the error line; "Cancel" and "Connect" (Return).
// Closes when the connect goes through; the key goes with the sheet. The model outlives it
// while a connect runs.
class ProjectRevenueSourceSheet : public ThemedDialog {
    Q_OBJECT
public:
    static inline const QSize sheetSize{440, 340};

    explicit ProjectRevenueSourceSheet(ProjectRevenueSourceModel* model, QWidget* parent = nullptr);
    ~ProjectRevenueSourceSheet() override;

    ThemedLabel* titleLabel() const { return m_title; }
    QComboBox* providerPicker() const { return m_provider; }
    QLineEdit* keyField() const { return m_key; }
    QWidget* storeBox() const { return m_storeBox; }
    QLineEdit* storeField() const { return m_store; }
    ThemedLabel* errorLine() const { return m_error; }
    QPushButton* cancelButton() const { return m_cancel; }
    QPushButton* connectButton() const { return m_connect; }

protected:
    void applyTheme() override;

private:
    void sync();

    QPointer<ProjectRevenueSourceModel> m_model;
    ThemedLabel* m_title = nullptr;
    QComboBox* m_provider = nullptr;
    QLineEdit* m_key = nullptr;
    QWidget* m_storeBox = nullptr;
    QLineEdit* m_store = nullptr;
    ThemedLabel* m_error = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_connect = nullptr;
};
