// The conference reports of NF-e and NFS-e and what the four reports share: the logo, showing or
// printing. The CT-e reports are in RelatoriosConferenciaCTe.cpp.

#include "edoc/RelatoriosConferencia.h"
#include "edoc/RelatoriosConferenciaLayout.h"
#include "framework/reports/U_Preview.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/report/Renderer.h"
#include "platform/ui/Dialogs.h"

#include <QPrinter>

namespace trelm::edoc {

using namespace conferencia;
using report::Band;
using report::BandContext;
using report::Element;

namespace {

// The notes under key 5 with the emitter, recipient, totals and carrier as the DANFE shows them.
// The view's totals are texts with a decimal point; the poverty-fund parts are not ICMS. The
// departure time is the loading's when its departure was stored with a time, else the current one.
const char* const kSqlDanfe =
    "SELECT V.ID_NOTA_FISCAL, V.FANTASIA_EMIT,\n"
    "       V.ENDERECO_EMIT || ' ' || V.NUMERO_EMIT || ' ' || V.BAIRRO_EMIT AS ENDERECO_REMETENTE,\n"
    "       V.MUNICIPIO_EMIT || ' - ' || V.CEP_EMIT AS MUNICIPIO_EMIT,\n"
    "       'FONE: ' || V.FONE_EMIT AS FONE_EMITENTE,\n"
    "       V.NUMERO_DOCUMENTO, V.SERIE, V.CHAVE_ACESSO,\n"
    "       CASE WHEN V.TIPO_DOCUMENTO = 0 THEN 2 ELSE 1 END AS TIPO_NOTA,\n"
    "       V.NOME_DEST AS NOME_DESTINATARIO, N.IE_DEST AS IE_DESTINATARIO, V.IEST_EMIT AS IEST,\n"
    "       TRELM.FORMATA_CNPJ(V.DOCUMENTO_DEST) AS CNPJ_CPF_DESTINATARIO,\n"
    "       V.ENDERECO_DEST || ',' || V.NUMERO_DEST AS ENDERECO_DESTINATARIO, V.BAIRRO_DEST AS BAIRRO_DESTINATARIO,\n"
    "       V.CEP_DEST AS CEP_DESTINATARIO, V.MUNICIPIO_DEST AS MUNICIPIO_DESTINATARIO, V.FONE_DEST AS FONE_DESTINATARIO,\n"
    "       V.UF_DEST AS UF_DESTINATARIO,\n"
    "       TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY') AS DATA_EMISSAO_NOTA,\n"
    "       SUBSTR(V.DH_SAIDA_ENTRADA, 9, 2) || '/' || SUBSTR(V.DH_SAIDA_ENTRADA, 6, 2) || '/'\n"
    "         || SUBSTR(V.DH_SAIDA_ENTRADA, 1, 4) AS DATA_SAIDA_ENTRADA_NOTA,\n"
    "       NVL((SELECT MAX(TO_CHAR(R.DATA_SAIDA, 'HH24:MI:SS'))\n"
    "              FROM TRELM_MAT.NOTA_SAIDA NS\n"
    "              JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = NS.SEQUENCIAL_ROMANEIO\n"
    "             WHERE NS.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL AND R.DATA_SAIDA <> TRUNC(R.DATA_SAIDA)),\n"
    "           TO_CHAR(SYSDATE, 'HH24:MI:SS')) AS HORA_SAIDA,\n"
    "       CASE V.FORMA_PAGAMENTO WHEN 0 THEN 'PAGAMENTO A VISTA' WHEN 1 THEN 'PAGAMENTO A PRAZO'\n"
    "         WHEN 2 THEN 'OUTROS' END AS DESCRICAO_FATURAMENTO,\n"
    "       V.BASE_ICMS AS BASE_CALCULO_ICMS, V.VALOR_ICMS - V.VALOR_FCP AS VALOR_ICMS,\n"
    "       V.BASE_ICMS_ST AS BASE_CALCULO_ICMS_ST, V.VALOR_ICMS_ST - V.VALOR_FCPST AS VALOR_ICMS_ST,\n"
    "       CAST(NVL(V.VPROD, '0') AS NUMERIC) AS VALOR_PRODUTOS, CAST(NVL(V.VFRETE, '0') AS NUMERIC) AS VALOR_FRETE,\n"
    "       CAST(NVL(V.VSEG, '0') AS NUMERIC) AS VALOR_SEGURO, CAST(NVL(V.VDESC, '0') AS NUMERIC) AS VALOR_DESCONTO,\n"
    "       CAST(NVL(V.VOUTRO, '0') AS NUMERIC) AS OUTRAS_DESPESAS, CAST(NVL(V.VIPI, '0') AS NUMERIC) AS VALOR_IPI,\n"
    "       CAST(NVL(V.VNF, '0') AS NUMERIC) AS VALOR_TOTAL_NOTA,\n"
    "       V.NOME_TRANSP AS NOME_TRANSPORTADOR,\n"
    "       CASE V.MODALIDADE_FRETE WHEN 0 THEN '0-Emitente' WHEN 1 THEN '1-Dest/Rem' WHEN 2 THEN '2-Terceiros'\n"
    "         WHEN 9 THEN '9-Sem Frete' END AS MODALIDADE_FRETES,\n"
    "       V.PLACA_VEICULO, V.UF_PLACA, TRELM.FORMATA_CNPJ(V.DOCUMENTO_TRANSP) AS CNPJ_CPF_TRANSPORTADOR,\n"
    "       V.ENDERECO_TRANSP, V.MUNICIPIO_TRANSP, V.UF_TRANSP, V.IE_TRANSP,\n"
    "       NVL(N.QUANTIDADE_VOLUMES, 0) AS QUANTIDADE_VOLUMES, V.ESPECIE_VOLUMES, V.MARCA_VOLUMES,\n"
    "       N.PESO_BRUTO, N.PESO_LIQUIDO,\n"
    "       V.OBSERVACOES AS INFORMACOES_COMPLEMENTARES, V.INFORMACOES_FISCO\n"
    "  FROM TRELM_NFE.VW_NFE2 V\n"
    "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL\n"
    " WHERE V.ID_NOTA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 5)\n"
    " ORDER BY N.DATA_CRIACAO, V.NUMERO_DOCUMENTO, V.ID_NOTA_FISCAL";

// The items of one note. An item returned as value only ("V") moves no goods: quantity 0.
const char* const kSqlItens =
    "SELECT V.ID_ITEM_NOTA, V.CODIGO_PRODUTO,\n"
    "       TRIM(V.DESCRICAO || ' ' || V.INFORMACOES_ADICIONAIS) AS DESCRICAO,\n"
    "       V.NCM, V.CST_ICMS, V.CFOP,\n"
    "       NVL(V.UNIDADE_MEDIDA, V.UNIDADE_TRIBUTAVEL) AS UNIDADE_MEDIDA,\n"
    "       CASE WHEN I.TIPO_DEVOLUCAO = 'V' THEN 0 ELSE CAST(V.QUANTIDADE AS NUMERIC) END AS QUANTIDADE,\n"
    "       CAST(V.VALOR_UNITARIO AS NUMERIC) AS VALOR_UNITARIO, CAST(V.TOTAL_ITEM AS NUMERIC) AS TOTAL_ITEM,\n"
    "       V.BASE_ICMS, V.VALOR_ICMS - V.VALOR_FCP AS VALOR_ICMS, V.VALOR_IPI,\n"
    "       V.ALIQUOTA_ICMS - V.PERC_FCP AS ALIQUOTA_ICMS, V.ALIQUOTA_IPI,\n"
    "       NVL(P.CASA_DECIMAL_QUANTIDADE_NFE, 4) AS CASA_DECIMAL_QUANTIDADE_NFE,\n"
    "       V.ORIGEM_MERCADORIA, N.CODIGO_EMPRESA, N.TIPO_DOCUMENTO, N.FINALIDADE_EMISSAO\n"
    "  FROM TRELM_NFE.VW_ITEM_NFE2 V\n"
    "  JOIN TRELM_NFE.ITEM_NOTA I ON I.ID_ITEM_NOTA = V.ID_ITEM_NOTA\n"
    "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL\n"
    "  LEFT JOIN TRELM_NFE.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  LEFT JOIN TRELM_VEN.PARAMETROS PV ON PV.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    " WHERE V.ID_NOTA_FISCAL = :ID_NOTA_FISCAL\n"
    " ORDER BY V.NUMERO_ITEM";

// The duplicates of one note; a duplicate without value is not one.
const char* const kSqlFatura =
    "SELECT F.NDUP, F.VDUP, F.DATA_VENCIMENTO\n"
    "  FROM TRELM_NFE.VW_FATURA2 F\n"
    " WHERE F.ID_NOTA_FISCAL = :ID_NOTA_FISCAL AND F.VDUP > 0\n"
    " ORDER BY F.DATA_VENCIMENTO, F.NDUP";

// The service notes under key 5, one row per note, with the retentions summed over the items.
const char* const kSqlNFSe =
    "SELECT V.ID_NOTA_FISCAL, MAX(E.RAZAO_SOCIAL) AS NOME_EMITENTE,\n"
    "       MAX(E.CEP || ' - ' || E.ENDERECO || '. ' || E.NUMERO || ' - ' || E.BAIRRO) AS ENDERECO_EMITENTE,\n"
    "       MAX(E.CIDADE || ' - ' || E.UF) AS CIDADE_EMITENTE,\n"
    "       MAX('Telefone: ' || E.FAX) AS FONE_EMITENTE,\n"
    "       MAX('Inscr. Estadual/RG: ' || E.INSCRICAO_ESTADUAL) AS IE_EMITENTE,\n"
    "       MAX('Email: ' || NVL(E.MAIL_FATURAMENTO_SAIDA, E.EMAIL_FINANCEIRO)) AS EMAIL_EMITENTE,\n"
    "       MAX('CNPJ/CPF: ' || TRELM.FORMATA_CNPJ(E.CGC)) AS CNPJ_EMITENTE,\n"
    "       MAX('Incrição Municipal: ' || E.INSCRICAO_MUNICIPAL) AS IM_EMITENTE,\n"
    "       MAX('Código Atividade: ' || S.CODIGO_ATIVIDADE_SERVICO) AS ATIVIDADE_EMITENTE,\n"
    "       MAX('Código: ' || V.NATUREZA_OPERACAO) AS NATUREZA_OPERACAO,\n"
    "       V.NUMERO_DOCUMENTO, V.SERIE, V.CHAVE_ACESSO, MAX(TO_CHAR(N.DATA_EMISSAO, 'DD/MM/YYYY')) AS DATA_EMISSAO_NOTA,\n"
    "       MAX(V.NOME_DEST) AS NOME_DESTINATARIO, MAX(TRELM.FORMATA_CNPJ(V.DOCUMENTO_DEST)) AS CNPJ_CPF_DESTINATARIO,\n"
    "       MAX(N.IE_DEST) AS IE_DESTINATARIO, MAX(V.CEP_DEST) AS CEP_DESTINATARIO,\n"
    "       MAX(V.ENDERECO_DEST || ',' || V.NUMERO_DEST) AS ENDERECO_DESTINATARIO, MAX(V.BAIRRO_DEST) AS BAIRRO_DESTINATARIO,\n"
    "       MAX(V.MUNICIPIO_DEST) AS MUNICIPIO_DESTINATARIO, MAX(V.UF_DEST) AS UF_DESTINATARIO,\n"
    "       MAX(N.VALOR_TOTAL) AS VALOR_TOTAL, MAX(TRELM.EXTENSO(N.VALOR_TOTAL)) AS VALOR_TOTAL_EXTENSO,\n"
    "       NVL(SUM(ROUND(I.VALOR_TOTAL * I.INSS / 100, 2)), 0) AS INSS,\n"
    "       NVL(SUM(ROUND(I.VALOR_TOTAL * I.IRRF / 100, 2)), 0) AS IRRF,\n"
    "       NVL(SUM(ROUND(I.VALOR_TOTAL * I.CSLL / 100, 2)), 0) AS CSLL,\n"
    "       NVL(SUM(ROUND(I.BASE_CALCULO_PIS * I.ALIQUOTA_PERCENTUAL_PIS / 100, 2)), 0) AS PIS,\n"
    "       NVL(SUM(ROUND(I.BASE_CALCULO_COFINS * I.ALIQUOTA_PERCENTUAL_COFINS / 100, 2)), 0) AS COFINS,\n"
    "       RTRIM(RTRIM(TO_CHAR(NVL(MAX(I.ISS), 0), 'FM999990.9999'), '0'), '.') || '%' AS ALIQUOTA_ISS,\n"
    "       NVL(SUM(I.VALOR_ISS), 0) AS VALOR_ISSQN,\n"
    "       RTRIM(RTRIM(TO_CHAR(NVL(MAX(N.VALOR_TOTAL), 0) / 100 * 17.59, 'FM999999999990.999999'), '0'), '.')\n"
    "         || ' (17,59%) Fonte IBPT' AS VALOR_APROX_TRIBUTOS,\n"
    "       MAX(V.OBSERVACOES) AS INFORMACOES_COMPLEMENTARES, MAX(N.SITUACAO) AS SITUACAO\n"
    "  FROM TRELM_NFE.VW_NFE2 V\n"
    "  JOIN TRELM_NFE.NOTA_FISCAL N ON N.ID_NOTA_FISCAL = V.ID_NOTA_FISCAL\n"
    "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
    "  LEFT JOIN TRELM_MAT.NOTA_SAIDA S ON S.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
    "  LEFT JOIN TRELM_MAT.ITEM_NOTA_SERVICO I ON I.SEQUENCIAL_NOTA_SAIDA = S.SEQUENCIAL_NOTA_SAIDA\n"
    " WHERE V.ID_NOTA IN (SELECT C.NUMERO FROM TRELM.CLAUSULA_IN C WHERE C.CHAVE = 5)\n"
    " GROUP BY V.ID_NOTA_FISCAL, V.NUMERO_DOCUMENTO, V.SERIE, V.CHAVE_ACESSO\n"
    " ORDER BY V.NUMERO_DOCUMENTO, V.ID_NOTA_FISCAL";

// Rows of a query as a sub-report: column header and one detail line per row.
std::shared_ptr<report::BandReport> subRelatorio(const report::DataSource* dados)
{
    // Builds the empty shell that both note reports fill with columns. The caller gets a shared
    // pointer, so it can hand the sub-report to a band and go on adding elements to the same
    // object afterwards.
    auto sub = std::make_shared<report::BandReport>();
    // The sub-report keeps only this raw pointer and does not own the source. The source is a
    // member of the same montage that holds the report, so the two live and die together.
    sub->data = dados;
    // A note may have no row in a list, for instance when no duplicate has a value above 0. With
    // this set, the list is still printed, so its title and column headings keep their place on
    // the page.
    sub->printIfEmpty = true;
    return sub;
}

// The lists a note's page carries: its items and duplicates, reopened for the note printing.
struct ListasNota : MontagemConferencia {
    // Both lists have an :ID_NOTA_FISCAL parameter, so they cannot be opened when the montage is
    // created. They are opened again for each note while the report prints, and their data sources
    // can be wired into the layout before that.
    Consulta itens{QString::fromUtf8(kSqlItens)};
    Consulta fatura{QString::fromUtf8(kSqlFatura)};
    // The note being printed. The group header stores it and the band of the items reads it to
    // open its query, so the header's handler must run before that band's. It holds no note until
    // the first group header prints.
    QVariant notaAtual;
};

// Adds the main query of the DANFE to the two lists. The report in the base class and the queries
// sit in one heap object, which lets the print handlers keep a plain pointer to it.
struct MontagemDanfe : ListasNota {
    Consulta danfe{QString::fromUtf8(kSqlDanfe)};
    // Counts the rows of the main query, so it has a meaning only after danfe was opened.
    // montaDanfe does that before it returns the montage, and exibe relies on it to tell whether
    // there is anything to show.
    int documentos() const override { return danfe.query->recordCount(); }
};

// The duplicates list: number, due date and value, side by side in three columns.
std::shared_ptr<report::BandReport> listaDuplicatas(const report::DataSource* dados, const QString& tituloNumero,
                                                   const QString& tituloVencimento, const QString& tituloValor)
{
    // Shared by the DANFE and the NFS-e, which differ only in the three column titles. Nothing is
    // opened here: the group header of each report reopens the duplicates for its note.
    auto sub = subRelatorio(dados);
    // The title takes the top 4 units and the column labels the next 3.5, which gives the 7.5. The
    // labels and the fields below use the same x and width (0 to 40, 42 to 72, 74 to 104), so a
    // column has to be moved in both places.
    sub->columnHeader.height = 7.5;
    titulo(sub->columnHeader, QStringLiteral("TituloFatura"), 0, QStringLiteral("Fatura / Duplicata"));
    rotulo(sub->columnHeader, QStringLiteral("TituloNdup"), QRectF(0, 4, 40, 3.5), tituloNumero, 6, true);
    rotulo(sub->columnHeader, QStringLiteral("TituloVencimento"), QRectF(42, 4, 30, 3.5), tituloVencimento, 6, true);
    rotulo(sub->columnHeader, QStringLiteral("TituloVdup"), QRectF(74, 4, 30, 3.5), tituloValor, 6, true,
           Qt::AlignRight | Qt::AlignVCenter);
    Band& d = sub->detail();
    d.height = 3.8;
    campo(d, QStringLiteral("NDUP"), QRectF(0, 0, 40, 3.8), QStringLiteral("NDUP"));
    campo(d, QStringLiteral("DATA_VENCIMENTO"), QRectF(42, 0, 30, 3.8), QStringLiteral("DATA_VENCIMENTO"));
    campo(d, QStringLiteral("VDUP"), QRectF(74, 0, 30, 3.8), QStringLiteral("VDUP"), 7, numero(),
          Qt::AlignRight | Qt::AlignVCenter);
    return sub;
}

} // namespace

// The window is passed on as the QObject parent, so Qt deletes this object together with it.
RelatoriosConferencia::RelatoriosConferencia(QObject* janela) : QObject(janela)
{
    setObjectName(QStringLiteral("RelatoriosConferencia"));
    // The reader of the logo is kept as a callable and not called here, so building this object
    // does no reading. Another reader has to be set before the first call of logotipo(), because
    // the result is kept from then on.
    leLogotipo = [] { return LogotipoEmpresa(); };
}

RelatoriosConferencia::~RelatoriosConferencia() = default;

// Reads the logo at the first call and returns the kept image afterwards, so the page header may
// ask for it on each page at no further cost. A missing reader or a failed read gives a null
// image, and the report goes on without a logo.
QImage RelatoriosConferencia::logotipo()
{
    if (!logoLido_) {
        // Set before the read and not after it, so that a read that throws counts as done.
        // Otherwise each page would try again and could wait for the same failure once more.
        logoLido_ = true;
        try {
            logo_ = leLogotipo ? leLogotipo() : QImage();
        } catch (const std::exception&) {
            logo_ = QImage();
        }
    }
    return logo_;
}

// Chooses the builder of the report. The builders of the two notes also open their main query, so
// the result can be asked for its number of documents at once.
std::unique_ptr<MontagemConferencia> RelatoriosConferencia::monta(RelatorioConferencia tipo)
{
    switch (tipo) {
    case RelatorioConferencia::Danfe:
        return montaDanfe();
    case RelatorioConferencia::NFSe:
        return montaNFSe();
    case RelatorioConferencia::Dacte:
        return montaDacte(false);
    case RelatorioConferencia::CTeManual:
        // The manual CT-e leaves the switch and reaches the last return, which shares the DACTE
        // builder with the flag set to true. Without a default label, the compiler can warn when a
        // new report type is added to the enumeration and not handled here.
        break;
    }
    return montaDacte(true);
}

// Returns false only when the selection has no document, so that the caller can tell the user.
// Closing the preview or cancelling the print dialog still returns true: there was something to
// show. The montage lives until this method returns, which keeps the queries alive while the
// report reads from them.
bool RelatoriosConferencia::exibe(RelatorioConferencia tipo, bool visualizar, QWidget* dono)
{
    const std::unique_ptr<MontagemConferencia> m = monta(tipo);
    // The check comes before the preview and the printer, so an empty selection opens no window
    // and no dialog.
    if (m->documentos() == 0)
        return false;
    if (visualizar) {
        TF_Preview preview(dono);
        preview.Execute(m->relatorio);
        return true;
    }
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(m->relatorio.title);
    // The report is rendered only after the dialog is accepted. Cancelling therefore costs no more
    // than the main query, which was already opened to count the documents.
    if (ui::dialogs().print(ui::PrintRequest{QStringLiteral("Imprimir"), &impressora}))
        report::printDocument(m->relatorio.render(), impressora);
    return true;
}

// ---- DANFE conference report ------------------------------------------------------------

std::unique_ptr<MontagemConferencia> RelatoriosConferencia::montaDanfe()
{
    // Builds the DANFE in the order of the page: page header, group with its header and footer,
    // then the detail bands. The handlers run later, during printing, and open the lists of the
    // note being printed.
    auto m = std::make_unique<MontagemDanfe>();
    // The query takes the notes whose numbers stand in CLAUSULA_IN under key 5, so the caller must
    // have filled that key beforehand. With nothing there the query is empty, and exibe stops at
    // the count.
    m->danfe.abre();
    // The handlers capture this plain pointer and not the unique_ptr, which is moved out on
    // return. The object itself stays at the same address, so the pointer remains valid as long as
    // the montage exists.
    MontagemDanfe* md = m.get();
    report::BandReport& r = m->relatorio;
    preparaRelatorio(r, QStringLiteral("DANFE de conferência"), &m->danfe.dados, 8);
    // Reads the logo before the first page is laid out; the page header then gets the kept image.
    // The handler captures this object, so the montage must not be printed after this object is
    // gone.
    r.beforePrint = [this] { logotipo(); };

    // Page header: the emitter, the number and the entry/exit box.
    Band& ph = r.pageHeader;
    // The page is laid out 190 units wide: 120 for the emitter, 1 of gap and 69 for the DANFE box.
    // The boxes are 30 high, which leaves 2 units free before the bands that follow.
    ph.height = 32;
    ph.add(Element::box(QRectF(0, 0, 120, 30)));
    ph.add(Element::picture(QStringLiteral("Logo"), QRectF(2, 2, 30, 26), {}, true));
    // The picture is added without an image and filled by its element name at print time. The name
    // here must be the same as the one given to the picture above.
    ph.beforePrint = [this](BandContext& ctx) { ctx.setImage(QStringLiteral("Logo"), logotipo()); };
    campo(ph, QStringLiteral("FANTASIA_EMIT"), QRectF(34, 2, 84, 7), QStringLiteral("FANTASIA_EMIT"), 11).font.bold = true;
    campo(ph, QStringLiteral("ENDERECO_REMETENTE"), QRectF(34, 10, 84, 5), QStringLiteral("ENDERECO_REMETENTE"), 8);
    campo(ph, QStringLiteral("MUNICIPIO_EMIT"), QRectF(34, 15, 84, 5), QStringLiteral("MUNICIPIO_EMIT"), 8);
    campo(ph, QStringLiteral("FONE_EMITENTE"), QRectF(34, 20, 84, 5), QStringLiteral("FONE_EMITENTE"), 8);
    ph.add(Element::box(QRectF(121, 0, 69, 30)));
    rotulo(ph, QStringLiteral("TituloDanfe"), QRectF(122, 1, 67, 5), QStringLiteral("DANFE"), 11, true,
           Qt::AlignHCenter | Qt::AlignVCenter);
    rotulo(ph, QStringLiteral("Saida"), QRectF(124, 8, 30, 4), QStringLiteral("Saída: 1"), 8);
    rotulo(ph, QStringLiteral("Entrada"), QRectF(124, 12, 30, 4), QStringLiteral("Entrada: 2"), 8);
    ph.add(Element::box(QRectF(160, 8.5, 8, 7)));
    // The query turns TIPO_DOCUMENTO 0 into 2 and any other value, null included, into 1. This
    // fits the two labels printed beside the box, where 1 is the exit and 2 the entry. Changing
    // the CASE in the query means changing these labels too.
    campo(ph, QStringLiteral("TIPO_NOTA"), QRectF(160, 8.5, 8, 7), QStringLiteral("TIPO_NOTA"), 10, {},
          Qt::AlignCenter).font.bold = true;
    rotulo(ph, QStringLiteral("No"), QRectF(124, 18, 8, 5), QStringLiteral("No."), 9, true);
    campo(ph, QStringLiteral("NUMERO_DOCUMENTO"), QRectF(133, 18, 40, 5), QStringLiteral("NUMERO_DOCUMENTO"), 9);
    rotulo(ph, QStringLiteral("Serie"), QRectF(124, 23, 12, 5), QStringLiteral("Série:"), 9, true);
    campo(ph, QStringLiteral("SERIE"), QRectF(137, 23, 20, 5), QStringLiteral("SERIE"), 9);

    // A page per note; the group header reopens the duplicates and carries the watermark.
    report::Group g;
    // A change of this field starts a new group. The main query ends its order with the same
    // field, so two notes with equal creation date and number still come in a fixed order.
    g.keyField = QStringLiteral("ID_NOTA_FISCAL");
    g.newPage = true;
    // The band is there for its handler and the watermark, not for text of its own, so it takes
    // almost no height from the page.
    g.header.height = 0.1;
    marcaDagua(g.header, legendasDanfe, 80, 60);
    // Runs before the detail bands of the note. It stores the note first and then opens the
    // duplicates with it; the items are opened later from the same stored value. If this handler
    // were dropped, both lists would lose their link to the note.
    g.header.beforePrint = [md](BandContext& ctx) {
        md->notaAtual = ctx.value(QStringLiteral("ID_NOTA_FISCAL"));
        md->fatura.abre(QStringLiteral("ID_NOTA_FISCAL"), md->notaAtual);
    };

    // Group footer: additional data.
    Band& gf = g.footer;
    // The title takes 4 units and the two boxes 28, which fills the 32. The boxes are 130 and 60
    // wide and together cover the 190 of the page.
    gf.height = 32;
    titulo(gf, QStringLiteral("TituloDadosAdicionais"), 0, QStringLiteral("Dados Adicionais"));
    caixa(gf, QStringLiteral("INFORMACOES_COMPLEMENTARES"), QRectF(0, 4, 130, 28), QStringLiteral("INFORMAÇÕES COMPLEMENTARES"),
          QStringLiteral("INFORMACOES_COMPLEMENTARES"), {}, Qt::AlignLeft | Qt::AlignTop, 6.5);
    // The element is found again by the name given to caixa just above, so a renamed box needs the
    // same change here. Without wrapping, the long remarks would not use the height of the box.
    gf.element(QStringLiteral("INFORMACOES_COMPLEMENTARES"))->wordWrap = true;
    caixa(gf, QStringLiteral("INFORMACOES_FISCO"), QRectF(130, 4, 60, 28), QStringLiteral("RESERVADO AO FISCO"),
          QStringLiteral("INFORMACOES_FISCO"), {}, Qt::AlignLeft | Qt::AlignTop, 6.5);
    gf.element(QStringLiteral("INFORMACOES_FISCO"))->wordWrap = true;
    // The group is moved into the report, so neither g nor the reference gf may be used after this
    // line. Whatever the header or footer needs has to be set above it.
    r.groups.push_back(std::move(g));

    // Recipient / sender.
    Band dest;
    // Three rows of 7 units start at 4, 11 and 18 and end at 25, which leaves 1 unit before the
    // duplicates. In each row the widths add up to 190, so widening one cell means narrowing
    // another.
    dest.height = 26;
    titulo(dest, QStringLiteral("TituloDestinatario"), 0, QStringLiteral("Destinatário/Remetente"));
    caixa(dest, QStringLiteral("NOME_DESTINATARIO"), QRectF(0, 4, 110, 7), QStringLiteral("NOME / RAZÃO SOCIAL"),
          QStringLiteral("NOME_DESTINATARIO"));
    caixa(dest, QStringLiteral("CNPJ_CPF_DESTINATARIO"), QRectF(110, 4, 50, 7), QStringLiteral("CNPJ / CPF"),
          QStringLiteral("CNPJ_CPF_DESTINATARIO"));
    caixa(dest, QStringLiteral("DATA_EMISSAO_NOTA"), QRectF(160, 4, 30, 7), QStringLiteral("DATA DA EMISSÃO"),
          QStringLiteral("DATA_EMISSAO_NOTA"));
    caixa(dest, QStringLiteral("ENDERECO_DESTINATARIO"), QRectF(0, 11, 95, 7), QStringLiteral("ENDEREÇO"),
          QStringLiteral("ENDERECO_DESTINATARIO"));
    caixa(dest, QStringLiteral("BAIRRO_DESTINATARIO"), QRectF(95, 11, 45, 7), QStringLiteral("BAIRRO / DISTRITO"),
          QStringLiteral("BAIRRO_DESTINATARIO"));
    // The mask puts in the point and the hyphen, so the digits 12345678 print as 12.345-678. Each
    // doubled backslash is a single one in the mask and makes the next character a literal.
    caixa(dest, QStringLiteral("CEP_DESTINATARIO"), QRectF(140, 11, 20, 7), QStringLiteral("CEP"),
          QStringLiteral("CEP_DESTINATARIO"), mascara(QStringLiteral("00\\.000\\-000;0;_")));
    // The query cuts this date out of a text that starts with year, month and day: 2024-03-15
    // followed by a time becomes 15/03/2024. It arrives here as ready text and needs no format.
    caixa(dest, QStringLiteral("DATA_SAIDA_ENTRADA_NOTA"), QRectF(160, 11, 30, 7), QStringLiteral("DATA DA SAÍDA/ENTRADA"),
          QStringLiteral("DATA_SAIDA_ENTRADA_NOTA"));
    caixa(dest, QStringLiteral("MUNICIPIO_DESTINATARIO"), QRectF(0, 18, 70, 7), QStringLiteral("MUNICÍPIO"),
          QStringLiteral("MUNICIPIO_DESTINATARIO"));
    caixa(dest, QStringLiteral("FONE_DESTINATARIO"), QRectF(70, 18, 35, 7), QStringLiteral("FONE / FAX"),
          QStringLiteral("FONE_DESTINATARIO"));
    caixa(dest, QStringLiteral("UF_DESTINATARIO"), QRectF(105, 18, 10, 7), QStringLiteral("UF"),
          QStringLiteral("UF_DESTINATARIO"));
    caixa(dest, QStringLiteral("IE_DESTINATARIO"), QRectF(115, 18, 45, 7), QStringLiteral("INSCRIÇÃO ESTADUAL"),
          QStringLiteral("IE_DESTINATARIO"));
    // A departure stored at exactly midnight equals its own TRUNC, so the query takes it as having
    // no time. The cell then shows the moment the query ran, and printing the same note twice can
    // give two different times.
    caixa(dest, QStringLiteral("HORA_SAIDA"), QRectF(160, 18, 30, 7), QStringLiteral("HORA DA SAÍDA"),
          QStringLiteral("HORA_SAIDA"));
    r.details.push_back(std::move(dest));

    // Duplicates.
    Band duplicatas;
    // The sub-report points at the duplicates source while that query is still closed. The group
    // header opens it for each note before this band is reached, so the band needs no handler of
    // its own.
    duplicatas.subReport = listaDuplicatas(&m->fatura.dados, QStringLiteral("Número"), QStringLiteral("Vencimento"),
                                           QStringLiteral("Valor"));
    r.details.push_back(std::move(duplicatas));

    // Taxes and carrier.
    Band imposto;
    // The last row starts at 44.5 and is 5.5 high, which uses the 50 exactly. A further row needs
    // a greater height here.
    imposto.height = 50;
    caixa(imposto, QStringLiteral("IEST"), QRectF(0, 1, 95, 7), QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIBUTÁRIO"),
          QStringLiteral("IEST"));
    caixa(imposto, QStringLiteral("DESCRICAO_FATURAMENTO"), QRectF(95, 1, 95, 7), QStringLiteral("FORMA DE PAGAMENTO"),
          QStringLiteral("DESCRICAO_FATURAMENTO"));
    titulo(imposto, QStringLiteral("TituloImposto"), 8.5, QStringLiteral("Cálculo do Imposto"));
    // Two rows: the ICMS and products first, then freight, insurance, discount, other expenses,
    // IPI and the note's total.
    const struct {
        // One name serves as both the element's name and the query's column, so it must match an
        // alias in kSqlDanfe. The names are plain ASCII and read as Latin-1, while the titles have
        // accents and must be read as UTF-8.
        const char* campo;
        const char* titulo;
    } impostos[] = {
        {"BASE_CALCULO_ICMS", "BASE DE CÁLCULO DO ICMS"}, {"VALOR_ICMS", "VALOR DO ICMS"},
        {"BASE_CALCULO_ICMS_ST", "BASE DE CÁLC. ICMS SUBST."}, {"VALOR_ICMS_ST", "VALOR DO ICMS SUBST."},
        {"VALOR_PRODUTOS", "VALOR TOTAL DOS PRODUTOS"}, {"VALOR_FRETE", "VALOR DO FRETE"},
        {"VALOR_SEGURO", "VALOR DO SEGURO"}, {"VALOR_DESCONTO", "DESCONTO"},
        {"OUTRAS_DESPESAS", "OUTRAS DESP. ACESSÓRIAS"}, {"VALOR_IPI", "VALOR DO IPI"},
        {"VALOR_TOTAL_NOTA", "VALOR TOTAL DA NOTA"},
    };
    // The first five amounts share a row of 38 units each, and the other six a row of 190 / 6,
    // about 31.67 each. With i = 7, the discount goes to x = 2 * 31.67 = 63.33 in the row at 19.
    // The limits 11 and 5 are written out, so adding an amount to the table means changing them
    // and the widths.
    for (int i = 0; i < 11; ++i) {
        const double largura = i < 5 ? 38.0 : 190.0 / 6;
        const double x = i < 5 ? i * largura : (i - 5) * largura;
        caixa(imposto, QString::fromLatin1(impostos[i].campo), QRectF(x, i < 5 ? 12 : 19, largura, 7),
              QString::fromUtf8(impostos[i].titulo), QString::fromLatin1(impostos[i].campo), numero(),
              Qt::AlignRight | Qt::AlignVCenter);
    }
    titulo(imposto, QStringLiteral("TituloTransportador"), 27, QStringLiteral("Transportador / Volumes Transportados"));
    caixa(imposto, QStringLiteral("NOME_TRANSPORTADOR"), QRectF(0, 30.5, 75, 7), QStringLiteral("NOME / RAZÃO SOCIAL"),
          QStringLiteral("NOME_TRANSPORTADOR"));
    caixa(imposto, QStringLiteral("MODALIDADE_FRETES"), QRectF(75, 30.5, 30, 7), QStringLiteral("FRETE POR CONTA"),
          QStringLiteral("MODALIDADE_FRETES"));
    caixa(imposto, QStringLiteral("PLACA_VEICULO"), QRectF(105, 30.5, 25, 7), QStringLiteral("PLACA DO VEÍCULO"),
          QStringLiteral("PLACA_VEICULO"));
    caixa(imposto, QStringLiteral("UF_PLACA"), QRectF(130, 30.5, 10, 7), QStringLiteral("UF"), QStringLiteral("UF_PLACA"));
    caixa(imposto, QStringLiteral("CNPJ_CPF_TRANSPORTADOR"), QRectF(140, 30.5, 50, 7), QStringLiteral("CNPJ / CPF"),
          QStringLiteral("CNPJ_CPF_TRANSPORTADOR"));
    caixa(imposto, QStringLiteral("ENDERECO_TRANSP"), QRectF(0, 37.5, 75, 7), QStringLiteral("ENDEREÇO"),
          QStringLiteral("ENDERECO_TRANSP"));
    caixa(imposto, QStringLiteral("MUNICIPIO_TRANSP"), QRectF(75, 37.5, 55, 7), QStringLiteral("MUNICÍPIO"),
          QStringLiteral("MUNICIPIO_TRANSP"));
    caixa(imposto, QStringLiteral("UF_TRANSP"), QRectF(130, 37.5, 10, 7), QStringLiteral("UF"), QStringLiteral("UF_TRANSP"));
    caixa(imposto, QStringLiteral("IE_TRANSP"), QRectF(140, 37.5, 50, 7), QStringLiteral("INSCRIÇÃO ESTADUAL"),
          QStringLiteral("IE_TRANSP"));
    // Shows at least two decimals and at most four: a weight of 12.5 prints with two and 12.3456
    // with all four. The second part is the same pattern for negative values.
    const QString peso = QStringLiteral("#,0.00##;-#,0.00##");
    caixa(imposto, QStringLiteral("QUANTIDADE_VOLUMES"), QRectF(0, 44.5, 30, 5.5), QStringLiteral("QUANTIDADE"),
          QStringLiteral("QUANTIDADE_VOLUMES"), numero(QStringLiteral("#,0")), Qt::AlignRight | Qt::AlignVCenter, 7);
    caixa(imposto, QStringLiteral("ESPECIE_VOLUMES"), QRectF(30, 44.5, 40, 5.5), QStringLiteral("ESPÉCIE"),
          QStringLiteral("ESPECIE_VOLUMES"), {}, Qt::AlignLeft | Qt::AlignVCenter, 7);
    caixa(imposto, QStringLiteral("MARCA_VOLUMES"), QRectF(70, 44.5, 40, 5.5), QStringLiteral("MARCA"),
          QStringLiteral("MARCA_VOLUMES"), {}, Qt::AlignLeft | Qt::AlignVCenter, 7);
    caixa(imposto, QStringLiteral("PESO_BRUTO"), QRectF(110, 44.5, 40, 5.5), QStringLiteral("PESO BRUTO"),
          QStringLiteral("PESO_BRUTO"), numero(peso), Qt::AlignRight | Qt::AlignVCenter, 7);
    caixa(imposto, QStringLiteral("PESO_LIQUIDO"), QRectF(150, 44.5, 40, 5.5), QStringLiteral("PESO LÍQUIDO"),
          QStringLiteral("PESO_LIQUIDO"), numero(peso), Qt::AlignRight | Qt::AlignVCenter, 7);
    r.details.push_back(std::move(imposto));

    // Items: reopened for the note before they print.
    Band produtos;
    auto sub = subRelatorio(&m->itens.dados);
    // The band and the local pointer share the same sub-report, so the columns added further down
    // still reach the band.
    produtos.subReport = sub;
    // Opens the items just before their band prints, with the note the group header stored. The
    // sub-report reads the same query object each time, so it sees the rows of the current note
    // and not those of the one before.
    produtos.beforePrint = [md](BandContext&) { md->itens.abre(QStringLiteral("ID_NOTA_FISCAL"), md->notaAtual); };
    struct Coluna {
        const char* campo;
        const char* titulo;
        double x, largura;
        int formato; // 0 text, 1 money, 2 quantity, 3 unit value, 4 rate
    };
    // Each column starts where the previous one ends, from 0 to 190: the description begins at 14
    // and is 46 wide, so the NCM begins at 60. Changing a width therefore moves the x of all the
    // columns to its right. The ICMS rate comes from the query without the poverty-fund part: 20
    // with 2 of fund prints as 18.
    const Coluna colunas[] = {
        {"CODIGO_PRODUTO", "CÓDIGO", 0, 14, 0},       {"DESCRICAO", "DESCRIÇÃO DO PRODUTO", 14, 46, 0},
        {"NCM", "NCM/SH", 60, 11, 0},                  {"CST_ICMS", "CST", 71, 6, 0},
        {"CFOP", "CFOP", 77, 7, 0},                    {"UNIDADE_MEDIDA", "UNID.", 84, 7, 0},
        {"QUANTIDADE", "QUANT.", 91, 15, 2},           {"VALOR_UNITARIO", "V. UNITÁRIO", 106, 17, 3},
        {"TOTAL_ITEM", "V. TOTAL", 123, 14, 1},        {"BASE_ICMS", "BC ICMS", 137, 13, 1},
        {"VALOR_ICMS", "V. ICMS", 150, 11, 1},         {"VALOR_IPI", "V. IPI", 161, 10, 1},
        {"ALIQUOTA_ICMS", "ALÍQ. ICMS", 171, 10, 4},   {"ALIQUOTA_IPI", "ALÍQ. IPI", 181, 9, 4},
    };
    sub->columnHeader.height = 8;
    titulo(sub->columnHeader, QStringLiteral("TituloProdutos"), 0, QStringLiteral("Dados do Produto/Serviço"));
    Band& linha = sub->detail();
    linha.height = 3.6;
    // One pass creates the heading box, the heading text and the field of each column from the
    // same x and width, so the headings and the values stay aligned. The text is set in by 0.4 on
    // both sides: the first column is 14 wide and its text runs from 0.4 to 13.6.
    for (const Coluna& c : colunas) {
        const QString nome = QString::fromLatin1(c.campo);
        sub->columnHeader.add(Element::box(QRectF(c.x, 4, c.largura, 4)));
        rotulo(sub->columnHeader, nome + QStringLiteral("Titulo"), QRectF(c.x + 0.4, 4, c.largura - 0.8, 4),
               QString::fromUtf8(c.titulo), 4.5, true, Qt::AlignCenter);
        // Stays empty for the text columns, which are then printed without a number format and
        // aligned to the left. All the other kinds get a number format and are aligned to the
        // right.
        std::function<QString(const QVariant&)> fmt;
        const int alinhamento = c.formato == 0 ? int(Qt::AlignLeft | Qt::AlignVCenter) : int(Qt::AlignRight | Qt::AlignVCenter);
        // The quantity takes the report's number format like the amounts: the decimals set for
        // the NF-e are the file's, not this report's.
        if (c.formato == 1 || c.formato == 2 || c.formato == 4)
            fmt = numero();
        else if (c.formato == 3)
            fmt = numero(QStringLiteral("#,0.000000;-#,0.0000000000"));
        campo(linha, nome, QRectF(c.x + 0.4, 0, c.largura - 0.8, 3.6), nome, 5.5, fmt, alinhamento);
    }
    r.details.push_back(std::move(produtos));
    return m;
}

// ---- NFS-e conference report ------------------------------------------------------------

QString SqlConferenciaNFSe() { return QString::fromUtf8(kSqlNFSe); }

namespace {

// The counterpart of MontagemDanfe for service notes. It uses the same queries for items and
// duplicates, so a change to either of them shows in both reports.
struct MontagemNFSe : ListasNota {
    // Takes its text from the public function and not from the constant, so this report and any
    // other user of the function run the same query.
    Consulta nfse{SqlConferenciaNFSe()};
    // The query groups by note, so the several service items joined to it still give one row and
    // count as one document. The left joins keep a note that has no service items; its retentions
    // are then 0.
    int documentos() const override { return nfse.query->recordCount(); }
};

} // namespace

std::unique_ptr<MontagemConferencia> RelatoriosConferencia::montaNFSe()
{
    auto m = std::make_unique<MontagemNFSe>();
    // As in the DANFE, the notes come from key 5 of CLAUSULA_IN and the query must be open before
    // exibe counts the documents.
    m->nfse.abre();
    MontagemNFSe* mn = m.get();
    report::BandReport& r = m->relatorio;
    preparaRelatorio(r, QStringLiteral("RPS de conferência"), &m->nfse.dados, 8);
    r.beforePrint = [this] { logotipo(); };

    Band& ph = r.pageHeader;
    // The strip of the city hall takes 14 units and the two boxes below it 36. The boxes are 130
    // and 60 wide, which closes the 190 of the page.
    ph.height = 50;
    ph.add(Element::box(QRectF(0, 0, 190, 14)));
    rotulo(ph, QStringLiteral("Prefeitura"), QRectF(0, 1, 190, 6),
           QStringLiteral("PREFEITURA MUNICIPAL DE BIRIGUI - Nota Fiscal de Serviços Eletrônicos - NFS-e"), 10, true,
           Qt::AlignCenter);
    rotulo(ph, QStringLiteral("EnderecoPrefeitura"), QRectF(0, 7, 190, 5),
           QStringLiteral("Prefeitura Municipal de Birigui - Birigui - SP"), 7, false, Qt::AlignCenter);
    ph.add(Element::box(QRectF(0, 14, 130, 36)));
    ph.add(Element::picture(QStringLiteral("Logo"), QRectF(2, 16, 28, 24), {}, true));
    ph.beforePrint = [this](BandContext& ctx) { ctx.setImage(QStringLiteral("Logo"), logotipo()); };
    campo(ph, QStringLiteral("NOME_EMITENTE"), QRectF(32, 15, 96, 5), QStringLiteral("NOME_EMITENTE"), 9).font.bold = true;
    // These lines have no labels of their own: the query already joins the text, such as
    // 'Telefone: ', to the value. In Oracle, joining a null leaves the rest of the text, so a
    // missing value prints the label alone.
    const char* linhasEmitente[] = {"ENDERECO_EMITENTE", "CIDADE_EMITENTE", "FONE_EMITENTE", "IE_EMITENTE", "EMAIL_EMITENTE",
                                    "CNPJ_EMITENTE", "IM_EMITENTE", "ATIVIDADE_EMITENTE", "NATUREZA_OPERACAO"};
    // The lines are 3.3 apart, so the ninth one starts at 46.4 and ends at 49.7, just inside the
    // header's 50. A tenth would not fit without a smaller step.
    for (int i = 0; i < 9; ++i)
        campo(ph, QString::fromLatin1(linhasEmitente[i]), QRectF(32, 20 + i * 3.3, 96, 3.3),
              QString::fromLatin1(linhasEmitente[i]), 6.5);
    ph.add(Element::box(QRectF(130, 14, 60, 36)));
    rotulo(ph, QStringLiteral("TituloRps"), QRectF(132, 15, 30, 4), QStringLiteral("Número RPS:"), 7, true);
    // The RPS number and the note number both come from NUMERO_DOCUMENTO. The element has a name
    // of its own because the field two lines below already uses the column's name.
    campo(ph, QStringLiteral("NUMERO_RPS"), QRectF(162, 15, 27, 4), QStringLiteral("NUMERO_DOCUMENTO"), 8);
    rotulo(ph, QStringLiteral("TituloNumeroNota"), QRectF(132, 20, 30, 4), QStringLiteral("Número Nota Fiscal:"), 7, true);
    campo(ph, QStringLiteral("NUMERO_DOCUMENTO"), QRectF(162, 20, 27, 4), QStringLiteral("NUMERO_DOCUMENTO"), 8);
    rotulo(ph, QStringLiteral("TituloEmissao"), QRectF(132, 25, 30, 4), QStringLiteral("Data Emissão:"), 7, true);
    campo(ph, QStringLiteral("DATA_EMISSAO_NOTA"), QRectF(162, 25, 27, 4), QStringLiteral("DATA_EMISSAO_NOTA"), 8);
    rotulo(ph, QStringLiteral("TituloChave"), QRectF(132, 30, 56, 4), QStringLiteral("Chave:"), 7, true);
    campo(ph, QStringLiteral("CHAVE_ACESSO"), QRectF(132, 34, 56, 8), QStringLiteral("CHAVE_ACESSO"), 6).wordWrap = true;

    report::Group g;
    g.keyField = QStringLiteral("ID_NOTA_FISCAL");
    g.newPage = true;
    g.header.height = 0.1;
    marcaDagua(g.header, {QStringLiteral("Documento"), QStringLiteral("para"), QStringLiteral("Conferência")}, 80, 60);
    // Same order as in the DANFE: store the note, then open its duplicates. The band of the
    // services further down depends on the stored value.
    g.header.beforePrint = [mn](BandContext& ctx) {
        mn->notaAtual = ctx.value(QStringLiteral("ID_NOTA_FISCAL"));
        mn->fatura.abre(QStringLiteral("ID_NOTA_FISCAL"), mn->notaAtual);
    };

    // Group footer: remarks, totals and retentions.
    Band& gf = g.footer;
    // The last row of cells starts at 37 and is 8 high, so it ends at 45 and leaves 1 unit free.
    gf.height = 46;
    caixa(gf, QStringLiteral("INFORMACOES_COMPLEMENTARES"), QRectF(0, 1, 190, 14), QStringLiteral("Observação:"),
          QStringLiteral("INFORMACOES_COMPLEMENTARES"), {}, Qt::AlignLeft | Qt::AlignTop, 7);
    gf.element(QStringLiteral("INFORMACOES_COMPLEMENTARES"))->wordWrap = true;
    caixa(gf, QStringLiteral("TotalServicos"), QRectF(0, 16, 47.5, 7), QStringLiteral("Total dos Serviços"),
          QStringLiteral("VALOR_TOTAL"), numero(), Qt::AlignRight | Qt::AlignVCenter);
    caixa(gf, QStringLiteral("TotalDeducoes"), QRectF(47.5, 16, 47.5, 7), QStringLiteral("Total de Deduções"), QString());
    // The rate is a text made by the query, which strips the trailing zeros and the point: 5
    // becomes 5% and 2.5 becomes 2.5%. It is therefore placed on the left with no number format,
    // and the ISS amount is laid over the right part of the same cell, from 115 to 141.5.
    caixa(gf, QStringLiteral("ALIQUOTA_ISS"), QRectF(95, 16, 47.5, 7), QStringLiteral("ISS SEM RETENÇÃO"),
          QStringLiteral("ALIQUOTA_ISS"), {}, Qt::AlignLeft | Qt::AlignVCenter);
    campo(gf, QStringLiteral("VALOR_ISSQN"), QRectF(115, 19.2, 26.5, 3.6), QStringLiteral("VALOR_ISSQN"), 8,
          numero(QStringLiteral("#,0.00")), Qt::AlignRight | Qt::AlignVCenter);
    titulo(gf, QStringLiteral("TituloRetencoes"), 24, QStringLiteral("RETENÇÕES"));
    // The ISS cell shows the ISS retained: none on this report, where ISS is not retained.
    const struct {
        // The query rounds each retention per item and then adds the results. Two items of 10.33
        // at 1.5% give 0.15 each and 0.30 in total, whereas rounding their sum once would give
        // 0.31. Keep this in mind when comparing with totals worked out on the whole note.
        const char* titulo;
        const char* campo;
        const char* formato;
    } retencoes[] = {{"ISS", nullptr, nullptr},  {"IRRF", "IRRF", "#,0.0"}, {"PIS", "PIS", "#,0.0"},
                     {"COFINS", "COFINS", "#,0.0"}, {"CSLL", "CSLL", "#,0.0"}, {"INSS", "INSS", "#,0.00"}};
    for (int i = 0; i < 6; ++i) {
        const double x = i * (190.0 / 6);
        const QString t = QString::fromLatin1(retencoes[i].titulo);
        gf.add(Element::box(QRectF(x, 28, 190.0 / 6, 8)));
        rotulo(gf, QStringLiteral("Retencao") + t, QRectF(x, 28, 190.0 / 6, 3.5), t, 6.5, true, Qt::AlignCenter);
        // A null field name marks the ISS, which has no column behind it and gets a fixed text in
        // place of a field. The test also keeps the null pointers of that row from reaching
        // fromLatin1.
        if (retencoes[i].campo)
            campo(gf, QString::fromLatin1(retencoes[i].campo), QRectF(x, 31.5, 190.0 / 6, 4),
                  QString::fromLatin1(retencoes[i].campo), 8, numero(QString::fromLatin1(retencoes[i].formato)),
                  Qt::AlignCenter);
        else
            rotulo(gf, QStringLiteral("RetencaoIssValor"), QRectF(x, 31.5, 190.0 / 6, 4), QStringLiteral("0,0"), 8, false,
                   Qt::AlignCenter);
    }
    caixa(gf, QStringLiteral("TotalNota"), QRectF(0, 37, 95, 8), QStringLiteral("Total da Nota"), QStringLiteral("VALOR_TOTAL"),
          numero(), Qt::AlignRight | Qt::AlignVCenter, 9);
    caixa(gf, QStringLiteral("TotalLiquido"), QRectF(95, 37, 95, 8), QStringLiteral("Total Líquido"),
          QStringLiteral("VALOR_TOTAL"), numero(), Qt::AlignRight | Qt::AlignVCenter, 9);
    r.groups.push_back(std::move(g));

    // The service taker.
    Band tomador;
    // The title takes 4 units and three rows of 6 follow, which fills the 22 with no gap.
    tomador.height = 22;
    titulo(tomador, QStringLiteral("TituloTomador"), 0, QStringLiteral("Dados do Tomador de Serviço"));
    caixa(tomador, QStringLiteral("NOME_DESTINATARIO"), QRectF(0, 4, 110, 6), QStringLiteral("Nome/Razão Social"),
          QStringLiteral("NOME_DESTINATARIO"));
    caixa(tomador, QStringLiteral("CNPJ_CPF_DESTINATARIO"), QRectF(110, 4, 40, 6), QStringLiteral("CNPJ/CPF"),
          QStringLiteral("CNPJ_CPF_DESTINATARIO"));
    caixa(tomador, QStringLiteral("IE_DESTINATARIO"), QRectF(150, 4, 40, 6), QStringLiteral("Inscrição Estadual"),
          QStringLiteral("IE_DESTINATARIO"));
    caixa(tomador, QStringLiteral("CEP_DESTINATARIO"), QRectF(0, 10, 20, 6), QStringLiteral("CEP"),
          QStringLiteral("CEP_DESTINATARIO"), mascara(QStringLiteral("00\\.000\\-000;0;_")));
    caixa(tomador, QStringLiteral("ENDERECO_DESTINATARIO"), QRectF(20, 10, 90, 6), QStringLiteral("Endereço"),
          QStringLiteral("ENDERECO_DESTINATARIO"));
    caixa(tomador, QStringLiteral("BAIRRO_DESTINATARIO"), QRectF(110, 10, 40, 6), QStringLiteral("Bairro"),
          QStringLiteral("BAIRRO_DESTINATARIO"));
    caixa(tomador, QStringLiteral("MUNICIPIO_DESTINATARIO"), QRectF(150, 10, 30, 6), QStringLiteral("Cidade"),
          QStringLiteral("MUNICIPIO_DESTINATARIO"));
    caixa(tomador, QStringLiteral("UF_DESTINATARIO"), QRectF(180, 10, 10, 6), QStringLiteral("UF"),
          QStringLiteral("UF_DESTINATARIO"));
    // Repeats the recipient's address under a different element name, since ENDERECO_DESTINATARIO
    // already names the cell in the row above.
    caixa(tomador, QStringLiteral("EnderecoCobranca"), QRectF(0, 16, 190, 6), QStringLiteral("Endereço de Cobrança"),
          QStringLiteral("ENDERECO_DESTINATARIO"));
    r.details.push_back(std::move(tomador));

    Band duplicatas;
    // Only the titles differ from the DANFE's list. The rows come from the duplicates query that
    // the group header has just opened for the note.
    duplicatas.subReport = listaDuplicatas(&m->fatura.dados, QStringLiteral("Fatura Nro"), QStringLiteral("Vencimento"),
                                           QStringLiteral("Valor R$"));
    r.details.push_back(std::move(duplicatas));

    Band extenso;
    extenso.height = 10;
    extenso.add(Element::box(QRectF(0, 1, 190, 8)));
    rotulo(extenso, QStringLiteral("ValorPor"), QRectF(1, 1.5, 16, 3.5), QStringLiteral("Valor por"), 7, true);
    rotulo(extenso, QStringLiteral("Extenso"), QRectF(1, 5, 16, 3.5), QStringLiteral("extenso"), 7, true);
    // The amount in words comes ready from the database function EXTENSO. Its length grows with
    // the value, so it wraps within the 7 units of height beside the two-line label.
    campo(extenso, QStringLiteral("VALOR_TOTAL_EXTENSO"), QRectF(18, 1.5, 171, 7), QStringLiteral("VALOR_TOTAL_EXTENSO"), 8)
        .wordWrap = true;
    r.details.push_back(std::move(extenso));

    Band servicos;
    auto sub = subRelatorio(&m->itens.dados);
    servicos.subReport = sub;
    // Opens the items for the stored note just before they print. They come from the same item
    // query as the DANFE's, while the retentions in the footer are summed over the service items
    // of the main query.
    servicos.beforePrint = [mn](BandContext&) { mn->itens.abre(QStringLiteral("ID_NOTA_FISCAL"), mn->notaAtual); };
    sub->columnHeader.height = 8;
    titulo(sub->columnHeader, QStringLiteral("TituloServicos"), 0, QStringLiteral("Discriminação dos Serviços"));
    const struct {
        // A null format marks a text column, which is aligned to the left; the others are numbers
        // aligned to the right. The unit starts at 127 although the quantity ends at 125: the gap
        // keeps a right-aligned number from touching the left-aligned text after it.
        const char* campo;
        const char* titulo;
        double x, largura;
        const char* formato;
    } colunas[] = {{"DESCRICAO", "Descrição", 0, 100, nullptr},     {"QUANTIDADE", "Quantidade", 100, 25, "#,###0.000"},
                   {"UNIDADE_MEDIDA", "Unidade", 127, 13, nullptr},  {"VALOR_UNITARIO", "Valor", 140, 25, "#,0.00"},
                   {"TOTAL_ITEM", "Total", 165, 25, "#,0.00"}};
    Band& linha = sub->detail();
    linha.height = 4;
    for (const auto& c : colunas) {
        const QString nome = QString::fromLatin1(c.campo);
        // Used for both the heading and the value, so a title stands over the same edge as its
        // figures.
        const int alinhamento = c.formato ? int(Qt::AlignRight | Qt::AlignVCenter) : int(Qt::AlignLeft | Qt::AlignVCenter);
        rotulo(sub->columnHeader, nome + QStringLiteral("Titulo"), QRectF(c.x, 4, c.largura, 4), QString::fromUtf8(c.titulo), 6.5,
               true, alinhamento);
        // The empty function has to be written with its full type, because bare braces cannot be
        // an operand of the conditional operator. It leaves the text columns without a number
        // format, and it also keeps a null format from being converted to a string.
        campo(linha, nome, QRectF(c.x, 0, c.largura, 4), nome, 7.5,
              c.formato ? numero(QString::fromLatin1(c.formato)) : std::function<QString(const QVariant&)>{}, alinhamento);
    }
    r.details.push_back(std::move(servicos));

    Band resumo;
    resumo.height = 6;
    rotulo(resumo, QStringLiteral("TituloTributos"), QRectF(0, 1, 42, 4), QStringLiteral("Valor Aprox. Tributos: R$"), 8, true);
    // The query works the figure out as the total divided by 100 and multiplied by 17.59, then
    // joins the percentage and the source to it. A note of 1000 prints 175.9 (17,59%) Fonte IBPT.
    // The rate is written in the query both as a number and as text, so the two have to be changed
    // together.
    campo(resumo, QStringLiteral("VALOR_APROX_TRIBUTOS"), QRectF(43, 1, 100, 4), QStringLiteral("VALOR_APROX_TRIBUTOS"), 8);
    r.summary.push_back(std::move(resumo));
    return m;
}

} // namespace trelm::edoc
