/*
 * Tests TMapareData, a record of three corner coordinate lists and a chosen number of three-value
 * channels with use and clip flags, and the shared TPolytri triangle record. Construction builds
 * the lists and sets default flags. copy takes the corners and as many channels as both records
 * hold, leaving flags and index alone. The copying constructor sizes a new record by the count it
 * is given. The TPolytri tests cover getInstance returning one zeroed record until that record is
 * deleted.
 */
#include "render/TMapareData.h"
#include "render/TPolytri.h"

#include <gtest/gtest.h>

namespace {

// Corners 1..9 and channel i holding 10(i+1) + corner.
void fill(TMapareData& rec, float base) {
    // With base 100, corner 1 gets x 101, y 104 and z 107, and channel 2 holds 130, 131 and 132.
    for (int k = 0; k < 3; ++k) {
        rec.cornerX->setFloat(base + k, k);
        rec.cornerY->setFloat(base + 3 + k, k);
        rec.cornerZ->setFloat(base + 6 + k, k);
    }
    for (int i = 0; i < rec.channels->size; ++i) {
        for (int k = 0; k < 3; ++k) rec.channels->getObject(i)->setFloat(base + 10.0f * (i + 1) + k, k);
    }
}

void expectCorners(TMapareData& rec, float base) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rec.cornerX->getFloat(k), base + k);
        EXPECT_EQ(rec.cornerY->getFloat(k), base + 3 + k);
        EXPECT_EQ(rec.cornerZ->getFloat(k), base + 6 + k);
    }
}

void expectChannel(TMapareData& rec, int i, float base) {
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(rec.channels->getObject(i)->getFloat(k), base + 10.0f * (i + 1) + k) << "channel " << i;
    }
}

}  // namespace

TEST(TMapareDataTest, ConstructionBuildsListsAndFlags) {
    // The first argument becomes index and the second the number of channels.
    TMapareData rec(7, 5);
    ASSERT_EQ(rec.channels->size, 5);
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(rec.channels->getObject(i), nullptr);
        EXPECT_EQ(rec.channels->getObject(i)->size, 3);
        EXPECT_NE(rec.channelValues(i), nullptr);
    }
    // One past the last channel gives null rather than a value list.
    EXPECT_EQ(rec.channelValues(5), nullptr);
    EXPECT_EQ(rec.cornerX->size, 3);
    EXPECT_EQ(rec.cornerY->size, 3);
    EXPECT_EQ(rec.cornerZ->size, 3);
    EXPECT_EQ(rec.channelCount, 5);
    EXPECT_EQ(rec.inUse, 0);
    EXPECT_EQ(rec.clippedThisPass, 0);
    EXPECT_EQ(rec.clipKind, -1);
    EXPECT_EQ(rec.clipPlane, -1);
    EXPECT_EQ(rec.index, 7);

    // A record with no channels still builds an empty channel list.
    TMapareData bare(0, 0);
    EXPECT_EQ(bare.channels->size, 0);
    EXPECT_EQ(bare.channelValues(0), nullptr);
}

TEST(TMapareDataTest, CopyTakesCornersAndSharedChannelsOnly) {
    TMapareData source(1, 5);
    fill(source, 100.0f);
    source.inUse = 1;
    source.clippedThisPass = 1;
    source.clipKind = 2;
    source.clipPlane = 11;

    TMapareData target(2, 5);
    fill(target, 500.0f);
    // Only channels 0 and 1 are taken; the flags set on source do not come along, and target keeps
    // its own index.
    target.copy(&source, 2);
    expectCorners(target, 100.0f);
    expectChannel(target, 0, 100.0f);
    expectChannel(target, 1, 100.0f);
    for (int i = 2; i < 5; ++i) expectChannel(target, i, 500.0f);
    EXPECT_EQ(target.inUse, 0);
    EXPECT_EQ(target.clippedThisPass, 0);
    EXPECT_EQ(target.clipKind, -1);
    EXPECT_EQ(target.clipPlane, -1);
    EXPECT_EQ(target.index, 2);

    // A count beyond either record's channels copies what both have.
    TMapareData narrow(3, 2);
    fill(narrow, 900.0f);
    // A count of 99 is cut to the two channels narrow has.
    narrow.copy(&source, 99);
    expectCorners(narrow, 100.0f);
    expectChannel(narrow, 0, 100.0f);
    expectChannel(narrow, 1, 100.0f);

    TMapareData wide(4, 5);
    fill(wide, 700.0f);
    // Narrow has only two channels, so channels 2 to 4 of wide keep their own values.
    wide.copy(&narrow, 99);
    expectChannel(wide, 1, 100.0f);
    for (int i = 2; i < 5; ++i) expectChannel(wide, i, 700.0f);
}

TEST(TMapareDataTest, CopyingConstructorTakesValues) {
    TMapareData source(1, 5);
    fill(source, 100.0f);
    source.inUse = 1;
    // The new record gets exactly the requested 3 channels, copied from source, and inUse starts
    // at 0 again.
    TMapareData made(&source, 3);
    EXPECT_EQ(made.channelCount, 3);
    ASSERT_EQ(made.channels->size, 3);
    expectCorners(made, 100.0f);
    for (int i = 0; i < 3; ++i) expectChannel(made, i, 100.0f);
    EXPECT_EQ(made.inUse, 0);

    TMapareData narrow(2, 1);
    fill(narrow, 300.0f);
    // Asking for 4 channels from a one-channel record copies channel 0 and leaves the rest at 0.
    TMapareData fromNarrow(&narrow, 4);
    expectChannel(fromNarrow, 0, 300.0f);
    EXPECT_EQ(fromNarrow.channels->getObject(3)->getFloat(0), 0.0f);
}

TEST(TPolytriTest, OneSharedZeroedRecord) {
    TPolytri* first = TPolytri::getInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(TPolytri::getInstance(), first);

    TPolytri fresh;
    EXPECT_EQ(fresh.u1, 0.0f);
    EXPECT_EQ(fresh.v3, 0.0f);
    EXPECT_EQ(fresh.z2, 0.0f);
    EXPECT_EQ(fresh.texture, nullptr);
    EXPECT_EQ(fresh.extra3, 0u);
}

TEST(TPolytriTest, DestroyingTheSharedRecordClearsIt) {
    TPolytri* first = TPolytri::getInstance();
    {
        // Another record going away leaves the shared one alone.
        TPolytri local;
    }
    EXPECT_EQ(TPolytri::getInstance(), first);
    delete first;
    // Once the shared record is deleted, getInstance must hand out a live record again rather than
    // the freed one.
    TPolytri* second = TPolytri::getInstance();
    ASSERT_NE(second, nullptr);
    second->x1 = 5.0f;  // usable, not freed memory
    EXPECT_EQ(TPolytri::getInstance(), second);
}
