/*
 * Checks an ascending sort of one-based keys that returns, for each place, a key and the item it
 * came from. Equal keys have a fixed order too: item n belongs to bucket (n - 1) % 9, and ties go
 * by bucket first and item number second. Most cases run through one helper that converts between
 * zero-based vectors and the one-based tables. Errors come back as a value, and a recording
 * message handler confirms that nothing is shown.
 */
#include "view/sort9n.h"

#include "common/messages.h"

#include <gtest/gtest.h>

#include <vector>

namespace varnex {
namespace {

// The handler captures this, so a recorder must stay where it was built until its destructor puts
// the previous handler back.
struct Recorder {
    Recorder() { previous = setMessageHandler([this](const Message &m) { messages.push_back(m); }); }
    ~Recorder() { setMessageHandler(previous); }
    std::vector<Message> messages;
    MessageHandler previous;
};

// Item numbers of result[1..N] after sorting keys given for items 1..N.
std::vector<int> sortedItems(const std::vector<double> &keysOfItems, int16_t *status = nullptr)
{
    // Entry 0 of both tables is padding, so an empty input still passes tables of size 1.
    const int32_t N = int32_t(keysOfItems.size());
    std::vector<double> keys(N + 1, 0.0);
    for (int32_t n = 1; n <= N; ++n)
        keys[n] = keysOfItems[n - 1];
    std::vector<SortEntry> result(N + 1);
    const std::optional<Message> error = sort9N(N, keys, result);
    if (status)
        *status = error ? 1 : 0;
    std::vector<int> items;
    for (int32_t m = 1; m <= N; ++m) {
        items.push_back(result[m].item);
        // The key must have travelled with its item.
        EXPECT_EQ(result[m].key, keys[result[m].item]);
    }
    return items;
}

TEST(Sort9N, EmptyAndSingle)
{
    Recorder r;
    int16_t status = -1;
    EXPECT_TRUE(sortedItems({}, &status).empty());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(sortedItems({42.5}, &status), std::vector<int>{1});
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(r.messages.empty());
}

TEST(Sort9N, EqualKeysComeByBucketThenItem)
{
    // Twenty items in nine buckets: the first holds 1, 10 and 19, the second 2, 11 and 20, the
    // others two each.
    const std::vector<int> expected = {1, 10, 19, 2, 11, 20, 3, 12, 4, 13, 5, 14, 6, 15, 7, 16, 8, 17, 9, 18};
    EXPECT_EQ(sortedItems(std::vector<double>(20, 7.0)), expected);
}

TEST(Sort9N, OrdersAscending)
{
    struct Case {
        std::vector<double> keys;
        std::vector<int> items;
    };
    const Case cases[] = {
        {{5, 4, 3, 2, 1}, {5, 4, 3, 2, 1}},
        // Negative keys go below positive ones: the bound is not 0.
        {{3, -2, 0, -7.5, 1e300, -1e300}, {6, 4, 2, 3, 1, 5}},
        // Ties across buckets: items 10 and 1 share bucket 1, 9 sits in bucket 9.
        {{0, 1, 1, 1, 1, 1, 1, 1, -1, 0}, {9, 1, 10, 2, 3, 4, 5, 6, 7, 8}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(sortedItems(c.keys), c.items);
}

TEST(Sort9N, MatchesAStableBucketOrderOnManyKeys)
{
    // 162 keys with many ties, as the renderer's depth keys have.
    std::vector<double> keys;
    // Gives eleven values from -5 to 5, repeating every 11 items. Items 8 and 19 both get 5, and
    // 19 must come first because its bucket is 0 against 7.
    for (int n = 1; n <= 162; ++n)
        keys.push_back(double((n * 37) % 11) - 5);
    const std::vector<int> items = sortedItems(keys);
    ASSERT_EQ(items.size(), 162u);
    for (size_t m = 1; m < items.size(); ++m) {
        const int a = items[m - 1], b = items[m];
        const double ka = keys[a - 1], kb = keys[b - 1];
        ASSERT_LE(ka, kb);
        if (ka == kb) {
            // Equal keys: by bucket, then by item number.
            const int ba = (a - 1) % 9, bb = (b - 1) % 9;
            EXPECT_TRUE(ba < bb || (ba == bb && a < b)) << a << " before " << b;
        }
    }
}

// The sort shows nothing itself: it returns the message its caller shows.
TEST(Sort9N, SelfCheckReportsWithTitleError)
{
    Recorder r;
    // The keys run 1, 3, 2, so the last one is out of order.
    std::vector<SortEntry> result = {{0, 0}, {1, 1}, {3, 2}, {2, 3}};
    // The count 2 does not match 3, and this is reported ahead of the wrong order, which is also
    // present.
    const std::optional<Message> unmerged = sort9NSelfCheck(3, 2, result);
    const std::optional<Message> unordered = sort9NSelfCheck(3, 3, result);
    // Makes the keys 1, 3, 4, which is ascending, so the same call now finds nothing.
    result[3].key = 4;
    EXPECT_EQ(sort9NSelfCheck(3, 3, result), std::nullopt);
    EXPECT_TRUE(r.messages.empty());
    // Both must hold a message before they are dereferenced below.
    ASSERT_TRUE(unmerged && unordered);
    EXPECT_EQ(unmerged->text, QStringLiteral("内部ｴﾗｰ(S1)"));
    EXPECT_EQ(unordered->text, QStringLiteral("内部ｴﾗｰ(S2)"));
    for (const Message &m : {*unmerged, *unordered}) {
        EXPECT_EQ(m.title, QStringLiteral("error"));
        EXPECT_EQ(m.icon, MessageIcon::Critical);
    }
}

} // namespace
} // namespace varnex
