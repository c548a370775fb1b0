#pragma once

namespace plat {

// While an AwakeBatch lives, components added to nodes are attached but their Awake (and OnEnable) wait;
// when the outermost batch ends they run in the order the components were added. A copier builds a whole
// tree inside a batch, so every creation callback sees the complete copy, and they all run before the
// copy is handed out. Main thread only.
class AwakeBatch {
public:
    AwakeBatch();
    ~AwakeBatch();
    AwakeBatch(const AwakeBatch&) = delete;
    AwakeBatch& operator=(const AwakeBatch&) = delete;
};

} // namespace plat
