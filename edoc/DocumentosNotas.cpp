// The papers that go with an invoice run, from the e-document window's note tabs: duplicates and
// bank slips of the "Documentos" button, the delivery receipts' options, and the term of
// commitment over the ticked loadings.

#include "bank_slips/JanelasBoleto.h"
#include "edoc/JanelasEdoc.h"
#include "edoc/U_ImprimeDocumento.h"
#include "edoc/U_eDoc.h"
#include "edoc/U_eDocDialogos.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/ui/Abort.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QPushButton>

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace trelm {

namespace {

// The duplicate layouts the window knows: the standard report, or a configured print routine.
const char* const kLayoutsDuplicata[] = {"PADRAO", "EX_EDOC_IMPRESSAO_DUPLICATA_NARVOLINDE",
                                         "EX_EDOC_IMPRESSAO_DUPLICATA_DURVALESA",
                                         "EX_IMPRESSAO_DUPLICATA_NARVOLINDE"};

// The outgoing invoices of the notes under key 7, newest first.
const char* const kSqlDocumentosFinanceiros =
    "SELECT NS.SEQUENCIAL_NOTA_SAIDA, NS.CODIGO_EMPRESA, R.DISTRIBUIR, R.SEQUENCIAL_ROMANEIO,"
    "       (SELECT COUNT(*) FROM TRELM_VEN.PEDIDO O"
    "          JOIN TRELM_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = O.CODIGO_REPRESENTANTE"
    "          JOIN TRELM_PEC.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO AND TC.COMPOSICAO = 'R'"
    "          JOIN TRELM_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = O.CODIGO_CLIENTE"
    "         WHERE O.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND RP.ID_ENTIDADE = CL.ID_ENTIDADE) MARCHANT,"
    "       CASE WHEN NVL(EP.TIPO, EN.TIPO) = 'CA' THEN 'S' ELSE 'N' END DUPLICATA"
    "  FROM TRELM_MAT.NOTA_SAIDA NS"
    "  JOIN TRELM.CLAUSULA_IN CI ON CI.NUMERO = NS.ID_NOTA_FISCAL AND CI.CHAVE = 7"
    "  LEFT JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO"
    "  LEFT JOIN TRELM_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = NS.SEQUENCIAL_PEDIDO"
    "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EP ON EP.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA"
    "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EN ON EN.ID_ESPECIE_COBRANCA = NS.ID_ESPECIE_COBRANCA"
    " ORDER BY NS.SEQUENCIAL_NOTA_SAIDA DESC";

// The duplicate data sets a configured routine prints, over the invoices under key 8.
const char* const kSqlImpressaoDuplicata =
    "SELECT NS.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR,"
    "       CASE WHEN E.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END VENCIMENTO"
    "  FROM TRELM_MAT.NOTA_SAIDA NS"
    "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RL ON RL.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RL.SEQUENCIAL_TITULO_RECEBER"
    "  JOIN TRELM_FIN.ESPECIE_COBRANCA E ON E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.TIPO = 'CA'"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 8)";
// Builds the duplicate from the invoice alone, without reading receivable titles: note 1234 gives
// the number "1234-1", with the note's total as the value and its issue date as the due date.
const char* const kSqlDuplicataMarchant =
    "SELECT NS.NOTA_SAIDA, NS.NOTA_SAIDA || '-1' NUMERO_TITULO, NS.VALOR_TOTAL VALOR, NS.DATA_EMISSAO VENCIMENTO"
    "  FROM TRELM_MAT.NOTA_SAIDA NS"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 8)";
// Reads the titles linked to the invoices with their current due date. Unlike
// `kSqlImpressaoDuplicata`, it filters on no charge type and never takes the original due date.
const char* const kSqlDuplicataMetodoC =
    "SELECT NS.NOTA_SAIDA, T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.VALOR, T.DATA_VENCIMENTO VENCIMENTO"
    "  FROM TRELM_MAT.NOTA_SAIDA NS"
    "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RL ON RL.SEQUENCIAL_NOTA_SAIDA = NS.SEQUENCIAL_NOTA_SAIDA"
    "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RL.SEQUENCIAL_TITULO_RECEBER"
    " WHERE NS.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 8)";

// A key numbers a working list in `TRELM.CLAUSULA_IN`, and the queries here pick their notes or
// invoices by it. Rows left under a key would therefore join the next list built there.
void limpaChaves(std::initializer_list<int> chaves)
{
    for (int c : chaves)
        LimpaClausulaIn(c);
}

} // namespace

// Counts the titles without a settlement date among the invoices under key 9, so the caller must
// fill that key first. One open title is enough for false; invoices with no linked title at all
// also give true.
bool TF_eDoc::titulosReceberBaixados()
{
    return Database1()
               .execute(QStringLiteral(
                   "SELECT COUNT(*) FROM TRELM_FIN.TITULO_RECEBER T"
                   "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
                   " WHERE T.DATA_BAIXA IS NULL"
                   "   AND R.SEQUENCIAL_NOTA_SAIDA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 9)"))
               .value(0, 0)
               .toInt()
           == 0;
}

// Puts the selected notes under key 7, finds their outgoing invoices, and splits these between key
// 8 (duplicates) and key 9 (bank slips). The duplicates go first, then the check of the selection,
// the slips, the voucher, the pending stubs and the pallet receipt. The printing steps read the
// keys, so these must stay filled until the method ends.
void TF_eDoc::documentosNotas()
{
    dataset::Query* sel = selecionarNFe();
    LimpaClausulaIn(7);
    // With no selection or a closed query the loop adds nothing, key 7 stays empty and the query
    // below finds no invoice.
    for (int i = 0; sel && sel->isActive() && i < sel->recordCount(); ++i)
        InsereClausulaIn(7, sel->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")));
    const db::Result docs = Database1().execute(QString::fromLatin1(kSqlDocumentosFinanceiros));

    // The duplicate data the configured routine would print.
    if (docs.rowCount() > 0) {
        // The first row, the invoice with the highest sequential, chooses the query for the whole
        // run; the other rows are not looked at for this.
        const QVariant empresa = docs.value(0, QStringLiteral("CODIGO_EMPRESA"));
        const QString ramo = RamoAtividade(empresa.toDouble());
        if (ramo != QLatin1String("FRIG") && ramo != QLatin1String("SOAP")) {
            // Outside these two lines of business the titles are printed, restricted to charge
            // type 'CA', with the original or the current due date as the charge type sets.
            sql_impressao_duplicata = QString::fromLatin1(kSqlImpressaoDuplicata);
        } else if (docs.value(0, QStringLiteral("MARCHANT")).toInt() > 0
                   || docs.value(0, QStringLiteral("DISTRIBUIR")).toString() == QLatin1String("C")) {
            // Taken when the loading has an order whose representative is the same entity as the
            // customer, under a commission type of composition 'R', or when the loading's
            // DISTRIBUIR is "C".
            sql_impressao_duplicata = QString::fromLatin1(kSqlDuplicataMarchant);
        } else {
            sql_impressao_duplicata = QString::fromLatin1(kSqlDuplicataMetodoC);
        }
    }

    bool duplicatas = false, boletos = false;
    limpaChaves({8, 9});
    for (int i = 0; i < docs.rowCount(); ++i) {
        // 'S' means charge type 'CA', where the order's type wins over the note's. With one 'CA'
        // invoice and one of another type, the first goes to key 8, the second to key 9, and both
        // flags end up true.
        const bool duplicata = docs.value(i, QStringLiteral("DUPLICATA")).toString() == QLatin1String("S");
        InsereClausulaIn(duplicata ? 8 : 9, docs.value(i, QStringLiteral("SEQUENCIAL_NOTA_SAIDA")));
        (duplicata ? duplicatas : boletos) = true;
    }
    // The rows come in descending order, so this is the company of the lowest sequential. It stays
    // an invalid value when no invoice was found.
    const QVariant empresa = docs.rowCount() ? docs.value(docs.rowCount() - 1, QStringLiteral("CODIGO_EMPRESA")) : QVariant();
    // Empties the three keys on every way out from here on, early returns and exceptions included.
    // The catch is needed because an exception leaving a destructor would end the program.
    struct Limpa {
        ~Limpa()
        {
            try {
                limpaChaves({7, 8, 9});
            } catch (...) {
            }
        }
    } limpa;
    const bank_slips::JanelasBoleto& slips = bank_slips::Janelas_Boleto();

    if (duplicatas) {
        // Trimming and upper case let " padrao " match "PADRAO". An empty setting skips the
        // duplicates without a message and the run goes on to the slips.
        const QString layout = BuscaConfig("IMPRIME_DUPLICATA").toString().trimmed().toUpper();
        if (!layout.isEmpty()) {
            // The conversion to `std::string` makes the search compare text; two `const char*`
            // would be compared by address.
            if (std::find(std::begin(kLayoutsDuplicata), std::end(kLayoutsDuplicata), layout.toStdString())
                == std::end(kLayoutsDuplicata)) {
                ui::warning(QStringLiteral("Layout de Duplicata (") + layout
                            + QStringLiteral(") não homologado para o eDoc! Verifique os parametros de configuração do "
                                             "sistema."));
                // An unknown layout ends the whole run, so the slips, the voucher and the receipts
                // are not reached either.
                return;
            }
            if (layout == QLatin1String("PADRAO")) {
                if (!slips.visualizaDuplicatas)
                    return invoicing::JanelaIndisponivel(QStringLiteral("Impressão Boleto"));
                slips.visualizaDuplicatas(this, empresa);
            } else {
                // Both the lookup and the routine it returns may be unset. Either case ends in the
                // error message below, after which the run continues with the slips.
                const auto& procura = edoc::Janelas_Edoc().rotinaImpressao;
                const auto rotina = procura ? procura(layout) : std::function<void(QObject*)>();
                if (rotina)
                    rotina(this);
                else
                    ui::error(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"));
            }
        }
    }

    // The selection is fetched again after the duplicates, and the check stands here: a refusal
    // stops the slips and all that follows, but not the duplicates already handled above.
    sel = selecionarNFe();
    sel->first();
    if (!verificaSelecaoAutorizada(sel))
        return;

    if (boletos) {
        // Looks at key 9 as a whole: the slips are refused only when none of its invoices has an
        // open title. The refusal, like a negative answer of the next check, still lets the
        // voucher and the receipts follow.
        if (titulosReceberBaixados()) {
            ui::warning(QStringLiteral("Os Títulos a Receber estão baixados! Para reimprimir os boletos precisa ser feito "
                                       "direto no programa de Títulos a Receber."));
        } else if (verificarHomologacaoBoletos()) {
            if (!slips.gerenciarGeracaoBoleto)
                return invoicing::JanelaIndisponivel(QStringLiteral("Impressão Boleto"));
            // 2: view the slips.
            slips.gerenciarGeracaoBoleto(this, empresa, false, 2, true, false);
        }
    }
    // Taken from the last row of the selection, not from the invoices found, so a note without an
    // outgoing invoice can be the one passed on. It is an invalid value when nothing is selected.
    const QVariant ultimaNota = sel && sel->isActive() && !sel->isEmpty()
                                    ? sel->valueAt(sel->recordCount() - 1, QStringLiteral("ID_NOTA_FISCAL"))
                                    : QVariant();
    // Stands outside the try blocks on purpose of order: an exception here ends the run before the
    // stubs and the pallet receipt.
    visualizaVoucher(ultimaNota);
    // The pending stubs and the pallet receipt are a courtesy of the run: a failure of either
    // leaves the documents already printed as they are.
    try {
        visualizaCanhotosPendentes();
    } catch (const std::exception&) {
    }
    // A separate try, so that a failure of the pending stubs does not skip the pallet receipt.
    try {
        visualizaValePallet(ultimaNota);
    } catch (const std::exception&) {
    }
}

// Finds the term's document in the sales parameters of the current row's company, gathers the
// loadings of the ticked notes through key 1, and opens the document for them.
void TF_eDoc::btnTermoCompromissoClick()
{
    dataset::Query* ativa = getQueryAtiva();
    const QVariant empresa = ativa && ativa->isActive() && !ativa->isEmpty()
                                 ? ativa->fieldByName(QStringLiteral("CODIGO_EMPRESA")).value()
                                 : QVariant();
    const QVariant documento =
        Database1()
            .execute(QStringLiteral("SELECT ID_DOCUMENTO_TERMO_COMPROMISSO FROM TRELM_VEN.PARAMETROS"
                                    " WHERE CODIGO_EMPRESA = :CODIGO_EMPRESA"),
                     db::Params().set(QStringLiteral("CODIGO_EMPRESA"), empresa, db::FieldType::Float))
            .value(0, 0);
    // A blank value counts as not configured, just like null, since the document number is
    // converted to a number further down.
    if (documento.isNull() || documento.toString().trimmed().isEmpty()) {
        ui::warning(QStringLiteral("É necessário parametrizar o documento referente ao Termo de Compromisso nos Parâmetros "
                                   "Comerciais aba Faturamento. Verifique!"));
        return;
    }
    // Only the notes ticked now: notes an earlier action left under the key would bring loadings
    // the user did not choose into the term.
    LimpaClausulaIn(1);
    // Must run between the clearing of key 1 and the query below, which takes its notes from that
    // key.
    selecionarNotasRomaneio();
    // Several notes of one loading give it once, and notes without a loading drop out.
    const db::Result romaneios = Database1().execute(QStringLiteral(
        "SELECT DISTINCT NS.SEQUENCIAL_ROMANEIO FROM TRELM_MAT.NOTA_SAIDA NS"
        " WHERE NS.ID_NOTA_FISCAL IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 1)"
        "   AND NS.SEQUENCIAL_ROMANEIO IS NOT NULL ORDER BY 1"));
    QStringList lista;
    for (int i = 0; i < romaneios.rowCount(); ++i)
        lista << romaneios.value(i, 0).toString();
    // With no loading among the ticked notes the action ends without a message.
    if (lista.isEmpty())
        return;
    edoc::TF_ImprimeDocumento janela(this);
    // The loadings travel as one string parameter with a line break between them: 101 and 102
    // become two lines of text, not two bound numbers.
    janela.VisualizaDocumentoSemTela(documento.toDouble(),
                                     db::Params().set(QStringLiteral("SEQUENCIAL_ROMANEIO"),
                                                      lista.join(QStringLiteral("\r\n")), db::FieldType::String));
}

// Checks every selected note first, and only then offers the print options and prints what was
// ticked in them.
void TF_eDoc::btnComprovanteClick()
{
    // A receipt that fails to print is told in the error window: the user must not take a
    // missing receipt for a printed one.
    dataset::Query* sel = selecionarNFe();
    if (!sel || !sel->isActive() || sel->isEmpty()) {
        ui::warning(QStringLiteral("Nenhum Documento Selecionado para Impressão do Comprovante!"));
        return;
    }
    QStringList recusadas;
    for (int i = 0; i < sel->recordCount(); ++i) {
        const QString situacao = sel->valueAt(i, QStringLiteral("SITUACAO")).toString();
        // Authorised ("A") and cancelled ("C") notes pass, and so does any note whose emission
        // form is not 1. Only the remaining ones need the look at their order category.
        if (situacao == QLatin1String("A") || situacao == QLatin1String("C")
            || sel->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() != 1)
            continue;
        // The aggregate returns one row even when nothing matches, and NVL turns its null into 0,
        // so a note without an order category counts as not flagged.
        const int semValidade =
            Database1()
                .execute(QStringLiteral("SELECT NVL(MAX(CP.GERA_DOC_SEM_VALIDADE_FISCAL), 0) FROM TRELM_MAT.NOTA_SAIDA NS"
                                        "  JOIN TRELM_VEN.CATEGORIA_PEDIDO CP"
                                        "    ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = NS.SEQUENCIAL_CATEGORIA_PEDIDO"
                                        " WHERE NS.ID_NOTA_FISCAL = :ID_NOTA_FISCAL"),
                         db::Params().set(QStringLiteral("ID_NOTA_FISCAL"), sel->valueAt(i, QStringLiteral("ID_NOTA_FISCAL")),
                                          db::FieldType::Float))
                .value(0, 0)
                .toInt();
        // A note in situation "D" with emission form 1 is refused when the flag is 0 and passes
        // when it is 1.
        if (semValidade == 0)
            recusadas << sel->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString();
    }
    // One refused note holds back the whole batch; the loop runs to its end first so that the
    // message names all of them.
    if (!recusadas.isEmpty()) {
        ui::warning(QStringLiteral("Os comprovantes das notas ") + recusadas.join(QStringLiteral(", "))
                    + QStringLiteral(" não serão impressos pois as notas não estão Autorizadas nem Canceladas!"));
        return;
    }
    LimpaClausulaIn(13);
    const auto& fabrica = edoc::Janelas_Edoc().impressaoComprovantes;
    if (!fabrica)
        return invoicing::JanelaIndisponivel(QStringLiteral("Impressão Comprovantes"));
    // The pointer deletes the window on every return. If the factory also gave it a parent, Qt
    // removes it from that parent on deletion, so it is not deleted twice.
    const std::unique_ptr<QDialog> opcoes(fabrica(this));
    if (ui::showModal(*opcoes) != QDialog::Accepted)
        return;
    // A window of another class leaves the cast null, and accepting it prints nothing. The two
    // boxes are independent: both papers may come out, with the same `vVisualiza` choice.
    if (auto* escolha = dynamic_cast<TF_eDoc_Impressao_Comprovantes*>(opcoes.get())) {
        if (escolha->chkComprovanteEntrega->isChecked())
            imprimeComprovante(13, escolha->vVisualiza);
        if (escolha->chkRelacaoCanhotos->isChecked())
            imprimeRelacaoCanhotos(escolha->vVisualiza);
    }
}

} // namespace trelm
