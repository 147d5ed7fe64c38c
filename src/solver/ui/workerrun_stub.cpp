// Placeholder until the worker run lands; replaced by workerrun.cpp.
#include "solver/ui/workerrun.h"
namespace varnex {
WorkerRun::WorkerRun(Session &session, QObject *parent) : QObject(parent), s(session) {}
bool WorkerRun::launch(const SearchProblem &) { return false; }
void WorkerRun::tmrSolution_Timer() {}
} // namespace varnex
