#pragma once

// Stand-in for the hero until it lands: only what the battle manager asks of it.
class Role {
public:
    void clear() { ++_clears; }
    int getClearCount() const { return _clears; }
    bool isDead() const { return _dead; }
    void setDead(bool dead) { _dead = dead; }

private:
    int _clears = 0;
    bool _dead = false;
};
