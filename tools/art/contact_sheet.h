#pragma once
// ContactSheet: every sprite of the built resources on one page for review, each on a dark
// checkerboard (so transparency shows) and labelled with its resource path. Sheet sprites are
// cut out of their sheet and labelled "<sheet>:<name>"; a very tall sprite (a tape) shows its
// top part.
#include <string>

namespace nf::art {

class ContactSheet {
  public:
    // Reads <resourceDir>/Sprites, writes the page to outPng, returns the number of sprites.
    // A non-empty `only` keeps the sprites whose label starts with it ("Sprites/rogo").
    static int render(const std::string& resourceDir, const std::string& fontPath,
                      const std::string& outPng, const std::string& only = "");
};

}  // namespace nf::art
