#pragma once
// Base of the text effect value holders: a change event and the operation
// that raises it.
#include <functional>

namespace plk {

class TGraphicsObject;
using TNotifyEvent = std::function<void(TGraphicsObject& sender)>;

class TGraphicsObject {
public:
    TGraphicsObject() = default;
    // The change handlers hold the address of their target: never copied.
    TGraphicsObject(const TGraphicsObject&) = delete;
    TGraphicsObject& operator=(const TGraphicsObject&) = delete;
    virtual ~TGraphicsObject() = default;

    // Called after every real change of a property; empty by default.
    TNotifyEvent OnChange;

protected:
    void Changed() {
        if (OnChange) OnChange(*this);
    }
};

} // namespace plk
