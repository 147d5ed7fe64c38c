#include "view/sort9n.h"

#include "common/messages.h"

namespace varnex {

namespace {

// A bucket row: the key, the taken flag of the selection (then the index of
// the row in its bucket) and the item number.
struct BucketEntry {
    double key = 0;
    int32_t index = 0;
    int32_t item = 0;
};

struct Source {
    const BucketEntry *rows = nullptr;  // rows[1..count]
    int32_t count = 0;
    int32_t pos = 1;
    bool exhausted() const { return pos > count; }
    double head() const { return rows[pos].key; }
};

// Appends the three sources to target[1..] in key order; equal keys favour
// the lower-numbered source. Returns the number of entries appended.
int32_t mergeThree(Source s1, Source s2, Source s3, BucketEntry *target)
{
    Source *src[3] = {&s1, &s2, &s3};
    int32_t out = 0;
    for (;;) {
        Source *open[3];
        int n = 0;
        for (Source *s : src)
            if (!s->exhausted())
                open[n++] = s;
        Source *take = nullptr;
        if (n == 3) {
            const double h1 = open[0]->head(), h2 = open[1]->head(), h3 = open[2]->head();
            take = h1 <= h2 && h1 <= h3 ? open[0] : h2 <= h3 ? open[1] : open[2];
        } else if (n == 2) {
            take = open[0]->head() <= open[1]->head() ? open[0] : open[1];
        } else if (n == 1) {
            take = open[0];
        } else {
            return out;
        }
        target[++out] = take->rows[take->pos++];
    }
}

struct Workspace {
    std::vector<BucketEntry> bucket[10];
    std::vector<BucketEntry> sorted[10];
    std::vector<BucketEntry> group[4];
    std::vector<BucketEntry> merged;
    int32_t count[10] = {};

    void reserve(int32_t N)
    {
        const size_t bucketRows = size_t(N / 9) + 10;
        const size_t groupRows = size_t(N / 3) + 10;
        if (bucket[1].size() >= bucketRows && group[1].size() >= groupRows && merged.size() >= size_t(N) + 1)
            return;
        for (int k = 1; k <= 9; ++k) {
            bucket[k].resize(bucketRows);
            sorted[k].resize(bucketRows);
        }
        for (int g = 1; g <= 3; ++g)
            group[g].resize(groupRows);
        merged.resize(size_t(N) + 1);
    }
};

} // namespace

std::optional<Message> sort9NSelfCheck(int32_t N, int32_t merged, std::span<const SortEntry> result)
{
    const auto fail = [](const char *place) {
        return Message{MessageIcon::Critical, QStringLiteral("error"), internalErrorText(QLatin1String(place))};
    };
    if (merged != N)
        return fail("S1");
    for (int32_t m = 2; m <= N; ++m)
        if (result[m].key < result[m - 1].key)
            return fail("S2");
    return std::nullopt;
}

std::optional<Message> sort9N(int32_t N, std::span<const double> keys, std::span<SortEntry> result)
{
    if (N > 0 && (keys.size() <= size_t(N) || result.size() <= size_t(N)))
        internalError(QStringLiteral("sort_9N"));

    thread_local Workspace w;
    const int32_t rows = N > 0 ? N : 0;
    w.reserve(rows);

    // Deal the items out to the nine buckets in turn.
    for (int k = 1; k <= 9; ++k)
        w.count[k] = 0;
    for (int32_t n = 1; n <= N; ++n) {
        const int k = (n - 1) % 9 + 1;
        w.bucket[k][++w.count[k]] = BucketEntry{keys[n], 0, n};
    }

    // Selection sort of each bucket: the first untaken row with the
    // strictly smallest key wins, so equal keys keep their bucket order.
    for (int k = 1; k <= 9; ++k) {
        std::vector<BucketEntry> &b = w.bucket[k];
        const int32_t c = w.count[k];
        for (int32_t t = 1; t <= c; ++t) {
            double smallest = SortKeyBound;
            int32_t chosen = 0;
            for (int32_t u = 1; u <= c; ++u)
                if (b[u].index == 0 && b[u].key < smallest) {
                    smallest = b[u].key;
                    chosen = u;
                }
            if (chosen == 0) {
                // Only keys at or above the bound are left (never a depth):
                // take them in bucket order rather than lose them.
                for (int32_t u = 1; u <= c && chosen == 0; ++u)
                    if (b[u].index == 0)
                        chosen = u;
            }
            b[chosen].index = chosen;
            w.sorted[k][t] = BucketEntry{b[chosen].key, chosen, b[chosen].item};
        }
    }

    int32_t groupCount[4] = {};
    for (int g = 1; g <= 3; ++g) {
        const int k = 3 * (g - 1) + 1;
        groupCount[g] = mergeThree(Source{w.sorted[k].data(), w.count[k]}, Source{w.sorted[k + 1].data(), w.count[k + 1]},
                                   Source{w.sorted[k + 2].data(), w.count[k + 2]}, w.group[g].data());
    }
    const int32_t merged = mergeThree(Source{w.group[1].data(), groupCount[1]}, Source{w.group[2].data(), groupCount[2]},
                                      Source{w.group[3].data(), groupCount[3]}, w.merged.data());

    for (int32_t m = 1; m <= merged && m < int32_t(result.size()); ++m)
        result[m] = SortEntry{w.merged[m].key, w.merged[m].item};
    return sort9NSelfCheck(N, merged, result);
}

} // namespace varnex
