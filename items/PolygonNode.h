#pragma once

#include "foundation/ObjectLinkedList.h"
#include "foundation/String.h"

// A node of a singly linked chain of polygon numbers. The chain of a node is
// the node itself and every node reached from it through next; a node owns
// none of the nodes after it.
//
// The walks of the checks and of printPolygons visit each node of a chain
// once, so a chain whose next links run in a circle ends like any other.
// The list arguments of the checks are not used.
class PolygonNode {
public:
    int nodeIndex;
    int polygonIndex;
    PolygonNode* next;  // not owned
    bool usedFlag;
    int keyIndex;
    bool doneFlag;

    PolygonNode();
    ~PolygonNode();

    // True when a node of this chain has the polygon number.
    bool checkIfPolygonHaveAlreadyBeenUsed(int polygon, ObjectLinkedList<ObjectLinkedList<PolygonNode> >* groups);
    // True when some polygon number of other's chain occurs in this chain;
    // false for a null other.
    bool checkIfAnyPolygonsIsEqualToAnotherPolygon(PolygonNode* other,
                                                   ObjectLinkedList<ObjectLinkedList<PolygonNode> >* groups);
    // True when other's keyIndex equals this one's and every polygon number of
    // other's chain occurs in this chain (containment, not equality); false
    // for a null other.
    bool eqaulToNode(PolygonNode* other, ObjectLinkedList<ObjectLinkedList<PolygonNode> >* groups);
    // Appends "Node", one "Polygon:<number>" line per node of the chain and
    // an empty line to the file (created when missing), LF line ends.
    void printPolygons(String path);

private:
    // The number of distinct nodes in the chain starting at head (0 for null).
    static int chainLength(const PolygonNode* head);
    // True when one of the first count nodes from head has the polygon number.
    static bool chainHolds(const PolygonNode* head, int count, int polygon);
};
