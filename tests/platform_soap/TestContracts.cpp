/*
 * Holds the descriptor tables behind the test contracts and the factories that create them. A
 * contract's descriptor points to its element table, and the accessors in the header address that
 * table by position. The tables and descriptors refer to each other by address, which is how No
 * can contain itself.
 */
#include "tests/platform_soap/TestContracts.h"

namespace trelm::soap::teste {

namespace {
// Same order as the enumerators of Cor, whose values select the name to write.
const char* const kCores[] = {"Azul", "Verde"};
// The position is the index used by the accessors of No: Nome is 0, Valor is 5. Moving a row means
// changing them, and adding one means changing the count 6 in both descriptors below.
const ElementDescriptor kNo[] = {
    {"Nome", ValueKind::String, Nillable, nullptr, nullptr, nullptr, nullptr},
    {"Filho", ValueKind::Contract, Nillable, &tipo_No, nullptr, nullptr, nullptr},
    {"Filhos", ValueKind::List, Nillable, nullptr, nullptr, &tipo_ArrayOfNo, "No"},
    {"Codigo", ValueKind::Int, Required, nullptr, nullptr, nullptr, nullptr},
    {"Tom", ValueKind::Enum, 0, nullptr, &tipo_Cor, nullptr, nullptr},
    {"Valor", ValueKind::Decimal, 0, nullptr, nullptr, nullptr, nullptr},
};
const ElementDescriptor kReserva[] = {
    {"Saida", ValueKind::DateTime, Required, nullptr, nullptr, nullptr, nullptr},
    {"Obs", ValueKind::String, std::uint8_t(Required | Nillable), nullptr, nullptr, nullptr, nullptr},
};
const ListDescriptor kArrayOfanyType = {"Arrays", "ArrayOfanyType", ValueKind::AnyType, nullptr, nullptr, "anyType"};
const ListDescriptor kStreamBody = {"Message", "StreamBody", ValueKind::UnsignedByte, nullptr, nullptr, "unsignedByte"};
const ElementDescriptor kPedido[] = {
    {"contexto", ValueKind::String, Unqualified, nullptr, nullptr, nullptr, nullptr},
    {"itens", ValueKind::List, std::uint8_t(Nillable | Unqualified | Unbounded), nullptr, nullptr, &tipo_ArrayOfNo, "itens"},
    {"Valores", ValueKind::List, Nillable, nullptr, nullptr, &kArrayOfanyType, "anyType"},
    {"Arquivo", ValueKind::List, 0, nullptr, nullptr, &kStreamBody, nullptr},
};
// The factories return a new object through a raw pointer, so the caller has to take ownership.
Contract* criaNo() { return new No; }
Contract* criaNoGlobal() { return new GlobalElement<No>; }
Contract* criaReserva() { return new Reserva; }
Contract* criaPedido() { return new Pedido; }
} // namespace

// The header's extern declarations give these constants external linkage; without them a const at
// namespace scope would be local to this file.
const EnumDescriptor tipo_Cor = {"Pamcard", "Cor", kCores, 2};
const ContractDescriptor tipo_No = {"Pamcard", "No", kNo, 6, nullptr, &criaNo};
// Shares the table kNo with its parent tipo_No, so the accessors of No fit both.
const ContractDescriptor tipo_No_global = {"Pamcard", "No", kNo, 6, &tipo_No, &criaNoGlobal};
const ListDescriptor tipo_ArrayOfNo = {"Pamcard", "ArrayOfNo", ValueKind::Contract, &tipo_No, nullptr, "No"};
const ContractDescriptor tipo_Reserva = {"Pamcard", "Reserva", kReserva, 2, nullptr, &criaReserva};
const ContractDescriptor tipo_Pedido = {"Pamcard", "Pedido", kPedido, 4, nullptr, &criaPedido};

} // namespace trelm::soap::teste
