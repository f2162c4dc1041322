#pragma once
// OddsPage: the help's page "THE ODDS": what the game pays back and how often, in plain words, for
// the bet the player has set and at every bet. Every number comes from the table the rules
// simulator wrote (help/odds_table.h); none is typed here.
#include "help/help_pages.h"

namespace nf::help {

class OddsPage {
  public:
    static HelpPage make(int bet);
    // `n` rounded to two significant digits and grouped by thousands ("450,000").
    static std::string roughly(double n);
};

}  // namespace nf::help
