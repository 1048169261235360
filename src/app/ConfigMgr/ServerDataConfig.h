#pragma once

#include "app/ConfigMgr/TableDataConfig.h"

// The server halves: gameplay numbers. The lobby overwrites rows of it from server messages.
class ServerDataConfig : public TableDataConfig {
public:
    ServerDataConfig();

    // Writes one cell, creating the table, the row and the sub-record as needed. Any column
    // name is accepted. A sub-column write into a cell that holds a plain value is refused
    // with one error line (the value would otherwise be lost).
    void setProperty(std::string_view table, std::int64_t id, std::string_view column,
                     std::string_view subColumn, nlohmann::json value);
};
