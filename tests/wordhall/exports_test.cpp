// The shipped library's boundary: all 76 names resolve from libwordhall.so and nothing else of ours is
// exported; and the exports hold up when called from several threads at once.
#include "wordhall.h"

#include "wordhalltestsupport.h"

#include <QFile>
#include <dlfcn.h>
#include <elf.h>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <thread>

using namespace WordhallTest;

namespace {

// The library is looked up in the build's binary directory, given by TAVRINO_BIN_DIR.
const std::string LibraryPath = std::string(TAVRINO_BIN_DIR) + "/libwordhall.so";

// Expands the header's export list macro once per name with the WHL_ prefix, so the expected set
// always follows the header.
std::set<std::string> ExpectedNames() {
    std::set<std::string> names;
#define WHL_TEST_NAME(name) names.insert("WHL_" #name);
    WHL_EXPORT_LIST(WHL_TEST_NAME)
#undef WHL_TEST_NAME
    return names;
}

// Every symbol the library defines in its dynamic symbol table, read from the ELF file itself.
std::set<std::string> DefinedDynamicSymbols(const QByteArray& elf) {
    // The file is read as 64-bit ELF. A file shorter than the ELF header gives an empty set.
    std::set<std::string> names;
    if (elf.size() < qsizetype(sizeof(Elf64_Ehdr)))
        return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(elf.constData());
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(elf.constData() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        if (sections[i].sh_type != SHT_DYNSYM)
            continue;
        // Symbol names live in the string table section that the symbol section's sh_link points
        // to.
        const char* strings = elf.constData() + sections[sections[i].sh_link].sh_offset;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(elf.constData() + sections[i].sh_offset);
        const size_t count = sections[i].sh_size / sizeof(Elf64_Sym);
        // Entry 0 is the reserved null symbol, and undefined entries are imports rather than
        // definitions, so both are skipped.
        for (size_t s = 1; s < count; ++s)
            if (symbols[s].st_shndx != SHN_UNDEF)
                names.insert(strings + symbols[s].st_name);
    }
    return names;
}

TEST(ExportsTest, TheHeaderListsAllSeventySixNames) {
    EXPECT_EQ(ExpectedNames().size(), size_t(WHL_EXPORT_COUNT));
    EXPECT_EQ(WHL_EXPORT_COUNT, 76);
}

// RTLD_LOCAL loading gives the library its own shell registry. Creating a shell there takes its
// count from 1 to 2, while this binary's registry stays at 1. Afterwards the file's defined
// dynamic symbols must equal the expected set exactly, so any extra export fails the test.
TEST(ExportsTest, TheBuiltLibraryResolvesEveryNameAndExportsNothingElse) {
    void* library = dlopen(LibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const std::string& name : ExpectedNames())
        EXPECT_NE(dlsym(library, name.c_str()), nullptr) << name;
    // The typed binding works through the function types of the header.
    auto getShellCount = reinterpret_cast<TWHL_GetShellCount>(dlsym(library, "WHL_GetShellCount"));
    ASSERT_NE(getShellCount, nullptr);
    EXPECT_EQ(getShellCount(), 1u);
    auto createNewShell = reinterpret_cast<TWHL_CreateNewShell>(dlsym(library, "WHL_CreateNewShell"));
    EXPECT_EQ(createNewShell(), 1u);
    EXPECT_EQ(getShellCount(), 2u);
    EXPECT_EQ(WHL_GetShellCount(), 1u) << "the loaded library keeps its own registry";
    dlclose(library);

    QFile file(QString::fromStdString(LibraryPath));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(DefinedDynamicSymbols(file.readAll()), ExpectedNames());
}

// Resources are looked up under the root set with WHL_SetResourceModule. Id 10102 holds a shell
// whose Greeting fills in the single argument.
TEST(ExportsTest, TheLibraryLoadsItsShellFromAResourceOfTheHost) {
    void* library = dlopen(LibraryPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    auto setResourceModule = reinterpret_cast<TWHL_SetResourceModule>(dlsym(library, "WHL_SetResourceModule"));
    auto loadShellRes = reinterpret_cast<TWHL_LoadShellRes>(dlsym(library, "WHL_LoadShellRes"));
    auto getStringW = reinterpret_cast<TWHL_GetStringW>(dlsym(library, "WHL_GetStringW"));
    setResourceModule(TestResourceRoot);
    ASSERT_TRUE(loadShellRes(10102));
    char16_t buffer[64];
    const char16_t* args[] = {u"Ewo"};
    ASSERT_TRUE(getStringW("Main", "Greeting", args, 1, buffer, 64));
    EXPECT_EQ(QString::fromUtf16(buffer), u"Witaj, Ewo!"_qs);
    dlclose(library);
}

TEST(ExportsTest, SeveralThreadsAtOnce) {
    // Freeing a shell activates the lowest live one, so a thread's load may land in shell 0: every load
    // therefore brings the same texts.
    static const QByteArray Text = ShellHead + "[Main]\r\nHello=Witaj, %s!\r\nList=a;b;c;\r\n";
    ASSERT_TRUE(LoadText(Text));
    WHL_SetResourceModule(TestResourceRoot);
    constexpr int Threads = 8;
    constexpr int Rounds = 300;
    std::vector<int> failures(Threads, 0);
    std::vector<std::thread> workers;
    for (int t = 0; t < Threads; ++t) {
        workers.emplace_back([t, &failures] {
            // Each thread works in its own shell and, for every round, reads from shell 0 and
            // checks the result. It then loads, edits, backs up, restores and saves its own shell,
            // and creates and frees a scratch shell.
            const uint32_t own = WHL_CreateNewShell();
            const std::u16string name = u"w" + std::u16string(1, char16_t(u'0' + t));
            const char16_t* args[] = {name.c_str()};
            char16_t wide[64];
            char narrow[64];
            for (int r = 0; r < Rounds; ++r) {
                // Only the reads from shell 0 and the load are checked. The remaining calls just
                // have to run alongside the other threads.
                if (!WHL_GetStringW_2(0, "Main", "Hello", args, 1, wide, 64) ||
                    QString::fromUtf16(wide) != u"Witaj, "_qs + QString::fromStdU16String(name) + u"!"_qs)
                    ++failures[t];
                // Item 2 of "a;b;c;" is "c", so list items are counted from zero.
                if (!WHL_GetListItem_2(0, "Main", "List", 2, narrow, 64) || QByteArray(narrow) != "c")
                    ++failures[t];
                WHL_ActivateShell(own);
                QBuffer text;
                text.setData(Text);
                text.open(QIODevice::ReadOnly);
                if (!WHL_LoadShellMem(&text))
                    ++failures[t];
                WHL_GetStringW("Main", "Hello", args, 1, wide, 64);
                WHL_AddSection("Scratch");
                WHL_AddValue(0, "k", u"v");
                WHL_BackupShell_2(own);
                WHL_RestoreShell_2(own);
                QBuffer saved;
                WHL_SaveShellMem_2(own, &saved);
                WHL_GetStringResW(201, nullptr, 0, wide, 64);
                WHL_GetShellCount();
                WHL_GetActiveShell();
                TLangHeader hdr;
                WHL_GetShellHdr(own, &hdr);
                WHL_GetLangHeader(&hdr);
                const uint32_t scratch = WHL_CreateNewShell();
                WHL_FreeShell(scratch);
            }
            // Odd-numbered threads free their shell, so four of the eight stay beside shell 0,
            // which gives the expected count of 1 + Threads / 2.
            if (t % 2 == 1)
                WHL_FreeShell(own);
        });
    }
    for (std::thread& worker : workers)
        worker.join();
    for (int t = 0; t < Threads; ++t)
        EXPECT_EQ(failures[t], 0) << "thread " << t;
    EXPECT_EQ(WHL_GetShellCount(), 1u + Threads / 2);
    char16_t wide[64];
    // Shell 0 must still answer after all threads have finished.
    ASSERT_TRUE(WHL_GetStringW_2(0, "Main", "Hello", nullptr, 0, wide, 64));
}

} // namespace
