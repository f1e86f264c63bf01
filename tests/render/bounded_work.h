#pragma once
// The check that drawing a button computed only what can land on it: no cell
// painting larger than the button (or than a kept cell), layers no larger
// than the button (or a small whole box), and cached cells under their
// ceiling.
#include "render/composer.h"

#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace plk::test {

constexpr int64_t kButtonPixels = 900 * 900;

inline void ExpectBoundedWork(ButtonComposer& composer, const std::string& what) {
    const TextEngine& engine = composer.Text().Engine();
    EXPECT_LE(engine.LargestCellPainted(), std::max(TextEngine::kMaxKeptCellPixels, kButtonPixels))
        << what;
    if (const TFastBMP* layer = engine.GlyphLayer()) {
        EXPECT_LE(int64_t(layer->Width()) * layer->Height(),
                  std::max(TextEngine::kMaxWholeBoxPixels, kButtonPixels))
            << what;
    }
    EXPECT_LE(engine.Cache().CacheMemoryUsed(), TextEngine::kMaxKeptCellBytes) << what;
}

} // namespace plk::test
