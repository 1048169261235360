#pragma once

// A directed edge of a path network between two points (by their place in the network's
// point list), with its squared length.
class GpsLine {
public:
    GpsLine(int a, int b, double lenSqr) : _a(a), _b(b), _lenSqr(lenSqr) {}

    int getA() const { return _a; }
    int getB() const { return _b; }
    double getLenSqr() const { return _lenSqr; }

private:
    int _a;
    int _b;
    double _lenSqr;
};
