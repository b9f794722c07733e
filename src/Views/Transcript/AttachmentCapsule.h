#pragma once

#include <QAbstractButton>

// A file attached to a message as a small capsule: a document symbol and the file's name
// (never cut short), on the raised surface. Open (clickable, pointing hand), disabled
// (dimmed: there is no way to open files here), or inert (no address: just the label,
// not a button at all). The name is the tooltip of an openable capsule.
class AttachmentCapsule : public QAbstractButton {
    Q_OBJECT
public:
    enum class Mode { Open, Disabled, Inert };

    AttachmentCapsule(const QString& name, Mode mode, QWidget* parent = nullptr);
    Mode mode() const { return m_mode; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Mode m_mode;
};
