#pragma once
// The button composer: turns the layout of a state into the finished button.
// Shape, size and rounding are shared by the three states; the caller passes
// the values its controls show (the Default layout's after a store).
#include "model/button_layout.h"
#include "platform/result.h"
#include "platform/tbitmap.h"

namespace plk {

// The pictures placed on the three buttons (null: none).
struct TButtonPictures {
    const TBitmap* Default = nullptr;
    const TBitmap* Over = nullptr;
    const TBitmap* Down = nullptr;
    const TBitmap* ForState(int state) const {
        return state == bstDefault ? Default : state == bstOver ? Over : Down;
    }
};

// The finished buttons, one per state (Image1, Image2, Image3).
struct TDisplayImages {
    TBitmap Image1;
    TBitmap Image2;
    TBitmap Image3;
    TBitmap& ForState(int state) {
        return state == bstDefault ? Image1 : state == bstOver ? Image2 : Image3;
    }
    const TBitmap& ForState(int state) const {
        return state == bstDefault ? Image1 : state == bstOver ? Image2 : Image3;
    }
};

// The shared settings of the controls: size, shape item index, rounding.
struct TSharedShape {
    int Width = 150;
    int Height = 45;
    int ShapeIndex = 0;
    int RoundedValue = 25;
};

class ButtonComposer {
public:
    ButtonComposer();
    ~ButtonComposer();
    ButtonComposer(const ButtonComposer&) = delete;
    ButtonComposer& operator=(const ButtonComposer&) = delete;

    // Draws one state's button onto `work` (background, body, picture, text
    // lines). An error (a texture that cannot be read) stops that button's
    // drawing; the message says why.
    Status DrawButton(TBitmap& work, const TButtonLayout& layout, const TSharedShape& shape,
                      const TBitmap* picture);

    // RenderCurrentButton: draws `state` on a fresh W x H bitmap and copies it
    // into that state's display image. On error the display image is kept.
    Status RenderButton(int state, const TLayoutSet& layouts, const TSharedShape& shape,
                        const TButtonPictures& pictures, TDisplayImages& images);

    // RenderAllButtons: Default, Mouse Over, Mouse Down in that order on one
    // shared W x H bitmap; pixels a state does not paint keep the previous one's.
    Status RenderAll(const TLayoutSet& layouts, const TSharedShape& shape,
                     const TButtonPictures& pictures, TDisplayImages& images);
};

} // namespace plk
