#include "receivables/JanelasTituloReceber.h"

#include "framework/trelm/Database1.h"
#include "platform/dataset/Query.h"
#include "receivables/ConsultasTituloReceber.h"
#include "receivables/U_Titulo_Receber_Novo.h"

#include <QToolButton>

namespace trelm::receivables {

namespace {
FabricaTituloReceberDetalhe& fabrica()
{
    static FabricaTituloReceberDetalhe f;
    return f;
}
} // namespace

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

bool TituloDevolucaoAtivo() { return devolucao() && devolucao()(); }

namespace {
NotaFaturadaAtual& notaFaturada()
{
    static NotaFaturadaAtual n;
    return n;
}
bool& faturamento()
{
    static bool existe = false;
    return existe;
}
} // namespace

NotaFaturadaAtual RegistraNotaFaturada(NotaFaturadaAtual notaAtual)
{
    NotaFaturadaAtual anterior = std::move(notaFaturada());
    notaFaturada() = std::move(notaAtual);
    return anterior;
}

NotaFaturadaAtual NotaFaturada() { return notaFaturada(); }

bool RegistraFaturamentoNotaSaida(bool existe) { return std::exchange(faturamento(), existe); }

bool FaturamentoNotaSaida() { return faturamento(); }

QVariant PrimeiraEmpresaTituloReceber()
{
    const db::Result empresas = Database1().execute(SqlEmpresaTituloReceber());
    return empresas.rowCount() ? empresas.value(0, QStringLiteral("CODIGO_EMPRESA")) : QVariant(0);
}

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
        q.afterInsert = [padroes, proprio = uso.aoInserir](dataset::Query& t) {
            padroes(t);
            proprio(t);
        };
    }
    if (uso.ajustaDetalhe && lista.F_Titulo_Receber_Novo_Detalhe)
        uso.ajustaDetalhe(*lista.F_Titulo_Receber_Novo_Detalhe);
    if (uso.novo)
        lista.B_NovoClick();
    else
        lista.B_AlteraClick();
}

} // namespace trelm::receivables
