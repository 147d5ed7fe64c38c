// Placeholder until the knowledge base lands; replaced by knowledge.cpp.
#include "solver/knowledge.h"
namespace varnex {
int KnowledgeBase::lookup(const KnowledgeKey &, std::span<TurnTriple>) const { return 0; }
bool KnowledgeBase::store(const KnowledgeKey &, std::span<const TurnTriple>) { return false; }
QByteArray KnowledgeBase::save() const { return QByteArrayLiteral("0\r\n"); }
KnowledgeBase::LoadResult KnowledgeBase::load(const QByteArray &) { return {}; }
} // namespace varnex
