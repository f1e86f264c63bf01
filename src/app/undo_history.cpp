/*
 * Holds whole document states in one vector, with an index for the present state and an optional
 * one for the saved state. Undo and Redo only move the present index, while Record cuts off the
 * steps after it and appends, or overwrites the present step when merging. The vector keeps at
 * least one entry, so the present index stays valid.
 */
#include "undo_history.h"

#include <cstring>

namespace plk {

bool SameDocument(const DocumentState& a, const DocumentState& b) {
    if (!SameLayouts(a.Layouts, b.Layouts)) return false;
    return a.PictureIds == b.PictureIds;
}

void UndoHistory::Reset(DocumentState state) {
    steps_.assign(1, Step{std::move(state), QString(), nullptr});
    current_ = 0;
    saved_ = 0;
    mergeOpen_ = false;
}

bool UndoHistory::Record(DocumentState state, const QString& what, const void* mergeKey) {
    if (SameDocument(state, steps_[current_].State)) return false;
    const bool merge = mergeKey && mergeOpen_ && current_ > 0 &&
                       steps_[current_].MergeKey == mergeKey && !AtSaved() && !CanRedo();
    if (merge) {
        steps_[current_].State = std::move(state);
        return true;
    }
    // A new change drops what could have been redone, and with it the saved
    // state when that lay ahead.
    steps_.resize(current_ + 1);
    if (saved_ && *saved_ > current_) saved_.reset();
    steps_.push_back(Step{std::move(state), what, mergeKey});
    current_ = steps_.size() - 1;
    mergeOpen_ = mergeKey != nullptr;
    // With 201 steps the oldest goes: current_ 200 becomes 199 and a saved index 5 becomes 4. A
    // saved index 0 is lost, so AtSaved stays false until MarkSaved or Reset.
    if (steps_.size() > kMaxSteps) {
        steps_.erase(steps_.begin());
        --current_;
        if (saved_)
            saved_ = *saved_ == 0 ? std::optional<size_t>() : std::optional<size_t>(*saved_ - 1);
    }
    return true;
}

const DocumentState& UndoHistory::Undo() {
    --current_;
    mergeOpen_ = false;
    return steps_[current_].State;
}

const DocumentState& UndoHistory::Redo() {
    ++current_;
    // Otherwise, after redoing to the last step, a change with the same key would fold into it.
    mergeOpen_ = false;
    return steps_[current_].State;
}

void UndoHistory::MarkSaved() {
    saved_ = current_;
    mergeOpen_ = false;
}

} // namespace plk
