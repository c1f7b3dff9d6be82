// The list template and its cursor, and the unique-name rules of sections and shells built on it.
#include "commoncontainer.h"

#include "languageshell.h"

#include <QString>
#include <gtest/gtest.h>

using WordhallLink::CommonContainer;
using WordhallLink::CommonIterator;
using WordhallLink::LanguageShell;

namespace {

// Test item that counts its live instances through an optional shared counter, so a test can tell
// whether the container deleted it. The copy constructor delegates to the main one, so copies made
// by Assign are counted too.
struct Item {
    explicit Item(char name, int* alive = nullptr) : name(name), alive(alive) {
        if (alive)
            ++*alive;
    }
    Item(const Item& other) : Item(other.name, other.alive) {}
    ~Item() {
        if (alive)
            --*alive;
    }
    char name;
    int* alive;
};

class ContainerTest : public ::testing::Test {
protected:
    // Adds one heap item per character of names, each tied to the fixture's alive counter.
    void Fill(const char* names) {
        for (const char* n = names; *n; ++n)
            list.Add(new Item(*n, &alive));
    }
    // Renders the list as one character per slot, with an underscore for a null slot such as the
    // one Detach leaves.
    std::string Names() const {
        std::string out;
        for (uint32_t i = 0; i < list.Count(); ++i)
            out += list.At(i) ? list.At(i)->name : '_';
        return out;
    }
    int alive = 0;
    CommonContainer<Item> list;
};

// Index 9 is past the end of five items, so A lands in the last slot. Moving C from 2 to 2 changes
// nothing but still answers true. Moving E from 3 to 1 puts it exactly at 1. An item that is not
// in the list gives false.
TEST_F(ContainerTest, MovePutsTheItemExactlyAtTheClampedIndex) {
    Fill("ABCDE");
    EXPECT_TRUE(list.Move(list.At(0), 9));
    EXPECT_EQ(Names(), "BCDEA");
    EXPECT_TRUE(list.Move(list.At(2), 2));
    EXPECT_EQ(Names(), "BCDEA");
    EXPECT_TRUE(list.Move(list.At(3), 1));
    EXPECT_EQ(Names(), "BECDA");
    Item stranger('Z');
    EXPECT_FALSE(list.Move(&stranger, 0));
}

struct MoveIndexCase {
    uint32_t from, to;
    bool moved;
    const char* result;
};

class MoveIndexTest : public ContainerTest, public ::testing::WithParamInterface<MoveIndexCase> {};

// MoveIndex stops one slot short of the target when moving towards the back, so A from 0 to 2
// gives BACD. Towards the front it lands exactly, so D from 3 to 1 gives ADBC. Equal indexes, and
// a target equal to the count, answer false and leave the order alone.
TEST_P(MoveIndexTest, MovesTowardsTheFrontExactlyAndTowardsTheBackJustBefore) {
    Fill("ABCD");
    EXPECT_EQ(list.MoveIndex(GetParam().from, GetParam().to), GetParam().moved);
    EXPECT_EQ(Names(), GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Pairs, MoveIndexTest,
                         ::testing::Values(MoveIndexCase{0, 2, true, "BACD"}, MoveIndexCase{3, 1, true, "ADBC"},
                                           MoveIndexCase{1, 1, false, "ABCD"}, MoveIndexCase{0, 4, false, "ABCD"}),
                         [](const auto& info) {
                             return "from" + std::to_string(info.param.from) + "to" + std::to_string(info.param.to);
                         });

// Detach leaves the slot null and the count at 3, so later indexes do not shift. The detached item
// is no longer held by the list, and the test deletes it itself.
TEST_F(ContainerTest, DetachNullsTheSlotWithoutShifting) {
    Fill("ABC");
    Item* b = list.At(1);
    EXPECT_TRUE(list.Detach(1));
    EXPECT_EQ(Names(), "A_C");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.IndexOf(list.At(2)), 2);
    EXPECT_FALSE(list.Detach(3));
    EXPECT_FALSE(list.MoveIndex(0, 1)) << "a null entry cannot take part in a move";
    delete b;
}

// With ABCD and ownership on, Delete(0) and Remove(B) each destroy an item, taking alive from 4 to
// 2. Extract(C) takes C out without destroying it. Once SetOwnsItems(false) is set, Clear empties
// the list but leaves D alive for the caller to delete.
TEST_F(ContainerTest, OwnershipDecidesWhetherItemsAreDeleted) {
    Fill("ABCD");
    EXPECT_TRUE(list.Delete(0));
    EXPECT_EQ(alive, 3);
    EXPECT_TRUE(list.Remove(list.At(0)));
    EXPECT_EQ(alive, 2);
    Item* c = list.At(0);
    EXPECT_TRUE(list.Extract(c));
    EXPECT_EQ(alive, 2);
    delete c;
    EXPECT_FALSE(list.Delete(5));
    list.SetOwnsItems(false);
    Item* d = list.At(0);
    list.Clear();
    EXPECT_EQ(alive, 1);
    delete d;
    EXPECT_EQ(list.LastIndex(), -1);
}

// Assign creates new items: alive goes from 2 to 4 and the pointers differ. AddAll into a
// non-owning list shares the same pointers and returns the number added. Insert at an index past
// the end appends, so D goes last.
TEST_F(ContainerTest, AssignCopiesDeeplyAndAddAllShares) {
    Fill("AB");
    CommonContainer<Item> copy;
    copy.Assign(list);
    EXPECT_EQ(alive, 4);
    EXPECT_NE(copy.At(0), list.At(0));
    CommonContainer<Item> shared;
    shared.SetOwnsItems(false);
    EXPECT_EQ(shared.AddAll(list), 2u);
    EXPECT_EQ(shared.At(1), list.At(1));
    EXPECT_TRUE(list.Exchange(list.At(0), list.At(1)));
    EXPECT_EQ(Names(), "BA");
    list.Insert(1, new Item('C', &alive));
    list.Insert(9, new Item('D', &alive));
    EXPECT_EQ(Names(), "BCAD");
}

// An empty container's iterator has no current item, cannot advance and reports index -1.
TEST_F(ContainerTest, IteratorOverAnEmptyContainer) {
    CommonIterator<Item> it = list.First();
    EXPECT_EQ(it.Current(), nullptr);
    EXPECT_FALSE(it.Next());
    EXPECT_EQ(it.Index(), -1);
    EXPECT_EQ(list.LastIndex(), -1);
}

// Next moves forward until IsLast. Past the end it answers false and stays on the last item, which
// is why it still equals the iterator from Last.
TEST_F(ContainerTest, IteratorWalksAndCompares) {
    Fill("ABC");
    CommonIterator<Item> it = list.First();
    CommonIterator<Item> last = list.Last();
    EXPECT_TRUE(it.IsFirst());
    EXPECT_TRUE(it.Less(last));
    EXPECT_TRUE(it.Next());
    EXPECT_EQ(it.Current()->name, 'B');
    EXPECT_TRUE(it.Next());
    EXPECT_TRUE(it.IsLast());
    EXPECT_FALSE(it.Next());
    EXPECT_TRUE(it.Equals(last));
    EXPECT_TRUE(it.Prev());
    EXPECT_TRUE(it.NotEquals(last));
}

// A line whose name matches an existing one ignoring case removes the old line and is appended. So
// "B" ends up last, after "c", instead of taking the place of "b".
TEST(SectionTest, AddingALineOfAMatchingNameReplacesItAtTheEnd) {
    LanguageShell shell;
    auto* section = new LanguageShell::Section("S", &shell.sections);
    shell.sections.Add(section);
    for (const char* name : {"a", "b", "c"})
        section->Add(new LanguageShell::Line{name, QString()});
    section->Add(new LanguageShell::Line{"B", u"new"_qs});
    ASSERT_EQ(section->Count(), 3u);
    EXPECT_EQ(section->At(0)->name, "a");
    EXPECT_EQ(section->At(1)->name, "c");
    EXPECT_EQ(section->At(2)->name, "B");
}

// Section names are compared after lowering them in the code page, so the lowercase name replaces
// the capitalised one. The survivor is the later section, placed behind "X".
TEST(SectionTest, SectionNamesMatchWithPolishCaseFolded) {
    LanguageShell shell;
    shell.sections.Add(new LanguageShell::Section("\xA3\xF3"
                                                  "d\x9F",
                                                  &shell.sections)); // Łódź
    shell.sections.Add(new LanguageShell::Section("X", &shell.sections));
    shell.sections.Add(new LanguageShell::Section("\xB3\xF3"
                                                  "d\x9F",
                                                  &shell.sections)); // łódź
    ASSERT_EQ(shell.sections.Count(), 2u);
    EXPECT_EQ(shell.sections.At(1)->name, "\xB3\xF3"
                                          "d\x9F");
}

// Copying a section clones its lines but keeps the same owner list. Copying the whole shell
// instead points each section at the copy's own list.
TEST(SectionTest, CopiesAreDeepAndKeepTheirOwner) {
    LanguageShell shell;
    auto* section = new LanguageShell::Section("S", &shell.sections);
    shell.sections.Add(section);
    section->Add(new LanguageShell::Line{"k", u"v"_qs});
    const LanguageShell::Section copy(*section);
    EXPECT_EQ(copy.owner, &shell.sections);
    EXPECT_NE(copy.At(0), section->At(0));
    EXPECT_EQ(copy.At(0)->value, u"v"_qs);
    const LanguageShell shellCopy(shell);
    EXPECT_EQ(shellCopy.sections.At(0)->owner, &shellCopy.sections);
}

} // namespace
