// SPDX-License-Identifier: GPL-3.0-or-later
// A search helper internal to the solver: the enumeration of n-member sets
// shared by the subset and fish searches.
#pragma once

#include "core/board_tables.h"

// The search shared by naked and hidden subsets and fish: every set of n
// members of the mask allowed, in increasing numeric order, whose members'
// values (values[k] for member k, below 1024) together hold exactly n bits.
// Members are the nine numbers from First: places 0-8 of a unit or base
// lines 0-8 (First 0), or digits 1-9 (First 1, so that a set of digits is a
// DigitSet's bits). Calls visit (set, union) for each until visit returns
// true; returns whether it did.
//
// Members whose value alone holds more than n bits can never take part and
// are dropped first. Sets are then built from their highest member down, each
// member rising in turn, which is the increasing numeric order; a partial set
// whose values already hold more than n bits is given up with everything that
// would grow from it.
template <int First = 0, typename Visit>
bool ForEachTightSubset(int allowed, int n, const int values[First + 9], Visit visit)
{
    if (n < 1 || n > 9)
        return false;
    // Gathered without a branch a member: which ones pass follows the grid.
    int members[9];
    int count = 0;
    for (int k = First; k < First + 9; ++k) {
        members[count] = k;
        count += (allowed >> k & 1) & int(PopCount[values[k]] <= n);
    }
    if (count < n)
        return false;
    // Pairs and triples, the ladder's sizes, spelled out.
    if (n == 2) {
        for (int i = 1; i < count; ++i)
            for (int j = 0; j < i; ++j) {
                const int joined = values[members[i]] | values[members[j]];
                if (PopCount[joined] == 2 && visit((1 << members[i]) | (1 << members[j]), joined))
                    return true;
            }
        return false;
    }
    if (n == 3) {
        for (int i = 2; i < count; ++i)
            for (int j = 1; j < i; ++j) {
                const int high = values[members[i]] | values[members[j]];
                if (PopCount[high] > 3)
                    continue;
                for (int k = 0; k < j; ++k) {
                    const int joined = high | values[members[k]];
                    if (PopCount[joined] == 3 &&
                        visit((1 << members[i]) | (1 << members[j]) | (1 << members[k]), joined))
                        return true;
                }
            }
        return false;
    }
    // choose (k, below, joined, set): the k lowest members of the set, from
    // the members before index below, joined to what is chosen already.
    const auto choose = [&](const auto& self, int k, int below, int joined, int set) -> bool {
        for (int i = k - 1; i < below; ++i) {
            const int member = members[i];
            const int union_ = joined | values[member];
            if (PopCount[union_] > n)
                continue;
            if (k == 1) {
                if (PopCount[union_] == n && visit(set | 1 << member, union_))
                    return true;
            } else if (self(self, k - 1, i, union_, set | 1 << member)) {
                return true;
            }
        }
        return false;
    };
    return choose(choose, n, count, 0, 0);
}
