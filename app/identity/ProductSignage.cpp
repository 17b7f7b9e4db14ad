#include "app/identity/ProductSignage.h"

ProductSignage::ProductSignage()
    : Signage("tvd", "tvp", "https://www.norvale.example/", "https://www.norvale.example/tavu/",
              "Tavu (c) 2005 Norvale Software", "tavu.hlp")
{
}

std::string ProductSignage::productName() { return "Tavu"; }
