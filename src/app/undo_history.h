#pragma once
// Undo and redo over whole document states: the three layout records and
// the pictures shown on their buttons. A state is a few kilobytes (pictures
// are shared, not copied), so keeping each one whole is simpler and surer
// than undoing edits field by field, and gives back the records byte for byte.
#include "model/button_layout.h"
#include "platform/tbitmap.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace plk {

struct DocumentState {
    TLayoutSet Layouts;
    // Default, Over, Down: each picture as loaded, shared by every state that
    // holds it, and the number the editor gave that load (0: no picture).
    std::array<std::shared_ptr<const TBitmap>, 3> Pictures;
    std::array<quint64, 3> PictureIds{};
    // The state being edited, shown again when the change is undone or
    // redone; where one looks, not part of the document.
    int ShownState = 0;
};

// The same records to the byte and the same picture loads (ShownState aside).
bool SameDocument(const DocumentState& a, const DocumentState& b);

class UndoHistory {
public:
    // The oldest steps go past this many.
    static constexpr size_t kMaxSteps = 200;

    // A fresh document (New, Open): no steps, and saved.
    void Reset(DocumentState state);

    // Notes the document after a change named `what` ("Width", "Load Picture").
    // Nothing when it equals the present state. A change with the same merge
    // key as the step just before folds into that step (one spin box turned
    // several times), unless that step is the saved one. False: no change.
    bool Record(DocumentState state, const QString& what, const void* mergeKey = nullptr);

    bool CanUndo() const { return current_ > 0; }
    bool CanRedo() const { return current_ + 1 < steps_.size(); }
    // The name of the change Undo or Redo would take back or do again.
    QString UndoName() const { return CanUndo() ? steps_[current_].What : QString(); }
    QString RedoName() const { return CanRedo() ? steps_[current_ + 1].What : QString(); }

    // The state to show afterwards; call only when CanUndo / CanRedo.
    const DocumentState& Undo();
    const DocumentState& Redo();

    // The present state is what the file holds.
    void MarkSaved();
    bool AtSaved() const { return saved_ && *saved_ == current_; }
    const DocumentState& Present() const { return steps_[current_].State; }

private:
    struct Step {
        DocumentState State;
        QString What;
        const void* MergeKey = nullptr;
    };
    std::vector<Step> steps_{Step{}};
    size_t current_ = 0;
    std::optional<size_t> saved_ = 0;
    bool mergeOpen_ = false; // the last thing done was recording a mergeable step
};

} // namespace plk
