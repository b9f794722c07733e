#pragma once

#include "ViewModels/Creation/CreateFlowProgress.h"

#include <QMap>
#include <QWidget>

class CreateStageMarker;
class ThemedLabel;

// Where the creation wizard stands, as the five stages with their markers. The rail form
// (wide windows, 184 wide) lists them top to bottom with a subtitle each under "CREATE" and
// ends with the note that nothing runs until hiring; the strip form (narrow windows, 44
// high) puts them in one row with small markers and no subtitles.
class CreateStageRail : public QWidget {
    Q_OBJECT
public:
    enum class Form { rail, strip };

    static constexpr int railWidth = 184;
    static constexpr int stripHeight = 44;

    CreateStageRail(Form form, const CreateFlowProgress& progress, QWidget* parent = nullptr);

    Form form() const { return m_form; }
    void setProgress(const CreateFlowProgress& progress);
    // The subtitle the rail shows under a stage's name.
    static QString subtitle(CreateFlowStage stage);

    CreateStageMarker* marker(CreateFlowStage stage) const { return m_markers.value(stage); }
    ThemedLabel* nameLabel(CreateFlowStage stage) const { return m_names.value(stage); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Form m_form;
    QMap<CreateFlowStage, CreateStageMarker*> m_markers;
    QMap<CreateFlowStage, ThemedLabel*> m_names;
};
