#pragma once
// Input kept while a turn is animated: net clicks, picks on the 3D picture
// and Backward presses made meanwhile are carried out in order once the
// turn (and the command that made it) has ended, instead of being lost.
// Input while a shuffle, a search or a playback holds the busy state is
// still refused, as it always was.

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
    };

    explicit InputQueue(Session &session, QObject *parent = nullptr);

    // Keeps input that arrives while a turn is animated (or a command holds
    // the queue) and nothing holds the busy state. True when it was kept (or dropped with a beep, the
    // queue being full): the caller then does nothing more with it now.
    bool keep(const Entry &entry);
    // Called at the end of every turn: the kept input is carried out as
    // soon as the program is idle again.
    void turnEnded();
    int size() const { return int(m_entries.size()); }
    void clear() { m_entries.clear(); }

    // Held while a command makes several turns and yields between them
    // (Return): kept input waits for the whole command.
    class Hold {
    public:
        explicit Hold(InputQueue *queue);
        ~Hold();
        Hold(const Hold &) = delete;
        Hold &operator=(const Hold &) = delete;

    private:
        InputQueue *m_queue;
    };

private:
    void scheduleDrain();
    void drain();
    void carryOut(const Entry &entry);

    Session &s;
    QList<Entry> m_entries;
    int m_holds = 0;
    bool m_draining = false;
};

} // namespace varnex
