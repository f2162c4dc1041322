#pragma once
// StoreOwner: what a store asks before it writes its file, so that two running games never both
// write one store. The store asks before every save and every purchase it records, and before it
// opens or makes a file at its path; when the answer is no, it writes nothing more in this run.
namespace nf::services {

class StoreOwner {
  public:
    virtual ~StoreOwner() = default;
    // True when this run holds the lock of the file now at the store's path, taking it first
    // when that file is new to it (the store made again, or the file replaced while the game
    // runs); false when another copy of the game holds it, or no lock can be had there.
    virtual bool holdsStore() = 0;
};

}  // namespace nf::services
