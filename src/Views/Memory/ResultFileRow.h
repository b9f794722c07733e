#pragma once

#include "Models/Memory/MemoryDocSelection.h"
#include "Models/Memory/ResultFileItem.h"
#include "Views/Memory/MemoryRowCard.h"

#include <functional>

class QAbstractButton;
class QLabel;

// One result a goal run delivered, as a file: its icon on a tile, its title and meta line,
// and a download button. A click on the row opens the result in the document sheet; the
// download button only saves the text (under the row's file name) and opens nothing.
class ResultFileRow : public MemoryRowCard {
    Q_OBJECT
public:
    struct Actions {
        std::function<void(const MemoryDocSelection&)> openDocument;
        // A proposed file name and the text to save under it.
        std::function<void(const QString& name, const QString& text)> saveFile;
    };

    ResultFileRow(ResultFileItem item, Actions actions, QWidget* parent = nullptr);

    const ResultFileItem& item() const { return m_item; }
    QLabel* titleLabel() const { return m_title; }
    QLabel* metaLabel() const { return m_meta; }
    QAbstractButton* downloadButton() const { return m_download; }

private:
    ResultFileItem m_item;
    QLabel* m_title = nullptr;
    QLabel* m_meta = nullptr;
    QAbstractButton* m_download = nullptr;
};
