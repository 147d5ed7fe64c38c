// Placeholder until turning lands; replaced by turncontroller.cpp.
#include "turn/ui/turncontroller.h"
namespace varnex {
// Only s is set here; none of these bodies touch m_inSequence, so sequenceRunning() stays false.
TurnController::TurnController(Session &session, QObject *parent) : QObject(parent), s(session) {}
void TurnController::turnSequence(const TurnTriple &) {}
// False means refused, so a caller sees each user turn rejected, with the history untouched.
bool TurnController::makeUserTurn(const TurnTriple &) { return false; }
void TurnController::applyQuarterTurn(const TurnTriple &) {}
void TurnController::setPickState(PickState) {}
void TurnController::pic3D_MouseDown(int, int, double, double) {}
void TurnController::tmrRotation_Timer() {}
} // namespace varnex
