#pragma once

#include <map>
#include <string>
#include <string_view>

// A named bag of battle properties: property name (the attribute keys) to number; an unset
// property reads 0.
class IProp {
public:
    // "name|value": stored only when the text splits into exactly a name and a number.
    void setPropValue(std::string_view text);
    // The name at that 1-based position of the attribute key list.
    void setPropValueByID(int id, double value);
    void setPropValueByName(const std::string& name, double value);
    double getPropValue(const std::string& name) const;

    double getHP() const;
    double getDef() const;
    double getSpeed() const;
    double getHr() const;
    double getBr() const;
    double getCDmg() const;
    double getADmg() const;
    double getAr() const;
    double getASpd() const;
    double getRDmg() const;
    double getEva() const;
    double getCri() const;
    double getChd() const;
    double getKbp() const;
    double getKbpr() const;
    double getCdr() const;
    double getRdr() const;
    double getAdr() const;
    double getHp_p() const;
    double getDef_p() const;
    double getDmg() const;
    double getDmg_p() const;
    double getAspd_p() const;
    double getSpd_p() const;

private:
    std::map<std::string, double, std::less<>> _props;
};
