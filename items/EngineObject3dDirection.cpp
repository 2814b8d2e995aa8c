// Direction movement of an item: it travels forward or backward along its
// direction heading at a set speed, optionally for a limited time, while the
// group that owns the movement runs its animation at a set speed. The move
// changes the default position X and Z, which the evaluation adds to the
// position channels, so the item's own animation goes on while it travels.
#include "items/EngineObject3d.h"
#include "items/Object3d.h"
#include "render/Matris.h"
#include "render/Rotations.h"

void EngineObject3d::setDirectionMovement(bool on) { directionMovement = on ? 1 : 0; }

bool EngineObject3d::getDirectionMovement() { return directionMovement != 0; }

void EngineObject3d::setDirectionMovementKeyBoard(bool on) { directionMovementKeyBoard = on ? 1 : 0; }

bool EngineObject3d::colliedDirectionMovementCheck(float, float) { return true; }

void EngineObject3d::setDirectionMovementValues(Object3d* mover, float speed, float second, float moverAnimSpeed,
                                                String motionName, String motionName2) {
    directionOwner = mover;
    directionSpeed = speed;
    directionSecondValue = second;
    directionAnimSpeed = moverAnimSpeed;
    directionMotionName = motionName;
    directionMotionName2 = motionName2;
}

void EngineObject3d::setDirectionMovementResetPosition(EngineObject3d* collisionOwner) {
    defaultHeading = 0.0f;
    defaultPitch = 0.0f;
    defaultBank = 0.0f;
    defaultPositionX = 0.0f;
    defaultPositionY = 0.0f;
    defaultPositionZ = 0.0f;
    directionHeading = 0.0f;
    directionPitch = 0.0f;
    directionBank = 0.0f;
    if (collisionOwner != nullptr) collisionOwner->resetCollisionObjects();
}

void EngineObject3d::executeDirectionMovement(float step, ObjectArrayList<Object3d>* groups) {
    // What a collision restore returns to: the state before this frame's
    // move. While the item stands restored it stays as it was.
    if (collided == 0) {
        tempStoreDefualt();
        tempStoreCollisionRotate();
    }
    if (directionMovement == 0) return;
    if (timedMovement) {
        movementTime -= step;
        if (movementTime < 0.0f) {
            moveBackward = 0;
            timedMovement = 0;
            moveKey1 = 0;
            moveKey2 = 0;
            moveForward = 0;
            if (directionOwner != nullptr) directionOwner->setMotion3d(directionMotionName, 0.0f);
        }
    }
    mulTheMatrisTogetherForDirectionMovement(step, groups);
}

void EngineObject3d::mulTheMatrisTogetherForDirectionMovement(float step, ObjectArrayList<Object3d>*) {
    // The heading's rotation is built in matrices of the move's own: the
    // item's evaluation matrices stay as its last evaluation left them, so
    // an item without a motion (which never rebuilds them) keeps its place.
    float bankRotation[4][4], headingRotation[4][4], pitchRotation[4][4], pivot[4][4], position[4][4];
    float bankPitch[4][4];
    Matris::clear4x4Matris(directionMatrix);
    Rotations::makeObject3dMatris(directionHeading, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, bankRotation,
                                  headingRotation, pitchRotation, pivot, position);
    Matris::mul4x4Matris(bankRotation, pitchRotation, bankPitch);
    Matris::mul4x4Matris(bankPitch, headingRotation, directionMatrix);

    float s = 0.0f;
    if (moveForward) {
        s = step * directionSpeed;
        if (directionOwner != nullptr) directionOwner->setAnimSpeed(directionAnimSpeed);
    }
    if (moveBackward) {
        s = -directionSpeed * step;
        if (directionOwner != nullptr) directionOwner->setAnimSpeed(directionAnimSpeed);
    }
    // The zero terms are kept: they carry an infinite or NaN matrix element
    // into the position as the original sum does.
    const float (*dm)[4] = directionMatrix;
    defaultPositionX = defaultPositionX + s * dm[2][0] + dm[0][0] * 0.0f + dm[1][0] * 0.0f;
    defaultPositionZ = defaultPositionZ + s * dm[2][2] + dm[0][2] * 0.0f + dm[1][2] * 0.0f;
}
