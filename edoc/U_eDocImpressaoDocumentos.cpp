/*
 * Finds which documents go with the selected CT-e and prints or previews them. One query yields a
 * row per CT-e and document, tagged CO, DE, CA or AB; showing the window runs it and offers a box
 * for each tag found. On confirmation the rows are first checked for authorisation, then contracts
 * and declarations are produced row by row, either as a report or as an office file merged with
 * data. Freight letters and fuelling are handed to outside routines. CLAUSULA_IN links the steps:
 * key 16 must hold the selection before the window is shown, and key 17 holds the CT-e being
 * produced.
 */
#include "edoc/U_eDocImpressaoDocumentos.h"

#include "framework/reports/U_Preview.h"
#include "framework/trelm/Database1.h"
#include "framework/trelm/Sistema.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/JanelasAcerto.h"
#include "platform/report/FormulariosPapel.h"
#include "platform/report/Printers.h"
#include "platform/report/ProgramaOffice.h"
#include "platform/report/ReportError.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace trelm::edoc {

namespace {

// The CT-e of the selection, of the kinds that carry documents, whose subcontracted carrier is
// not one of the companies themselves.
const char* const kSelecionado = "C.ID_CTE IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 16)";
// This fragment and the two conditions below open with " AND", so they can only follow a first
// condition such as kSelecionado. They also fix the aliases: C must be the CT-e and, for kVisivel,
// M the document model.
const char* const kNormal = " AND C.TIPO_CTE IN (0, 3)";
// A CT-e without a subcontracted carrier stays in: its null id equals no carrier, so the subquery
// finds nothing and NOT EXISTS holds. It drops out when the carrier's CPF_CNPJ is also the CGC of
// a row in EMPRESA.
const char* const kSubcontratadoNaoEEmpresa =
    " AND NOT EXISTS (SELECT 1 FROM TRELM_VEN.TRANSPORTADORA T, TRELM_VEN.ENTIDADE E"
    "                  WHERE T.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE AND E.ID_ENTIDADE = T.ID_ENTIDADE"
    "                    AND E.CPF_CNPJ IN (SELECT EM.CGC FROM TRELM_FIS.EMPRESA EM))";
// USER is the Oracle session's user, so the list depends on the database login: a model whose
// folder belongs to none of that user's groups gives no row.
const char* const kVisivel =
    " AND M.ID_GRUPO_DOCUMENTO_PASTA IN (SELECT PASTA.ID_GRUPO_DOCUMENTO_PASTA"
    "   FROM TRELM.GRUPO_DOCUMENTO_PASTA PASTA, TRELM.GRUPO_DOCUMENTO_USUARIO GRUPO"
    "  WHERE GRUPO.ID_GRUPO_DOCUMENTO = PASTA.ID_GRUPO_DOCUMENTO AND GRUPO.USUARIO LIKE TRIM(USER))";
// Shared by the four branches because UNION ALL needs the same columns in the same order. The last
// three feed the authorisation check made before printing.
const char* const kColunasCTe = " C.ID_CTE, C.SITUACAO, C.FORMA_EMISSAO, C.NUMERO_DOCUMENTO";

} // namespace

// Joins four searches, each marking its rows with TIPO. The contract and declaration branches
// bring a model and a file name ending in the CT-e id, which documento later takes apart; the
// other two fill those columns with 0 and NULL, as their printing needs no model. The fuelling
// branch is the one that omits kNormal, so it takes a selected CT-e of whatever TIPO_CTE.
QString SqlDocumentosCTe()
{
    const QString sel = QLatin1String(kSelecionado);
    const QString cte = QLatin1String(kColunasCTe);
    // In the declaration branch TOMADOR_PAPEL picks the paying party: 3 takes the recipient's id,
    // and a value outside 0 to 4 makes DECODE return null, so no row joins. A CT-e can come back
    // several times: with one contract and two declarations CT-e 15 gives CO, DE, DE, kept
    // together by the final order.
    return QStringLiteral("SELECT * FROM (\n"
                          // contract of a subcontracted trip
                          "SELECT M.ID_MODELO_DOCUMENTO, 'CO' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.MODELO,"
                          " M.TIPO TIPO_DOCUMENTO,") +
           cte +
           QStringLiteral("  FROM TRELM_FIS.CTE C"
                          "  JOIN TRELM_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                          "  JOIN TRELM.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = P.ID_MODELO_DOCUMENTO_CONTRATO"
                          " WHERE ") +
           sel + QLatin1String(kNormal) + QLatin1String(kSubcontratadoNaoEEmpresa) + QLatin1String(kVisivel) +
           QStringLiteral(
               "   AND EXISTS (SELECT 1 FROM TRELM_FIS.CTE_VIAGEM_PEDIDO VP, TRELM_FIS.CTE_VIAGEM V"
               "                WHERE VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO AND V.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM"
               "                  AND NVL(V.SUBCONTRATACAO, 0) = 1)\n"
               "UNION ALL\n"
               // declarations the payer's carrier documents name
               "SELECT M.ID_MODELO_DOCUMENTO, 'DE' TIPO, M.NOME_ARQUIVO || '-' || C.ID_CTE NOME_ARQUIVO, M.MODELO,"
               " M.TIPO TIPO_DOCUMENTO,") +
           cte +
           QStringLiteral("  FROM TRELM_FIS.CTE C"
                          "  JOIN TRELM_VEN.DOCUMENTOS_TRANSPORTADORA D ON D.CODIGO_EMPRESA = C.CODIGO_EMPRESA"
                          "   AND D.ID_ENTIDADE = DECODE(C.TOMADOR_PAPEL, 0, C.REMETENTE_ID_ENTIDADE, 1, C.EXPEDIDOR_ID_ENTIDADE,"
                          "                              2, C.RECEBEDOR_ID_ENTIDADE, 3, C.DESTINATARIO_ID_ENTIDADE,"
                          "                              4, C.TOMADOR_ID_ENTIDADE)"
                          "  JOIN TRELM.MODELO_DOCUMENTO M ON M.ID_MODELO_DOCUMENTO = D.ID_MODELO_DOCUMENTO"
                          " WHERE ") +
           sel + QLatin1String(kNormal) + QLatin1String(kVisivel) +
           QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM TRELM_FIS.CTE S WHERE S.ID_CTE_SUBSTITUIDO = C.ID_CTE)\n"
                          "UNION ALL\n"
                          // freight letters
                          "SELECT 0 ID_MODELO_DOCUMENTO, 'CA' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO,") +
           cte + QStringLiteral("  FROM TRELM_FIS.CTE C WHERE ") + sel + QLatin1String(kNormal) +
           QLatin1String(kSubcontratadoNaoEEmpresa) +
           QStringLiteral("   AND EXISTS (SELECT 1 FROM TRELM_FIS.CTE_CARTA_FRETE CF WHERE CF.ID_CTE = C.ID_CTE)\n"
                          "UNION ALL\n"
                          // the trip's fuelling
                          "SELECT 0 ID_MODELO_DOCUMENTO, 'AB' TIPO, NULL NOME_ARQUIVO, NULL MODELO, NULL TIPO_DOCUMENTO,") +
           cte + QStringLiteral("  FROM TRELM_FIS.CTE C WHERE ") + sel +
           QStringLiteral("   AND EXISTS (SELECT 1 FROM TRELM_FIS.CTE_VIAGEM_PEDIDO VP, TRELM_FIS.CTE_VIAGEM_ABASTECIMENTO A"
                          "                WHERE VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO"
                          "                  AND A.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM)\n"
                          ") DOCUMENTOS ORDER BY ID_CTE, TIPO");
}

TF_eDocImpressaoDocumentos::TF_eDocImpressaoDocumentos(QWidget* parent)
    : TF_Print_Form5(parent)
{
    setObjectName(QStringLiteral("F_eDocImpressaoDocumentos"));
    setWindowTitle(QStringLiteral("Impressão de Documentos"));
    // Relies on the base form having already given Corpo a QVBoxLayout; none is created here.
    auto* corpo = static_cast<QVBoxLayout*>(Corpo->layout());
    const auto caixa = [&](const char* nome, const QString& texto) {
        auto* c = new QCheckBox(texto, Corpo);
        c->setObjectName(QLatin1String(nome));
        corpo->addWidget(c);
        return c;
    };
    chkContrato = caixa("chkContrato", QStringLiteral("Contrato Prestação Serviço"));
    chkDeclaracao = caixa("chkDeclaracao", QStringLiteral("Declaração"));
    chkCartaFrete = caixa("chkCartaFrete", QStringLiteral("Carta Frete"));
    chkAbastecimento = caixa("chkAbastecimento", QStringLiteral("Abastecimento Viagem"));
    corpo->addStretch(1);
    // With no database registered the query is built without a session, so the window can still be
    // constructed; a session is needed by the time FormShow opens it.
    ppQ_Reports = new dataset::Query(Database1Registrado() ? &Database1() : nullptr, this);
    ppQ_Reports->setObjectName(QStringLiteral("ppQ_Reports"));
    // The text is fixed for the window's life. The selection comes in through key 16 when the
    // query is opened, not through the SQL.
    ppQ_Reports->setSql(SqlDocumentosCTe());
    // The argument means "print", so the preview button passes false although the method is named
    // after previewing.
    EventoVisualizaFilho = [this] { B_VisualizaClick(false); };
    EventoImprimeFilho = [this] { B_VisualizaClick(true); };
}

// Releases data sets still held when a document ended in an exception and the loop's own release
// was skipped. The destructor's body runs before members and child objects, ppQ_Reports among
// them, are destroyed.
TF_eDocImpressaoDocumentos::~TF_eDocImpressaoDocumentos() { conjuntos_.libera(); }

void TF_eDocImpressaoDocumentos::FormShow()
{
    TF_Print_Form5::FormShow();
    // Closed and opened again so that each showing lists the rows of the current selection.
    ppQ_Reports->close();
    ppQ_Reports->open();
    const std::pair<QCheckBox*, const char*> caixas[] = {
        {chkContrato, "CO"}, {chkDeclaracao, "DE"}, {chkCartaFrete, "CA"}, {chkAbastecimento, "AB"}};
    // All boxes are cleared first, then those with at least one row are enabled and ticked. Rows
    // CO, CO and AB leave the contract and the fuelling ticked and the other two disabled.
    for (const auto& [c, tipo] : caixas) {
        c->setEnabled(false);
        c->setChecked(false);
    }
    for (int i = 0; i < ppQ_Reports->recordCount(); ++i)
        for (const auto& [c, tipo] : caixas)
            if (ppQ_Reports->valueAt(i, QStringLiteral("TIPO")).toString() == QLatin1String(tipo)) {
                c->setEnabled(true);
                c->setChecked(true);
            }
    Software = report::ProgramaOffice::localiza().isEmpty() ? QStringLiteral("NENHUM") : QStringLiteral("OPENOFFICE");
}

// Runs the ticked kinds, printing when imprimir is true and previewing otherwise. Both checks come
// before any output, so a refusal leaves nothing half printed.
void TF_eDocImpressaoDocumentos::B_VisualizaClick(bool imprimir)
{
    if (!chkContrato->isChecked() && !chkDeclaracao->isChecked() && !chkCartaFrete->isChecked() &&
        !chkAbastecimento->isChecked()) {
        ui::warning(QStringLiteral("É Necessário Informar um Tipo de Documento!"));
        return;
    }
    // EPEC and other contingency forms print before the authorisation.
    for (int i = 0; i < ppQ_Reports->recordCount(); ++i)
        if (ppQ_Reports->valueAt(i, QStringLiteral("SITUACAO")).toString() != QLatin1String("A") &&
            ppQ_Reports->valueAt(i, QStringLiteral("FORMA_EMISSAO")).toInt() == 1) {
            // The check goes over all the listed rows, whether or not their kind is ticked, and
            // the first one that fails stops the whole run: SITUACAO "B" with FORMA_EMISSAO 1 is
            // refused, while the same SITUACAO with another form of emission passes.
            ui::warning(QStringLiteral("O CT-e ") + ppQ_Reports->valueAt(i, QStringLiteral("NUMERO_DOCUMENTO")).toString() +
                        QStringLiteral(" Não esta com situação Autorizada! Por favor Verifique."));
            return;
        }
    if (chkContrato->isChecked() || chkDeclaracao->isChecked()) {
        cont = 0;
        const QString programa = Software == QLatin1String("NENHUM") ? QString() : report::ProgramaOffice::localiza();
        // Stays empty when no office program is found. documento then gets a null pointer, which
        // matters only to office models; report models still run. One instance serves all the
        // rows.
        std::optional<report::ProgramaOffice> office;
        if (!programa.isEmpty())
            office.emplace(programa);
        for (int i = 0; i < ppQ_Reports->recordCount(); ++i) {
            const QString tipo = ppQ_Reports->valueAt(i, QStringLiteral("TIPO")).toString();
            if (!((tipo == QLatin1String("CO") && chkContrato->isChecked()) ||
                  (tipo == QLatin1String("DE") && chkDeclaracao->isChecked())))
                continue;
            // The row is copied by field name, so documento depends on the map and not on the
            // query or a row number.
            QVariantMap linha;
            for (const QString& campo : ppQ_Reports->fieldNames())
                linha.insert(campo, ppQ_Reports->valueAt(i, campo));
            try {
                // Key 17 is emptied before the insert so that it holds this row's CT-e alone. If
                // either step fails the row is reported and skipped, because its document would be
                // built with the wrong CT-e or none; cont counts the rows that got through.
                LimpaClausulaIn(17);
                InsereClausulaIn(17, linha.value(QStringLiteral("ID_CTE")).toDouble());
                ++cont;
            } catch (const std::exception&) {
                ui::error(QString::fromUtf8(kProblemasModelo), QString::fromUtf8(kTituloAdvertencia));
                continue;
            }
            documento(linha, imprimir, office ? &*office : nullptr);
            // Released after each document, so the next row's monta does not start with this one's
            // data sets.
            conjuntos_.libera();
        }
    }
    // These routines are replaceable and may be unset, in which case the user is told that the
    // window is unavailable. They run once for the whole selection and receive just the print
    // flag, no CT-e id.
    const auto imprimePeloGerenciador = [](const std::function<void(bool)>& rotina, bool imprime, const QString& titulo) {
        if (rotina)
            rotina(imprime);
        else
            invoicing::JanelaIndisponivel(titulo);
    };
    if (chkCartaFrete->isChecked())
        imprimePeloGerenciador(imprimeCartaFrete, imprimir, QStringLiteral("Carta Frete"));
    if (chkAbastecimento->isChecked())
        imprimePeloGerenciador(previewAbastecimentoViagem, imprimir, QStringLiteral("Abastecimento Viagem"));
    ui::information(QString::fromUtf8(kProcessoConcluido), QString::fromUtf8(kTituloAviso));
}

// Produces one document. The model decides the route: a report is rendered here, while other
// models are written to disk, merged and passed to the office program. Key 17 must already hold
// the CT-e.
void TF_eDocImpressaoDocumentos::documento(const QVariantMap& linha, bool imprimir, const report::ProgramaOffice* office)
{
    ModeloDocumento m;
    m.id = linha.value(QStringLiteral("ID_MODELO_DOCUMENTO")).toDouble();
    m.nomeArquivo = linha.value(QStringLiteral("NOME_ARQUIVO")).toString();
    m.modelo = linha.value(QStringLiteral("MODELO")).toByteArray();
    m.tipo = linha.value(QStringLiteral("TIPO_DOCUMENTO")).toString();
    // Must come before both routes: the report is built from these data sets and the office merge
    // takes its data from topo.
    conjuntos_.monta(m.id, nullptr, true);
    if (m.relatorio()) {
        // A report template here is the template row of the document, run as the printing
        // window runs one.
        if (const auto lido = LeModeloDocumento(m.id))
            m.descricao = lido->descricao;
        const report::BandReport r = RelatorioModelo(m, conjuntos_);
        if (imprimir) {
            report::printers().print(r.render(), report::FormulariosPapel::instancia().impressora());
        } else {
            TF_Preview preview(this);
            preview.Execute(r);
        }
        return;
    }
    // Tested after the report route, which needs no office program.
    if (!office) {
        ui::error(QString::fromUtf8(kSemSoftware), QString::fromUtf8(kTituloAdvertencia));
        return;
    }
    QStringList documentos;
    try {
        // The stored name carries the CT-e id after the file's name ("contrato.odt-15"): each
        // CT-e's document is written as "contrato-15.odt".
        const QString base = m.nomeArquivo.section(QLatin1Char('-'), 0, -2);
        // The id is split off at the last hyphen, so hyphens in the name survive:
        // "termo-frete.odt-15" has the base "termo-frete.odt" and becomes "termo-frete-15.odt".
        // The id goes before the suffix so that the file keeps its type.
        const QFileInfo info(base.isEmpty() ? m.nomeArquivo : base);
        const QString sufixo = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
        const QString arquivo = ArquivoModelo(info.completeBaseName() + QLatin1Char('-') +
                                              m.nomeArquivo.section(QLatin1Char('-'), -1) + sufixo);
        QFile f(arquivo);
        if (!f.open(QIODevice::WriteOnly) || f.write(m.modelo) != m.modelo.size())
            throw report::ReportError(arquivo);
        // Closed before the merge, which opens the file by name; bytes still in the buffer would
        // be missing from what it reads.
        f.close();
        documentos = MesclaModeloOffice(arquivo, conjuntos_.topo());
    } catch (const std::exception&) {
        ui::warning(QString::fromUtf8(kModeloInacessivel));
        return;
    }
    const QString impressora = report::FormulariosPapel::instancia().impressora();
    for (const QString& d : documentos) {
        if (!imprimir) {
            // A program that does not start ends the preview for the remaining files too, unlike a
            // failed conversion below, which skips one file.
            if (!office->exibe(d)) {
                ui::warning(QString::fromUtf8(kOfficeNaoIniciou));
                return;
            }
            continue;
        }
        // A document that cannot be converted is reported and the run goes on with the next one.
        QString pdf;
        try {
            pdf = office->convertePdf(d, PastaModelos());
        } catch (const report::ReportError&) {
            ui::warning(QString::fromUtf8(kModeloInacessivel));
            continue;
        }
        ImprimeArquivo(pdf, this, impressora);
        // The printer's queue is waited on after each file, before the next is converted and sent,
        // so the documents go out one at a time in list order.
        report::aguardaFilaImpressao(impressora);
    }
}

} // namespace trelm::edoc
