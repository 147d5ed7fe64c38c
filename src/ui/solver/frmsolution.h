#pragma once
// frmSolution, "Solution": the list of turns of a solution, a shuffle count
// or the Solution command's playback. A double click copies it.

#include "solver/search.h"

#include <QListWidget>
#include <QWidget>
#include <span>

namespace varnex {

struct Session;

class FrmSolution : public QWidget {
    Q_OBJECT
public:
    explicit FrmSolution(Session &session, QWidget *parent = nullptr);

    // "01  ax=[x]  blk=[-1]  dir=[+]" for line i, turn and the sign shown.
    static QString turnLine(int i, int axis, int layer, bool plus);
    // The one rule of the list: line i shows a turn to make, "+" for
    // direction 1.
    static QString turnLine(int i, const TurnTriple &turn);
    // Clears the list and lists the turns to make, in order.
    void showTurnList(std::span<const TurnTriple> turns);
    // Every line of the list, each followed by CR LF.
    QString listText() const;

    QListWidget *lstSolution = nullptr;

public slots:
    // Copies the list to the clipboard.
    void lstSolution_DblClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    Session &s;
};

} // namespace varnex
