#include "foundation/ArrayQuickSort.h"
#include "foundation/FloatLinkedList.h"
#include "foundation/FloatLinkedListQuickSort.h"
#include "foundation/IntLinkedList.h"
#include "foundation/IntLinkedListQuickSort.h"
#include "foundation/String.h"
#include "foundation/StringLinkedList.h"
#include "foundation/StringLinkedListQuickSort.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

String paddedText(int value) {
    char text[16];
    snprintf(text, sizeof text, "%06d", value);
    return String(text);
}

// Every sort variant, driven through one interface: sort the values in
// positions lo..hi and read the whole sequence back. Texts are the values
// zero-padded to six digits, so byte order is numeric order.
struct Variant {
    const char* name;
    std::function<std::vector<int>(const std::vector<int>&, int, int, bool)> run;
};

std::vector<int> viaIntLinkedList(const std::vector<int>& in, int lo, int hi, bool smallest) {
    IntLinkedList l;
    for (int v : in) l.addLast(v);
    if (smallest) IntLinkedListQuickSort::sortSmallestOrder(&l, lo, hi);
    else IntLinkedListQuickSort::sortLargestOrder(&l, lo, hi);
    std::vector<int> out;
    for (int i = 0; i < l.count; ++i) out.push_back(l.getInt(i));
    return out;
}

std::vector<int> viaFloatLinkedList(const std::vector<int>& in, int lo, int hi, bool smallest) {
    FloatLinkedList l;
    for (int v : in) l.addLast(static_cast<float>(v));
    if (smallest) FloatLinkedListQuickSort::sortSmallestOrder(&l, lo, hi);
    else FloatLinkedListQuickSort::sortLargestOrder(&l, lo, hi);
    std::vector<int> out;
    for (int i = 0; i < l.count; ++i) out.push_back(static_cast<int>(l.getFloat(i)));
    return out;
}

std::vector<int> viaStringLinkedList(const std::vector<int>& in, int lo, int hi, bool smallest) {
    StringLinkedList l;
    for (int v : in) l.addLast(paddedText(v));
    if (smallest) StringLinkedListQuickSort::sortSmallestOrder(&l, lo, hi);
    else StringLinkedListQuickSort::sortLargestOrder(&l, lo, hi);
    std::vector<int> out;
    for (int i = 0; i < l.count; ++i) out.push_back(atoi(l.getString(i).data));
    return out;
}

std::vector<int> viaIntArray(const std::vector<int>& in, int lo, int hi, bool smallest) {
    std::vector<int> a = in;
    if (smallest) ArrayQuickSort::sortSmallestOrder(a.data(), lo, hi);
    else ArrayQuickSort::sortLargestOrder(a.data(), lo, hi);
    return a;
}

std::vector<int> viaStringArray(const std::vector<int>& in, int lo, int hi, bool smallest) {
    std::vector<std::unique_ptr<String>> owned;
    std::vector<String*> a;
    for (int v : in) {
        owned.emplace_back(new String(paddedText(v)));
        a.push_back(owned.back().get());
    }
    if (smallest) ArrayQuickSort::sortSmallestStringOrder(a.data(), lo, hi);
    else ArrayQuickSort::sortLargestStringOrder(a.data(), lo, hi);
    std::vector<int> out;
    for (String* s : a) out.push_back(atoi(s->data));
    return out;
}

const Variant kVariants[] = {
    {"IntLinkedList", viaIntLinkedList},
    {"FloatLinkedList", viaFloatLinkedList},
    {"StringLinkedList", viaStringLinkedList},
    {"int array", viaIntArray},
    {"String array", viaStringArray},
};

TEST(QuickSortTest, EveryVariantSortsTheRange) {
    struct Case {
        std::vector<int> in;
        int lo, hi;
        std::vector<int> smallest, largest;
    } cases[] = {
        {{3, 1, 2}, 0, 2, {1, 2, 3}, {3, 2, 1}},
        {{2, 2, 1}, 0, 2, {1, 2, 2}, {2, 2, 1}},
        {{1, 2, 2}, 0, 2, {1, 2, 2}, {2, 2, 1}},
        {{5, 1, 4, 2, 3, 0, 9, 8}, 0, 7, {0, 1, 2, 3, 4, 5, 8, 9}, {9, 8, 5, 4, 3, 2, 1, 0}},
        {{4, 4, 4, 4}, 0, 3, {4, 4, 4, 4}, {4, 4, 4, 4}},
        {{7}, 0, 0, {7}, {7}},
        // Only the range moves.
        {{9, 3, 1, 2, 0}, 1, 3, {9, 1, 2, 3, 0}, {9, 3, 2, 1, 0}},
        // A range of one and an empty range (hi = lo - 1) change nothing.
        {{3, 1, 2}, 1, 1, {3, 1, 2}, {3, 1, 2}},
        {{3, 1, 2}, 0, -1, {3, 1, 2}, {3, 1, 2}},
        {{}, 0, -1, {}, {}},
    };
    for (const Variant& v : kVariants) {
        for (const Case& c : cases) {
            EXPECT_EQ(v.run(c.in, c.lo, c.hi, true), c.smallest) << v.name;
            EXPECT_EQ(v.run(c.in, c.lo, c.hi, false), c.largest) << v.name;
        }
    }
}

TEST(QuickSortTest, TextOrderIsByteOrder) {
    StringLinkedList l;
    for (const char* t : {"b", "ab", "abc", "B", "a"}) l.addLast(t);
    l.addLast(String());  // an empty text sorts before every other
    l.sortSmallestOrder();
    std::vector<std::string> got;
    for (int i = 0; i < l.count; ++i) {
        String s = l.getString(i);
        got.push_back(s.data != nullptr ? s.data : "");
    }
    EXPECT_EQ(got, (std::vector<std::string>{"", "B", "a", "ab", "abc", "b"}));

    l.sortLargestOrder();
    got.clear();
    for (int i = 0; i < l.count; ++i) {
        String s = l.getString(i);
        got.push_back(s.data != nullptr ? s.data : "");
    }
    EXPECT_EQ(got, (std::vector<std::string>{"b", "abc", "ab", "a", "B", ""}));

    // In an array, a null pointer and an empty String count as "".
    String b("b"), ab("ab"), empty;
    String* a[] = {&b, nullptr, &ab, &empty};
    ArrayQuickSort::sortSmallestStringOrder(a, 0, 3);
    EXPECT_EQ(a[2], &ab);
    EXPECT_EQ(a[3], &b);
    EXPECT_TRUE((a[0] == nullptr && a[1] == &empty) || (a[0] == &empty && a[1] == nullptr));
}

TEST(QuickSortTest, NumberListMembersSortTheWholeList) {
    IntLinkedList i;
    FloatLinkedList f;
    for (int v : {3, 1, 2}) {
        i.addLast(v);
        f.addLast(v * 0.5f);
    }
    i.sortSmallestOrder();
    f.sortLargestOrder();
    EXPECT_EQ(i.getInt(0), 1);
    EXPECT_EQ(i.getInt(2), 3);
    EXPECT_EQ(f.getFloat(0), 1.5f);
    EXPECT_EQ(f.getFloat(2), 0.5f);

    IntLinkedList empty;
    empty.sortSmallestOrder();
    empty.sortLargestOrder();
    EXPECT_EQ(empty.count, 0);
}

// The partition is the hole scheme with the last value as pivot; this pins
// the arrangement it leaves and the position it returns.
TEST(QuickSortTest, PartitionArrangementAndPivotPosition) {
    IntLinkedList l;
    for (int v : {5, 1, 4, 2, 3}) l.addLast(v);
    EXPECT_EQ(IntLinkedListQuickSort::partitionSmallestOrder(&l, 0, 4), 2);
    std::vector<int> got;
    for (int k = 0; k < l.count; ++k) got.push_back(l.getInt(k));
    EXPECT_EQ(got, (std::vector<int>{2, 1, 3, 4, 5}));

    FloatLinkedList f;
    for (float v : {1.0f, 5.0f, 2.0f, 4.0f, 3.0f}) f.addLast(v);
    EXPECT_EQ(FloatLinkedListQuickSort::partitionLargestOrder(&f, 0, 4), 2);
    EXPECT_EQ(f.getFloat(0), 4.0f);
    EXPECT_EQ(f.getFloat(1), 5.0f);
    EXPECT_EQ(f.getFloat(2), 3.0f);
    EXPECT_EQ(f.getFloat(3), 2.0f);
    EXPECT_EQ(f.getFloat(4), 1.0f);

    // Equal numbers never move, so the pivot stays at the end.
    IntLinkedList same;
    for (int v : {6, 6, 6}) same.addLast(v);
    EXPECT_EQ(IntLinkedListQuickSort::partitionLargestOrder(&same, 0, 2), 2);

    // Equal texts move from both sides, so the pivot lands in the middle.
    StringLinkedList texts;
    for (const char* t : {"a", "a", "a"}) texts.addLast(t);
    EXPECT_EQ(StringLinkedListQuickSort::partitionSmallestOrder(&texts, 0, 2), 1);
    EXPECT_EQ(StringLinkedListQuickSort::partitionLargestOrder(&texts, 0, 2), 1);
}

TEST(QuickSortTest, NullContainersAreLeftAlone) {
    IntLinkedListQuickSort::sortSmallestOrder(nullptr, 0, 5);
    FloatLinkedListQuickSort::sortLargestOrder(nullptr, 0, 5);
    StringLinkedListQuickSort::sortSmallestOrder(nullptr, 0, 5);
    ArrayQuickSort::sortSmallestOrder(nullptr, 0, 5);
    ArrayQuickSort::sortLargestStringOrder(nullptr, 0, 5);
    EXPECT_EQ(IntLinkedListQuickSort::partitionSmallestOrder(nullptr, 0, 5), 0);
}

// Runs body on a thread with a 64 KiB stack. The last-value pivot splits
// sorted and all-equal input one value at a time; a sort that recursed into
// both sides would need one frame per value and overflow this stack long
// before the end of such an input.
void onSmallStack(const std::function<void()>& body) {
    pthread_attr_t attr;
    ASSERT_EQ(pthread_attr_init(&attr), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attr, 64 * 1024), 0);
    pthread_t thread;
    auto run = [](void* arg) -> void* {
        (*static_cast<const std::function<void()>*>(arg))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attr, run, const_cast<std::function<void()>*>(&body)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attr);
}

enum Shape { kAscending, kDescending, kEqual };

std::vector<int> shaped(Shape shape, int n) {
    std::vector<int> v(n);
    for (int i = 0; i < n; ++i) v[i] = shape == kAscending ? i : shape == kDescending ? n - i : 7;
    return v;
}

bool inOrder(const std::vector<int>& v, bool smallest) {
    for (size_t i = 1; i < v.size(); ++i) {
        if (smallest ? v[i - 1] > v[i] : v[i - 1] < v[i]) return false;
    }
    return true;
}

class LargeSortTest : public ::testing::TestWithParam<std::tuple<Shape, bool>> {};

// 100,000 ints in every shape and both orders. The last-value pivot makes
// these inputs quadratic in time, which is what the sort is; the point is
// that the depth stays small.
TEST_P(LargeSortTest, IntArrayOfAHundredThousand) {
    const Shape shape = std::get<0>(GetParam());
    const bool smallest = std::get<1>(GetParam());
    std::vector<int> v = shaped(shape, 100000);
    onSmallStack([&] {
        if (smallest) ArrayQuickSort::sortSmallestOrder(v.data(), 0, static_cast<int>(v.size()) - 1);
        else ArrayQuickSort::sortLargestOrder(v.data(), 0, static_cast<int>(v.size()) - 1);
    });
    EXPECT_TRUE(inOrder(v, smallest));
    EXPECT_EQ(v.size(), 100000u);
}

// Text compares cost far more than int compares, so the quadratic shapes
// use fewer texts; the all-equal shape splits evenly and takes 100,000.
TEST_P(LargeSortTest, StringArray) {
    const Shape shape = std::get<0>(GetParam());
    const bool smallest = std::get<1>(GetParam());
    const int n = shape == kEqual ? 100000 : 10000;
    std::vector<int> values = shaped(shape, n);
    std::vector<std::unique_ptr<String>> owned;
    std::vector<String*> a;
    for (int v : values) {
        owned.emplace_back(new String(paddedText(v)));
        a.push_back(owned.back().get());
    }
    onSmallStack([&] {
        if (smallest) ArrayQuickSort::sortSmallestStringOrder(a.data(), 0, n - 1);
        else ArrayQuickSort::sortLargestStringOrder(a.data(), 0, n - 1);
    });
    std::vector<int> sorted;
    for (String* s : a) sorted.push_back(atoi(s->data));
    EXPECT_TRUE(inOrder(sorted, smallest));
}

// Position access walks from the head, so list sorts are cubic on these
// shapes; a few hundred values cover them.
TEST_P(LargeSortTest, EveryVariantOnAFewHundred) {
    const Shape shape = std::get<0>(GetParam());
    const bool smallest = std::get<1>(GetParam());
    std::vector<int> values = shaped(shape, 300);
    for (const Variant& v : kVariants) {
        std::vector<int> out;
        onSmallStack([&] { out = v.run(values, 0, 299, smallest); });
        EXPECT_TRUE(inOrder(out, smallest)) << v.name;
        EXPECT_EQ(out.size(), 300u) << v.name;
    }
}

std::string shapeName(const ::testing::TestParamInfo<LargeSortTest::ParamType>& info) {
    static const char* const names[] = {"Ascending", "Descending", "Equal"};
    return std::string(names[std::get<0>(info.param)]) +
           (std::get<1>(info.param) ? "SmallestFirst" : "LargestFirst");
}

INSTANTIATE_TEST_SUITE_P(Shapes, LargeSortTest,
                         ::testing::Combine(::testing::Values(kAscending, kDescending, kEqual),
                                            ::testing::Bool()),
                         shapeName);

}  // namespace
