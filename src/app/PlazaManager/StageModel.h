#pragma once

// The lobby's chapter model, as far as the scenes rely on it: the server's guide flags.
// A guide is due while its flag is 0. The chapter data comes with the lobby.
class StageModel {
public:
    bool isStartNoviceGuide() const { return _noviceFlag == 0; }
    bool isStartEquipGuide() const { return _equipFlag == 0; }
    bool isStartBoxGuide() const { return _boxFlag == 0; }

    // The flags as the server sent them (before the lobby login none is due).
    void setGuideFlags(int novice, int equip, int box)
    {
        _noviceFlag = novice;
        _equipFlag = equip;
        _boxFlag = box;
    }

private:
    int _noviceFlag = 1;
    int _equipFlag = 1;
    int _boxFlag = 1;
};
