#pragma once
// The slip windows as the receivable editor opens them: filled in when this folder registers at
// start-up. Other folders may include this header.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class QTextEdit;
class QWidget;

namespace trelm::dataset {
class Query;
}

namespace trelm::bank_slips {

struct JanelasBoleto {
    // "Impressão Boleto" for title `chave`, shown modally; `valorDocumento`: the document-value
    // option is fixed (the sales parameters' DESCONTO_ABATIMENTO_BOLETO). True when a slip was made.
    std::function<bool(QWidget* dono, double chave, bool valorDocumento)> impressaoBoleto;
    // The complementary ("C") or substitute ("S") slip of the editor's title, shown modally.
    std::function<void(QWidget* dono, const QString& origemProcesso)> boletoComplementar;
    // Opens the stored slip of title `chave` of company `empresa` in the preview.
    std::function<void(QWidget* dono, const QVariant& empresa, double chave)> visualizaBoletoGerado;

    // A slip batch of the receivables list. The slip dialog for title `chave` in batch mode:
    // `primeiro` shows it (the user's choices are recorded in the receivables list), otherwise it
    // runs unattended with the recorded choices; `habilitaComponentes`: new slips are made in
    // this batch. An error of the title propagates.
    std::function<void(QWidget* dono, double chave, bool primeiro, bool habilitaComponentes)> boletoLote;
    // Prints or previews the stored slip of title `chave` unattended, in batch mode.
    std::function<void(QWidget* dono, const QVariant& empresa, double chave, bool visualizar)> reimprimeBoletoLote;
    // Makes and sends the slip of PEFIN notice `idItem` from its printing receivable (key list 10),
    // unprinted; `lote`: the receivables batch mode of the editor.
    std::function<void(QWidget* dono, const QVariant& empresa, double idItem, const QDateTime& dataBase, bool lote)> boletoPefin;
    // Prints the divergence report of the slip settings' approval checks.
    std::function<void(QWidget* dono)> imprimeDivergenciaHomologacao;
    // The laser slips of the open receivables of outgoing notes `notas` of bank `banco` (0: all
    // banks), valued at `dataBase` when kept in another index: refuses when there is no slip or
    // the first has no account, stops at the approved-settings guard of the first note, then
    // numbers each receivable, checks its number range and prints it.
    // `notaAvulsa`: the notes are manual notes, whose receivables are related to the note itself.
    // False when it refused for want of slips or of an account, before anything was done.
    std::function<bool(QWidget* dono, const QVariantList& notas, double banco, const QDateTime& dataBase, bool notaAvulsa)>
        boletosNotas;

    // What the e-document manager uses after authorising notes. The slip run over the outgoing
    // notes of key 9 for company `empresa` (`operacao` 0 send, 1 send again, 2 view;
    // `apenasSeNaoExistir`: a slip is e-mailed only when none is stored); true when it succeeded.
    std::function<bool(QWidget* dono, const QVariant& empresa, bool apenasSeNaoExistir, int operacao, bool enviar,
                       bool somenteLinhaDigitavel)>
        gerenciarGeracaoBoleto;
    // The slip service road: the open slips' statement with its two switchable sections
    // ("CRITERIO-00" titles of key 10, "CRITERIO-01" notes of key 9; binds :OPCAO_VALOR and
    // :DATA_BASE), the registration of its rows at the service (observation query, progress log),
    // the storing of the registered slips' PDFs and the print batch.
    std::function<QString()> textoBoletosServico;
    std::function<void(dataset::Query& titulos, dataset::Query& observacao, QTextEdit* log)> enviarBoletosServico;
    std::function<void(dataset::Query& titulos, const QString& origem, const QString& contexto)> imprimirBoletosServico;
    std::function<void(dataset::Query* titulos, const QString& modo, QTextEdit* log, const QString& pasta)>
        imprimirLoteServico;
    // Previews the sales duplicates of the outgoing notes under key 8 for company `empresa`
    // (nothing when they have none).
    std::function<void(QWidget* dono, const QVariant& empresa)> visualizaDuplicatas;
    // The bank's or the account's slip observation of :BANCO and :SEQUENCIAL_CONTA_CORRENTE.
    std::function<QString()> textoObservacaoBanco;
};
JanelasBoleto& Janelas_Boleto();

} // namespace trelm::bank_slips
