#pragma once
// Backward and Return: undoing the user's turns above the history floor.

#include <QObject>

namespace varnex {

struct Session;

class HistoryCommands : public QObject {
    Q_OBJECT
public:
    explicit HistoryCommands(Session &session, QObject *parent = nullptr);

public slots:
    void mnuBackward_Click();
    void mnuReturn_Click();
    void cmdBackward_Click();   // acts only while mnuBackward is enabled
    void cmdReturn_Click();     // acts only while mnuReturn is enabled

private:
    // Undoes the latest turn above the floor (nothing while a turn animates).
    void backward();

    Session &s;
};

} // namespace varnex
