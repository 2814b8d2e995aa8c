/*
 * Keeps the given name and item pointer, and the destructor does not delete the item.
 */
#include "items/AnotherRootObject.h"

AnotherRootObject::AnotherRootObject(String name, EngineObject3d* item) : name(name), item(item) {}

AnotherRootObject::~AnotherRootObject() {}
