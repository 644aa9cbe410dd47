#pragma once
// What the receivables list reaches outside itself and what other windows use of it: the record
// editor's factory (filled by the editor's folder; none: "&Novo" and "&Altera" say it is not
// available yet) and the calling contract of the windows that use the list without showing it
// to create or change one title. Other folders may include this header.

#include "receivables/RegrasTituloReceber.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <utility>

class QWidget;

namespace trelm {
class TF_Titulo_Receber_Novo;
namespace dataset {
class Query;
}
} // namespace trelm

namespace trelm::receivables {

// The record editor over the list's query, as the list drives it.
class TituloReceberDetalhe : public EditorTituloReceber {
public:
    virtual void NovoRegistro(dataset::Query& titulos) = 0;
    virtual void AlteraRegistro(dataset::Query& titulos) = 0;
    virtual void ExcluiRegistro(dataset::Query& titulos) = 0;
    // The installment button.
    virtual void habilitaParcela(bool habilitar) { (void)habilitar; }
    // Shows the title as a view: nothing but "Sair" can be used, and closing writes nothing.
    virtual void somenteConsulta() {}
    // The slip batch's first slips: the marked rows of `titulos` without slips, each checked and
    // handed to the slip dialog (shown for the first that passes while `mostrou` is false, then
    // unattended); a refusal or an error becomes the row's inconsistency. Sets `erroHomologacao`
    // when a slip setting was not approved.
    virtual void GeraBoletosNovos(dataset::Query& titulos, int boletosNovos, bool& mostrou, bool& erroHomologacao)
    {
        (void)titulos, (void)boletosNovos, (void)mostrou, (void)erroHomologacao;
    }
};
using FabricaTituloReceberDetalhe = std::function<std::unique_ptr<TituloReceberDetalhe>(TF_Titulo_Receber_Novo& lista)>;
// Installs the editor's factory; returns the previous one.
FabricaTituloReceberDetalhe RegistraTituloReceberDetalhe(FabricaTituloReceberDetalhe fabrica);
FabricaTituloReceberDetalhe FabricaDetalheTituloReceber();

inline constexpr const char* kTituloReceberDetalhe = "Título a Receber - Detalhe";

// A window that creates or changes one title through the list, unshown: the list of `empresa`
// (0 all) on title `chave` (-1 none, for a new title) with the situation flags, the manual note
// the titles belong to, the caller's own insert handler (run after the list's defaults), then
// "&Novo" (`novo`) or "&Altera"; the list is released afterwards.
struct UsoTituloReceber {
    QVariant empresa = 0;
    double chave = -1;
    QString aberto = QStringLiteral("N"), liquidado = QStringLiteral("N"), vencido = QStringLiteral("N");
    bool avulsa = false;
    double vSeqNotaSaida = 0;
    std::function<void(dataset::Query&)> aoInserir;
    bool novo = true;
    // Adjusts the record editor before it is shown (a caller showing the title as a view).
    std::function<void(TituloReceberDetalhe&)> ajustaDetalhe;
};
void UsaTituloReceber(QWidget* dono, const UsoTituloReceber& uso);
// The first company of the list's company chooser (a permitted company; "<Todas>", 0, when none).
QVariant PrimeiraEmpresaTituloReceber();

// A return of goods driving a title through the list: while the return wizard answers true, the
// record editor leaves the commit to the wizard (no commit on saving, no close prompt). Without a
// wizard registered the answer is false. Returns the previous one.
using ConsultaTituloDevolucao = std::function<bool()>;
ConsultaTituloDevolucao RegistraTituloDevolucao(ConsultaTituloDevolucao consulta);
bool TituloDevolucaoAtivo();

// The invoiced-notes windows alive, the newest last. While one exists a new title skips the
// local-company exit, and a title saved through the list for no manual note is linked to the
// newest window's current note and order, which its `notaAtual` gives (nothing is linked while it
// has no current note). A window registers itself on creation and withdraws on release, in any
// order.
using NotaFaturadaAtual = std::function<std::pair<QVariant, QVariant>()>;
void RegistraNotaFaturada(const void* janela, NotaFaturadaAtual notaAtual);
void RetiraNotaFaturada(const void* janela);
// The newest window's; empty when none is alive.
NotaFaturadaAtual NotaFaturada();

// The order-note invoicing editors alive: while there is one, the list accepts new titles of
// origin "F" and the record editor leaves their value writable. An editor counts itself in on
// creation (true) and out on release (false).
void RegistraFaturamentoNotaSaida(bool criado);
bool FaturamentoNotaSaida();

} // namespace trelm::receivables
