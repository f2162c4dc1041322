// The purchase crash test's victim: starts the game on the store at argv[1] as a launch does
// (the saved game loaded, the store listener initialised, which credits any purchase left
// pending), writes "ready <credit>", then buys credit packs one after another, the five in
// turn, until it is killed. After each purchase the shop saw completed it writes
// "bought <pack> <credit>", so the parent knows which purchases were confirmed.
#include <cstdio>
#include <string>

#include "child_output.h"
#include "shop/consts.h"
#include "shop_launch.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: purchase_loop_child STORE\n");
        return 2;
    }
    nf::reliability::StderrLog log;
    nf::reliability::ShopLaunch game(argv[1], log);
    if (!game.start())
        return 3;
    if (!nf::reliability::say("ready " + std::to_string(game.credit())))
        return 5;
    for (int n = 0;; ++n) {
        const int pack = n % nf::shop::Consts::kPacks;
        if (!game.buy(pack)) {
            std::fprintf(stderr, "pack %d was not credited\n", pack);
            return 6;
        }
        if (!nf::reliability::say("bought " + std::to_string(pack) + " " +
                                  std::to_string(game.credit())))
            return 5;
    }
}
