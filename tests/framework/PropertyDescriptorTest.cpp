/*
 * Checks the descriptors that carry editable values together with the class id and index of the
 * property they belong to. Values are given at construction, clone() copies a descriptor through
 * its base type, and propertyFor() finds the typed descriptor again by owner, index and kind. The
 * tests follow this path for choices, numbers, fonts, strings, colours and groups, and check that
 * copies do not depend on their originals.
 */
#include "framework/ClassIds.h"
#include "framework/properties/PropertyDescriptor.h"
#include "platform/text/Gb2312.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyDescriptor, ChoiceSelectsTheLastOptionMatchingTheCurrentValue)
{
    const struct {
        std::uint32_t current;
        std::vector<std::uint32_t> values;
        int selected;
    } cases[] = {
        {5, {3, 5, 7}, 1},
        {9, {3, 5, 7}, 0},
        {5, {5, 3, 5}, 2},
        {std::uint32_t(-1), {std::uint32_t(-1), 0, 1}, 0},
    };
    for (const auto& c : cases) {
        // The current value is passed with each option and compared as the option is added, so a
        // later match replaces an earlier one: with 5 among {5, 3, 5} the index ends at 2. When
        // nothing matches, as with 9, it stays at 0.
        ChoiceProperty choice("a", "b", ClassIds::TextActor, 2);
        for (std::uint32_t v : c.values)
            choice.addOption(v, "x", c.current);
        EXPECT_EQ(choice.getSelectedIndex(), c.selected) << c.current;
        EXPECT_EQ(choice.selectedOption()->getValue(), c.values[std::size_t(c.selected)]);
    }
    ChoiceProperty empty("a", "b", 1, 1);
    // The index alone does not promise an option: callers must expect null from an empty choice,
    // and -1 is accepted as an index.
    EXPECT_EQ(empty.selectedOption(), nullptr);
    empty.setSelectedIndex(-1);
    EXPECT_EQ(empty.selectedOption(), nullptr);
}

TEST(PropertyDescriptor, CloneOfAChoiceOwnsItsOwnOptions)
{
    auto original = std::make_unique<ChoiceProperty>("n", "d", 1123, 2);
    original->addOption(0, gbText(u8"已填充，无轮廓"), 1);
    original->addOption(1, "1", 1);
    std::unique_ptr<TypedProperty> copy = original->clone();
    // Kept only as an address to compare with; the option itself is gone after the reset. The copy
    // was made while the original lived, so the two addresses must differ.
    const ChoiceOption* firstOfOriginal = original->getOptions()[0];
    // The original goes first, so a copy that shared its options would be left with freed ones.
    original.reset();

    auto* choice = dynamic_cast<ChoiceProperty*>(copy.get());
    ASSERT_NE(choice, nullptr);
    ASSERT_EQ(choice->getOptions().size(), 2u);
    EXPECT_NE(choice->getOptions()[0], firstOfOriginal);
    EXPECT_EQ(choice->getOptions()[0]->getText(), gbText(u8"已填充，无轮廓"));
    // The second option matched the current value 1, and the copy keeps that selection without
    // being given the value again.
    EXPECT_EQ(choice->getSelectedIndex(), 1);
    EXPECT_TRUE(choice->isFor(1123, 2));
}

TEST(PropertyDescriptor, ValueKindsKeepTheirFieldsThroughClone)
{
    NumericProperty numeric("x", "d", ClassIds::Actor, 1, 10, -32000, 32000);
    auto n = numeric.clone();
    // clone() returns the base type, so the cast also checks that the copy kept its kind.
    auto* nc = dynamic_cast<NumericProperty*>(n.get());
    ASSERT_NE(nc, nullptr);
    EXPECT_EQ(nc->getValue(), 10);
    EXPECT_EQ(nc->getMinimum(), -32000);
    EXPECT_EQ(nc->getMaximum(), 32000);
    EXPECT_EQ(nc->getName(), "x");
    EXPECT_EQ(nc->getDescription(), "d");

    LOGFONT font;
    font.lfHeight = 12;
    font.lfWeight = FW_BOLD;
    FontProperty fp("f", "d", 1102, 3, font, true);
    auto f = fp.clone();
    auto* fc = dynamic_cast<FontProperty*>(f.get());
    ASSERT_NE(fc, nullptr);
    EXPECT_EQ(fc->getValue().lfHeight, 12);
    EXPECT_EQ(fc->getValue().lfWeight, FW_BOLD);
    EXPECT_TRUE(fc->getFlag());

    StringProperty sp("s", "d", 1130, 1, gbText(u8"名称"), true);
    auto* sc = dynamic_cast<StringProperty*>(sp.clone().release());
    // Takes over the pointer released above, so the copy is still deleted at the end of the test.
    std::unique_ptr<StringProperty> owner(sc);
    EXPECT_EQ(sc->getValue(), gbText(u8"名称"));
    EXPECT_TRUE(sc->getFlag());

    ColourProperty cp("c", "d", 1123, 1, RGB(1, 2, 3));
    auto c = cp.clone();
    EXPECT_EQ(dynamic_cast<ColourProperty*>(c.get())->getValue(), RGB(1, 2, 3));
}

TEST(PropertyDescriptor, GroupPrefixesChildNamesWithItsOwn)
{
    PropertyGroup group("G");
    // The group takes ownership, and the returned pointer is for use while the group lives. The
    // name is changed as the child is added: "C" in group "G" becomes "G C".
    PropertyDescriptor* child = group.addChild(std::make_unique<ColourProperty>("C", "d", 5301, 1, 0));
    EXPECT_EQ(child->getName(), "G C");
    EXPECT_EQ(group.getDescription(), "");
    PropertyGroup unnamed("");
    EXPECT_EQ(unnamed.addChild(std::make_unique<ColourProperty>("C", "d", 5301, 1, 0))->getName(), " C");
    EXPECT_EQ(group.getChildren().size(), 1u);
}

TEST(PropertyDescriptor, RoutingMatchesOwnerIndexAndKind)
{
    PropertyList list;
    appendProperty<StringProperty>(list, "n", "d", ClassIds::DesignElement, 1, "name", false);
    appendProperty<NumericProperty>(list, "x", "d", ClassIds::Actor, 1, 5, 0, 10);
    appendProperty<PropertyGroup>(list, "G");

    // Class id, index and type must all match, and each null below comes from changing one of
    // them. A caller can therefore try a property against one target after another.
    EXPECT_NE(propertyFor<StringProperty>(*list[0], ClassIds::DesignElement, 1), nullptr);
    EXPECT_EQ(propertyFor<StringProperty>(*list[0], ClassIds::DesignElement, 2), nullptr);
    EXPECT_EQ(propertyFor<StringProperty>(*list[0], ClassIds::Actor, 1), nullptr);
    EXPECT_EQ(propertyFor<StringProperty>(*list[1], ClassIds::Actor, 1), nullptr); // another kind
    EXPECT_EQ(propertyFor<NumericProperty>(*list[1], ClassIds::Actor, 1)->getValue(), 5);
    EXPECT_EQ(propertyFor<NumericProperty>(*list[2], ClassIds::Actor, 1), nullptr);
    EXPECT_EQ(ownerClassIdOf(*list[1]), ClassIds::Actor);
    // A group belongs to no class and so gives -1, which is also why the numeric lookup above does
    // not find it.
    EXPECT_EQ(ownerClassIdOf(*list[2]), -1);
}

} // namespace
