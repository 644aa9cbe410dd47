/*
 * Keeps the process-wide registrations through which other windows and the receivables list reach
 * each other, and runs the list unshown for a caller that wants one title created or changed. Each
 * registration lives in a static behind an accessor function, created on first use. There is no
 * locking around them.
 */
#include "receivables/JanelasTituloReceber.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "receivables/ConsultasTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QToolButton>

#include <algorithm>
#include <vector>

namespace trelm::receivables {

namespace {
FabricaTituloReceberDetalhe& fabrica()
{
    static FabricaTituloReceberDetalhe f;
    return f;
}
} // namespace

// The previous factory is returned so that a caller can put it back later.
FabricaTituloReceberDetalhe RegistraTituloReceberDetalhe(FabricaTituloReceberDetalhe nova)
{
    FabricaTituloReceberDetalhe anterior = std::move(fabrica());
    fabrica() = std::move(nova);
    return anterior;
}

FabricaTituloReceberDetalhe FabricaDetalheTituloReceber() { return fabrica(); }

namespace {
ConsultaTituloDevolucao& devolucao()
{
    static ConsultaTituloDevolucao c;
    return c;
}
} // namespace

ConsultaTituloDevolucao RegistraTituloDevolucao(ConsultaTituloDevolucao consulta)
{
    ConsultaTituloDevolucao anterior = std::move(devolucao());
    devolucao() = std::move(consulta);
    return anterior;
}

// Calling an empty std::function throws, hence the test before the call.
bool TituloDevolucaoAtivo() { return devolucao() && devolucao()(); }

namespace {
std::vector<std::pair<const void*, NotaFaturadaAtual>>& notasFaturadas()
{
    static std::vector<std::pair<const void*, NotaFaturadaAtual>> n;
    return n;
}
int& faturamentos()
{
    static int vivos = 0;
    return vivos;
}
} // namespace

// Withdrawing first keeps one entry per window; registering again moves the window to the newest
// place.
void RegistraNotaFaturada(const void* janela, NotaFaturadaAtual notaAtual)
{
    RetiraNotaFaturada(janela);
    notasFaturadas().emplace_back(janela, std::move(notaAtual));
}

// Removal goes by the window's address, so windows may close in any order and an unknown one
// changes nothing.
void RetiraNotaFaturada(const void* janela)
{
    auto& n = notasFaturadas();
    n.erase(std::remove_if(n.begin(), n.end(), [janela](const auto& r) { return r.first == janela; }), n.end());
}

NotaFaturadaAtual NotaFaturada() { return notasFaturadas().empty() ? NotaFaturadaAtual() : notasFaturadas().back().second; }

// The count stops at zero: a release without a matching creation leaves 0, not -1, so the next
// creation still gives 1.
void RegistraFaturamentoNotaSaida(bool criado) { faturamentos() = std::max(0, faturamentos() + (criado ? 1 : -1)); }

bool FaturamentoNotaSaida() { return faturamentos() > 0; }

QVariant PrimeiraEmpresaTituloReceber()
{
    const db::Result empresas = Database1().execute(SqlEmpresaTituloReceber());
    return empresas.rowCount() ? empresas.value(0, QStringLiteral("CODIGO_EMPRESA")) : QVariant(0);
}

// The state and parameters must be in place before AbreTitulos opens the list. `lista` is a local,
// so it is destroyed on return.
void UsaTituloReceber(QWidget* dono, const UsoTituloReceber& uso)
{
    TF_Titulo_Receber_Novo lista(dono);
    lista.Estado.avulsa = uso.avulsa;
    lista.Estado.vSeqNotaSaida = uso.vSeqNotaSaida;
    lista.Estado.empresaLista = uso.empresa.toDouble();
    dataset::Query& q = *lista.Q_Titulo_Receber;
    q.setParam(QStringLiteral("EMPRESA"), uso.empresa, db::FieldType::Float);
    q.setParam(QStringLiteral("CHAVE"), uso.chave, db::FieldType::Float);
    q.setParam(QStringLiteral("ABERTO"), uso.aberto, db::FieldType::String);
    q.setParam(QStringLiteral("LIQUIDADO"), uso.liquidado, db::FieldType::String);
    q.setParam(QStringLiteral("VENCIDO"), uso.vencido, db::FieldType::String);
    lista.AbreTitulos(false);
    if (uso.aoInserir) {
        // The caller's handler runs after the list's own defaults.
        auto padroes = q.afterInsert;
        // Both handlers are captured by value, and the caller's runs last so that its values win
        // over the defaults.
        q.afterInsert = [padroes, proprio = uso.aoInserir](dataset::Query& t) {
            padroes(t);
            proprio(t);
        };
    }
    // The adjustment has to precede the click below, which starts the editing.
    if (uso.ajustaDetalhe && lista.F_Titulo_Receber_Novo_Detalhe)
        uso.ajustaDetalhe(*lista.F_Titulo_Receber_Novo_Detalhe);
    if (uso.novo)
        lista.B_NovoClick();
    else
        lista.B_AlteraClick();
}

} // namespace trelm::receivables
