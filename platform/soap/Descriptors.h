#pragma once
// What the SOAP runtime knows of a generated type: plain constant tables, one per type, made by
// the proxies' generator (or by hand for a test type). They cost nothing at start-up: every
// field is a constant, and a descriptor of another translation unit is referred to by address.

#include <cstdint>

namespace trelm::soap {

class Contract;
struct ContractDescriptor;
struct EnumDescriptor;
struct ListDescriptor;

enum class ValueKind : std::uint8_t {
    String,       // QString
    Int,          // qint32
    Long,         // qint64
    Boolean,      // bool
    Double,       // double
    Decimal,      // soap::Decimal, absent until given
    DateTime,     // soap::DateTime, absent until given
    AnyType,      // QVariant, copied
    Enum,         // the value's position, written as its name
    Contract,     // std::unique_ptr<Contract>, owned
    List,         // see ListDescriptor
    UnsignedByte, // as the item of a byte stream only
};

// Element flags. An element without Required is optional: written only once set.
enum ElementFlag : std::uint8_t {
    Required = 1,
    Nillable = 2,
    Unqualified = 4, // its name is written without a namespace
    Unbounded = 8,   // a list written as a run of item elements, with no enclosing element
};

struct EnumDescriptor {
    const char* ns;   // namespace key
    const char* name; // XML name
    const char* const* values; // XML value names (UTF-8), in declaration order
    int count;
    // Position of `name`, -1 when the enumeration has no such value.
    int indexOf(const char* utf8Name, int length) const;
};

// A list (array) type: its XML name and namespace and what its items are.
struct ListDescriptor {
    const char* ns;
    const char* name;
    ValueKind itemKind;                     // String, Int, AnyType, Enum, Contract or UnsignedByte
    const ContractDescriptor* itemContract; // for Contract items
    const EnumDescriptor* itemEnum;         // for Enum items
    const char* itemElement;                // the item element's name
};

// A named string type (a string result type with a name of its own).
struct NamedStringDescriptor {
    const char* ns;
    const char* name;
};

struct ElementDescriptor {
    const char* name; // wire name (UTF-8)
    ValueKind kind;
    std::uint8_t flags;
    const ContractDescriptor* contract; // Contract elements
    const EnumDescriptor* enumeration;  // Enum elements
    const ListDescriptor* list;         // List elements
    const char* itemElement;            // List elements: the item element's name
};

struct ContractDescriptor {
    const char* ns;   // namespace key
    const char* name; // XML name
    const ElementDescriptor* elements; // declaration order = XML order
    int count;
    // A global-element class names the contract it derives from; null for a contract.
    const ContractDescriptor* base;
    Contract* (*create)();
};

enum class ParamDirection : std::uint8_t { In, InOut, Out };

// A parameter or result of an operation as the interface declares it: its name (null for a
// result) and type. A list (a byte stream among them) names its list type.
struct ParameterDescriptor {
    const char* name;
    ValueKind kind;
    ParamDirection direction; // In, InOut (sent and read back) or Out (read back only)
    const ContractDescriptor* contract;
    const EnumDescriptor* enumeration;
    const ListDescriptor* list;
};

// An operation of a service interface: its parameters in order and its result (null: none).
struct OperationDescriptor {
    const char* name;
    const ParameterDescriptor* parameters;
    int count;
    const ParameterDescriptor* result;
};

} // namespace trelm::soap
