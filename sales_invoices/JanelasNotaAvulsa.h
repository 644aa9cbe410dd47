#pragma once
// What the manual outgoing-note browse reaches outside itself, and what other windows use of it.
// The providing folders fill it from their Registra() at start-up. Other folders may include
// this header.
//
// The note editor ("Detalhes da Nota Fiscal de Saída Manual") edits the current row of the
// browse's Q_Nota_Saida; the record rules of that query read the editor through EditorNotaAvulsa.

#include "framework/trelm/Sistema.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

namespace trelm {
class TF_Nota_Avulsa;
namespace dataset {
class Query;
}
} // namespace trelm

namespace trelm::sales_invoices {

// What the record rules and the browse ask of the note editor; the editor implements it. Without
// an editor every panel counts as hidden and nothing is focused.
class EditorNotaAvulsa {
public:
    virtual ~EditorNotaAvulsa() = default;

    // Set when the category is chosen: 1 for an NFS-e, a rural producer NF-e, an ICMS transfer
    // category; vCategoria 1 when the category issues producer NF-e in their own series range.
    double NOTA_SERVICO_ELETRONICA = 0;
    double NFE_PRODUTOR_RURAL = 0;
    double NFE_transferencia_icms = 0;
    int vCategoria = 0;

    // Visibility of the panels that drive the checks before a post.
    virtual bool painelNotaReferenciaVisivel() const { return false; }
    virtual bool grupoReferenciaVisivel() const { return false; } // GroupBox2
    virtual bool painelCupomFiscalVisivel() const { return false; }
    virtual bool painelEmbarqueVisivel() const { return false; }
    // Texts of the coupon edits (equipment, number, date as shown with its mask) and of the
    // rural-property edit.
    virtual QString equipamentoECF() const { return {}; }
    virtual QString numeroCupomFiscal() const { return {}; }
    virtual QString dataCupomFiscal() const { return QStringLiteral("  /  /    "); }
    virtual QString propriedadeRural() const { return {}; }
    // Brings the first tab to front.
    virtual void mostraPrimeiraAba() {}
    // Focus of the edit named as the editor names it: "DBEdit5" series, "DBEdit17" category,
    // "DBEdit13" rural property, "DBEdtNotaRef", "DBEdit26", "DBEdit25", "cxDBDateEdit1". False when
    // the edit cannot take focus.
    virtual bool foca(const QString& controle) { (void)controle; return false; }
    // Keys of the receivables listed on the editor's receivables tab.
    virtual QList<double> titulosReceber() const { return {}; }

    // ---- What the browse drives ----
    // Controls and the fourteen commands (Novo1, Grava1, Adiciona1..4, Exclui1..4, Modifica1..3,
    // Reprocessar1) on or off.
    virtual void HabilitaControles(bool habilitar) { (void)habilitar; }
    virtual void habilitaComandos(bool habilitar) { (void)habilitar; }
    // A stock transfer note: only the number, the two observation memos, the carrier fields and
    // the save stay editable.
    virtual void modoTransferencia() {}
    virtual void NovoRegistro(dataset::Query& notas) = 0;
    virtual void AlteraRegistro(dataset::Query& notas) = 0;
    virtual void ConsultaRegistro(dataset::Query& notas) = 0;
    // An issued note, shown modally as a pure view.
    virtual void Visualiza(dataset::Query& notas) = 0;
};

struct JanelasNotaAvulsa {
    // The note editor over the browse's query, owned by the browse.
    std::function<std::unique_ptr<EditorNotaAvulsa>(TF_Nota_Avulsa& browse)> notaAvulsaDetalhe;
    // The e-document manager on one NF-e, and on the NFS-e whose ids are under a key of
    // TRELM.CLAUSULA_IN. Shown modally and released.
    std::function<void(QWidget* dono, const QVariant& idNotaFiscal)> gerenciarNFe;
    std::function<void(QWidget* dono, int chaveClausulaIn)> gerenciarNFSe;
    // The slip printing window of one note (company, note key), shown modally.
    std::function<void(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida)> impressaoBoletos;
    // The invoiced-notes window the duplicate printout is handed (owned by the browse); none:
    // the routine receives the browse.
    std::function<QWidget*(TF_Nota_Avulsa& browse)> notaFaturada;
};
JanelasNotaAvulsa& Janelas_NotaAvulsa();

inline constexpr const char* kTituloNotaAvulsa = "Nota Fiscal de Saída Manual";
inline constexpr const char* kTituloNotaAvulsaDetalhe = "Detalhes da Nota Fiscal de Saída Manual";
inline constexpr const char* kTituloEdoc = "Gerenciador eDoc";
inline constexpr const char* kTituloImpressaoBoletos = "Impressão de Boletos";

using trelm::JanelaIndisponivel;

// Opens the browse (owned by `dono`, never shown) on one note of a company and runs its change
// command, as the settlement windows do with a return note. The browse is released afterwards.
void AbreNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida);

// Prints one manual note through the routine named in the configuration column
// imprime_nota_saida_avulsa, as the settlement windows print a return note: the browse (owned by
// `dono`, never shown) on that note with its missing tax lines generated, the note under key 3 of
// TRELM.CLAUSULA_IN; the routine receives the browse and reads its printout queries
// (TF_Nota_Avulsa::AbreImpressao). False, after the error box, when the routine cannot be run.
bool ImprimeNotaAvulsa(QWidget* dono, const QVariant& empresa, const QVariant& sequencialNotaSaida);

// ---- Configured print routines ----
// A print routine of the module, found by the name a configuration column holds. It receives
// the object to print from: a window, or (bank slips on a matrix printer) the slip query.
using RotinaImpressao = std::function<void(QObject* alvo)>;
void RegistraRotinaImpressao(const QString& nome, RotinaImpressao rotina);
// Empty when no routine of that exact name is registered.
RotinaImpressao RotinaImpressaoDe(const QString& nome);

} // namespace trelm::sales_invoices
