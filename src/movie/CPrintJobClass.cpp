/*
 * Writes an ABC block that defines one class, op by op and index by index. Abc first gathers the
 * method bodies in a list, where a method's place is the index that the traits, the class and the
 * script refer to: 0 the constructor, 1 the class's initialiser, 2 to 4 start, addPage and send, 5
 * to 9 the getters, 10 isSupported and 11 the script's initialiser. CCode builds the bodies, and
 * CPool hands out the constant indexes they use. The pool stands ahead of the rest in the block
 * but grows while the rest is written, so the two are joined at the end.
 */
#include "movie/CPrintJobClass.h"

#include "movie/CAbcPrintJobNames.h"
#include "movie/CPrintJobBlock.h"
#include "movie/CSwfWriter.h"

#include <array>
#include <cstdint>
#include <map>
#include <string_view>
#include <tuple>
#include <vector>

namespace {

enum EOp : std::uint8_t {
    OP_IF_FALSE = 0x12,
    OP_IF_STRICT_EQ = 0x19,
    OP_PUSH_TRUE = 0x26,
    OP_PUSH_STRING = 0x2C,
    OP_PUSH_SCOPE = 0x30,
    OP_CALL_PROPERTY = 0x46,
    OP_RETURN_VOID = 0x47,
    OP_RETURN_VALUE = 0x48,
    OP_CONSTRUCT_SUPER = 0x49,
    OP_CALL_PROP_VOID = 0x4F,
    OP_NEW_CLASS = 0x58,
    OP_FIND_PROP_STRICT = 0x5D,
    OP_GET_LEX = 0x60,
    OP_SET_PROPERTY = 0x61,
    OP_GET_SCOPE_OBJECT = 0x65,
    OP_GET_PROPERTY = 0x66,
    OP_INIT_PROPERTY = 0x68,
    OP_CONVERT_S = 0x70,
    OP_CONVERT_I = 0x73,
    OP_CONVERT_B = 0x76,
    OP_COERCE_S = 0x85,
    OP_GET_LOCAL_0 = 0xD0,
    OP_GET_LOCAL_1 = 0xD1,
    OP_GET_LOCAL_2 = 0xD2,
    OP_GET_LOCAL_3 = 0xD3,
    OP_SET_LOCAL_1 = 0xD5,
    OP_SET_LOCAL_2 = 0xD6,
    OP_SET_LOCAL_3 = 0xD7,
};

enum ETrait : std::uint8_t { TRAIT_SLOT = 0, TRAIT_METHOD = 1, TRAIT_GETTER = 2, TRAIT_CLASS = 4 };

const std::uint8_t NS_PACKAGE = 0x16;
const std::uint8_t NS_PRIVATE = 0x05;
const std::uint8_t MN_QNAME = 0x07;
const std::uint8_t CONSTANT_UTF8 = 0x01;
const std::uint8_t METHOD_NEED_REST = 0x04;
const std::uint8_t CLASS_SEALED = 0x01;

// The constant pool, each entry made once as it is first asked for.
class CPool {
public:
    std::uint32_t String(std::string_view text)
    {
        // The index comes from the size before the insertion, so the first entry is 1; ABC
        // reserves 0 for an entry that is not stored. A repeated text adds no bytes and gets its
        // first index back.
        const auto [found, added] = m_strings.emplace(std::string(text), m_strings.size() + 1);
        if (added) {
            m_stringBytes.U30(static_cast<std::uint32_t>(text.size()));
            m_stringBytes.Bytes(text);
        }
        return found->second;
    }

    std::uint32_t Namespace(std::uint8_t kind, std::string_view name)
    {
        const std::uint32_t text = String(name);
        // The kind is part of the key: one text used for a package and for a private namespace
        // makes two entries.
        const auto [found, added] = m_namespaces.emplace(std::make_tuple(kind, text), m_namespaces.size() + 1);
        if (added) {
            m_namespaceBytes.U8(kind);
            m_namespaceBytes.U30(text);
        }
        return found->second;
    }

    std::uint32_t Name(std::uint8_t nsKind, std::string_view ns, std::string_view name)
    {
        const std::uint32_t space = Namespace(nsKind, ns);
        const std::uint32_t text = String(name);
        const auto [found, added] = m_names.emplace(std::make_tuple(space, text), m_names.size() + 1);
        if (added) {
            m_nameBytes.U8(MN_QNAME);
            m_nameBytes.U30(space);
            m_nameBytes.U30(text);
        }
        return found->second;
    }

    // A public name of `package`.
    std::uint32_t Public(std::string_view name, std::string_view package = "")
    {
        return Name(NS_PACKAGE, package, name);
    }

    void Write(CSwfWriter& out) const
    {
        out.U30(0); // ints
        out.U30(0); // uints
        out.U30(0); // doubles
        // ABC counts a filled pool one above its stored entries, for the unwritten entry 0: three
        // strings give 4. The pools left empty are written as a plain 0.
        out.U30(static_cast<std::uint32_t>(m_strings.size() + 1));
        out.Bytes(m_stringBytes.Text());
        out.U30(static_cast<std::uint32_t>(m_namespaces.size() + 1));
        out.Bytes(m_namespaceBytes.Text());
        out.U30(0); // namespace sets
        out.U30(static_cast<std::uint32_t>(m_names.size() + 1));
        out.Bytes(m_nameBytes.Text());
    }

private:
    std::map<std::string, std::uint32_t> m_strings;
    std::map<std::tuple<std::uint8_t, std::uint32_t>, std::uint32_t> m_namespaces;
    std::map<std::tuple<std::uint32_t, std::uint32_t>, std::uint32_t> m_names;
    CSwfWriter m_stringBytes, m_namespaceBytes, m_nameBytes;
};

// A method's code and what its body declares.
struct CMethod {
    // The array that takes surplus arguments is not counted here, only in the locals.
    std::uint32_t m_nParameters;
    std::uint8_t m_nFlags;
    // Counts local 0 (this), the parameters, the array of surplus arguments and the scratch
    // locals. For addPage these are this, the sprite, the array and the name, so 4.
    std::uint32_t m_nLocals;
    std::string m_strCode;
};

// Code, written op by op.
class CCode {
public:
    // The overload chosen must match the operands the opcode takes. Nothing checks this, and with
    // an operand left out the player would read the next opcode as that operand.
    CCode& Op(EOp op)
    {
        m_out.U8(op);
        return *this;
    }
    CCode& Op(EOp op, std::uint32_t index)
    {
        m_out.U8(op);
        m_out.U30(index);
        return *this;
    }
    CCode& Op(EOp op, std::uint32_t index, std::uint32_t count)
    {
        Op(op, index);
        m_out.U30(count);
        return *this;
    }
    // A branch over `skipped`, which follows it.
    CCode& Branch(EOp op, const CCode& skipped)
    {
        m_out.U8(op);
        // The player counts a branch from the byte after its 3-byte offset, which is where
        // `skipped` starts, so the size is the distance. The low byte goes first: 300 is written
        // as 2C 01 00.
        const auto offset = static_cast<std::uint32_t>(skipped.m_out.Size());
        for (int shift = 0; shift < 24; shift += 8)
            m_out.U8(static_cast<std::uint8_t>(offset >> shift));
        return Then(skipped);
    }
    CCode& Then(const CCode& more)
    {
        m_out.Bytes(more.m_out.Text());
        return *this;
    }
    std::string Text() const { return m_out.Text(); }

private:
    CSwfWriter m_out;
};

// The job's properties, with their types: what the page's PAPER answers.
const std::array<std::tuple<const char*, const char*>, 5> PROPERTIES = {{
    {"paperWidth", "int"},
    {"paperHeight", "int"},
    {"pageWidth", "int"},
    {"pageHeight", "int"},
    {"orientation", "String"},
}};

std::string Command(std::string_view method)
{
    return std::string(CPrintJobBlock::COMMAND) + " " + std::string(method);
}

// fscommand(COMMAND + " " + method, what `argument` pushes).
CCode FsCommand(CPool& pool, std::string_view method, const CCode& argument)
{
    const std::uint32_t fscommand = pool.Public("fscommand", "flash.system");
    CCode code;
    // The object found to hold fscommand lies under the two arguments, so `argument` must push
    // exactly one value to agree with the count of 2 below.
    code.Op(OP_FIND_PROP_STRICT, fscommand).Op(OP_PUSH_STRING, pool.String(Command(method))).Then(argument);
    // Op returns a reference to `code`, so without the move the bytes would be copied.
    return std::move(code.Op(OP_CALL_PROP_VOID, fscommand, 2));
}

CCode Empty(CPool& pool)
{
    CCode code;
    return std::move(code.Op(OP_PUSH_STRING, pool.String("")));
}

// ExternalInterface.call(function), left on the stack.
CCode PageCall(CPool& pool, std::string_view function)
{
    CCode code;
    return std::move(code.Op(OP_GET_LEX, pool.Public("ExternalInterface", "flash.external"))
                         .Op(OP_PUSH_STRING, pool.String(function))
                         .Op(OP_CALL_PROPERTY, pool.Public("call"), 1));
}

} // namespace

std::string CPrintJobClass::Abc()
{
    CPool pool;
    const std::string_view package = CAbcPrintJobNames::PACKAGE;
    const std::uint32_t className = pool.Public("PrintJob", package);
    const std::uint32_t superName = pool.Public("EventDispatcher", "flash.events");
    const std::string privateSpace = std::string(package) + ":PrintJob";
    // The private namespace lets a slot share its property's name with the public getter. The code
    // that sets and reads the slots and the traits that declare them all ask here, so they agree
    // on the name.
    const auto kept = [&](const char* property) { return pool.Name(NS_PRIVATE, privateSpace, property); };

    // The first two entries must keep their places: the class written below names them by the
    // literal indexes 0 and 1.
    std::vector<CMethod> methods;
    // The constructor, and the class's initialiser.
    methods.push_back({0, 0, 1,
                       CCode()
                           .Op(OP_GET_LOCAL_0)
                           .Op(OP_PUSH_SCOPE)
                           .Op(OP_GET_LOCAL_0)
                           .Op(OP_CONSTRUCT_SUPER, 0)
                           .Op(OP_RETURN_VOID)
                           .Text()});
    methods.push_back({0, 0, 1, CCode().Op(OP_GET_LOCAL_0).Op(OP_PUSH_SCOPE).Op(OP_RETURN_VOID).Text()});

    // start(): the page's answer, as a Boolean; once accepted, the paper.
    CCode paper = PageCall(pool, PAPER);
    // Kept in local 2, so that the page is asked once for all five properties.
    paper.Op(OP_SET_LOCAL_2);
    for (const auto& [property, type] : PROPERTIES) {
        paper.Op(OP_GET_LOCAL_0).Op(OP_GET_LOCAL_2).Op(OP_GET_PROPERTY, pool.Public(property));
        // Converted to the slot's own type: the text "612" becomes the int 612. Unlike the
        // coercion used for a sprite's name, which keeps null, this conversion to String turns
        // null into the text "null".
        paper.Op(std::string_view(type) == "int" ? OP_CONVERT_I : OP_CONVERT_S).Op(OP_SET_PROPERTY, kept(property));
    }
    // The conversion to Boolean makes a null or undefined answer false. The branch then jumps over
    // `paper`, so the page is not asked for it and the slots keep their values; both ways return
    // local 1.
    CCode start;
    start.Op(OP_GET_LOCAL_0)
        .Op(OP_PUSH_SCOPE)
        .Then(FsCommand(pool, "start", Empty(pool)))
        .Then(PageCall(pool, CPrintJobBlock::ANSWER))
        .Op(OP_CONVERT_B)
        .Op(OP_SET_LOCAL_1)
        .Op(OP_GET_LOCAL_1)
        .Branch(OP_IF_FALSE, paper)
        .Op(OP_GET_LOCAL_1)
        .Op(OP_RETURN_VALUE);
    const auto startMethod = static_cast<std::uint32_t>(methods.size());
    methods.push_back({0, 0, 3, start.Text()});

    // addPage(sprite, ...): the sprite's name, or none for the movie's root.
    CCode named;
    // Local 2 holds the array of surplus arguments, so the name goes to local 3.
    named.Op(OP_GET_LOCAL_1).Op(OP_GET_PROPERTY, pool.Public("name")).Op(OP_COERCE_S).Op(OP_SET_LOCAL_3);
    CCode addPage;
    // The name starts as the empty text, and the branch skips `named` where the sprite is its own
    // root. A null sprite throws when its root is read, before the page is told anything.
    addPage.Op(OP_GET_LOCAL_0)
        .Op(OP_PUSH_SCOPE)
        .Then(Empty(pool))
        .Op(OP_COERCE_S)
        .Op(OP_SET_LOCAL_3)
        .Op(OP_GET_LOCAL_1)
        .Op(OP_GET_PROPERTY, pool.Public("root"))
        .Op(OP_GET_LOCAL_1)
        .Branch(OP_IF_STRICT_EQ, named)
        .Then(FsCommand(pool, ADD_SPRITE, CCode().Op(OP_GET_LOCAL_3)))
        .Op(OP_RETURN_VOID);
    // With this flag a movie may pass further arguments after the sprite; they are gathered in
    // local 2 and not read. Without it the player would throw on a call with more than one.
    methods.push_back({1, METHOD_NEED_REST, 4, addPage.Text()});

    methods.push_back({0, 0, 1,
                       CCode()
                           .Op(OP_GET_LOCAL_0)
                           .Op(OP_PUSH_SCOPE)
                           .Then(FsCommand(pool, "send", Empty(pool)))
                           .Op(OP_RETURN_VOID)
                           .Text()});
    const auto firstGetter = static_cast<std::uint32_t>(methods.size());
    for (const auto& [property, type] : PROPERTIES) {
        // No scope is pushed: the slot is reached through local 0, without looking a name up in
        // the scope chain.
        methods.push_back(
            {0, 0, 1, CCode().Op(OP_GET_LOCAL_0).Op(OP_GET_PROPERTY, kept(property)).Op(OP_RETURN_VALUE).Text()});
    }
    const auto isSupported = static_cast<std::uint32_t>(methods.size());
    methods.push_back({0, 0, 1, CCode().Op(OP_PUSH_TRUE).Op(OP_RETURN_VALUE).Text()});
    const auto scriptInit = static_cast<std::uint32_t>(methods.size());
    // The scope object is pushed before the superclass, so it lies under the finished class when
    // InitProperty stores the class in it. The script's class trait, written below, declares that
    // property.
    methods.push_back({0, 0, 1,
                       CCode()
                           .Op(OP_GET_LOCAL_0)
                           .Op(OP_PUSH_SCOPE)
                           .Op(OP_GET_SCOPE_OBJECT, 0)
                           .Op(OP_GET_LEX, superName)
                           .Op(OP_NEW_CLASS, 0)
                           .Op(OP_INIT_PROPERTY, className)
                           .Op(OP_RETURN_VOID)
                           .Text()});

    // The instance's traits: the methods, the properties' getters and the
    // private slots they read.
    CSwfWriter traits;
    // Must follow the order in which the three bodies were pushed, since each takes the index
    // startMethod + i: addPage, at place 1, gets 2 + 1 = 3.
    const std::array<const char*, 3> jobMethods = {"start", "addPage", "send"};
    for (std::uint32_t i = 0; i < jobMethods.size(); ++i) {
        traits.U30(pool.Public(jobMethods[i]));
        traits.U8(TRAIT_METHOD);
        traits.U30(0);
        traits.U30(startMethod + i);
    }
    for (std::uint32_t i = 0; i < PROPERTIES.size(); ++i) {
        const auto& [property, type] = PROPERTIES[i];
        traits.U30(pool.Public(property));
        traits.U8(TRAIT_GETTER);
        traits.U30(0);
        traits.U30(firstGetter + i);
        traits.U30(kept(property));
        traits.U8(TRAIT_SLOT);
        traits.U30(0);
        traits.U30(pool.Public(type));
        // An int starts at 0, the orientation empty.
        const bool text = std::string_view(type) == "String";
        // A kind byte follows only a default whose index is not 0. Written after a 0, it would be
        // read as the start of the next trait.
        traits.U30(text ? pool.String("") : 0);
        if (text)
            traits.U8(CONSTANT_UTF8);
    }

    CSwfWriter out;
    out.U16(16); // minor version
    out.U16(46); // major version
    CSwfWriter rest;
    rest.U30(static_cast<std::uint32_t>(methods.size()));
    for (const CMethod& method : methods) {
        rest.U30(method.m_nParameters);
        rest.U30(0); // return type: any
        // A type of 0 accepts any value, so the player does not check that addPage is given a
        // sprite.
        for (std::uint32_t p = 0; p < method.m_nParameters; ++p)
            rest.U30(0);
        rest.U30(0); // name
        rest.U8(method.m_nFlags);
    }
    rest.U30(0); // metadata
    rest.U30(1); // classes
    rest.U30(className);
    rest.U30(superName);
    rest.U8(CLASS_SEALED);
    rest.U30(0); // interfaces
    rest.U30(0); // the constructor
    // 3 methods, plus a getter and a slot for each of the 5 properties, give 13. The player finds
    // the end of the traits by this count, so it must change with the loops above.
    rest.U30(static_cast<std::uint32_t>(jobMethods.size() + 2 * PROPERTIES.size()));
    rest.Bytes(traits.Text());
    rest.U30(1); // the class's initialiser, and its static isSupported
    rest.U30(1);
    rest.U30(pool.Public("isSupported"));
    rest.U8(TRAIT_GETTER);
    rest.U30(0);
    rest.U30(isSupported);
    rest.U30(1); // scripts
    rest.U30(scriptInit);
    rest.U30(1);
    rest.U30(className);
    rest.U8(TRAIT_CLASS);
    // The class takes slot 1 of the script, and the 0 after it is the class's index in this block.
    rest.U30(1);
    rest.U30(0);
    rest.U30(static_cast<std::uint32_t>(methods.size()));
    for (std::uint32_t i = 0; i < methods.size(); ++i) {
        rest.U30(i);
        // One bound serves all the bodies: the deepest stack is 3, in the fscommand calls, and no
        // body pushes more than one scope against the 4 below. Code that needs more must raise
        // them.
        rest.U30(8); // stack
        rest.U30(methods[i].m_nLocals);
        rest.U30(0); // scope depths
        rest.U30(4);
        rest.U30(static_cast<std::uint32_t>(methods[i].m_strCode.size()));
        rest.Bytes(methods[i].m_strCode);
        rest.U30(0); // exceptions
        rest.U30(0); // traits
    }
    // Every index must have been asked for by now; an entry added after this would be missing from
    // the block.
    pool.Write(out);
    out.Bytes(rest.Text());
    return std::move(out.Text());
}
