#pragma once

// Runs op for items 1..count (count from 1 to max), every one of them even after a failure;
// true only when all succeeded. A count out of range runs nothing and gives false.
template <typename Op> bool ForEachItem(int count, int max, Op op) {
    if (count < 1 || count > max)
        return false;
    bool all = true;
    for (int item = 1; item <= count; ++item)
        all = op(item) && all;
    return all;
}
