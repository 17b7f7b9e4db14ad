/*
 * Builds small object graphs, writes them through ObjOutputStream, reads them back and compares
 * both the bytes and the restored pointers. Other tests feed the reader hand-made bytes and
 * compare the text of the exception it throws. The two test classes share one live-object counter:
 * constructors raise it, destructors lower it, and the fixture expects zero after a test body has
 * ended, so a read that fails halfway is also checked for leaks. The fixture must register both
 * class ids before anything is read, because the reader creates objects through the factory.
 */
#include "framework/ObjectFactory.h"
#include "framework/streams/ObjInputStream.h"
#include "framework/streams/ObjOutputStream.h"
#include "framework/streams/RefMgr.h"
#include "support/StreamRoundTrip.h"

#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

namespace {

// In a stream the id is two bytes, high byte first: 31001 is 0x7919, so the hand-made records
// below spell a Node as 0x79, 0x19 and a Leaf as 0x79, 0x1A.
constexpr ClassId NodeId = 31001;
constexpr ClassId LeafId = 31002;

// Counts Node and Leaf together, so a leaf left behind by a failed read shows up as well.
int liveNodes = 0;

// A test object with a value, a non-owning link and an owning list of children.
class Node : public Pobject {
public:
    explicit Node(int v = 0)
        : value(v)
    {
        ++liveNodes;
    }
    // Fills no field of its own; value, link and children keep their defaults until read() runs.
    explicit Node(ObjInputStream& in)
        : Pobject(in)
    {
        ++liveNodes;
    }
    ~Node() override { --liveNodes; }
    ClassId classId() const override { return NodeId; }
    // The order of the three writes is the record format and must match read(): four bytes of
    // value, the link, then a two-byte count followed by the children.
    void write(ObjOutputStream& out) override
    {
        out << std::int32_t(value);
        out.writeObject(link);
        writePointerArray(out, &children);
    }
    Pobject* read(ObjInputStream& in) override
    {
        in >> value;
        // Any Pobject is accepted as a link, whereas the child list below takes Node alone; the
        // wrong-class test depends on that difference.
        link = in.readRef<Pobject>();
        readPointerArray<Node>(in, &children);
        return this;
    }

    std::int32_t value = 0;
    Pobject* link = nullptr;
    OwnedPtrVector<Node> children{true};
};

class Leaf : public Pobject {
public:
    Leaf() { ++liveNodes; }
    explicit Leaf(ObjInputStream& in)
        : Pobject(in)
    {
        ++liveNodes;
    }
    ~Leaf() override { --liveNodes; }
    ClassId classId() const override { return LeafId; }
};

class RefMgrTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ObjectFactory::registerForTest(NodeId, [](ObjInputStream& in) -> Pobject* { return new Node(in); });
        ObjectFactory::registerForTest(LeafId, [](ObjInputStream& in) -> Pobject* { return new Leaf(in); });
        // Starts from zero so that a leak in an earlier test is not reported again here.
        liveNodes = 0;
    }
    void TearDown() override
    {
        ObjectFactory::unregister(NodeId);
        ObjectFactory::unregister(LeafId);
        // Locals of the test body are gone by now. A positive count means a leak, a negative one a
        // double delete.
        EXPECT_EQ(liveNodes, 0) << "objects leaked or freed twice";
    }

    // The bytes after the header of a presentation stream.
    static Bytes header() { return writeObjectStream(nullptr, PresentationMagic) /* header + tag 0 */; }
    // Puts a hand-written root record behind a real header. Writing a null root yields the header
    // plus a single tag 0; with that tag removed, the body starts where the reader expects the
    // root's tag.
    static Bytes withBody(std::initializer_list<int> body)
    {
        Bytes bytes = header();
        bytes.pop_back(); // drop the tag 0
        for (int b : body)
            bytes.push_back(std::uint8_t(b));
        return bytes;
    }
    // Returns the exception text, or "no error" when the bytes were accepted, so a record that
    // should have been refused fails the comparison instead of passing silently.
    static std::string readError(const Bytes& bytes)
    {
        try {
            readObjectStream<Node>(bytes, PresentationMagic);
        } catch (const LorpException& e) {
            return e.what();
        }
        return "no error";
    }
};

TEST_F(RefMgrTest, SharedObjectsAndCyclesAreWrittenOnceAndRestored)
{
    {
        // The root lives on the stack, but the children must come from new because the owning list
        // deletes them.
        Node root(1);
        auto* a = new Node(2);
        auto* b = new Node(3);
        root.children.push_back(a);
        root.children.push_back(b);
        a->link = b;     // shared: b is also a child of root
        b->link = &root; // cycle back to the root
        root.link = &root;

        // The fifteen bytes are tag (1), id (2), value (4), tag 2 with a four-byte index (5),
        // child count (2) and, last, the tag 1 that opens the first child.
        const Bytes record = objectRecordBytes(&root, PresentationMagic);
        // root: tag 1, id, value 1, link = back reference 0 (itself), 2 children.
        EXPECT_EQ(hexOf(Bytes(record.begin(), record.begin() + 15)), "01 79 19 00 00 00 01 02 00 00 00 00 00 02 01");

        auto copy = roundTrip(&root, PresentationMagic);
        ASSERT_EQ(copy->children.size(), 2u);
        Node* ca = copy->children[0];
        Node* cb = copy->children[1];
        EXPECT_EQ(copy->value, 1);
        EXPECT_EQ(copy->link, copy.get());
        EXPECT_EQ(ca->value, 2);
        // The link of a is written before root reaches its second child, so b is stored in full
        // inside a, as index 2, and root's second child is a back reference to it. Both paths must
        // still lead to one object.
        EXPECT_EQ(ca->link, cb);
        EXPECT_EQ(cb->link, copy.get());
    }
}

TEST_F(RefMgrTest, TableGrowsPastItsFirstCapacityWithoutRenumbering)
{
    IndexRefMgr manager;
    std::vector<std::unique_ptr<Leaf>> leaves;
    // Index 3000 is the first that does not fit into the 3000 slots reset() returns to;
    // registering it takes the capacity to 23000.
    for (int i = 0; i < 3001; ++i) {
        leaves.push_back(std::make_unique<Leaf>());
        EXPECT_EQ(manager.registerObject(leaves.back().get()), i);
    }
    EXPECT_EQ(manager.capacity(), 23000);
    // The first slot, the last one before the growth and the first one after it.
    for (int i : {0, 2999, 3000})
        EXPECT_EQ(manager.objectAt(i), leaves[std::size_t(i)].get());
    EXPECT_EQ(manager.indexOf(leaves[3000].get()), 3000);
    // Inside the capacity but not registered, which gives null and no error.
    EXPECT_EQ(manager.objectAt(3001), nullptr);
    manager.reset();
    EXPECT_EQ(manager.capacity(), 3000);
    EXPECT_EQ(manager.indexOf(leaves[0].get()), -1);
}

TEST_F(RefMgrTest, BadRecordsThrowTheirMessages)
{
    MessageBoxRecorder boxes;
    // The tag is read as a signed byte, so 0xFF is reported as -1. Index 5 is refused because the
    // root, index 0, is the one object registered so far. The bytes 0x30, 0x39 make class id
    // 12345.
    const struct {
        const char* name;
        Bytes bytes;
        const char* message;
    } cases[] = {
        {"tag 3", withBody({3}), "Bad Ref while reading database file: 3."},
        {"tag 0xFF", withBody({0xFF}), "Bad Ref while reading database file: -1."},
        {"back reference to nothing", withBody({1, 0x79, 0x19, 0, 0, 0, 0, 2, 0, 0, 0, 5}), "Null reference in table"},
        {"unknown class", withBody({1, 0x30, 0x39}), "Unknown class type: 12345"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readError(c.bytes), c.message) << c.name;
    // Only the unknown class shows a box.
    ASSERT_EQ(boxes.calls().size(), 1u);
    EXPECT_EQ(boxes.calls()[0].text, "Unknown class type: 12345");
    EXPECT_EQ(boxes.calls()[0].caption, "LORP data error");
}

TEST_F(RefMgrTest, PointerListsAcceptOnlyTheirClassAndOneOwner)
{
    // A node whose child list holds a leaf.
    const Bytes wrongClass = withBody({1, 0x79, 0x19, 0, 0, 0, 0, 0, 0, 1, 1, 0x79, 0x1A});
    // Value 0, null link and count 1 come first, then a leaf record. The class is known to the
    // factory, so it is the list's element type that refuses it.
    EXPECT_EQ(readError(wrongClass), "Unexpected class in stream: 31002");

    // A child listed twice: a second owner through a back reference.
    const Bytes ownedTwice = withBody({1, 0x79, 0x19, 0, 0, 0, 0, 0, 0, 2,                    //
                                       1, 0x79, 0x19, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 1});
    // The first child takes index 1 and is complete after its own count 0; the second entry is tag
    // 2 with index 1, the same child again.
    EXPECT_EQ(readError(ownedTwice), "Object owned twice in stream");

    // A child whose own list holds its parent.
    const Bytes ownsItsOwner = withBody({1, 0x79, 0x19, 0, 0, 0, 0, 0, 0, 1,                 //
                                         1, 0x79, 0x19, 0, 0, 0, 1, 0, 0, 1, 2, 0, 0, 0, 0});
    // The child's list holds tag 2 with index 0, which is the root. Accepting it would make parent
    // and child delete each other.
    EXPECT_EQ(readError(ownsItsOwner), "Object owns itself in stream");

    // An object only linked, owned by nobody, is not part of a sound graph.
    const Bytes stray = withBody({1, 0x79, 0x19, 0, 0, 0, 0, 1, 0x79, 0x1A, 0, 0});
    // The leaf arrives through the link and no list takes it afterwards, unlike the shared node b
    // in the first test, which is linked first and then owned.
    EXPECT_EQ(readError(stray), "Object outside the graph in stream");

    // An empty list reads back as the list given.
    const Bytes empty = withBody({1, 0x79, 0x19, 0, 0, 0, 7, 0, 0, 0});
    auto node = readObjectStream<Node>(empty, PresentationMagic);
    EXPECT_EQ(node->value, 7);
    EXPECT_TRUE(node->children.empty());
}

TEST_F(RefMgrTest, TruncatedStreamsFailCleanlyAtEveryByte)
{
    Node root(1);
    auto* a = new Node(2);
    a->children.push_back(new Node(3));
    root.children.push_back(a);
    root.children.push_back(new Node(4));
    // The link crosses to another branch, so the cuts also fall inside a linked object and inside
    // the back reference that follows it.
    a->link = root.children[1];
    const Bytes full = writeObjectStream(&root, PresentationMagic);
    // Four nodes, all belonging to the source graph; whatever a failed read creates must be gone
    // again when the exception arrives.
    const int before = liveNodes;
    // Starts at zero bytes, so cuts within the header are covered too.
    for (std::size_t n = 0; n < full.size(); ++n) {
        Bytes cut(full.begin(), full.begin() + std::ptrdiff_t(n));
        EXPECT_THROW(readObjectStream<Node>(cut, PresentationMagic), LorpException) << n;
        EXPECT_EQ(liveNodes, before) << n;
    }
    // Shows that the failures above come from the cut and not from the graph.
    EXPECT_NO_THROW(readObjectStream<Node>(full, PresentationMagic));
}

// A chain of nodes, each the only child of the one before; depth counts the root.
std::unique_ptr<Node> nodeChain(std::size_t depth)
{
    // Depths 0 and 1 both give a lone root. The returned pointer owns the whole chain, since each
    // node's list owns the next.
    auto root = std::make_unique<Node>();
    Node* last = root.get();
    for (std::size_t i = 1; i < depth; ++i) {
        auto* child = new Node();
        last->children.push_back(child);
        last = child;
    }
    return root;
}

TEST_F(RefMgrTest, NestingPastTheLimitIsRefused)
{
    // The deepest graph the reader accepts is written, read and destroyed.
    {
        auto deepest = nodeChain(RefMgr::maxNesting);
        auto copy = roundTrip(deepest.get(), PresentationMagic);
        // Starts at 1 for the root, the same way nodeChain counts.
        std::size_t depth = 1;
        for (Node* node = copy.get(); !node->children.empty(); node = node->children[0])
            ++depth;
        EXPECT_EQ(depth, RefMgr::maxNesting);
    }
    EXPECT_EQ(liveNodes, 0);

    // One level more is not written.
    {
        auto deeper = nodeChain(RefMgr::maxNesting + 1);
        // The writer applies the same limit as the reader, so it does not produce a stream that
        // could not be read back.
        EXPECT_THROW(objectRecordBytes(deeper.get(), PresentationMagic), LorpException);
    }

    // A crafted stream far deeper than any stack: refused, and nothing is left behind.
    Bytes bytes = withBody({});
    // A level takes ten bytes: tag, id, value 0, null link and a count of 1, or 0 for the
    // innermost. The reader must give up at its limit, long before the two million bytes are used
    // up.
    const std::size_t depth = 200000;
    for (std::size_t i = 0; i < depth; ++i)
        for (int b : {1, 0x79, 0x19, 0, 0, 0, 0, 0, 0, i + 1 < depth ? 1 : 0})
            bytes.push_back(std::uint8_t(b));
    EXPECT_EQ(readError(bytes), "Objects nested too deep in stream");
}

TEST_F(RefMgrTest, NullPointerListIsCountZero)
{
    Bytes bytes;
    {
        ObjOutputStream out(new MemoryOutputStream(bytes), PresentationMagic, versionsFor(PresentationMagic));
        // Node has to be named because a bare nullptr gives the template nothing to deduce it
        // from.
        writePointerArray<Node>(out, nullptr);
    }
    // Looks at the end of the buffer, since the stream may put other bytes in front of the list.
    EXPECT_EQ(hexOf(Bytes(bytes.end() - 2, bytes.end())), "00 00");
    ObjInputStream in(new MemoryInputStream(bytes), PresentationMagic, 2);
    // With no list given and a count of zero, no list is created either.
    EXPECT_EQ(readPointerArray<Node>(in, nullptr), nullptr);
}

} // namespace
