#pragma once

#include <QDialog>

// A dialog in the app's colours: once it has applied them (`retheme()`, at the end of its
// constructor), it applies them again whenever the palette or the style changes (light and
// dark), and not again for the palette it sets itself.
class ThemedDialog : public QDialog {
    Q_OBJECT
public:
    using QDialog::QDialog;

protected:
    // Sets the dialog's own colours.
    virtual void applyTheme() = 0;
    void retheme();
    void changeEvent(QEvent* event) override;

private:
    bool m_themed = false;
    bool m_applying = false;
};
