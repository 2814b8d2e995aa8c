/*
 * Both constructor and destructor are empty; there are no fields.
 */
#include "foundation/NewRowW.h"

NewRowW::NewRowW() {}

NewRowW::~NewRowW() {}
