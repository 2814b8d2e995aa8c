#pragma once

// Marks where a writer appends the line end LF to a text; holds nothing.
class NewRow {
public:
    NewRow();
    ~NewRow();
};
