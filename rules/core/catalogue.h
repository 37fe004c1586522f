// Looking a row up in one of the game's constant tables (spells, weapons,
// armour, opponents) by its number.
#pragma once

#include <cstddef>

#include "core/numbers.h"

namespace ostrel {

// The first row of `table` whose `key` member equals `id`, or nullptr: a
// number without an entry gives the catalogue's empty record.
template <class Row, std::size_t N>
const Row* FindRow(const Row (&table)[N], Long Row::*key, Long id) {
    for (const Row& row : table)
        if (row.*key == id) return &row;
    return nullptr;
}

}  // namespace ostrel
