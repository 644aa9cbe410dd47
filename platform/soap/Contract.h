#pragma once
// The base of every data contract. A contract holds one value per element of its descriptor,
// each with a "specified" flag: a setter stores the value and sets the flag, and the writer
// writes an optional element only when its flag is set (a required one always).
//
// Ownership: the contract, decimal and date-time values and the contracts in lists of contracts
// belong to the contract that holds them. Contracts are held by std::unique_ptr, so one object
// has one holder; a setter refuses an object that already has a holder, and one that is the
// holder itself or one of its ancestors (a tree never becomes a cycle). A setter hands back
// what it replaced, to the caller's keeping. Destroying a contract destroys, first, the items of
// its lists of contracts (list by list in declaration order, each first to last), then its
// object-valued elements (contracts, decimals, date-times) in declaration order.
//
// Generated classes add only thin typed accessors over the protected helpers below.

#include "platform/soap/Descriptors.h"
#include "platform/soap/Values.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

namespace trelm::soap {

using ContractList = std::vector<std::unique_ptr<Contract>>;

// One element's value. std::monostate: nothing given (an absent decimal, date-time or object,
// or a value of the type's default).
using Value = std::variant<std::monostate, QString, qint32, qint64, bool, double, Decimal, DateTime, QVariant,
                           std::uint8_t, std::unique_ptr<Contract>, ContractList, QStringList, QList<qint32>,
                           QVariantList, QList<std::uint8_t>, QByteArray>;

// Thrown for a contract that cannot be built, set, written or read as asked.
class SoapError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
    explicit SoapError(const QString& mensagem) : std::runtime_error(mensagem.toStdString()) {}
};

class Contract {
public:
    Contract(const Contract&) = delete;
    Contract& operator=(const Contract&) = delete;
    virtual ~Contract();

    const ContractDescriptor& descriptor() const { return *m_descriptor; }
    // Whether this is a contract of `d`'s class or of a global element derived from it.
    bool isA(const ContractDescriptor& d) const;
    // The contract that holds this one; null for a root.
    Contract* holder() const { return m_holder; }

    // ---- Generic access by element position (the runtime's writer and reader use these) ----
    int elementCount() const { return m_descriptor->count; }
    const ElementDescriptor& element(int i) const { return m_descriptor->elements[i]; }
    int indexOf(QStringView name) const;
    bool isSpecified(int i) const { return m_slots[i].specified; }
    const Value& value(int i) const { return m_slots[i].value; }
    // Stores `v` in element `i` and marks it set; hands back what it replaced. Checks the value's
    // kind against the element and the ownership rules above; throws SoapError.
    Value exchange(int i, Value v);

protected:
    explicit Contract(const ContractDescriptor& descriptor);

    QString text(int i) const;
    qint32 int32(int i) const;
    qint64 int64(int i) const;
    bool boolean(int i) const;
    double real(int i) const;
    std::uint8_t enumeration(int i) const;
    const Decimal* decimal(int i) const;
    const DateTime* dateTime(int i) const;
    QVariant variant(int i) const;
    QStringList texts(int i) const;
    QList<qint32> ints(int i) const;
    QVariantList variants(int i) const;
    QList<std::uint8_t> enumerations(int i) const;
    QByteArray bytes(int i) const;
    Contract* object(int i) const;
    const ContractList* objects(int i) const;

    void set(int i, Value v) { exchange(i, std::move(v)); }

    // Untyped forms of the typed helpers below. They keep the generated accessors small: no
    // variant code is instantiated per element. A child is adopted only once every check has
    // passed; when one fails, nothing changes and the caller keeps what it offered.
    // Stores `child` (may be null) in element `i`; hands back the object replaced, now the caller's.
    Contract* exchangeObject(int i, Contract* child);
    // Stores `children` as the list of element `i`; hands back the items of the list replaced.
    std::vector<Contract*> exchangeObjects(int i, const std::vector<Contract*>& children);
    std::vector<Contract*> objectPointers(int i) const;

    template <class T>
    T* objectAs(int i) const
    {
        return static_cast<T*>(object(i));
    }
    template <class T>
    std::vector<T*> objectsAs(int i) const
    {
        const std::vector<Contract*> p = objectPointers(i);
        std::vector<T*> r(p.size());
        for (std::size_t k = 0; k < p.size(); ++k)
            r[k] = static_cast<T*>(p[k]);
        return r;
    }
    template <class T>
    std::unique_ptr<T> setObject(int i, std::unique_ptr<T>&& v)
    {
        Contract* antigo = exchangeObject(i, v.get());
        (void)v.release();
        return std::unique_ptr<T>(static_cast<T*>(antigo));
    }
    template <class T>
    std::vector<std::unique_ptr<T>> setObjects(int i, std::vector<std::unique_ptr<T>>&& v)
    {
        std::vector<Contract*> novos(v.size());
        for (std::size_t k = 0; k < v.size(); ++k)
            novos[k] = v[k].get();
        const std::vector<Contract*> antigos = exchangeObjects(i, novos);
        for (std::size_t k = 0; k < v.size(); ++k)
            (void)v[k].release();
        v.clear();
        std::vector<std::unique_ptr<T>> r(antigos.size());
        for (std::size_t k = 0; k < antigos.size(); ++k)
            r[k].reset(static_cast<T*>(antigos[k]));
        return r;
    }
    template <class E>
    QList<E> enumerationsAs(int i) const
    {
        QList<E> r;
        for (std::uint8_t v : enumerations(i))
            r.append(static_cast<E>(v));
        return r;
    }
    template <class E>
    void setEnumerations(int i, const QList<E>& v)
    {
        QList<std::uint8_t> l;
        for (E e : v)
            l.append(static_cast<std::uint8_t>(e));
        set(i, std::move(l));
    }

private:
    struct Slot {
        Value value;
        bool specified = false;
    };
    // Throws unless `child` (may be null) can be held by this contract.
    void checkAdoption(const Contract* child) const;
    void checkAdoption(const std::vector<Contract*>& children) const;
    void verificaPosse(int i, const Value& v) const;

    const ContractDescriptor* m_descriptor;
    std::unique_ptr<Slot[]> m_slots;
    Contract* m_holder = nullptr;
};

// The class that stands for a contract's global element: the contract's elements under the
// same XML name, registered after the contract. T declares globalElementDescriptor().
template <class T>
class GlobalElement final : public T {
public:
    GlobalElement() : T(T::globalElementDescriptor()) {}
};

namespace test_hooks {
// Called before an owned object (a contract, a decimal or a date-time) is released by its holder:
// the holder and the element (for a list item, the element followed by the item's position in
// brackets). Null: no call.
using ReleaseHook = void (*)(const Contract& holder, const QString& element);
void setReleaseHook(ReleaseHook hook);
} // namespace test_hooks

} // namespace trelm::soap
