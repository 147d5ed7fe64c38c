#pragma once
// The six macro turns of the Cube menu, made of synthetic picks at the
// reference points of the reference face.

#include <QObject>

namespace varnex {

struct Session;

class MacroCommands : public QObject {
    Q_OBJECT
public:
    explicit MacroCommands(Session &session, QObject *parent = nullptr);

public slots:
    void mnuRotateR_Click();
    void mnuRotateL_Click();
    void mnuLayer2R_Click();
    void mnuLayer2L_Click();
    void mnuRight3Left3_Click();
    void mnuRight6Left6_Click();

private:
    Session &s;
};

} // namespace varnex
