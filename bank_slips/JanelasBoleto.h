#pragma once
// The slip windows as the receivable editor opens them: filled in when this folder registers;
// while one is not registered the editor says it is not available. Other folders may include
// this header.

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class QWidget;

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
    std::function<void(QWidget* dono, const QVariantList& notas, double banco, const QDateTime& dataBase)> boletosNotas;
};
JanelasBoleto& Janelas_Boleto();

} // namespace trelm::bank_slips
