#pragma once
// The waiting indicator over the 3D picture while a search runs: a blue
// circle (shaTimer) bouncing around the picture with the elapsed seconds
// (lblTimer) on it, moved by tmrWaiting every 50 ms, and for a search that
// reports its progress one line of text (lblOptimalProgress) under the
// circle. Hidden otherwise.

#include <QObject>
#include <cstdint>

class QLabel;
class QString;
class QTimer;

namespace varnex {

class PictureBox;
class ShapeControl;

class WaitingIndicator : public QObject {
    Q_OBJECT
public:
    // Puts the (hidden) circle and label on `picture`.
    explicit WaitingIndicator(PictureBox &picture, QObject *parent = nullptr);

    // A random place in one of the picture's quarters around `viewCentre`
    // and a random diagonal direction.
    void reset(double viewCentre);
    // Shown and moving / stopped and hidden.
    void start();
    void stop();
    // One step: turns round at the picture's edges, then moves.
    void step();
    void showSeconds(long long seconds);
    // The progress line: shown with `text` and kept beside the circle until
    // stop().
    void showLine(const QString &text);
    int intervalMs() const;

    // In pixels of the picture, each an (x, y) pair: the circle's position,
    // its step per tick and the label's offset from it.
    int16_t WaitLeft = 0, WaitTop = 0;
    int16_t WaitStepX = 1, WaitStepY = 1;
    int16_t WaitLabelDX = 0, WaitLabelDY = 0;

signals:
    // tmrWaiting's tick, for the elapsed time of the search.
    void ticked();

private:
    void place();

    PictureBox &m_picture;
    QTimer *m_timer;
    QLabel *m_seconds;
    QLabel *m_line;
    ShapeControl *m_circle;
};

} // namespace varnex
