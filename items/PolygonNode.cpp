/*
 * Checks and printing over chains of polygon numbers. Each of them first counts the chain's
 * distinct nodes with chainLength and then walks exactly that many nodes, through chainHolds or a
 * plain loop, so a circular chain stops after its last new node. Polygon numbers are compared by
 * nested scans.
 */
#include "items/PolygonNode.h"

#include "foundation/FileTools.h"

PolygonNode::PolygonNode()
    : nodeIndex(-1), polygonIndex(-1), next(nullptr), usedFlag(false), keyIndex(-1), doneFlag(false) {}

PolygonNode::~PolygonNode() {}

int PolygonNode::chainLength(const PolygonNode* head) {
    if (head == nullptr) return 0;
    // Floyd's cycle search: without a cycle the fast walker reaches the end,
    // and its steps give the length.
    const PolygonNode* slow = head;
    const PolygonNode* fast = head;
    int steps = 0;
    while (true) {
        // Example: for three nodes without a cycle, one double step reaches the third node, whose
        // next is null, so the count is 2 + 1 = 3.
        if (fast->next == nullptr) return steps + 1;
        if (fast->next->next == nullptr) return steps + 2;
        fast = fast->next->next;
        slow = slow->next;
        steps += 2;
        if (slow == fast) break;
    }
    // A cycle: the nodes before it (from head to where the walkers meet again
    // when one restarts at head), plus the nodes on it.
    int lead = 0;
    const PolygonNode* fromHead = head;
    while (fromHead != slow) {
        fromHead = fromHead->next;
        slow = slow->next;
        ++lead;
    }
    int loop = 1;
    // Example: for A to B to C and back to B, the walkers meet at C, a restart at A reaches B
    // after one step (lead 1), and the loop B, C adds 2, so the length is 3.
    for (const PolygonNode* node = slow->next; node != slow; node = node->next) ++loop;
    return lead + loop;
}

bool PolygonNode::chainHolds(const PolygonNode* head, int count, int polygon) {
    const PolygonNode* node = head;
    // count must not exceed the chain's distinct nodes, or the walk steps onto a null next; the
    // callers pass chainLength.
    for (int i = 0; i < count; ++i, node = node->next) {
        if (node->polygonIndex == polygon) return true;
    }
    return false;
}

bool PolygonNode::checkIfPolygonHaveAlreadyBeenUsed(int polygon, ObjectLinkedList<ObjectLinkedList<PolygonNode> >*) {
    return chainHolds(this, chainLength(this), polygon);
}

bool PolygonNode::checkIfAnyPolygonsIsEqualToAnotherPolygon(PolygonNode* other,
                                                            ObjectLinkedList<ObjectLinkedList<PolygonNode> >*) {
    // Each number of other's chain is searched for in the whole of this chain, so the cost is the
    // product of both lengths.
    const int ownCount = chainLength(this);
    const int otherCount = chainLength(other);
    const PolygonNode* node = other;
    for (int i = 0; i < otherCount; ++i, node = node->next) {
        if (chainHolds(this, ownCount, node->polygonIndex)) return true;
    }
    return false;
}

bool PolygonNode::eqaulToNode(PolygonNode* other, ObjectLinkedList<ObjectLinkedList<PolygonNode> >*) {
    if (other == nullptr || other->keyIndex != keyIndex) return false;
    const int ownCount = chainLength(this);
    const int otherCount = chainLength(other);
    const PolygonNode* node = other;
    for (int i = 0; i < otherCount; ++i, node = node->next) {
        if (!chainHolds(this, ownCount, node->polygonIndex)) return false;
    }
    return true;
}

void PolygonNode::printPolygons(String path) {
    String text("Node\n");
    const int count = chainLength(this);
    const PolygonNode* node = this;
    for (int i = 0; i < count; ++i, node = node->next) {
        text += "Polygon:";
        text += node->polygonIndex;
        text += "\n";
    }
    text += "\n";
    if (text.length == 0) return;
    FileTools fileTools;
    fileTools.writeToFileEnd(path.data, text.data, text.length);
}
