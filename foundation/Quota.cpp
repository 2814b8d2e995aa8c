/*
 * Constructor and destructor of Quota; neither does anything.
 */
#include "foundation/Quota.h"

Quota::Quota() {}

Quota::~Quota() {}
