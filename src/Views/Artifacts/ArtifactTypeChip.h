#pragma once

#include <QAbstractButton>

// One chip of the file-type filter: its label on a capsule, filled with the accent colour
// in white when selected, else on the surface with a soft outline.
class ArtifactTypeChip : public QAbstractButton {
    Q_OBJECT
public:
    ArtifactTypeChip(const QString& key, const QString& label, QWidget* parent = nullptr);

    const QString& key() const { return m_key; }
    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_key;
    bool m_selected = false;
};
