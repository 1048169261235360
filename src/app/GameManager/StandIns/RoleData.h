#pragma once

#include "app/GameManager/GameDataModel.h"

// Stand-in for the hero's data until it lands: the server record it is built from.
class RoleData {
public:
    explicit RoleData(GameDataModel::RoleSvrRecord record) : _record(std::move(record)) {}
    const GameDataModel::RoleSvrRecord& getSvrData() const { return _record; }

private:
    GameDataModel::RoleSvrRecord _record;
};
