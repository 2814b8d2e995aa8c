#pragma once

// Walks a forest kept as parent references, breadth first and level by
// level from each top-level slot in slot order: for every slot p of a level,
// each slot q of 0..count-1 that is a child of p is visited as
// visit(p, q) and joins the next level. A slot whose parent reference leads
// nowhere, or round a circle, is never reached.
//
// The two queues hold one level's slot numbers ended by end (a value no
// slot has); each must hold the largest level plus its end.
template <typename IsTopLevel, typename IsChildOf, typename Visit>
void walkParentLevels(int count, int* parentQueue, int* childQueue, int end, IsTopLevel isTopLevel,
                      IsChildOf isChildOf, Visit visit) {
    for (int top = 0; top < count; ++top) {
        if (!isTopLevel(top)) continue;
        childQueue[0] = top;
        childQueue[1] = end;
        while (childQueue[0] != end) {
            int level = 0;
            for (; childQueue[level] != end; ++level) parentQueue[level] = childQueue[level];
            parentQueue[level] = end;

            int c = 0;
            for (int at = 0; parentQueue[at] != end; ++at) {
                const int p = parentQueue[at];
                for (int q = 0; q < count; ++q) {
                    if (!isChildOf(q, p)) continue;
                    visit(p, q);
                    childQueue[c++] = q;
                }
            }
            childQueue[c] = end;
        }
    }
}
