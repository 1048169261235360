#pragma once

#include <string>
#include <vector>

// The texts of the privacy policy and of the service agreement, one whole paragraph per
// element, the title first.
class Context {
public:
    static const std::vector<std::string>& getSecretTexts();
    static const std::vector<std::string>& getServerTexts();
};
