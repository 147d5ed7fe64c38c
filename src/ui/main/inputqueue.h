#pragma once
// Input kept while the turn player is busy: net clicks, picks on the 3D
// picture and Backward presses made meanwhile are carried out in order once
// the player has played every queued turn, instead of being lost. A pick is
// judged when it is made: the polygon under it and where it sat are kept,
// not its pixels. Input while a shuffle, a search or a playback holds the
// busy state is still refused, as it always was.

#include "turn/rotationjudge.h"

#include <QList>
#include <QObject>

namespace varnex {

struct Session;

class InputQueue : public QObject {
    Q_OBJECT
public:
    static constexpr int Capacity = 16;

    enum class Source { Pick, Net, Backward };
    struct Entry {
        Source source = Source::Pick;
        int button = 0;
        int shift = 0;
        double x = 0;
        double y = 0;
        Pick pick = {};   // a left press on pic3D: what it hit when made
    };

    explicit InputQueue(Session &session, QObject *parent = nullptr);

    // Keeps input that arrives while the player is busy (or while earlier
    // input still waits) and nothing holds the busy state. True when it was
    // kept (or dropped with a beep, the queue being full): the caller then
    // does nothing more with it now.
    bool keep(const Entry &entry);
    int size() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }

private:
    void scheduleDrain();
    void drain();
    void carryOut(const Entry &entry);

    Session &s;
    QList<Entry> m_entries;
    bool m_carryingOut = false;   // the entry being carried out is not kept again
};

} // namespace varnex
