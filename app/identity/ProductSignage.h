#pragma once
// This product's identity: "Tavu", design files ".tvd", presentation files ".tvp",
// help file "tavu.hlp".

#include "app/identity/Signage.h"

class ProductSignage : public Signage {
public:
    ProductSignage();
    std::string productName() override;
};
