#pragma once
// Descriptions of editable properties that a model object hands to a generic property
// page. The object fills a PropertyList with its properties; the page edits the values;
// the object gets the list back and recognises each descriptor by the class id of the
// class that defined it and the property's number inside that class. Descriptors live in
// memory only. Texts are GB2312 bytes, as the model keeps them.

#include "framework/OwnedPtrVector.h"
#include "platform/win32/Types.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

class PropertyDescriptor {
public:
    PropertyDescriptor(std::string name, std::string description);
    PropertyDescriptor(const PropertyDescriptor&) = default;
    PropertyDescriptor& operator=(const PropertyDescriptor&) = delete;
    virtual ~PropertyDescriptor();

    const std::string& getName() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getDescription() const { return description_; }

private:
    std::string name_;        // the short name shown in the list
    std::string description_; // the longer explanation
};

// A list of descriptors owns them.
using PropertyList = OwnedPtrVector<PropertyDescriptor>;

// Makes a descriptor, appends it to the list and answers it (the list keeps it).
template <class T, class... Args>
T* appendProperty(PropertyList& list, Args&&... args)
{
    auto property = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = property.get();
    list.push_back(property.release());
    return raw;
}

// A descriptor with a value, routed back to its owner by (owner class id, property index).
class TypedProperty : public PropertyDescriptor {
public:
    TypedProperty(std::string name, std::string description, std::int32_t ownerClassId,
                  std::int32_t propertyIndex);
    TypedProperty(const TypedProperty&) = default;
    ~TypedProperty() override;

    // A new descriptor of the same kind with the same fields.
    virtual std::unique_ptr<TypedProperty> clone() const = 0;

    std::int32_t getOwnerClassId() const { return ownerClassId_; }
    std::int32_t getPropertyIndex() const { return propertyIndex_; }
    bool isOwnedBy(std::int32_t ownerClassId) const { return ownerClassId_ == ownerClassId; }
    bool isFor(std::int32_t ownerClassId, std::int32_t propertyIndex) const
    {
        return ownerClassId_ == ownerClassId && propertyIndex_ == propertyIndex;
    }

private:
    std::int32_t ownerClassId_;  // class id of the class that defined the property
    std::int32_t propertyIndex_; // the property's number inside that class
};

// Routing for an owner's applyProperty: the descriptor as a T when it is one of that
// owner's properties with that index, else nullptr (a group, another owner, another
// index or another kind).
template <class T>
T* propertyFor(PropertyDescriptor& descriptor, std::int32_t ownerClassId, std::int32_t propertyIndex)
{
    auto* typed = dynamic_cast<TypedProperty*>(&descriptor);
    if (!typed || !typed->isFor(ownerClassId, propertyIndex))
        return nullptr;
    return dynamic_cast<T*>(typed);
}
template <class T>
const T* propertyFor(const PropertyDescriptor& descriptor, std::int32_t ownerClassId,
                     std::int32_t propertyIndex)
{
    return propertyFor<T>(const_cast<PropertyDescriptor&>(descriptor), ownerClassId, propertyIndex);
}

// The owner class id of a descriptor, or -1 for one without (a group).
std::int32_t ownerClassIdOf(const PropertyDescriptor& descriptor);

class NumericProperty : public TypedProperty {
public:
    NumericProperty(std::string name, std::string description, std::int32_t ownerClassId,
                    std::int32_t propertyIndex, std::int32_t value, std::int32_t minimum,
                    std::int32_t maximum);
    NumericProperty(const NumericProperty&) = default;
    ~NumericProperty() override;
    std::unique_ptr<TypedProperty> clone() const override;

    std::int32_t getValue() const { return value_; }
    void setValue(std::int32_t value) { value_ = value; }
    std::int32_t getMaximum() const { return maximum_; }
    std::int32_t getMinimum() const { return minimum_; }

private:
    std::int32_t value_;
    std::int32_t maximum_;
    std::int32_t minimum_;
};

class StringProperty : public TypedProperty {
public:
    StringProperty(std::string name, std::string description, std::int32_t ownerClassId,
                   std::int32_t propertyIndex, std::string value, bool flag);
    StringProperty(const StringProperty&) = default;
    ~StringProperty() override;
    std::unique_ptr<TypedProperty> clone() const override;

    const std::string& getValue() const { return value_; }
    void setValue(std::string value) { value_ = std::move(value); }
    // Set by texts edited over several lines.
    bool getFlag() const { return flag_; }

private:
    std::string value_;
    bool flag_;
};

class ColourProperty : public TypedProperty {
public:
    ColourProperty(std::string name, std::string description, std::int32_t ownerClassId,
                   std::int32_t propertyIndex, COLORREF colour);
    ColourProperty(const ColourProperty&) = default;
    ~ColourProperty() override;
    std::unique_ptr<TypedProperty> clone() const override;

    COLORREF getValue() const { return value_; }
    void setValue(COLORREF colour) { value_ = colour; }

private:
    COLORREF value_;
};

class FontProperty : public TypedProperty {
public:
    FontProperty(std::string name, std::string description, std::int32_t ownerClassId,
                 std::int32_t propertyIndex, const LOGFONT& font, bool flag);
    FontProperty(const FontProperty&) = default;
    ~FontProperty() override;
    std::unique_ptr<TypedProperty> clone() const override;

    const LOGFONT& getValue() const { return value_; }
    void setValue(const LOGFONT& font) { value_ = font; }
    // Set by the fonts of texts over several lines.
    bool getFlag() const { return flag_; }

private:
    LOGFONT value_;
    bool flag_;
};

// One entry of a choice: the value it stands for and the text shown.
class ChoiceOption {
public:
    ChoiceOption(std::uint32_t value, std::string text);
    ChoiceOption(const ChoiceOption&) = default;
    ChoiceOption& operator=(const ChoiceOption&) = delete;
    virtual ~ChoiceOption();

    std::uint32_t getValue() const { return value_; }
    const std::string& getText() const { return text_; }

private:
    std::uint32_t value_;
    std::string text_;
};

class ChoiceProperty : public TypedProperty {
public:
    ChoiceProperty(std::string name, std::string description, std::int32_t ownerClassId,
                   std::int32_t propertyIndex);
    // Copies every option into a new one.
    ChoiceProperty(const ChoiceProperty& other);
    ~ChoiceProperty() override;
    std::unique_ptr<TypedProperty> clone() const override;

    // Appends the option (options come in display order); the last option whose value
    // equals currentValue becomes the selected one.
    virtual void addOption(std::unique_ptr<ChoiceOption> option, std::uint32_t currentValue);
    void addOption(std::uint32_t value, std::string text, std::uint32_t currentValue)
    {
        addOption(std::make_unique<ChoiceOption>(value, std::move(text)), currentValue);
    }

    std::int32_t getSelectedIndex() const { return selectedIndex_; }
    void setSelectedIndex(std::int32_t index) { selectedIndex_ = index; }
    // The selected option, or nullptr when the selected index names none.
    const ChoiceOption* selectedOption() const;
    const OwnedPtrVector<ChoiceOption>& getOptions() const { return options_; }

private:
    std::int32_t selectedIndex_ = 0;
    OwnedPtrVector<ChoiceOption> options_{true};
};

// A heading over related descriptors; it owns its children.
class PropertyGroup : public PropertyDescriptor {
public:
    explicit PropertyGroup(std::string name);
    PropertyGroup(const PropertyGroup&) = delete;
    ~PropertyGroup() override;

    // Appends the child, renamed to the group's name, a blank and its own name; answers it.
    virtual PropertyDescriptor* addChild(std::unique_ptr<PropertyDescriptor> child);

    const PropertyList& getChildren() const { return children_; }
    PropertyList& getChildren() { return children_; }

private:
    PropertyList children_{true};
};
