/*
 * Stores what the service proxies register about interfaces and XML types, and answers lookups
 * from it. Each registration takes the lock, counts the call for the current module, then adds or
 * updates an entry; the lookups take the same lock and hand out copies. An interface has to be
 * registered before its SOAP action, invoke option, operations or parameters, otherwise those
 * calls throw SoapError. Types sit in one list, with hashes of positions leading to them by name
 * and by descriptor address.
 */
#include "platform/soap/Runtime.h"

#include "platform/soap/Contract.h"


namespace trelm::soap {

// The hashes hold positions in `tipos`, not pointers, because a growing vector moves its entries.
// Entries are only appended, so a position stays right until releaseAll drops everything together.
struct Runtime::Dados {
    std::vector<InterfaceEntry> interfaces;
    std::vector<TypeEntry> tipos;
    QHash<QPair<QString, QString>, int> porNome; // (ns, XML name) -> first entry
    QHash<const void*, int> porTipo;             // type -> its entry
    QHash<QPair<const void*, QString>, QString> itens; // (class, property) -> item element name
    QHash<QString, int> chamadas;
};

namespace {

// Carriage returns, line feeds and semicolons all separate pairs, so a value cannot contain them.
// The first pair with exactly this key wins, and a missing key gives an empty string. Only the
// first equals sign splits: "ReturnName=a=b" yields "a=b".
QString daInfo(const QString& info, const QString& key)
{
    QString texto = info;
    texto.replace(QLatin1Char('\r'), QLatin1Char(';')).replace(QLatin1Char('\n'), QLatin1Char(';'));
    for (const QString& linha : texto.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Skips pieces without an equals sign (-1) and those with nothing before it (0).
        if (igual > 0 && linha.left(igual).trimmed() == key)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

} // namespace

QString infoValue(const QString& info, const QString& key) { return daInfo(info, key); }

const OperationDescriptor* InterfaceDescriptor::operation(const QString& n) const
{
    const QByteArray utf8 = n.toUtf8();
    for (int i = 0; i < operationCount; ++i)
        if (utf8 == operations[i].name)
            return &operations[i];
    return nullptr;
}

const ParameterEntry* OperationEntry::parameter(const QString& n) const
{
    for (const ParameterEntry& p : parameters)
        if (p.name == n)
            return &p;
    return nullptr;
}

const OperationEntry* InterfaceEntry::operation(const QString& n) const
{
    for (const OperationEntry& o : operations)
        if (o.name == n)
            return &o;
    return nullptr;
}

QString InterfaceEntry::soapAction(const QString& op) const
{
    // Works on a copy because replace edits in place; a template without the placeholder comes
    // back unchanged.
    QString a = soapActionTemplate;
    return a.replace(QLatin1String("%operationName%"), op);
}

Runtime::Runtime() : m_dados(std::make_unique<Dados>()) {}
// Defined here, where Dados is complete, because unique_ptr needs the full type to delete it.
Runtime::~Runtime() = default;

Runtime& Runtime::global()
{
    static Runtime r;
    return r;
}

// Scopes may nest, provided they end in reverse order, since each puts back the name it found. The
// lock covers only the swap: holding it for the whole scope would deadlock the registrations made
// inside, as the mutex is not recursive.
Runtime::ModuleScope::ModuleScope(Runtime& runtime, const QString& module) : m_runtime(runtime)
{
    std::lock_guard trava(runtime.m_lock);
    m_previous = std::exchange(runtime.m_module, module);
}

Runtime::ModuleScope::~ModuleScope()
{
    std::lock_guard trava(m_runtime.m_lock);
    m_runtime.m_module = m_previous;
}

// The caller must hold the lock. Registrations call this before any check, so repeated ones and
// those that throw are counted too.
void Runtime::conta() { ++m_dados->chamadas[m_module]; }

// Matches by descriptor address, not by name. The caller must hold the lock and drop the reference
// before releasing it, because another registration may move the entries.
InterfaceEntry& Runtime::interfaceDe(const InterfaceDescriptor& iface)
{
    for (InterfaceEntry& e : m_dados->interfaces)
        if (e.descriptor == &iface)
            return e;
    throw SoapError(QStringLiteral("Interface %1 não registrada.").arg(QString::fromUtf8(iface.name)));
}

void Runtime::registerInterface(const InterfaceDescriptor& iface, const QString& ns, const QString& encoding,
                                const QString& documentation, const QString& externalName)
{
    std::lock_guard trava(m_lock);
    conta();
    // A repeat leaves the first entry as it is, with the action, options and operations gathered
    // since.
    for (const InterfaceEntry& e : m_dados->interfaces)
        if (e.descriptor == &iface)
            return;
    InterfaceEntry e;
    e.descriptor = &iface;
    e.module = m_module;
    e.ns = ns;
    e.encoding = encoding;
    e.documentation = documentation;
    e.externalName = externalName;
    m_dados->interfaces.push_back(std::move(e));
}

void Runtime::registerDefaultSoapAction(const InterfaceDescriptor& iface, const QString& actionTemplate)
{
    std::lock_guard trava(m_lock);
    conta();
    interfaceDe(iface).soapActionTemplate = actionTemplate;
}

void Runtime::registerInvokeOptions(const InterfaceDescriptor& iface, InvokeOption option)
{
    std::lock_guard trava(m_lock);
    conta();
    InterfaceEntry& e = interfaceDe(iface);
    e.invokeOption = option;
    e.invokeOptionRegistered = true;
}

// The entry may already exist because a parameter of the operation was registered first. Its
// fields are then filled in or overwritten, and its parameters are kept.
void Runtime::registerOperationInfo(const InterfaceDescriptor& iface, const QString& operation,
                                    const QString& externalName, const QString& info, int flags)
{
    std::lock_guard trava(m_lock);
    conta();
    InterfaceEntry& e = interfaceDe(iface);
    OperationEntry* o = nullptr;
    for (OperationEntry& x : e.operations)
        if (x.name == operation)
            o = &x;
    if (!o) {
        e.operations.emplace_back();
        o = &e.operations.back();
        o->name = operation;
    }
    o->externalName = externalName;
    o->info = info;
    o->returnName = daInfo(info, QStringLiteral("ReturnName"));
    o->flags = flags;
}

void Runtime::registerParamInfo(const InterfaceDescriptor& iface, const QString& operation, const QString& parameter,
                                const QString& externalName, const QString& info, int flags)
{
    std::lock_guard trava(m_lock);
    conta();
    InterfaceEntry& e = interfaceDe(iface);
    OperationEntry* o = nullptr;
    for (OperationEntry& x : e.operations)
        if (x.name == operation)
            o = &x;
    // A parameter may arrive before its operation's own information, so an entry with just the
    // name is made for it.
    if (!o) {
        e.operations.emplace_back();
        o = &e.operations.back();
        o->name = operation;
    }
    ParameterEntry p;
    p.name = parameter;
    p.externalName = externalName;
    p.info = info;
    p.ns = daInfo(info, QStringLiteral("Namespace"));
    p.arrayItemName = daInfo(info, QStringLiteral("ArrayItemName"));
    p.flags = flags;
    for (ParameterEntry& x : o->parameters)
        if (x.name == parameter) {
            // Replacing in place keeps the parameter's original position in the registration
            // order.
            x = std::move(p);
            return;
        }
    o->parameters.push_back(std::move(p));
}

std::vector<InterfaceEntry> Runtime::interfaces() const
{
    std::lock_guard trava(m_lock);
    return m_dados->interfaces;
}

std::unique_ptr<InterfaceEntry> Runtime::interfaceByName(const QString& name) const
{
    std::lock_guard trava(m_lock);
    for (const InterfaceEntry& e : m_dados->interfaces)
        if (QString::fromUtf8(e.descriptor->name) == name)
            return std::make_unique<InterfaceEntry>(e);
    return nullptr;
}

std::unique_ptr<InterfaceEntry> Runtime::interfaceByGuid(const QUuid& guid) const
{
    std::lock_guard trava(m_lock);
    // Compares parsed values, so the letter case of the descriptor's text does not matter.
    for (const InterfaceEntry& e : m_dados->interfaces)
        if (QUuid::fromString(QLatin1String(e.descriptor->guid)) == guid)
            return std::make_unique<InterfaceEntry>(e);
    return nullptr;
}

// Only the type's latest entry is compared, so registering it under a new name appends another. If
// a type goes in as A at position 0 and then as B at 1, lookup by type gives 1, while the names A
// and B give 0 and 1.
void Runtime::registraTipo(TypeCategory category, const void* type, const QString& ns, const QString& name,
                           const QString& externalName)
{
    std::lock_guard trava(m_lock);
    conta();
    const QString xml = externalName.isEmpty() ? name : externalName;
    if (const auto it = m_dados->porTipo.constFind(type); it != m_dados->porTipo.constEnd()) {
        const TypeEntry& e = m_dados->tipos[*it];
        if (e.ns == ns && e.xmlName() == xml)
            return; // the same class under the same name: nothing changes
    }
    const int pos = int(m_dados->tipos.size());
    // An external name equal to the name is stored empty; xmlName() then falls back to the name.
    m_dados->tipos.push_back(TypeEntry{category, type, m_module, ns, name, externalName == name ? QString() : externalName});
    m_dados->porTipo.insert(type, pos);
    // value() returns the position already held for this name, or `pos` if there is none, so the
    // first type registered under a name keeps it.
    m_dados->porNome.insert(qMakePair(ns, xml), m_dados->porNome.value(qMakePair(ns, xml), pos));
}

void Runtime::registerClass(const ContractDescriptor& cls, const QString& ns, const QString& name,
                            const QString& externalName)
{
    // A class with a base is filed as GlobalElement, so count(Contract) leaves it out;
    // TypeEntry::contract() accepts both categories.
    registraTipo(cls.base ? TypeCategory::GlobalElement : TypeCategory::Contract, &cls, ns, name, externalName);
}

void Runtime::registerType(const ListDescriptor& type, const QString& ns, const QString& name, const QString& externalName)
{
    registraTipo(TypeCategory::List, &type, ns, name, externalName);
}

void Runtime::registerType(const EnumDescriptor& type, const QString& ns, const QString& name, const QString& externalName)
{
    registraTipo(TypeCategory::Enumeration, &type, ns, name, externalName);
}

void Runtime::registerType(const NamedStringDescriptor& type, const QString& ns, const QString& name,
                           const QString& externalName)
{
    registraTipo(TypeCategory::NamedString, &type, ns, name, externalName);
}

void Runtime::registerExternalPropName(const ContractDescriptor& cls, const QString& property, const QString& info)
{
    std::lock_guard trava(m_lock);
    conta();
    m_dados->itens.insert(qMakePair(static_cast<const void*>(&cls), property), daInfo(info, QStringLiteral("ArrayItemName")));
}

std::unique_ptr<TypeEntry> Runtime::lookup(const QString& nsUri, const QString& xmlName) const
{
    std::lock_guard trava(m_lock);
    const auto it = m_dados->porNome.constFind(qMakePair(nsUri, xmlName));
    if (it == m_dados->porNome.constEnd())
        return nullptr;
    // The entry is copied while the lock is held, so the caller's copy outlives later
    // registrations and releaseAll.
    return std::make_unique<TypeEntry>(m_dados->tipos[*it]);
}

std::unique_ptr<TypeEntry> Runtime::lookup(const void* type) const
{
    std::lock_guard trava(m_lock);
    const auto it = m_dados->porTipo.constFind(type);
    if (it == m_dados->porTipo.constEnd())
        return nullptr;
    return std::make_unique<TypeEntry>(m_dados->tipos[*it]);
}

QString Runtime::itemElementName(const ContractDescriptor& cls, const QString& property) const
{
    std::lock_guard trava(m_lock);
    // Climbs from the class to its bases, so the nearest registration wins and a derived class can
    // override an inherited item name.
    for (const ContractDescriptor* c = &cls; c; c = c->base) {
        const auto it = m_dados->itens.constFind(qMakePair(static_cast<const void*>(c), property));
        if (it != m_dados->itens.constEnd())
            return *it;
    }
    return property;
}

// Counts entries, not distinct types: a type registered under two names counts twice.
int Runtime::count(TypeCategory category) const
{
    std::lock_guard trava(m_lock);
    int n = 0;
    for (const TypeEntry& e : m_dados->tipos)
        n += e.category == category;
    return n;
}

std::vector<TypeEntry> Runtime::types() const
{
    std::lock_guard trava(m_lock);
    return m_dados->tipos;
}

int Runtime::calls(const QString& module) const
{
    std::lock_guard trava(m_lock);
    // value() gives 0 for an unknown module without adding it.
    return m_dados->chamadas.value(module);
}

// Call counts are ignored: a runtime whose only call failed for an unregistered interface is still
// empty.
bool Runtime::isEmpty() const
{
    std::lock_guard trava(m_lock);
    return m_dados->interfaces.empty() && m_dados->tipos.empty() && m_dados->itens.isEmpty();
}

void Runtime::releaseAll()
{
    std::lock_guard trava(m_lock);
    // Entries, positions and call counts go in one step, so no hash can point into a cleared list.
    // The current module name is not part of them, so an open ModuleScope stays in force.
    m_dados = std::make_unique<Dados>();
}

} // namespace trelm::soap
