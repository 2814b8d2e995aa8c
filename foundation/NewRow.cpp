/*
 * Construction and destruction do nothing; the object carries no data.
 */
#include "foundation/NewRow.h"

NewRow::NewRow() {}

NewRow::~NewRow() {}
