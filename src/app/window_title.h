#pragma once
// The main window's caption: the program's title alone for a new layout
// without changes; else the file's name ("Untitled" before the layout has
// one), a star while it has unsaved changes, and the title.
#include <QString>
#include <functional>

namespace plk {

QString WindowTitleFor(const QString& layoutFile, bool modified);

// A yes/no flag that tells its owner whenever its value changes, so the
// caption follows every place that marks the layout saved or changed.
class ModifiedFlag {
public:
    explicit ModifiedFlag(std::function<void()> changed) : changed_(std::move(changed)) {}
    ModifiedFlag(const ModifiedFlag&) = delete;
    ModifiedFlag& operator=(const ModifiedFlag&) = delete;

    ModifiedFlag& operator=(bool value) {
        if (value != value_) {
            value_ = value;
            if (changed_) changed_();
        }
        return *this;
    }
    operator bool() const { return value_; }

private:
    bool value_ = false;
    std::function<void()> changed_;
};

} // namespace plk
