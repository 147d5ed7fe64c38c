#pragma once
// The interaction state of the main program: what the handlers share besides
// the model tables.

#include <QString>
#include <cstdint>

namespace varnex {

// The pick state of pic3D. The pointer shape shows it, but the handlers read
// it from here, never back from the cursor: the default and the arrow pointer
// look alike and still mean different things.
enum class PickState {
    Idle,       // default pointer
    FirstPick,  // arrow: a first pick is pending
    Drag,       // crosshair: the view drag is active
    Judging,    // I-beam: a second pick is being judged and its turn carried out
};

struct AppState {
    int16_t StepMode = 0;       // shuffle step mode: 0 off, 1 on, 2 waiting, 3 go on
    int16_t NetMode = 1;        // direction of a net click: 1 down, 2 up, 3 right, 4 left
    QString KeyMode;            // "M" while the view is free, else the last aligning key
    double DragX0 = 0;          // last drag point / first pick, pic3D pixels
    double DragY0 = 0;
    double DragX1 = 0;          // angle of the last drag step about the view x axis (radians)
    double DragY1 = 0;          // ... about the view y axis
    int16_t CancelFlag = 0;     // 1 asks the running search to stop
    float SearchElapsed = 0;    // seconds counted by the waiting indicator
    PickState pick = PickState::Idle;
};

} // namespace varnex
