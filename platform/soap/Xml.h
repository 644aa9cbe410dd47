#pragma once
// Writing and reading data contracts as XML elements.
//
// Writing: the elements in declaration order; a required element always (never given: nil where
// nillable, else empty for a text, a date-time or an object, 0 for a number or decimal, the
// enumeration's first value; never an invented date), an optional one only once set. A nillable
// element holding nothing (a null text, a null variant, no object, a decimal or date-time given
// no value) carries xsi:nil. A contract's element names are in its own
// namespace unless unqualified; list items are in the list type's namespace, named by the
// runtime's item element name of the property. anyType values carry their xsi:type.
//
// Reading: every element found is stored through its property, so present elements end up set
// and absent ones stay unset; an empty (or nil) decimal or date-time is read as holding no value;
// unknown elements are passed over. An enumeration name not in its
// enumeration, a malformed number or date, or nesting deeper than kMaxDepth fail with a
// SoapError naming the element; nothing half-read is handed out.

#include "platform/soap/Contract.h"

#include <QByteArray>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

namespace trelm::soap {

class Runtime;

inline constexpr int kMaxDepth = 64;

// Writes `contract` as the element `name` of namespace `nsUri` (empty: no namespace). Item
// element names come from `runtime` (null: the descriptors' own).
void writeContract(QXmlStreamWriter& w, const Contract& contract, const QString& nsUri, const QString& name,
                   const Runtime* runtime);
// `contract` as the element `name` of `nsUri`, its own elements in its namespace, with no
// declarations beyond the namespaces it needs (for a contract inside a larger message).
void writeContractElement(QXmlStreamWriter& w, const Contract& contract, const QString& nsUri, const QString& name,
                          const Runtime* runtime);
// The element `e` holding `v` (a simple value, a list of simple values or bytes; not a contract),
// in `nsUri`, its list items named `itemName`. `typed`: simple values carry their xsi:type.
void writeValue(QXmlStreamWriter& w, const ElementDescriptor& e, const Value& v, const QString& nsUri,
                const QString& itemName, const Runtime* runtime, bool typed = false);
// The contract as a document whose root is its global element (its XML name in its namespace).
QByteArray toXml(const Contract& contract, const Runtime* runtime = nullptr);

// Reads the element at the reader's current start element as a contract of `descriptor`
// (null when the element is nil). `depth` is the element's depth in the document (root: 1).
std::unique_ptr<Contract> readContract(QXmlStreamReader& r, const ContractDescriptor& descriptor, int depth = 1);
// Reads the value of the element at the reader's current start element as `e` describes it
// (a contract is read as readContract does); `depth` as for readContract.
Value readValue(QXmlStreamReader& r, const ElementDescriptor& e, int depth);
// Reads a document whose root element is a contract of `descriptor`.
std::unique_ptr<Contract> fromXml(const QByteArray& xml, const ContractDescriptor& descriptor);

} // namespace trelm::soap
