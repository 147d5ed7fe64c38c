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
    // Clears the list and lists path[1..n] in solve form (each direction shown negated).
    void showSolveList(const SolutionPathTable &path, int n);
    void showSolveList(std::span<const TurnTriple> path);
    // Clears the list and lists path[1..n] in mark form (each direction as stored).
    void showMarkList(const SolutionPathTable &path, int n);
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
