/*
 * Keeps a contract's values in an array of variant slots, one per element of its descriptor, and
 * routes stores through exchange(). That method checks position, kind, enumeration range and
 * ownership before it touches the slot, then moves the holder mark from the old value to the new
 * one. The holder pointer is the state behind the tree rules: checkAdoption() reads it to refuse
 * shared or cyclic objects, and exchange() alone writes it. The typed getters only read the slots.
 */
#include "platform/soap/Contract.h"

#include <cstring>
#include <unordered_set>

namespace trelm::soap {

namespace {

test_hooks::ReleaseHook g_releaseHook = nullptr;

QString nome(const char* utf8) { return QString::fromUtf8(utf8); }

// The variant alternative an element of this kind holds (monostate aside).
template <class T>
bool tem(const Value& v)
{
    return std::holds_alternative<T>(v);
}

// Tests which variant alternative `v` holds, with no conversion: an Int element takes a qint32 and
// refuses a qint64. Decimals and date-times also take std::monostate, which is how they are
// cleared; a null contract pointer passes because the alternative, not the pointer, is tested.
bool cabe(const ElementDescriptor& e, const Value& v)
{
    switch (e.kind) {
    case ValueKind::String: return tem<QString>(v);
    case ValueKind::Int: return tem<qint32>(v);
    case ValueKind::Long: return tem<qint64>(v);
    case ValueKind::Boolean: return tem<bool>(v);
    case ValueKind::Double: return tem<double>(v);
    case ValueKind::Decimal: return tem<Decimal>(v) || tem<std::monostate>(v);
    case ValueKind::DateTime: return tem<DateTime>(v) || tem<std::monostate>(v);
    case ValueKind::AnyType: return tem<QVariant>(v);
    case ValueKind::Enum: return tem<std::uint8_t>(v);
    case ValueKind::Contract: return tem<std::unique_ptr<Contract>>(v);
    case ValueKind::UnsignedByte: return tem<QByteArray>(v);
    case ValueKind::List:
        // The item kind picks the container, and a byte stream is one QByteArray rather than a
        // list. Item kinds without a container of their own are refused.
        switch (e.list->itemKind) {
        case ValueKind::String: return tem<QStringList>(v);
        case ValueKind::Int: return tem<QList<qint32>>(v);
        case ValueKind::AnyType: return tem<QVariantList>(v);
        case ValueKind::Enum: return tem<QList<std::uint8_t>>(v);
        case ValueKind::Contract: return tem<ContractList>(v);
        case ValueKind::UnsignedByte: return tem<QByteArray>(v);
        default: return false;
        }
    }
    return false;
}

bool ehDo(const Contract* c, const ContractDescriptor* d) { return c->isA(*d); }

} // namespace

// Descriptors are compared by address, so a type must have a single descriptor object; walking
// `base` lets a global element pass as the contract it derives from.
bool Contract::isA(const ContractDescriptor& d) const
{
    for (const ContractDescriptor* x = m_descriptor; x; x = x->base)
        if (x == &d)
            return true;
    return false;
}

void test_hooks::setReleaseHook(ReleaseHook hook) { g_releaseHook = hook; }

// Slots start as std::monostate with the flag clear, so the getters give defaults until a store. A
// type without elements has no array.
Contract::Contract(const ContractDescriptor& descriptor)
    : m_descriptor(&descriptor), m_slots(descriptor.count > 0 ? new Slot[descriptor.count] : nullptr)
{
}

// Releases by hand because the slot array would otherwise be destroyed last element first. Each
// child contract leaves its slot before the hook runs, and its own destructor finishes before the
// next child is released, so a subtree goes depth-first.
Contract::~Contract()
{
    const int n = m_descriptor->count;
    // The items of the lists of contracts first, list by list, each first to last.
    for (int i = 0; i < n; ++i) {
        auto* lista = std::get_if<ContractList>(&m_slots[i].value);
        if (!lista)
            continue;
        for (std::size_t k = 0; k < lista->size(); ++k) {
            std::unique_ptr<Contract> item = std::move((*lista)[k]);
            if (!item)
                continue;
            // Null items are skipped but keep their position: for items a, null, b of an element X
            // the hook hears X[0] and X[2].
            if (g_releaseHook)
                g_releaseHook(*this, QStringLiteral("%1[%2]").arg(nome(element(i).name)).arg(k));
            item.reset();
        }
        lista->clear();
    }
    // Then the objects, in declaration order: contracts, and the decimal and date-time values,
    // which the wire model counts as owned objects too (they are released in the same turn).
    for (int i = 0; i < n; ++i) {
        Value& v = m_slots[i].value;
        if (auto* objeto = std::get_if<std::unique_ptr<Contract>>(&v)) {
            if (!*objeto)
                continue;
            std::unique_ptr<Contract> filho = std::move(*objeto);
            if (g_releaseHook)
                g_releaseHook(*this, nome(element(i).name));
            filho.reset();
        } else if (std::holds_alternative<Decimal>(v) || std::holds_alternative<DateTime>(v)) {
            if (g_releaseHook)
                g_releaseHook(*this, nome(element(i).name));
            v = std::monostate();
        }
    }
}

int Contract::indexOf(QStringView name) const
{
    const QByteArray utf8 = name.toUtf8();
    for (int i = 0; i < m_descriptor->count; ++i)
        if (std::strcmp(m_descriptor->elements[i].name, utf8.constData()) == 0)
            return i;
    return -1;
}

void Contract::checkAdoption(const Contract* child) const
{
    if (!child)
        return;
    // Any holder refuses it, this contract included, so storing a child again where it already
    // sits fails too.
    if (child->m_holder)
        throw SoapError(QStringLiteral("O objeto %1 já pertence a outro contrato (%2).")
                            .arg(nome(child->descriptor().name), nome(child->m_holder->descriptor().name)));
    // Climbs from this contract to the root. If A holds B and B holds C, storing A in C visits C,
    // B, then A and is refused; A has no holder, so the test above could not catch it.
    for (const Contract* a = this; a; a = a->m_holder)
        if (a == child)
            throw SoapError(QStringLiteral("O objeto %1 não pode ser guardado dentro de si mesmo.")
                                .arg(nome(child->descriptor().name)));
}

void Contract::checkAdoption(const std::vector<Contract*>& children) const
{
    std::unordered_set<const Contract*> vistos;
    for (const Contract* c : children) {
        checkAdoption(c);
        // Holder marks are set after all checks, so a repeat within the new list is invisible to
        // the single check and needs this set. Null items may repeat.
        if (c && !vistos.insert(c).second)
            throw SoapError(QStringLiteral("O objeto %1 aparece duas vezes na mesma lista.").arg(nome(c->descriptor().name)));
    }
}

Contract* Contract::exchangeObject(int i, Contract* child)
{
    // On a refusal exchange() lets the child go without destroying it: it stays the caller's.
    Value antigo = exchange(i, std::unique_ptr<Contract>(child));
    auto* p = std::get_if<std::unique_ptr<Contract>>(&antigo);
    return p ? p->release() : nullptr;
}

std::vector<Contract*> Contract::exchangeObjects(int i, const std::vector<Contract*>& children)
{
    ContractList lista; // reserved first: filling it cannot throw and leave items owned twice
    lista.reserve(children.size());
    for (Contract* c : children)
        lista.emplace_back(c);
    Value antigo = exchange(i, std::move(lista));
    std::vector<Contract*> r;
    if (auto* l = std::get_if<ContractList>(&antigo))
        for (auto& p : *l)
            r.push_back(p.release());
    return r;
}

// Borrowed pointers in list order, null items included; empty when the element holds no list.
std::vector<Contract*> Contract::objectPointers(int i) const
{
    std::vector<Contract*> r;
    if (const ContractList* l = objects(i)) {
        r.reserve(l->size());
        for (const auto& p : *l)
            r.push_back(p.get());
    }
    return r;
}

Value Contract::exchange(int i, Value v)
{
    if (i < 0 || i >= m_descriptor->count)
        throw SoapError(QStringLiteral("Elemento %1 inexistente em %2.").arg(i).arg(nome(m_descriptor->name)));
    const ElementDescriptor& e = element(i);
    if (!cabe(e, v))
        throw SoapError(QStringLiteral("Valor de tipo errado para o elemento %1 de %2.")
                            .arg(nome(e.name), nome(m_descriptor->name)));
    // Positions run from 0 to count - 1: with 3 values, 2 passes and 3 is refused.
    if (e.kind == ValueKind::Enum && std::get<std::uint8_t>(v) >= e.enumeration->count)
        throw SoapError(QStringLiteral("Valor %1 fora da enumeração %2 (elemento %3).")
                            .arg(std::get<std::uint8_t>(v))
                            .arg(nome(e.enumeration->name), nome(e.name)));
    try {
        verificaPosse(i, v);
    } catch (...) {
        // A refused object may be in use elsewhere (another holder, or this very tree): it is
        // let go, never destroyed here.
        if (auto* p = std::get_if<std::unique_ptr<Contract>>(&v))
            (void)p->release();
        if (auto* l = std::get_if<ContractList>(&v))
            for (auto& p : *l)
                (void)p.release();
        throw;
    }
    if (auto* filho = std::get_if<std::unique_ptr<Contract>>(&v)) {
        if (*filho)
            (*filho)->m_holder = this;
    } else if (auto* lista = std::get_if<ContractList>(&v)) {
        for (const auto& p : *lista)
            if (p)
                p->m_holder = this;
    }
    Slot& s = m_slots[i];
    Value antigo = std::exchange(s.value, std::move(v));
    // Set even when the stored value is null or std::monostate, so an optional element cleared
    // this way still counts as given; nothing in this class resets the flag.
    s.specified = true;
    // What is handed back belongs to the caller now.
    if (auto* p = std::get_if<std::unique_ptr<Contract>>(&antigo); p && *p)
        (*p)->m_holder = nullptr;
    if (auto* l = std::get_if<ContractList>(&antigo))
        for (const auto& p : *l)
            if (p)
                p->m_holder = nullptr;
    return antigo;
}

// Type first, then ownership, without changing anything: a child must be of the declared contract
// or of a global element based on it. In a list, every item's type is tested before the list goes
// to checkAdoption() as a whole.
void Contract::verificaPosse(int i, const Value& v) const
{
    const ElementDescriptor& e = element(i);
    if (auto* filho = std::get_if<std::unique_ptr<Contract>>(&v)) {
        if (*filho && !ehDo(filho->get(), e.contract))
            throw SoapError(QStringLiteral("O elemento %1 de %2 guarda um %3, não um %4.")
                                .arg(nome(e.name), nome(m_descriptor->name), nome(e.contract->name),
                                     nome((*filho)->descriptor().name)));
        checkAdoption(filho->get());
    } else if (auto* lista = std::get_if<ContractList>(&v)) {
        std::vector<Contract*> filhos;
        for (const auto& p : *lista) {
            if (p && !ehDo(p.get(), e.list->itemContract))
                throw SoapError(QStringLiteral("A lista %1 de %2 guarda %3, não %4.")
                                    .arg(nome(e.name), nome(m_descriptor->name), nome(e.list->itemContract->name),
                                         nome(p->descriptor().name)));
            filhos.push_back(p.get());
        }
        checkAdoption(filhos);
    }
}

// Like the value getters after it, gives the type's default when the slot holds another
// alternative. An element never set and one set to an empty text therefore read alike;
// isSpecified() tells them apart. `i` must be a valid position.
QString Contract::text(int i) const
{
    const auto* p = std::get_if<QString>(&m_slots[i].value);
    return p ? *p : QString();
}
qint32 Contract::int32(int i) const
{
    const auto* p = std::get_if<qint32>(&m_slots[i].value);
    return p ? *p : 0;
}
qint64 Contract::int64(int i) const
{
    const auto* p = std::get_if<qint64>(&m_slots[i].value);
    return p ? *p : 0;
}
bool Contract::boolean(int i) const
{
    const auto* p = std::get_if<bool>(&m_slots[i].value);
    return p ? *p : false;
}
double Contract::real(int i) const
{
    const auto* p = std::get_if<double>(&m_slots[i].value);
    return p ? *p : 0.0;
}
std::uint8_t Contract::enumeration(int i) const
{
    const auto* p = std::get_if<std::uint8_t>(&m_slots[i].value);
    return p ? *p : 0;
}
// Points into the slot, null when absent: valid until the element is exchanged or the contract
// destroyed.
const Decimal* Contract::decimal(int i) const { return std::get_if<Decimal>(&m_slots[i].value); }
const DateTime* Contract::dateTime(int i) const { return std::get_if<DateTime>(&m_slots[i].value); }
QVariant Contract::variant(int i) const
{
    const auto* p = std::get_if<QVariant>(&m_slots[i].value);
    return p ? *p : QVariant();
}
QStringList Contract::texts(int i) const
{
    const auto* p = std::get_if<QStringList>(&m_slots[i].value);
    return p ? *p : QStringList();
}
QList<qint32> Contract::ints(int i) const
{
    const auto* p = std::get_if<QList<qint32>>(&m_slots[i].value);
    return p ? *p : QList<qint32>();
}
QVariantList Contract::variants(int i) const
{
    const auto* p = std::get_if<QVariantList>(&m_slots[i].value);
    return p ? *p : QVariantList();
}
QList<std::uint8_t> Contract::enumerations(int i) const
{
    const auto* p = std::get_if<QList<std::uint8_t>>(&m_slots[i].value);
    return p ? *p : QList<std::uint8_t>();
}
QByteArray Contract::bytes(int i) const
{
    const auto* p = std::get_if<QByteArray>(&m_slots[i].value);
    return p ? *p : QByteArray();
}
Contract* Contract::object(int i) const
{
    const auto* p = std::get_if<std::unique_ptr<Contract>>(&m_slots[i].value);
    return p ? p->get() : nullptr;
}
const ContractList* Contract::objects(int i) const { return std::get_if<ContractList>(&m_slots[i].value); }

// `length` counts bytes, and the name needs no terminating zero. Comparing lengths first keeps
// memcmp inside both buffers and stops `AB` from matching a value `ABC`.
int EnumDescriptor::indexOf(const char* utf8Name, int length) const
{
    for (int k = 0; k < count; ++k)
        if (int(std::strlen(values[k])) == length && std::memcmp(values[k], utf8Name, length) == 0)
            return k;
    return -1;
}

} // namespace trelm::soap
