#pragma once

#include <QStringList>
#include <QWidget>

#include <functional>

class ArtifactTypeChip;

// The file-type filter over a list of files: "All", then one chip per type present (the
// keys already in display order), wrapping onto further lines. With fewer than two types
// it draws nothing at all. The active key belongs to the caller: a click hands the new
// key to `onChange` (the empty text clears the filter) and the row shows it at once.
class ArtifactTypeChips : public QWidget {
    Q_OBJECT
public:
    ArtifactTypeChips(QStringList present, QString active, std::function<void(const QString&)> onChange,
                      QWidget* parent = nullptr);

    const QString& active() const { return m_active; }
    void setActive(const QString& key);
    // Empty when the row draws nothing.
    const QList<ArtifactTypeChip*>& chips() const { return m_chips; }

    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

private:
    QString m_active;
    std::function<void(const QString&)> m_onChange;
    QList<ArtifactTypeChip*> m_chips;
};
