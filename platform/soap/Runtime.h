#pragma once
// The SOAP runtime's two registries: the interface registry (interfaces, their SOAP action,
// invoke options, operation and parameter information) and the XML type registry (contract
// classes, list, enumeration and named string types, item element names of list properties).
//
// Entries are kept in registration order. A lookup by namespace and XML name answers the first
// entry registered under them; a lookup by class or type answers that class's or type's own
// entry. Registering the same class or type again under the same name adds nothing. Every entry
// records the module that registered it (see ModuleScope) and every call is counted for its
// module. Each call takes the registries' lock. releaseAll() empties both at once.
//
// One runtime lives for the process (global()); tests make their own.

#include "platform/soap/Descriptors.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <mutex>
#include <vector>

namespace trelm::soap {

// A service interface: its name, identifier and operations in position order.
struct InterfaceDescriptor {
    const char* name;
    const char* guid; // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"
    const OperationDescriptor* operations = nullptr;
    int operationCount = 0;
    // The declared operation named `name`; null when the interface has none.
    const OperationDescriptor* operation(const QString& name) const;
};

// Flag bits of operation results and parameters.
enum ParamFlag : int { ParamOptional = 1, ParamUnbounded = 2, ParamNillable = 4, ParamUnqualified = 8 };

enum class InvokeOption : int { Rpc = 0, Document = 1 };

struct ParameterEntry {
    QString name;
    QString externalName;
    QString info;
    QString ns;            // from the info text's "Namespace="
    QString arrayItemName; // from the info text's "ArrayItemName="
    int flags = 0;
};

struct OperationEntry {
    QString name;
    QString externalName;
    QString info;
    QString returnName; // from the info text's "ReturnName="
    int flags = 0;
    std::vector<ParameterEntry> parameters; // in registration order; the result element among them
    const ParameterEntry* parameter(const QString& name) const;
};

struct InterfaceEntry {
    const InterfaceDescriptor* descriptor = nullptr;
    QString module;
    QString ns;
    QString encoding;
    QString documentation;
    QString externalName;
    QString soapActionTemplate;
    InvokeOption invokeOption = InvokeOption::Rpc; // the runtime's default
    bool invokeOptionRegistered = false;
    std::vector<OperationEntry> operations;
    const OperationEntry* operation(const QString& name) const;
    // The SOAP action of a call: the template with "%operationName%" replaced.
    QString soapAction(const QString& operation) const;
};

enum class TypeCategory { Contract, GlobalElement, List, Enumeration, NamedString };

struct TypeEntry {
    TypeCategory category;
    const void* type; // the ContractDescriptor, ListDescriptor, EnumDescriptor or NamedStringDescriptor
    QString module;
    QString ns;           // URI
    QString name;         // class or type name
    QString externalName; // the XML name when it differs from the name
    QString xmlName() const { return externalName.isEmpty() ? name : externalName; }
    const ContractDescriptor* contract() const
    {
        return category == TypeCategory::Contract || category == TypeCategory::GlobalElement
                   ? static_cast<const ContractDescriptor*>(type)
                   : nullptr;
    }
};

class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The process's runtime, made on first use.
    static Runtime& global();

    // Names the module that the calls made while it lives come from.
    class ModuleScope {
    public:
        ModuleScope(Runtime& runtime, const QString& module);
        ~ModuleScope();

    private:
        Runtime& m_runtime;
        QString m_previous;
    };

    // ---- Interface registry ----
    void registerInterface(const InterfaceDescriptor& iface, const QString& ns, const QString& encoding,
                           const QString& documentation, const QString& externalName);
    void registerDefaultSoapAction(const InterfaceDescriptor& iface, const QString& actionTemplate);
    void registerInvokeOptions(const InterfaceDescriptor& iface, InvokeOption option);
    void registerOperationInfo(const InterfaceDescriptor& iface, const QString& operation, const QString& externalName,
                               const QString& info, int flags);
    void registerParamInfo(const InterfaceDescriptor& iface, const QString& operation, const QString& parameter,
                           const QString& externalName, const QString& info, int flags);

    // Copies, so that they stay valid whatever registers next.
    std::vector<InterfaceEntry> interfaces() const;
    std::unique_ptr<InterfaceEntry> interfaceByName(const QString& name) const;
    std::unique_ptr<InterfaceEntry> interfaceByGuid(const QUuid& guid) const;

    // ---- XML type registry ----
    // The scalar flag and the multiple-reference option are always the defaults here.
    void registerClass(const ContractDescriptor& cls, const QString& ns, const QString& name,
                       const QString& externalName = {});
    void registerType(const ListDescriptor& type, const QString& ns, const QString& name, const QString& externalName = {});
    void registerType(const EnumDescriptor& type, const QString& ns, const QString& name, const QString& externalName = {});
    void registerType(const NamedStringDescriptor& type, const QString& ns, const QString& name,
                      const QString& externalName = {});
    // `info` carries "ArrayItemName=<name>".
    void registerExternalPropName(const ContractDescriptor& cls, const QString& property, const QString& info);

    std::unique_ptr<TypeEntry> lookup(const QString& nsUri, const QString& xmlName) const;
    std::unique_ptr<TypeEntry> lookup(const void* type) const;
    // The item element name of a list property: the class's own entry, else its parent's, else
    // the property name.
    QString itemElementName(const ContractDescriptor& cls, const QString& property) const;
    int count(TypeCategory category) const;
    std::vector<TypeEntry> types() const;

    // ---- Both ----
    int calls(const QString& module) const;
    bool isEmpty() const;
    void releaseAll();

private:
    struct Dados;
    void conta();
    InterfaceEntry& interfaceDe(const InterfaceDescriptor& iface);
    void registraTipo(TypeCategory category, const void* type, const QString& ns, const QString& name,
                      const QString& externalName);

    mutable std::mutex m_lock;
    std::unique_ptr<Dados> m_dados;
    QString m_module;
};

// The value of `key` in an info text of "key=value" lines.
QString infoValue(const QString& info, const QString& key);

} // namespace trelm::soap
