/*
 * Construction sets the counts to zero, the block index to -1 and the used flag to false; the
 * destructor frees nothing.
 */
#include "items/PolygonBlock.h"

#include "items/PolygonNode.h"

PolygonBlock::PolygonBlock() : polygonCount(0), blockIndex(-1), usedFlag(false), nodeCount(0) {}

PolygonBlock::~PolygonBlock() {}

bool PolygonBlock::checkIfPolygonHaveAlreadyBeenUsed(int, int) { return false; }

bool PolygonBlock::checkIfItsADuplet(PolygonBlock*, ObjectLinkedList<ObjectLinkedList<PolygonNode> >&) {
    return false;
}
