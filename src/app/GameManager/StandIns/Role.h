#pragma once

// Stand-in for the hero until it lands: only what the battle manager asks of it.
class Role {
public:
    void clear() { ++_clears; }
    int getClearCount() const { return _clears; }
    bool isDead() const { return _dead; }
    void setDead(bool dead) { _dead = dead; }
    // Barred from acting (mid-skill): the HUD's buttons then cast nothing.
    bool isBanAction() const { return _banAction; }
    void setBanAction(bool ban) { _banAction = ban; }

private:
    int _clears = 0;
    bool _dead = false;
    bool _banAction = false;
};
