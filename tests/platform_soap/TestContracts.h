/*
 * Declares the descriptors and thin typed classes over Contract. The accessors store nothing
 * themselves: they pass a fixed index to the base class, which keeps the values, and that index
 * must match the element's row in the descriptor's table. Objects go in through unique_ptr and
 * come out as plain pointers that the holder still owns.
 */
#pragma once
// Small hand-made contracts for the runtime's tests: a recursive node (an object element and a
// list of its own type), a booking with a required date-time and a request with an unbounded,
// unqualified list.

#include "platform/soap/Contract.h"

namespace trelm::soap::teste {

extern const ContractDescriptor tipo_No;
extern const ContractDescriptor tipo_No_global;
extern const ListDescriptor tipo_ArrayOfNo;
extern const ContractDescriptor tipo_Reserva;
extern const ContractDescriptor tipo_Pedido;
extern const EnumDescriptor tipo_Cor;

// The values index the descriptor's list of names, so both must keep the same order.
enum class Cor : std::uint8_t { Azul, Verde };

class No : public Contract {
public:
    No() : Contract(tipo_No) {}
    static const ContractDescriptor& globalElementDescriptor() { return tipo_No_global; }
    QString Nome() const { return text(0); }
    void SetNome(const QString& v) { set(0, v); }
    bool Nome_Specified() const { return isSpecified(0); }
    No* Filho() const { return objectAs<No>(1); }
    // Returns the replaced object, or null if there was none; a caller that ignores the result
    // destroys it.
    std::unique_ptr<No> SetFilho(std::unique_ptr<No>&& v) { return setObject(1, std::move(v)); }
    // The pointers are borrowed, and an entry can be null where the list holds a null item.
    std::vector<No*> Filhos() const { return objectsAs<No>(2); }
    std::vector<std::unique_ptr<No>> SetFilhos(std::vector<std::unique_ptr<No>>&& v) { return setObjects(2, std::move(v)); }
    qint32 Codigo() const { return int32(3); } // required
    void SetCodigo(qint32 v) { set(3, v); }
    Cor Tom() const { return static_cast<Cor>(enumeration(4)); }
    void SetTom(Cor v) { set(4, static_cast<std::uint8_t>(v)); }
    const Decimal* Valor() const { return decimal(5); }
    void SetValor(const Decimal& v) { set(5, v); }

protected:
    // Lets a derived type reuse these accessors with another descriptor, which must have the same
    // element order, as tipo_No_global does.
    explicit No(const ContractDescriptor& d) : Contract(d) {}
    template <class> friend class soap::GlobalElement;
};

class Reserva : public Contract {
public:
    Reserva() : Contract(tipo_Reserva) {}
    const DateTime* Saida() const { return dateTime(0); } // required, not nillable
    void SetSaida(const DateTime& v) { set(0, v); }
    // There is no setter, so Obs stays unset and shows how a required nillable text is written.
    QString Obs() const { return text(1); } // required, nillable
};

class Pedido : public Contract {
public:
    Pedido() : Contract(tipo_Pedido) {}
    QString Contexto() const { return text(0); }
    void SetContexto(const QString& v) { set(0, v); }
    std::vector<No*> Itens() const { return objectsAs<No>(1); }
    std::vector<std::unique_ptr<No>> SetItens(std::vector<std::unique_ptr<No>>&& v) { return setObjects(1, std::move(v)); }
    QVariantList Valores() const { return variants(2); }
    void SetValores(const QVariantList& v) { set(2, v); }
    QByteArray Arquivo() const { return bytes(3); }
    void SetArquivo(const QByteArray& v) { set(3, v); }
    bool Arquivo_Specified() const { return isSpecified(3); }
};

} // namespace trelm::soap::teste
