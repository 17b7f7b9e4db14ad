/*
 * Builds and copies the descriptors that a property page edits. Constructors move the texts in and
 * pass the owner class id and property index up to TypedProperty, which has no setters for them,
 * so a clone still routes to the same property. Choice options and group children arrive as
 * unique_ptr, are released into owning lists, and are from then on reached by plain pointers.
 */
#include "framework/properties/PropertyDescriptor.h"

PropertyDescriptor::PropertyDescriptor(std::string name, std::string description)
    : name_(std::move(name))
    , description_(std::move(description))
{
}

PropertyDescriptor::~PropertyDescriptor() = default;

TypedProperty::TypedProperty(std::string name, std::string description, std::int32_t ownerClassId,
                             std::int32_t propertyIndex)
    : PropertyDescriptor(std::move(name), std::move(description))
    , ownerClassId_(ownerClassId)
    , propertyIndex_(propertyIndex)
{
}

TypedProperty::~TypedProperty() = default;

std::int32_t ownerClassIdOf(const PropertyDescriptor& descriptor)
{
    // Null for a descriptor that is no TypedProperty, such as a PropertyGroup.
    auto* typed = dynamic_cast<const TypedProperty*>(&descriptor);
    return typed ? typed->getOwnerClassId() : -1;
}

// The value is stored as given, with no check against minimum and maximum here or in setValue.
NumericProperty::NumericProperty(std::string name, std::string description, std::int32_t ownerClassId,
                                 std::int32_t propertyIndex, std::int32_t value, std::int32_t minimum,
                                 std::int32_t maximum)
    : TypedProperty(std::move(name), std::move(description), ownerClassId, propertyIndex)
    , value_(value)
    , maximum_(maximum)
    , minimum_(minimum)
{
}

NumericProperty::~NumericProperty() = default;

// The copy takes the present value, edits included, and belongs to the caller.
std::unique_ptr<TypedProperty> NumericProperty::clone() const
{
    return std::make_unique<NumericProperty>(*this);
}

StringProperty::StringProperty(std::string name, std::string description, std::int32_t ownerClassId,
                               std::int32_t propertyIndex, std::string value, bool flag)
    : TypedProperty(std::move(name), std::move(description), ownerClassId, propertyIndex)
    , value_(std::move(value))
    , flag_(flag)
{
}

StringProperty::~StringProperty() = default;

std::unique_ptr<TypedProperty> StringProperty::clone() const
{
    return std::make_unique<StringProperty>(*this);
}

ColourProperty::ColourProperty(std::string name, std::string description, std::int32_t ownerClassId,
                               std::int32_t propertyIndex, COLORREF colour)
    : TypedProperty(std::move(name), std::move(description), ownerClassId, propertyIndex)
    , value_(colour)
{
}

ColourProperty::~ColourProperty() = default;

std::unique_ptr<TypedProperty> ColourProperty::clone() const
{
    return std::make_unique<ColourProperty>(*this);
}

// Keeps its own copy of the LOGFONT, so the caller's need not outlive the call.
FontProperty::FontProperty(std::string name, std::string description, std::int32_t ownerClassId,
                           std::int32_t propertyIndex, const LOGFONT& font, bool flag)
    : TypedProperty(std::move(name), std::move(description), ownerClassId, propertyIndex)
    , value_(font)
    , flag_(flag)
{
}

FontProperty::~FontProperty() = default;

std::unique_ptr<TypedProperty> FontProperty::clone() const
{
    return std::make_unique<FontProperty>(*this);
}

ChoiceOption::ChoiceOption(std::uint32_t value, std::string text)
    : value_(value)
    , text_(std::move(text))
{
}

ChoiceOption::~ChoiceOption() = default;

ChoiceProperty::ChoiceProperty(std::string name, std::string description, std::int32_t ownerClassId,
                               std::int32_t propertyIndex)
    : TypedProperty(std::move(name), std::move(description), ownerClassId, propertyIndex)
{
}

// options_ starts as a fresh owning list and is filled below, so the two properties share no
// option.
ChoiceProperty::ChoiceProperty(const ChoiceProperty& other)
    : TypedProperty(other)
    , selectedIndex_(other.selectedIndex_)
{
    // Each copy is made as a plain ChoiceOption, whatever the class of the original.
    for (const ChoiceOption* option : other.options_)
        options_.push_back(std::make_unique<ChoiceOption>(*option).release());
}

ChoiceProperty::~ChoiceProperty() = default;

std::unique_ptr<TypedProperty> ChoiceProperty::clone() const
{
    return std::make_unique<ChoiceProperty>(*this);
}

void ChoiceProperty::addOption(std::unique_ptr<ChoiceOption> option, std::uint32_t currentValue)
{
    if (!option)
        return;
    // Compared before release, which empties the pointer.
    bool current = option->getValue() == currentValue;
    options_.push_back(option.release());
    // With current value 20, adding 10, 20 and 20 moves the index from its initial 0 to 1 and then
    // 2; without a match it stays 0.
    if (current)
        selectedIndex_ = std::int32_t(options_.size() - 1);
}

const ChoiceOption* ChoiceProperty::selectedOption() const
{
    if (selectedIndex_ < 0)
        return nullptr;
    return options_.at(std::size_t(selectedIndex_));
}

PropertyGroup::PropertyGroup(std::string name)
    : PropertyDescriptor(std::move(name), std::string())
{
}

PropertyGroup::~PropertyGroup() = default;

PropertyDescriptor* PropertyGroup::addChild(std::unique_ptr<PropertyDescriptor> child)
{
    if (!child)
        return nullptr;
    // The prefix is fixed at this moment: a group B added to A becomes "A B" and names later
    // children "A B C", while children B already had keep "B C".
    child->setName(getName() + " " + child->getName());
    children_.push_back(child.release());
    // The list owns the child now; the pointer answered is for use, not for deletion.
    return children_.back();
}
