#pragma once

#include "foundation/ObjectLinkedList.h"

class PolygonNode;

// A block record of the polygon grouping family. Its checks always answer
// false; nothing reads its fields.
class PolygonBlock {
public:
    int polygonCount;
    int blockIndex;
    bool usedFlag;
    int nodeCount;

    PolygonBlock();
    ~PolygonBlock();

    bool checkIfPolygonHaveAlreadyBeenUsed(int polygon, int block);
    bool checkIfItsADuplet(PolygonBlock* other, ObjectLinkedList<ObjectLinkedList<PolygonNode> >& groups);
};
