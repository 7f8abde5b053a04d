/*
 * Finds the multinames that pair the string PrintJob with a public flash.printing namespace and
 * writes the ABC block again with those names turned to PACKAGE. ReadPools walks the constant
 * pools in their stored order, since none tells its byte length, and leaves tables of the entries
 * with the positions where each pool begins and ends. Rewrite settles every change from these
 * tables before it writes the first byte. The output is then spliced: old entries are copied by
 * position, new ones follow them in their pool, and the multiname pool is written out entry by
 * entry.
 */
#include "movie/CAbcPrintJobNames.h"

#include "movie/CMovieRefusal.h"
#include "movie/CSwfReader.h"
#include "movie/CSwfWriter.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <vector>

namespace {

// A namespace of another kind is read but matches nothing, so a private or internal one that is
// also named flash.printing stays as it is.
enum ENamespaceKind : std::uint8_t {
    NS_NAMESPACE = 0x08,
    NS_PACKAGE = 0x16,
};

// The kind alone tells how many indexes follow it, so ReadPools has to know each one to find where
// the next entry starts.
enum EMultinameKind : std::uint8_t {
    MN_QNAME = 0x07,
    MN_QNAME_A = 0x0D,
    MN_RTQNAME = 0x0F,
    MN_RTQNAME_A = 0x10,
    MN_RTQNAME_L = 0x11,
    MN_RTQNAME_LA = 0x12,
    MN_MULTINAME = 0x09,
    MN_MULTINAME_A = 0x0E,
    MN_MULTINAME_L = 0x1B,
    MN_MULTINAME_LA = 0x1C,
    MN_TYPENAME = 0x1D,
};

const char* const PRINTING = "flash.printing";
const char* const CLASS = "PrintJob";

struct CNamespace {
    std::uint8_t m_nKind;
    std::uint32_t m_nName;
};

// One multiname's kind and indexes, as the pool holds them.
struct CMultiname {
    std::uint8_t m_nKind;
    // In stored order, which differs by kind: a QName has namespace then string, a Multiname has
    // string then set. A type name also keeps its parameter count here, so writing the fields one
    // after another gives the entry back.
    std::vector<std::uint32_t> m_fields;
};

// A pool's count: entry 0 is implied, so a count of 0 holds as few entries
// as a count of 1.
std::uint32_t Entries(std::uint32_t count)
{
    return count == 0 ? 0 : count - 1;
}

// An index into a pool of `count`; 0 (any, or none) is always allowed.
std::uint32_t Index(CSwfReader& in, std::uint32_t count)
{
    // The count includes the implied entry 0: with a count of 3, indexes 1 and 2 pass and 3 is
    // refused.
    const std::uint32_t index = in.U30();
    if (index != 0 && index >= count)
        throw CMovieRefusal("the code names an entry past the end of its pool");
    return index;
}

// The pools, read; positions are where each pool's entries begin and end.
struct CPools {
    // Where the pool's count lies, not its first entry; Rewrite copies the block unchanged up to
    // here.
    std::size_t m_nStringsStart = 0;
    // Views without text of their own, so the block must outlive the pools.
    std::vector<std::string_view> m_strings;
    std::size_t m_nStringEntries = 0, m_nStringsEnd = 0;
    std::vector<CNamespace> m_namespaces;
    std::size_t m_nNamespaceEntries = 0, m_nNamespacesEnd = 0;
    std::vector<std::vector<std::uint32_t>> m_sets;
    std::size_t m_nSetEntries = 0, m_nSetsEnd = 0;
    std::vector<CMultiname> m_multinames;
    std::size_t m_nMultinamesEnd = 0;
};

void SkipNumbers(CSwfReader& in)
{
    for (int pool = 0; pool < 2; ++pool) { // int, uint
        const std::uint32_t count = Entries(in.U30());
        for (std::uint32_t i = 0; i < count; ++i)
            in.U30();
    }
    const std::uint32_t doubles = Entries(in.U30());
    // Dividing the bytes left, instead of multiplying the count, keeps a huge count from
    // overflowing the check.
    if (doubles > in.Left() / 8)
        throw CMovieRefusal("the code's numbers run past its end");
    in.Bytes(static_cast<std::size_t>(doubles) * 8);
}

CPools ReadPools(std::string_view abc)
{
    CSwfReader in(abc);
    CPools pools;
    in.Bytes(4); // minor and major version
    SkipNumbers(in);

    pools.m_nStringsStart = in.Position();
    const std::uint32_t strings = in.U30();
    pools.m_nStringEntries = in.Position();
    // A placeholder for the implied entry 0, here and in the pools below, makes a vector's
    // position equal the pool index.
    pools.m_strings.emplace_back();
    for (std::uint32_t i = 0; i < Entries(strings); ++i)
        pools.m_strings.push_back(in.Bytes(in.U30()));
    pools.m_nStringsEnd = in.Position();
    // At least 1 even where the stored count is 0, so index 0 stays valid and nothing else does.
    const auto stringCount = static_cast<std::uint32_t>(pools.m_strings.size());

    const std::uint32_t namespaces = in.U30();
    pools.m_nNamespaceEntries = in.Position();
    pools.m_namespaces.push_back({0, 0});
    for (std::uint32_t i = 0; i < Entries(namespaces); ++i) {
        const std::uint8_t kind = in.U8();
        pools.m_namespaces.push_back({kind, Index(in, stringCount)});
    }
    pools.m_nNamespacesEnd = in.Position();
    const auto namespaceCount = static_cast<std::uint32_t>(pools.m_namespaces.size());

    const std::uint32_t sets = in.U30();
    pools.m_nSetEntries = in.Position();
    pools.m_sets.emplace_back();
    for (std::uint32_t i = 0; i < Entries(sets); ++i) {
        const std::uint32_t members = in.U30();
        // Each member takes at least one byte, so a larger count is refused before the loop
        // starts.
        if (members > in.Left())
            throw CMovieRefusal("a namespace set runs past the end of the code");
        std::vector<std::uint32_t> set;
        for (std::uint32_t m = 0; m < members; ++m)
            set.push_back(Index(in, namespaceCount));
        pools.m_sets.push_back(std::move(set));
    }
    pools.m_nSetsEnd = in.Position();
    const auto setCount = static_cast<std::uint32_t>(pools.m_sets.size());

    const std::uint32_t multinames = in.U30();
    pools.m_multinames.push_back({0, {}});
    for (std::uint32_t i = 0; i < Entries(multinames); ++i) {
        CMultiname name{in.U8(), {}};
        switch (name.m_nKind) {
        case MN_QNAME:
        case MN_QNAME_A: name.m_fields = {Index(in, namespaceCount), Index(in, stringCount)}; break;
        case MN_RTQNAME:
        case MN_RTQNAME_A: name.m_fields = {Index(in, stringCount)}; break;
        case MN_RTQNAME_L:
        case MN_RTQNAME_LA: break;
        case MN_MULTINAME:
        case MN_MULTINAME_A: name.m_fields = {Index(in, stringCount), Index(in, setCount)}; break;
        case MN_MULTINAME_L:
        case MN_MULTINAME_LA: name.m_fields = {Index(in, setCount)}; break;
        case MN_TYPENAME: {
            // Checked against the stored count and not the entries read so far, so a type name may
            // refer to a multiname further on in the pool.
            name.m_fields = {Index(in, multinames)};
            const std::uint32_t parameters = in.U30();
            if (parameters > in.Left())
                throw CMovieRefusal("a type name runs past the end of the code");
            name.m_fields.push_back(parameters);
            for (std::uint32_t p = 0; p < parameters; ++p)
                name.m_fields.push_back(Index(in, multinames));
            break;
        }
        // Without the kind's length the rest of the pool cannot be located.
        default: throw CMovieRefusal("the code holds a name of an unknown kind");
        }
        pools.m_multinames.push_back(std::move(name));
    }
    pools.m_nMultinamesEnd = in.Position();
    return pools;
}

// The indexes of the pool's entries equal to `text`.
std::set<std::uint32_t> StringsOf(const CPools& pools, std::string_view text)
{
    // A set, because a pool may hold the same text more than once and a name may use any of the
    // copies.
    std::set<std::uint32_t> found;
    for (std::size_t i = 1; i < pools.m_strings.size(); ++i) {
        if (pools.m_strings[i] == text)
            found.insert(static_cast<std::uint32_t>(i));
    }
    return found;
}

// flash.printing's public namespaces.
std::set<std::uint32_t> PrintingNamespaces(const CPools& pools)
{
    const std::set<std::uint32_t> names = StringsOf(pools, PRINTING);
    std::set<std::uint32_t> found;
    for (std::size_t i = 1; i < pools.m_namespaces.size(); ++i) {
        const CNamespace& ns = pools.m_namespaces[i];
        if ((ns.m_nKind == NS_PACKAGE || ns.m_nKind == NS_NAMESPACE) && names.count(ns.m_nName) > 0)
            found.insert(static_cast<std::uint32_t>(i));
    }
    return found;
}

// The pool's count once `added` entries are appended after its entries.
std::uint32_t Grown(std::size_t entries, std::size_t added)
{
    // Both arguments leave out entry 0: three entries and one added give a stored count of 5.
    return static_cast<std::uint32_t>(entries + added + 1);
}

} // namespace

std::optional<std::string> CAbcPrintJobNames::Rewrite(std::string_view abc)
{
    const CPools pools = ReadPools(abc);
    const std::set<std::uint32_t> printing = PrintingNamespaces(pools);
    const std::set<std::uint32_t> classNames = StringsOf(pools, CLASS);
    if (printing.empty() || classNames.empty())
        return std::nullopt;

    // Set 0 is the empty placeholder, so a multiname with set index 0 yields false here.
    const auto holdsPrinting = [&](std::uint32_t set) {
        return std::any_of(pools.m_sets[set].begin(), pools.m_sets[set].end(),
                           [&](std::uint32_t ns) { return printing.count(ns) > 0; });
    };
    // What is appended: our package's name where the pool lacks it, its
    // namespace, and a set for each set a PrintJob multiname uses.
    const std::set<std::uint32_t> packageNames = StringsOf(pools, PACKAGE);
    const bool addName = packageNames.empty();
    // An appended string takes the pool's present size as its index: with entries 0 to 9 held, it
    // becomes 10.
    const std::uint32_t packageName = addName ? static_cast<std::uint32_t>(pools.m_strings.size())
                                              : *packageNames.begin();
    const auto ours = static_cast<std::uint32_t>(pools.m_namespaces.size());
    std::map<std::uint32_t, std::uint32_t> setCopies;
    std::vector<CMultiname> multinames = pools.m_multinames;
    bool renamed = false;
    // Entries are changed where they stand, so instructions and type names that refer to them by
    // index follow without being touched. The placeholder's kind 0 matches neither branch.
    for (CMultiname& name : multinames) {
        if ((name.m_nKind == MN_QNAME || name.m_nKind == MN_QNAME_A) && printing.count(name.m_fields[0]) > 0
            && classNames.count(name.m_fields[1]) > 0) {
            name.m_fields[0] = ours;
            renamed = true;
        } else if ((name.m_nKind == MN_MULTINAME || name.m_nKind == MN_MULTINAME_A)
                   && classNames.count(name.m_fields[0]) > 0 && holdsPrinting(name.m_fields[1])) {
            const auto copy = static_cast<std::uint32_t>(pools.m_sets.size() + setCopies.size());
            // The copy's index is used only if the set has none yet. With 6 sets, the first set
            // used gets 6; a second name with that set works out 7, but emplace keeps 6, and 7
            // goes to the next new set. The indexes thus have no gaps.
            name.m_fields[1] = setCopies.emplace(name.m_fields[1], copy).first->second;
            renamed = true;
        }
    }
    if (!renamed)
        return std::nullopt;

    CSwfWriter out;
    out.Bytes(abc.substr(0, pools.m_nStringsStart));
    out.U30(Grown(pools.m_strings.size() - 1, addName ? 1 : 0));
    out.Bytes(abc.substr(pools.m_nStringEntries, pools.m_nStringsEnd - pools.m_nStringEntries));
    if (addName) {
        out.U30(static_cast<std::uint32_t>(std::string_view(PACKAGE).size()));
        out.Bytes(PACKAGE);
    }
    out.U30(Grown(pools.m_namespaces.size() - 1, 1));
    out.Bytes(abc.substr(pools.m_nNamespaceEntries, pools.m_nNamespacesEnd - pools.m_nNamespaceEntries));
    out.U8(NS_PACKAGE);
    out.U30(packageName);
    out.U30(Grown(pools.m_sets.size() - 1, setCopies.size()));
    out.Bytes(abc.substr(pools.m_nSetEntries, pools.m_nSetsEnd - pools.m_nSetEntries));
    // The copies in the order of their indexes.
    std::vector<std::uint32_t> copied(setCopies.size());
    // The map is sorted by old set, not by copy, so it is inverted first. If set 5 was copied to 6
    // and then set 2 to 7, the order written is 5, 2.
    for (const auto& [set, copy] : setCopies)
        copied[copy - pools.m_sets.size()] = set;
    for (const std::uint32_t set : copied) {
        out.U30(static_cast<std::uint32_t>(pools.m_sets[set].size()));
        // The other namespaces keep their places, so the name can still be found through them.
        for (const std::uint32_t ns : pools.m_sets[set])
            out.U30(printing.count(ns) > 0 ? ours : ns);
    }
    out.U30(Grown(multinames.size() - 1, 0));
    for (std::size_t i = 1; i < multinames.size(); ++i) {
        out.U8(multinames[i].m_nKind);
        for (const std::uint32_t field : multinames[i].m_fields)
            out.U30(field);
    }
    // Old entries kept their indexes, so the rest of the block needs no change.
    out.Bytes(abc.substr(pools.m_nMultinamesEnd));
    return std::move(out.Text());
}
