#pragma once
// StatisticsScene (historical name: MydataScene): the layout of the statistics screen on the 640 x
// 1136 design screen. The strip `g` carries eight pages 640 units apart (page p at local x 640 p -
// 2240, so the strip at 2240 shows page 0), each a backdrop with its title:
//   0 NORMAL GAME: the totals and the normal-game and bonus figures
//   1, 2 LINE HITS: line prizes 0-5 and 6-10, each with its symbol
//   3, 4 WHOLE BLOCK: block prize rows 0-3 and 4-7, a count per number of carrying reels 9..3
//   5 DOUBLE UP: the double-up figures
//   6, 7 DOUBLE UP: the figures again with the double-up line hits 0-4 and 5-10
// Line prizes 11-13 have no prize in the pay table: their counters exist but are not shown.
// Draw layers: 0 background, 5 page backdrops, 10 pictures and titles, 15 texts, 20 buttons; the
// fade filter draws above all. The page buttons and the return button stay put under the strip.
namespace nf::engine {
class Engine;
}

namespace nf::statistics {

class StatisticsScene {
  public:
    static void build(engine::Engine& engine);
};

}  // namespace nf::statistics
