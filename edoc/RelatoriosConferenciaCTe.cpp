// The CT-e conference reports: the DACTE conference report (CT-e under key 5) and the manual
// CT-e report (key 25), one page per CT-e over the same data.

#include "edoc/RelatoriosConferencia.h"
#include "edoc/RelatoriosConferenciaLayout.h"

#include <QString>
#include <QStringList>

namespace trelm::edoc {

using namespace conferencia;
using report::Band;
using report::BandContext;
using report::Element;

namespace {

// The CT-e with its parties as the CT-e stores them. Insurance and cargo come only for CT-e
// under key 5 (the first row of each); the toll voucher is optional; a CT-e without a driver is
// not printed. The taker block is filled by tomadorSql().
const char* const kSqlDacte =
    "SELECT C.*,\n"
    "       %TOMADOR%\n"
    "       TRELM.FORMATA_CNPJ(NVL(C.REMETENTE_CNPJ, C.REMETENTE_CPF)) AS REMETENTE_CNPJ_CPF,\n"
    "       TRELM.FORMATA_CNPJ(NVL(C.DESTINATARIO_CNPJ, C.DESTINATARIO_CPF)) AS DESTINATARIO_CNPJ_CPF,\n"
    "       TRELM.FORMATA_CNPJ(NVL(C.EXPEDIDOR_CNPJ, C.EXPEDIDOR_CPF)) AS EXPEDIDOR_CNPJ_CPF,\n"
    "       TRELM.FORMATA_CNPJ(NVL(C.RECEBEDOR_CNPJ, C.RECEBEDOR_CPF)) AS RECEBEDOR_CNPJ_CPF,\n"
    "       CASE WHEN C.MRODO_LOTACAO = 0 THEN 'NÃO' ELSE 'SIM' END AS MRODO_LOTACAO_TEXTO,\n"
    "       CASE C.TIPO_CTE WHEN 0 THEN 'CT-e Normal' WHEN 1 THEN 'Complemento de Valores'\n"
    "         WHEN 2 THEN 'Anulação de Valores' WHEN 3 THEN 'Substitutivo' END AS DESCRICAO_TIPO_CTE,\n"
    "       CASE C.TIPO_SERVICO WHEN 0 THEN 'Normal' WHEN 1 THEN 'Subcontratação' WHEN 2 THEN 'Redespacho'\n"
    "         WHEN 3 THEN 'Redespacho Intermediário' WHEN 4 THEN 'Vinculado ao Multimodal' END AS DESCRICAO_TIPO_SERVICO,\n"
    "       C.NUMERO_PROTOCOLO || ' - ' || TO_CHAR(C.DATA_AUTORIZACAO, 'DD/MM/YYYY HH24:MI:SS') AS PROTOCOLO,\n"
    "       C.NUMERO_PROTOCOLO_CANCELAMENTO || ' - ' || TO_CHAR(C.DATA_CANCELAMENTO, 'DD/MM/YYYY HH24:MI:SS')\n"
    "         AS PROTOCOLO_CANCELAMENTO,\n"
    "       C.INICIO_CIDADE || ' - ' || C.INICIO_UF AS ORIGEM_PRESTACAO,\n"
    "       C.FIM_CIDADE || ' - ' || C.FIM_UF AS DESTINO_PRESTACAO,\n"
    "       C.CFOP || ' - ' || C.CFOP_DESCRICAO AS CFOP_NATUREZA,\n"
    "       '(' || C.ICMS_CST || ') ' || NVL((SELECT MAX(ST.DESCRICAO) FROM TRELM_FIS.SITUACAO_TRIBUTARIA ST\n"
    "                                          WHERE ST.CODIGO_SITUACAO_TRIBUTARIA = C.ICMS_CST), '')\n"
    "         AS DESCRICAO_CST_ICMS,\n"
    "       E.RAZAO_SOCIAL AS EMPRESA_NOME,\n"
    "       E.ENDERECO || ' - ' || E.BAIRRO || ' - ' || E.CIDADE || ' - ' || E.UF AS EMPRESA_ENDERECO,\n"
    "       'FONE: ' || E.FAX AS EMPRESA_FONE, 'CEP: ' || E.CEP AS EMPRESA_CEP,\n"
    "       SG.NOME_SEGURADORA, SG.NUMERO_APOLICE, SG.NUMERO_AVERBACAO,\n"
    "       CASE SG.RESPONSAVEL_SEGURO WHEN 0 THEN 'Remetente' WHEN 1 THEN 'Expedidor' WHEN 2 THEN 'Recebedor'\n"
    "         WHEN 3 THEN 'Destinatário' WHEN 4 THEN 'Emitente do CT-e' WHEN 5 THEN 'Tomador de Serviço' END\n"
    "         AS RESPONSAVEL_SEGURO_TEXTO,\n"
    "       CASE C.FORMA_PAGAMENTO WHEN 0 THEN 'PAGO' WHEN 1 THEN 'A PAGAR' ELSE 'OUTROS' END AS DESCRICAO_PAGAMENTO,\n"
    "       CG.TIPO_MEDIDA AS CARGA_TIPO_MEDIDA,\n"
    "       REPLACE(TO_CHAR(CG.QUANTIDADE, 'FM999999999990.0000'), '.', ',') AS CARGA_QUANTIDADE,\n"
    // The weight and volume boxes: the cargo quantity under the box its unit and measure name
    // (cubic metres 00, units 03; a weight's base or measured kind, otherwise, also without a
    // measure name, gross) belong to. The weight boxes are in kilograms: a weight in tonnes
    // (unit 02, as the tariff reads it) is shown times 1000; the cargo quantity stays as stored.
    "       CASE WHEN CG.CODIGO_UNIDADE_MEDIDA IN ('01', '02') AND UPPER(NVL(CG.TIPO_MEDIDA, ' ')) NOT LIKE '%BASE%'\n"
    "                 AND UPPER(NVL(CG.TIPO_MEDIDA, ' ')) NOT LIKE '%AFERIDO%'\n"
    "            THEN REPLACE(TO_CHAR(CG.QUANTIDADE_KG, 'FM999999999990.0000'), '.', ',') END AS CARGA_PESO_BRUTO,\n"
    "       CASE WHEN CG.CODIGO_UNIDADE_MEDIDA IN ('01', '02') AND UPPER(CG.TIPO_MEDIDA) LIKE '%BASE%'\n"
    "            THEN REPLACE(TO_CHAR(CG.QUANTIDADE_KG, 'FM999999999990.0000'), '.', ',') END AS CARGA_PESO_BASE,\n"
    "       CASE WHEN CG.CODIGO_UNIDADE_MEDIDA IN ('01', '02') AND UPPER(CG.TIPO_MEDIDA) LIKE '%AFERIDO%'\n"
    "            THEN REPLACE(TO_CHAR(CG.QUANTIDADE_KG, 'FM999999999990.0000'), '.', ',') END AS CARGA_PESO_AFERIDO,\n"
    "       CASE WHEN CG.CODIGO_UNIDADE_MEDIDA = '00'\n"
    "            THEN REPLACE(TO_CHAR(CG.QUANTIDADE, 'FM999999999990.0000'), '.', ',') END AS CARGA_CUBAGEM,\n"
    "       CASE WHEN CG.CODIGO_UNIDADE_MEDIDA = '03'\n"
    "            THEN REPLACE(TO_CHAR(CG.QUANTIDADE, 'FM999999999990.0000'), '.', ',') END AS CARGA_VOLUMES,\n"
    "       VP.CNPJ_FORNECEDOR AS PEDAGIO_CNPJ_FORNECEDOR, VP.NUMERO_COMPROVANTE AS PEDAGIO_COMPROVANTE,\n"
    "       VP.CNPJ_PAGADOR AS PEDAGIO_CNPJ_PAGADOR,\n"
    "       MO.NOME AS MOTORISTA_NOME, MO.CPF AS MOTORISTA_CPF,\n"
    "       0 AS VALOR_ICMS_ST\n"
    "  FROM TRELM_FIS.CTE C\n"
    "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = C.CODIGO_EMPRESA\n"
    "  LEFT JOIN (SELECT S.*, ROW_NUMBER() OVER (PARTITION BY S.ID_CTE ORDER BY S.ID_CTE_SEGURO) AS ORDEM\n"
    "               FROM TRELM_FIS.CTE_SEGURO S\n"
    "              WHERE S.ID_CTE IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 5)) SG\n"
    "         ON SG.ID_CTE = C.ID_CTE AND SG.ORDEM = 1\n"
    "  LEFT JOIN (SELECT G.*, ROW_NUMBER() OVER (PARTITION BY G.ID_CTE ORDER BY G.ID_CTE_CARGA) AS ORDEM,\n"
    "                    CASE WHEN G.CODIGO_UNIDADE_MEDIDA = '02' THEN G.QUANTIDADE * 1000 ELSE G.QUANTIDADE END\n"
    "                      AS QUANTIDADE_KG\n"
    "               FROM TRELM_FIS.CTE_CARGA G\n"
    "               JOIN TRELM_FIS.CTE X ON X.ID_CTE = G.ID_CTE AND X.TIPO_CTE IN (0, 3)\n"
    "              WHERE G.ID_CTE IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K WHERE K.CHAVE = 5)) CG\n"
    "         ON CG.ID_CTE = C.ID_CTE AND CG.ORDEM = 1\n"
    "  LEFT JOIN (SELECT P.*, ROW_NUMBER() OVER (PARTITION BY P.ID_CTE ORDER BY P.ID_CTE_VALE_PEDAGIO) AS ORDEM\n"
    "               FROM TRELM_FIS.CTE_VALE_PEDAGIO P) VP\n"
    "         ON VP.ID_CTE = C.ID_CTE AND VP.ORDEM = 1\n"
    "  JOIN (SELECT M.*, ROW_NUMBER() OVER (PARTITION BY M.ID_CTE ORDER BY M.ID_CTE_MOTORISTA) AS ORDEM\n"
    "          FROM TRELM_FIS.CTE_MOTORISTA M) MO\n"
    "    ON MO.ID_CTE = C.ID_CTE AND MO.ORDEM = 1\n"
    " WHERE C.ID_CTE IN (SELECT K.NUMERO FROM TRELM.CLAUSULA_IN K\n"
    "                     WHERE K.CHAVE = CASE WHEN :MANUAL = 1 THEN 25 ELSE 5 END)\n"
    " ORDER BY C.NUMERO_DOCUMENTO, C.ID_CTE";

// Returns the originating documents of one CT-e. Characters 26 to 34 of the NF-e access key hold
// the note number, which is why SUBSTR takes 9 from position 26. DESC_DOC_NFE has no ELSE, so it
// is null for a document without a key; the DACTE's documents band relies on that null to choose
// which fields to show.
const char* const kSqlDocumentos =
    "SELECT D.ID_CTE_DOCUMENTO,\n"
    "       CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN\n"
    "         'CHAVE: ' || D.NFE_CHAVE_ACESSO || ' NF ' || SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9) END AS DESC_DOC_NFE,\n"
    "       CASE WHEN D.NFE_CHAVE_ACESSO IS NOT NULL THEN 'NFe' ELSE 'NF' END AS TP_DOC,\n"
    "       D.RETIRADA_CNPJ, D.SERIE || '/' || D.NUMERO AS DESC_NF\n"
    "  FROM TRELM_FIS.CTE_DOCUMENTO D\n"
    " WHERE D.ID_CTE = :ID_CTE\n"
    " ORDER BY D.ID_CTE_DOCUMENTO";

// The value components, then the tariff: the total of the components over the cargo quantity
// (tons for unit "01", the quantity for "02"), 0 without a quantity.
const char* const kSqlServicos =
    "SELECT 1 AS ORDEM, M.NOME, S.VALOR, S.ID_CTE_SERVICO_COMPONENTE AS SEQUENCIA\n"
    "  FROM TRELM_FIS.CTE_SERVICO_COMPONENTE S\n"
    "  LEFT JOIN TRELM_FIS.CTE_COMPONENTE_TRANSPORTE T ON T.ID_CTE_COMPONENTE_TRANSPORTE = S.ID_CTE_COMPONENTE_TRANSPORTE\n"
    "  LEFT JOIN TRELM_MAT.MATERIAL M ON M.CODIGO_MATERIAL = T.CODIGO_MATERIAL\n"
    " WHERE S.ID_CTE = :ID_CTE\n"
    "UNION ALL\n"
    "SELECT 2, 'TARIFA',\n"
    "       NVL((SELECT SUM(CASE WHEN NVL(Q.QUANTIDADE, 0) = 0 THEN 0\n"
    "                            WHEN Q.UNIDADE = '01' THEN T.TOTAL / (Q.QUANTIDADE / 1000)\n"
    "                            ELSE T.TOTAL / Q.QUANTIDADE END)\n"
    "              FROM (SELECT G.CODIGO_UNIDADE_MEDIDA AS UNIDADE, SUM(G.QUANTIDADE) AS QUANTIDADE\n"
    "                      FROM TRELM_FIS.CTE_CARGA G\n"
    "                     WHERE G.ID_CTE = :ID_CTE AND G.CODIGO_UNIDADE_MEDIDA IN ('01', '02')\n"
    "                     GROUP BY G.CODIGO_UNIDADE_MEDIDA) Q,\n"
    "                   (SELECT NVL(SUM(S.VALOR), 0) AS TOTAL FROM TRELM_FIS.CTE_SERVICO_COMPONENTE S\n"
    "                     WHERE S.ID_CTE = :ID_CTE) T), 0),\n"
    "       0\n"
    "ORDER BY 1, 4";

// Returns the vehicles of one CT-e. DISTINCT folds identical rows into one, and with it the sort
// columns have to be selected too, so TIPO_RODADO stays in the list although no element prints it.
// Descending order puts type '00', the trailers, after the types '01' to '06', so the traction
// vehicle heads the list.
const char* const kSqlTransportador =
    "SELECT DISTINCT CASE WHEN V.TIPO_RODADO = '00' THEN 'Reboque' ELSE 'Tração' END AS TIPO_VEICULO,\n"
    "       CASE V.TIPO_RODADO WHEN '00' THEN 'Não Aplicável' WHEN '01' THEN 'Truck' WHEN '02' THEN 'Toco'\n"
    "         WHEN '03' THEN 'Cavalo Mecânico' WHEN '04' THEN 'VAN' WHEN '05' THEN 'Utilitário'\n"
    "         WHEN '06' THEN 'Outros' END AS DESCRICAO_RODADO,\n"
    "       V.TIPO_RODADO, V.PLACA, V.UF, V.PROPRIETARIO_RNTRC\n"
    "  FROM TRELM_FIS.CTE_VEICULO V\n"
    " WHERE V.ID_CTE = :ID_CTE\n"
    " ORDER BY V.TIPO_RODADO DESC, V.PLACA";

// The taker is the party its role names, as the CT-e sends it: 0 sender, 1 dispatcher,
// 2 receiver, 3 recipient, 4 the taker's own columns; each column of the block and the caption
// follow that one role, so that the block never joins one party's name to another's identity.
QString tomadorSql()
{
    // The position in this array is the value of TOMADOR_PAPEL, so the entries must stay in role
    // order 0 to 4. The registration columns are spelled out one by one because the recipient's
    // does not follow the pattern of the others (INSCRI instead of INSCRICAO) and could not be
    // formed from the prefix.
    const struct {
        const char* prefixo;
        const char* ie;
    } partes[] = {{"REMETENTE", "REMETENTE_INSCRICAO_ESTADUAL"},
                  {"EXPEDIDOR", "EXPEDIDOR_INSCRICAO_ESTADUAL"},
                  {"RECEBEDOR", "RECEBEDOR_INSCRICAO_ESTADUAL"},
                  {"DESTINATARIO", "DESTINATARIO_INSCRI_ESTADUAL"},
                  {"TOMADOR", "TOMADOR_INSCRICAO_ESTADUAL"}};
    // Builds one output column as a CASE over the role, with "#" standing for the party prefix.
    // For example "C.#_CEP" with the alias TOMADOR_CEP_PARTE becomes CASE C.TOMADOR_PAPEL WHEN 0
    // THEN C.REMETENTE_CEP WHEN 1 THEN C.EXPEDIDOR_CEP and so on, up to END AS TOMADOR_CEP_PARTE.
    // With ie set, the expression is ignored and the column comes from the array. There is no
    // ELSE, so a null role or one outside 0 to 4 gives null.
    const auto coluna = [&](const QString& expressao, const QString& apelido, bool ie = false) {
        QString s = QStringLiteral("CASE C.TOMADOR_PAPEL");
        for (int papel = 0; papel < 5; ++papel) {
            const QString p = QString::fromLatin1(partes[papel].prefixo);
            // A fresh copy is needed on each turn because replace() below edits the string in
            // place; reusing one string would leave the first party's prefix in all five branches.
            // A registration column has no "#", so the replacement leaves it as it is.
            QString e = ie ? QStringLiteral("C.") + QString::fromLatin1(partes[papel].ie) : expressao;
            s += QStringLiteral(" WHEN %1 THEN ").arg(papel) + e.replace(QStringLiteral("#"), p);
        }
        return s + QStringLiteral(" END AS ") + apelido;
    };
    // The aliases must differ from the CT-e's own TOMADOR_ columns, which C.* already returns:
    // role 4 reads C.TOMADOR_CEP, C.TOMADOR_UF and C.TOMADOR_PAIS, hence the _PARTE ending on
    // those three. With equal names, a lookup by field name could find the taker's own column
    // instead of the one chosen by role.
    const QStringList colunas = {
        coluna(QStringLiteral("C.#_RAZAO_SOCIAL"), QStringLiteral("TOMADOR_NOME")),
        coluna(QStringLiteral("TRELM.FORMATA_CNPJ(NVL(C.#_CNPJ, C.#_CPF))"), QStringLiteral("TOMADOR_CNPJ_CPF")),
        coluna(QString(), QStringLiteral("TOMADOR_IE"), true),
        coluna(QStringLiteral("C.#_FONE"), QStringLiteral("TOMADOR_TELEFONE")),
        coluna(QStringLiteral("C.#_ENDERECO || ', ' || C.#_NUMERO || ' ' || C.#_COMPLEMENTO || ' - ' || C.#_BAIRRO"),
               QStringLiteral("TOMADOR_ENDERECO_COMPLETO")),
        coluna(QStringLiteral("C.#_CIDADE"), QStringLiteral("TOMADOR_MUNICIPIO")),
        coluna(QStringLiteral("C.#_CEP"), QStringLiteral("TOMADOR_CEP_PARTE")),
        coluna(QStringLiteral("C.#_UF"), QStringLiteral("TOMADOR_UF_PARTE")),
        coluna(QStringLiteral("C.#_PAIS"), QStringLiteral("TOMADOR_PAIS_PARTE")),
        QStringLiteral("CASE C.TOMADOR_PAPEL WHEN 0 THEN 'Remetente' WHEN 1 THEN 'Expedidor' WHEN 2 THEN 'Recebedor'"
                       " WHEN 3 THEN 'Destinatário' WHEN 4 THEN 'Outros' END AS DESCRICAO_TOMADOR")};
    // The closing comma belongs to the contract with kSqlDacte: %TOMADOR% stands there without
    // one, directly before the next column.
    return colunas.join(QStringLiteral(",\n       ")) + QLatin1Char(',');
}

// Holds the queries whose rows the report's bands read by pointer, so it must stay at one address
// for as long as the report is used. Handing over the unique_ptr is fine, since the object itself
// does not move. The main query covers all selected CT-e, while the three lists hold the rows of
// one CT-e at a time.
struct MontagemDacte : MontagemConferencia {
    // The marker is replaced before the query receives its text, so the database never sees
    // %TOMADOR%. The SQL is read as UTF-8 because its literals, such as 'NÃO' and 'Destinatário',
    // are printed as they are.
    Consulta dacte{QString::fromUtf8(kSqlDacte).replace(QStringLiteral("%TOMADOR%"), tomadorSql())};
    Consulta documentos_{QString::fromUtf8(kSqlDocumentos)};
    Consulta servicos{QString::fromUtf8(kSqlServicos)};
    Consulta transportador{QString::fromUtf8(kSqlTransportador)};
    // Valid once the main query is open, which montaDacte() sees to. The joins to insurance,
    // cargo, toll voucher and driver each take the row with ORDEM = 1, so several drivers or
    // policies do not raise the count. A CT-e without a driver is not counted, as the driver join
    // is an inner one.
    int documentos() const override { return dacte.query->recordCount(); }
};

using Fmt = std::function<QString(const QVariant&)>;

// A party block: name, address, city, postal code, CNPJ/CPF, registration, state, country, phone.
void parte(Band& b, const QString& titulo, const QString& prefixo, const QString& cnpj, const QString& ie, double x, double y)
{
    // Two blocks side by side fill the 190 width that the other bands use, so x is 0 or 95 in the
    // calls below.
    const double w = 95;
    b.add(Element::box(QRectF(x, y, w, 19)));
    rotulo(b, QStringLiteral("Titulo") + prefixo, QRectF(x + 1, y + 0.5, 30, 3.5), titulo, 6, true);
    campo(b, prefixo + QStringLiteral("_RAZAO_SOCIAL"), QRectF(x + 31, y + 0.5, w - 32, 3.5),
          prefixo + QStringLiteral("_RAZAO_SOCIAL"), 6.5);
    // Adds a caption and its value on one line, with yy and xx measured from the block's corner.
    // The caption takes the first 16 of the width ww and the value the rest: for the postal code
    // in a block at x = 95, the caption starts at 95 + 62 = 157 and the value at 173, 16 wide.
    auto linha = [&](const QString& nome, const QString& rotuloTexto, const QString& campoNome, double yy, double xx,
                     double ww) {
        rotulo(b, nome + QStringLiteral("Titulo"), QRectF(x + xx, y + yy, 16, 3.2), rotuloTexto, 5.5);
        campo(b, nome, QRectF(x + xx + 16, y + yy, ww - 16, 3.2), campoNome, 6);
    };
    linha(prefixo + QStringLiteral("_ENDERECO"), QStringLiteral("ENDEREÇO:"), prefixo + QStringLiteral("_ENDERECO"), 4, 1, w - 2);
    linha(prefixo + QStringLiteral("_CIDADE"), QStringLiteral("MUNICÍPIO:"), prefixo + QStringLiteral("_CIDADE"), 7.5, 1, 60);
    linha(prefixo + QStringLiteral("_CEP"), QStringLiteral("CEP:"), prefixo + QStringLiteral("_CEP"), 7.5, 62, 32);
    // The identity and registration fields come from the caller because they cannot be derived
    // from the prefix: the first is a column computed in kSqlDacte, the second is spelled
    // differently for the recipient. The element names still follow the prefix, so they stay
    // distinct among the four blocks of the band.
    linha(prefixo + QStringLiteral("_CNPJ_CPF"), QStringLiteral("CNPJ/CPF:"), cnpj, 11, 1, 50);
    linha(prefixo + QStringLiteral("_IE"), QStringLiteral("INSCR. EST.:"), ie, 11, 52, 42);
    linha(prefixo + QStringLiteral("_UF"), QStringLiteral("UF:"), prefixo + QStringLiteral("_UF"), 14.5, 1, 25);
    linha(prefixo + QStringLiteral("_PAIS"), QStringLiteral("PAÍS:"), prefixo + QStringLiteral("_PAIS"), 14.5, 27, 30);
    linha(prefixo + QStringLiteral("_FONE"), QStringLiteral("FONE:"), prefixo + QStringLiteral("_FONE"), 14.5, 58, 36);
}

} // namespace

// Opens the main query at once and then describes the page: a group per CT-e and the detail bands
// in printing order. The detail lists are left closed here and are opened by the group header for
// each CT-e during the laying out. Several events capture this object for the logo and the sheet
// counter, so it must outlive the report returned.
std::unique_ptr<MontagemConferencia> RelatoriosConferencia::montaDacte(bool manual)
{
    auto m = std::make_unique<MontagemDacte>();
    // The parameter has to be set before the query opens. It picks the key of the main selection
    // alone, 25 for 1 and 5 for 0; the insurance and cargo subqueries name key 5 themselves and do
    // not follow it.
    m->dacte.query->params().set(QStringLiteral("MANUAL"), manual ? 1 : 0, db::FieldType::Integer);
    m->dacte.abre();
    // One format for the amounts and rates: thousands grouped, at least one digit before the
    // decimal separator and two after it.
    for (const char* f : {"ICMS_BASE_CALCULO", "ICMS_ALIQUOTA", "ICMS_ALIQUOTA_REDUCAO", "ICMS_VALOR", "VALOR_TOTAL_CARGA",
                          "CTESUB_VALOR_DOCUMENTO", "VALOR_PRESTACAO_SERV_RECEBER", "VALOR_PREST_SERVICO_TOTAL"})
        m->dacte.query->fieldByName(QString::fromLatin1(f)).displayFormat = QStringLiteral("#,0.00");
    // The header event needs the queries but cannot own them: it is stored inside the report,
    // which is itself part of this object. A plain pointer avoids that circle and stays valid,
    // because the event goes away together with the object it points to.
    MontagemDacte* md = m.get();
    report::BandReport& r = m->relatorio;
    preparaRelatorio(r, manual ? QStringLiteral("CT-e manual") : QStringLiteral("DACTE de conferência"), &m->dacte.dados, 6);
    // Each laying out numbers its CT-e from 1, so that printing from the preview shows the same
    // sheet boxes as the screen.
    r.beforePrint = [this, manual] {
        contadorDacte = 0;
        // The result is dropped on purpose: the call is there so that the logo has been asked for
        // before the first band prints. The DACTE makes the same call in its group header instead,
        // and the heading band asks for the image again in both cases.
        if (manual)
            logotipo();
    };

    // The header band is only an event: the CT-e's lists are reopened and the sheet counted.
    report::Group g;
    // The group breaks on the id and not on the document number, so two CT-e that share a number,
    // for instance in different series, still get a page each. The query sorts by number and then
    // by id, which keeps the rows of a group together.
    g.keyField = QStringLiteral("ID_CTE");
    g.newPage = true;
    g.header.height = 0.1;
    // The watermark hangs on the group header, so it comes with each CT-e. Its wording is fixed
    // here; legendasDanfe has no effect on these reports.
    marcaDagua(g.header, {QStringLiteral("Documento"), QStringLiteral("sem"), QStringLiteral("Valor Fiscal")}, 60, 75);
    // This must run before the detail bands of the same CT-e: the sub-reports read the three lists
    // opened here, and the heading prints the counter raised here. Without the reopening, a CT-e
    // would be printed with the components, documents and vehicles of the one before it.
    g.header.beforePrint = [this, md, manual](BandContext& ctx) {
        if (!manual)
            logotipo();
        const QVariant id = ctx.value(QStringLiteral("ID_CTE"));
        md->documentos_.abre(QStringLiteral("ID_CTE"), id);
        // The components query uses :ID_CTE in three places: for the component rows, for the cargo
        // quantity and for the total that is divided by it. All three must refer to the same CT-e
        // for the tariff to make sense.
        md->servicos.abre(QStringLiteral("ID_CTE"), id);
        md->transportador.abre(QStringLiteral("ID_CTE"), id);
        ++contadorDacte;
    };
    // The group is moved into the report, so its events and watermark have to be complete by this
    // point. The same goes for each band pushed below.
    r.groups.push_back(std::move(g));

    const auto direita = Qt::AlignRight | Qt::AlignVCenter;

    // Heading.
    Band cab;
    // The last row of boxes ends at 41 + 7 = 48, which leaves a gap of 4 before the parties.
    cab.height = 52;
    cab.add(Element::box(QRectF(0, 0, 95, 26)));
    cab.add(Element::picture(QStringLiteral("Logo"), QRectF(1, 1, 24, 20), {}, true));
    // The picture element is created without an image and receives it when the band prints. If the
    // logo could not be read, the image is empty and the rest of the heading is unaffected.
    cab.beforePrint = [this](BandContext& ctx) { ctx.setImage(QStringLiteral("Logo"), logotipo()); };
    campo(cab, QStringLiteral("EMPRESA_NOME"), QRectF(26, 1, 68, 5), QStringLiteral("EMPRESA_NOME"), 8).font.bold = true;
    campo(cab, QStringLiteral("EMPRESA_ENDERECO"), QRectF(26, 6, 68, 7), QStringLiteral("EMPRESA_ENDERECO"), 6).wordWrap = true;
    campo(cab, QStringLiteral("EMPRESA_FONE"), QRectF(26, 14, 34, 3.5), QStringLiteral("EMPRESA_FONE"), 6);
    campo(cab, QStringLiteral("EMPRESA_CEP"), QRectF(60, 14, 34, 3.5), QStringLiteral("EMPRESA_CEP"), 6);
    cab.add(Element::box(QRectF(95, 0, 70, 13)));
    if (manual) {
        rotulo(cab, QStringLiteral("TituloCT"), QRectF(96, 0.5, 68, 5), QStringLiteral("CT"), 11, true, Qt::AlignCenter);
        rotulo(cab, QStringLiteral("TituloCT2"), QRectF(96, 5.5, 68, 4), QStringLiteral("Conhecimento Transporte "), 7, false,
               Qt::AlignCenter);
    } else {
        rotulo(cab, QStringLiteral("TituloDacte"), QRectF(96, 0.5, 68, 5), QStringLiteral("DACTE"), 11, true, Qt::AlignCenter);
        rotulo(cab, QStringLiteral("TituloDacte2"), QRectF(96, 5.5, 68, 6),
               QStringLiteral("Documento Auxiliar de Conhecimento Transporte Eletrônico"), 6, false, Qt::AlignCenter);
    }
    cab.add(Element::box(QRectF(165, 0, 25, 13)));
    rotulo(cab, QStringLiteral("TituloModal"), QRectF(165, 1, 25, 4), QStringLiteral("MODAL"), 6, true, Qt::AlignCenter);
    rotulo(cab, QStringLiteral("Modal"), QRectF(165, 6, 25, 5), QStringLiteral("RODOVIÁRIO"), 8, true, Qt::AlignCenter);
    caixa(cab, QStringLiteral("MODELO_DOCUMENTO_FISCAL"), QRectF(95, 13, 14, 7), QStringLiteral("MODELO"),
          QStringLiteral("MODELO_DOCUMENTO_FISCAL"));
    caixa(cab, QStringLiteral("SERIE"), QRectF(109, 13, 12, 7), QStringLiteral("SÉRIE"), QStringLiteral("SERIE"));
    caixa(cab, QStringLiteral("NUMERO_DOCUMENTO"), QRectF(121, 13, 22, 7), QStringLiteral("NÚMERO"),
          QStringLiteral("NUMERO_DOCUMENTO"));
    // The box is given no field, so it supplies the frame and the caption, and the label below is
    // laid inside it to show the number.
    caixa(cab, QStringLiteral("Folha"), QRectF(143, 13, 12, 7), QStringLiteral("FL"), QString());
    // The text is computed while the band prints. A text set here would be fixed at the counter's
    // value during assembly, before any CT-e has been counted. The third CT-e of a run shows
    // "1/3".
    rotulo(cab, QStringLiteral("FL"), QRectF(143.8, 16.2, 10.4, 3.6), QString(), 8).compute =
        [this](const BandContext&) { return QStringLiteral("1/") + QString::number(contadorDacte); };
    caixa(cab, QStringLiteral("DATA_EMISSAO"), QRectF(155, 13, 35, 7), QStringLiteral("DATA E HORA DE EMISSÃO"),
          QStringLiteral("DATA_EMISSAO"));
    // A manual CT-e gets neither the access key box nor the text on how to look it up. The other
    // boxes have fixed positions and do not move up, so the area between 20 and 34 on the right
    // stays blank.
    if (!manual) {
        caixa(cab, QStringLiteral("CHAVE_ACESSO"), QRectF(95, 20, 95, 7), QStringLiteral("CHAVE DE ACESSO"),
              QStringLiteral("CHAVE_ACESSO"), {}, Qt::AlignCenter);
        rotulo(cab, QStringLiteral("Portal"), QRectF(95, 27.5, 95, 6),
               QStringLiteral("Consulta de autenticidade no portal nacional do CT-e, no site da Sefaz Autorizadora, ou em "
                              "http://www.cte.fazenda.gov.br/portal"),
               5.5, false, Qt::AlignCenter)
            .wordWrap = true;
    }
    caixa(cab, QStringLiteral("DESCRICAO_TIPO_CTE"), QRectF(0, 26, 31, 7), QStringLiteral("TIPO DO CT-E"),
          QStringLiteral("DESCRICAO_TIPO_CTE"));
    caixa(cab, QStringLiteral("DESCRICAO_TIPO_SERVICO"), QRectF(31, 26, 32, 7), QStringLiteral("TIPO DO SERVIÇO"),
          QStringLiteral("DESCRICAO_TIPO_SERVICO"));
    caixa(cab, QStringLiteral("DESCRICAO_TOMADOR"), QRectF(63, 26, 32, 7), QStringLiteral("TOMADOR DO SERVIÇO"),
          QStringLiteral("DESCRICAO_TOMADOR"));
    // The value is joined in the SQL from protocol number and authorization time. Joining a null
    // in Oracle adds nothing, so a CT-e without authorization shows just the " - " between the
    // two.
    caixa(cab, QStringLiteral("PROTOCOLO"), QRectF(95, 34, 95, 7), QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
          QStringLiteral("PROTOCOLO"));
    caixa(cab, QStringLiteral("CFOP_NATUREZA"), QRectF(0, 34, 95, 7), QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
          QStringLiteral("CFOP_NATUREZA"));
    caixa(cab, QStringLiteral("DESCRICAO_PAGAMENTO"), QRectF(0, 41, 30, 7), QStringLiteral("FORMA DE PAGAMENTO"),
          QStringLiteral("DESCRICAO_PAGAMENTO"));
    caixa(cab, QStringLiteral("ORIGEM_PRESTACAO"), QRectF(30, 41, 80, 7), QStringLiteral("ORIGEM DA PRESTAÇÃO"),
          QStringLiteral("ORIGEM_PRESTACAO"));
    caixa(cab, QStringLiteral("DESTINO_PRESTACAO"), QRectF(110, 41, 80, 7), QStringLiteral("DESTINO DA PRESTAÇÃO"),
          QStringLiteral("DESTINO_PRESTACAO"));
    // Detail bands print in the order in which they are pushed, so moving one of these blocks
    // moves that section on the page.
    r.details.push_back(std::move(cab));

    // Parties.
    Band partes;
    // The height is the exact sum of the rows inside: two rows of party blocks (19 each), the
    // taker (13), and two rows of boxes (7 each) make 65. A row that grows must push down the
    // fixed positions after it and raise this value.
    partes.height = 65;
    parte(partes, QStringLiteral("REMETENTE:"), QStringLiteral("REMETENTE"), QStringLiteral("REMETENTE_CNPJ_CPF"),
          QStringLiteral("REMETENTE_INSCRICAO_ESTADUAL"), 0, 0);
    parte(partes, QStringLiteral("DESTINATÁRIO:"), QStringLiteral("DESTINATARIO"), QStringLiteral("DESTINATARIO_CNPJ_CPF"),
          QStringLiteral("DESTINATARIO_INSCRI_ESTADUAL"), 95, 0);
    parte(partes, QStringLiteral("EXPEDIDOR:"), QStringLiteral("EXPEDIDOR"), QStringLiteral("EXPEDIDOR_CNPJ_CPF"),
          QStringLiteral("EXPEDIDOR_INSCRICAO_ESTADUAL"), 0, 19);
    parte(partes, QStringLiteral("RECEBEDOR:"), QStringLiteral("RECEBEDOR"), QStringLiteral("RECEBEDOR_CNPJ_CPF"),
          QStringLiteral("RECEBEDOR_INSCRICAO_ESTADUAL"), 95, 19);
    // The taker block reads the columns built by tomadorSql() and not the CT-e's own TOMADOR_
    // columns, which are the right ones for role 4 alone. When the role is 0, this block repeats
    // the sender's data.
    partes.add(Element::box(QRectF(0, 38, 190, 13)));
    rotulo(partes, QStringLiteral("TituloTomador"), QRectF(1, 38.5, 34, 3.5), QStringLiteral("TOMADOR DE SERVIÇO:"), 6, true);
    campo(partes, QStringLiteral("TOMADOR_NOME"), QRectF(35, 38.5, 90, 3.5), QStringLiteral("TOMADOR_NOME"), 6.5);
    campo(partes, QStringLiteral("TOMADOR_ENDERECO_COMPLETO"), QRectF(1, 42, 124, 3.2), QStringLiteral("TOMADOR_ENDERECO_COMPLETO"), 6);
    campo(partes, QStringLiteral("TOMADOR_MUNICIPIO"), QRectF(125, 42, 40, 3.2), QStringLiteral("TOMADOR_MUNICIPIO"), 6);
    campo(partes, QStringLiteral("TOMADOR_CEP_PARTE"), QRectF(165, 42, 24, 3.2), QStringLiteral("TOMADOR_CEP_PARTE"), 6);
    // This block has no separate captions for identity and registration, so the formatter puts the
    // caption in front of the value.
    campo(partes, QStringLiteral("TOMADOR_CNPJ_CPF"), QRectF(1, 45.5, 50, 3.2), QStringLiteral("TOMADOR_CNPJ_CPF"), 6,
          [](const QVariant& v) { return QStringLiteral("CNPJ/CPF: ") + v.toString(); });
    campo(partes, QStringLiteral("TOMADOR_IE"), QRectF(52, 45.5, 45, 3.2), QStringLiteral("TOMADOR_IE"), 6,
          [](const QVariant& v) { return QStringLiteral("INSCR. EST.: ") + v.toString(); });
    campo(partes, QStringLiteral("TOMADOR_UF_PARTE"), QRectF(98, 45.5, 15, 3.2), QStringLiteral("TOMADOR_UF_PARTE"), 6);
    campo(partes, QStringLiteral("TOMADOR_PAIS_PARTE"), QRectF(114, 45.5, 35, 3.2), QStringLiteral("TOMADOR_PAIS_PARTE"), 6);
    campo(partes, QStringLiteral("TOMADOR_TELEFONE"), QRectF(150, 45.5, 39, 3.2), QStringLiteral("TOMADOR_TELEFONE"), 6);
    // Cargo and insurance.
    caixa(partes, QStringLiteral("PRODUTO_PREDOMINANTE"), QRectF(0, 51, 80, 7), QStringLiteral("PRODUTO PREDOMINANTE"),
          QStringLiteral("PRODUTO_PREDOMINANTE"));
    caixa(partes, QStringLiteral("ESPECIE"), QRectF(80, 51, 70, 7), QStringLiteral("OUTRAS CARACTERÍSTICAS DA CARGA"),
          QStringLiteral("ESPECIE"));
    caixa(partes, QStringLiteral("VALOR_TOTAL_CARGA"), QRectF(150, 51, 40, 7), QStringLiteral("VALOR TOTAL DA MERCADORIA"),
          QStringLiteral("VALOR_TOTAL_CARGA"), numero(QStringLiteral("#,0.00")), direita);
    caixa(partes, QStringLiteral("CARGA_TIPO_MEDIDA"), QRectF(0, 58, 40, 7), QStringLiteral("TIPO MEDIDA"),
          QStringLiteral("CARGA_TIPO_MEDIDA"));
    // No formatter here: the SQL already returns text with four decimals and a comma, so 1500
    // arrives as "1500,0000". A numeric format would have to work on text that is no longer a
    // number.
    caixa(partes, QStringLiteral("CARGA_QUANTIDADE"), QRectF(40, 58, 40, 7), QStringLiteral("QTD. CARGA"),
          QStringLiteral("CARGA_QUANTIDADE"), {}, direita);
    // Two tonnes (unit "02") with a measure name containing BASE show "2000,0000" under PESO BASE
    // CÁLCULO, while the quantity box to the left keeps "2,0000". The boxes stay empty for
    // complement and annulment CT-e, since the cargo join takes types 0 and 3 only, and for a
    // manual CT-e that is not also under key 5.
    const struct {
        const char* campo;
        const char* titulo;
    } medidas[] = {{"CARGA_PESO_BRUTO", "PESO BRUTO (KG)"}, {"CARGA_PESO_BASE", "PESO BASE CÁLCULO (KG)"},
                   {"CARGA_PESO_AFERIDO", "PESO AFERIDO (KG)"}, {"CARGA_CUBAGEM", "CUBAGEM (M3)"},
                   {"CARGA_VOLUMES", "QTDE (VOL)"}};
    // Five boxes of 22 starting at 80 end at 190, the right edge of the band; the second one
    // starts at 102. A sixth entry would need narrower boxes as well as a new loop limit.
    for (int i = 0; i < 5; ++i)
        caixa(partes, QString::fromLatin1(medidas[i].campo), QRectF(80 + i * 22, 58, 22, 7),
              QString::fromUtf8(medidas[i].titulo), QString::fromLatin1(medidas[i].campo), {}, direita);
    r.details.push_back(std::move(partes));

    // The band prints even when there is no insurance row, with its boxes empty. That is the case
    // for a manual CT-e that is not also under key 5, because the insurance subquery is limited to
    // that key.
    Band seguro;
    seguro.height = 8;
    caixa(seguro, QStringLiteral("NOME_SEGURADORA"), QRectF(0, 0, 60, 7), QStringLiteral("NOME DA SEGURADORA"),
          QStringLiteral("NOME_SEGURADORA"));
    caixa(seguro, QStringLiteral("RESPONSAVEL_SEGURO_TEXTO"), QRectF(60, 0, 40, 7), QStringLiteral("RESPONSÁVEL"),
          QStringLiteral("RESPONSAVEL_SEGURO_TEXTO"));
    caixa(seguro, QStringLiteral("NUMERO_APOLICE"), QRectF(100, 0, 45, 7), QStringLiteral("NÚMERO DA APÓLICE"),
          QStringLiteral("NUMERO_APOLICE"));
    caixa(seguro, QStringLiteral("NUMERO_AVERBACAO"), QRectF(145, 0, 45, 7), QStringLiteral("NÚMERO DA AVERBAÇÃO"),
          QStringLiteral("NUMERO_AVERBACAO"));
    r.details.push_back(std::move(seguro));

    // Value components, in three columns of name and value; the manual report adds the tariff.
    Band componentes;
    // Held by shared_ptr so that the band keeps the sub-report alive after this method returns.
    // Its data points into the assembled object, whose rows change each time the group header
    // reopens the query.
    auto sub = std::make_shared<report::BandReport>();
    sub->data = &m->servicos.dados;
    sub->columnHeader.height = 4;
    titulo(sub->columnHeader, QStringLiteral("TituloComponentes"), 0,
           QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DE SERVIÇO"));
    Band& linha = sub->detail();
    linha.height = 3.5;
    campo(linha, QStringLiteral("NOME"), QRectF(1, 0, 60, 3.5), QStringLiteral("NOME"), 6.5);
    campo(linha, QStringLiteral("VALOR"), QRectF(62, 0, 30, 3.5), QStringLiteral("VALOR"), 6.5, numero(), direita);
    // The query returns the TARIFA row for both kinds of report. Here the manual one moves its
    // amount to a column of its own, while the DACTE prints it as one more line of name and value.
    if (manual) {
        rotulo(sub->columnHeader, QStringLiteral("TituloTarifa"), QRectF(100, 0, 30, 3.6), QStringLiteral("TARIFA"), 6.5, true,
               direita);
        // The tariff row's value goes to the tariff column.
        Element& tarifa = campo(linha, QStringLiteral("TARIFA"), QRectF(100, 0, 30, 3.5), QStringLiteral("VALOR"), 6.5);
        tarifa.alignment = direita;
        // The row is recognised by its name, so this text must stay equal to the 'TARIFA' in
        // kSqlServicos; other rows leave the column blank. With components adding up to 300 and a
        // cargo of 1500 in unit "01", the query gives 300 / (1500 / 1000) = 200, shown with three
        // decimals.
        tarifa.compute = [](const BandContext& ctx) {
            return ctx.value(QStringLiteral("NOME")).toString() == QLatin1String("TARIFA")
                       ? format::formatFloat(QStringLiteral("#,0.000;-#,0.000"), ctx.value(QStringLiteral("VALOR")).toDouble())
                       : QString();
        };
        // Clears the ordinary value on the tariff row, which would otherwise show the same amount
        // twice, once in each column.
        linha.beforePrint = [](BandContext& ctx) {
            if (ctx.value(QStringLiteral("NOME")).toString() == QLatin1String("TARIFA"))
                ctx.setText(QStringLiteral("VALOR"), QString());
        };
    }
    componentes.subReport = sub;
    r.details.push_back(std::move(componentes));

    Band totais;
    totais.height = 16;
    caixa(totais, QStringLiteral("VALOR_PREST_SERVICO_TOTAL"), QRectF(0, 0.5, 95, 7), QStringLiteral("VALOR TOTAL DO SERVIÇO"),
          QStringLiteral("VALOR_PREST_SERVICO_TOTAL"), numero(QStringLiteral("#,0.00")), direita);
    caixa(totais, QStringLiteral("VALOR_PRESTACAO_SERV_RECEBER"), QRectF(95, 0.5, 95, 7), QStringLiteral("VALOR A RECEBER"),
          QStringLiteral("VALOR_PRESTACAO_SERV_RECEBER"), numero(QStringLiteral("#,0.00")), direita);
    titulo(totais, QStringLiteral("TituloImposto"), 8, QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"));
    r.details.push_back(std::move(totais));

    Band imposto;
    imposto.height = 8;
    caixa(imposto, QStringLiteral("DESCRICAO_CST_ICMS"), QRectF(0, 0, 60, 7), QStringLiteral("SITUAÇÃO TRIBUTÁRIA"),
          QStringLiteral("DESCRICAO_CST_ICMS"), {}, Qt::AlignLeft | Qt::AlignVCenter, 6);
    // After the 60 of the tax situation, five boxes of 26 fill the width up to 190. VALOR_ICMS_ST
    // is a constant 0 in kSqlDacte, so its box shows zero for every CT-e.
    const struct {
        const char* campo;
        const char* titulo;
    } valores[] = {{"ICMS_BASE_CALCULO", "BASE DE CÁLCULO"},
                   {"ICMS_ALIQUOTA", "ALÍQ. ICMS"},
                   {"ICMS_VALOR", "VALOR ICMS"},
                   {"ICMS_ALIQUOTA_REDUCAO", "% RED. BC. CALC."},
                   {"VALOR_ICMS_ST", "ICMS ST"}};
    for (int i = 0; i < 5; ++i)
        caixa(imposto, QString::fromLatin1(valores[i].campo), QRectF(60 + i * 26, 0, 26, 7), QString::fromUtf8(valores[i].titulo),
              QString::fromLatin1(valores[i].campo), numero(QStringLiteral("#,0.00")), direita);
    r.details.push_back(std::move(imposto));

    // The documents: a line per document, with key or with issuer CNPJ and series/number.
    Band documentos;
    // Works like the component list: the rows belong to the CT-e whose header printed last.
    auto docs = std::make_shared<report::BandReport>();
    docs->data = &m->documentos_.dados;
    // Makes room for the section title and, from 4 down, the column captions of 3.5.
    docs->columnHeader.height = 7.5;
    titulo(docs->columnHeader, QStringLiteral("TituloDocumentos"), 0, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
    rotulo(docs->columnHeader, QStringLiteral("TituloTpDoc"), QRectF(1, 4, 15, 3.5), QStringLiteral("TP DOC."), 6, true);
    rotulo(docs->columnHeader, QStringLiteral("TituloCnpjEmitente"), QRectF(17, 4, 45, 3.5), QStringLiteral("CNPJ/CPF EMITENTE"), 6,
           true);
    rotulo(docs->columnHeader, QStringLiteral("TituloSerieNumero"), QRectF(63, 4, 45, 3.5),
           QStringLiteral("SÉRIE/NRO. DOCUMENTO"), 6, true);
    Band& doc = docs->detail();
    doc.height = 3.5;
    campo(doc, QStringLiteral("TP_DOC"), QRectF(1, 0, 15, 3.5), QStringLiteral("TP_DOC"), 6.5);
    // The mask adds the punctuation to the bare digits: 11222333000181 is shown as
    // 11.222.333/0001-81.
    campo(doc, QStringLiteral("RETIRADA_CNPJ"), QRectF(17, 0, 45, 3.5), QStringLiteral("RETIRADA_CNPJ"), 6.5,
          mascara(QStringLiteral("99.999.999/9999-99;0;")));
    campo(doc, QStringLiteral("DESC_NF"), QRectF(63, 0, 45, 3.5), QStringLiteral("DESC_NF"), 6.5);
    // In the DACTE this field starts at 17 and runs across the CNPJ and series/number columns, so
    // a line can show either the key or those two, as the event below decides. The manual report
    // places it further right in a smaller font and needs no such event.
    campo(doc, QStringLiteral("DESC_DOC_NFE"), manual ? QRectF(100, 0, 90, 3.5) : QRectF(17, 0, 150, 3.5),
          QStringLiteral("DESC_DOC_NFE"), manual ? 5.5 : 6.5);
    if (!manual)
        doc.beforePrint = [](BandContext& ctx) {
            // The null from the CASE in kSqlDocumentos marks a document without a key. All three
            // fields are set on each line, in both directions, so that what is visible never
            // depends on the document printed before.
            const bool chave = !ctx.value(QStringLiteral("DESC_DOC_NFE")).isNull();
            ctx.setVisible(QStringLiteral("RETIRADA_CNPJ"), !chave);
            ctx.setVisible(QStringLiteral("DESC_NF"), !chave);
            ctx.setVisible(QStringLiteral("DESC_DOC_NFE"), chave);
        };
    documentos.subReport = docs;
    r.details.push_back(std::move(documentos));

    // Remarks and the road modal.
    Band rodape;
    // The last element is the title of the vehicle list, at 35.5. The list itself is the next
    // band, so the two must stay next to each other in the order of the details.
    rodape.height = 39.5;
    caixa(rodape, QStringLiteral("OBSERVACOES_GERAIS"), QRectF(0, 1, 190, 12), QStringLiteral("OBSERVAÇÕES"),
          QStringLiteral("OBSERVACOES_GERAIS"), {}, Qt::AlignLeft | Qt::AlignTop, 6.5);
    // Finds the value element by the name given to caixa() just above; both names have to change
    // together. Wrapping lets long remarks use the full height of the box instead of one line.
    rodape.element(QStringLiteral("OBSERVACOES_GERAIS"))->wordWrap = true;
    titulo(rodape, QStringLiteral("TituloModalRodoviario"), 13.5,
           QStringLiteral("INFORMAÇÕES ESPECÍFICAS DO MODAL RODOVIÁRIO - CARGA FRACIONADA"));
    caixa(rodape, QStringLiteral("MRODO_RNTRC"), QRectF(0, 17, 40, 7), QStringLiteral("RNTRC DA EMPRESA"),
          QStringLiteral("MRODO_RNTRC"));
    caixa(rodape, QStringLiteral("REGISTRO_CIOT"), QRectF(40, 17, 40, 7), QStringLiteral("CIOT"), QStringLiteral("REGISTRO_CIOT"));
    // The text comes from the SQL, where 0 gives NÃO and anything else gives SIM, a null included.
    caixa(rodape, QStringLiteral("MRODO_LOTACAO_TEXTO"), QRectF(80, 17, 20, 7), QStringLiteral("LOTAÇÃO"),
          QStringLiteral("MRODO_LOTACAO_TEXTO"));
    caixa(rodape, QStringLiteral("MRODO_DATA_PREVISAO_ENTREGA"), QRectF(100, 17, 35, 7),
          QStringLiteral("DATA PREVISTA DE ENTREGA"), QStringLiteral("MRODO_DATA_PREVISAO_ENTREGA"));
    rotulo(rodape, QStringLiteral("Legislacao1"), QRectF(136, 17.5, 54, 3), QStringLiteral("ESSE CONHECIMENTO DE TRANSPORTE ATENDE À LEGISLAÇÃO DE TRANSPORTE"), 4.5, true, Qt::AlignCenter)
        .wordWrap = true;
    rotulo(rodape, QStringLiteral("Legislacao2"), QRectF(136, 21, 54, 3), QStringLiteral("RODOVIÁRIO EM VIGOR"), 4.5, true,
           Qt::AlignCenter);
    titulo(rodape, QStringLiteral("TituloPedagio"), 24.5, QStringLiteral("INFORMAÇÕES REFERENTES AO VALE-PEDÁGIO"));
    // The toll voucher is an outer join, so these three boxes stay empty for a CT-e without one.
    // With several vouchers, the one with the lowest id is shown.
    caixa(rodape, QStringLiteral("PEDAGIO_CNPJ_FORNECEDOR"), QRectF(0, 28, 63, 7), QStringLiteral("CNPJ FORNECEDOR"),
          QStringLiteral("PEDAGIO_CNPJ_FORNECEDOR"), mascara(QStringLiteral("99.999.999/9999-99;0;")));
    caixa(rodape, QStringLiteral("PEDAGIO_COMPROVANTE"), QRectF(63, 28, 64, 7), QStringLiteral("NÚMERO COMPROVANTE"),
          QStringLiteral("PEDAGIO_COMPROVANTE"));
    caixa(rodape, QStringLiteral("PEDAGIO_CNPJ_PAGADOR"), QRectF(127, 28, 63, 7), QStringLiteral("CNPJ RESPONSÁVEL"),
          QStringLiteral("PEDAGIO_CNPJ_PAGADOR"), mascara(QStringLiteral("99.999.999/9999-99;0;")));
    titulo(rodape, QStringLiteral("TituloConjunto"), 35.5, QStringLiteral("IDENTIFICAÇÃO DO CONJUTO DO TRANSPORTADOR"));
    r.details.push_back(std::move(rodape));

    Band veiculos;
    auto veic = std::make_shared<report::BandReport>();
    veic->data = &m->transportador.dados;
    veic->columnHeader.height = 3.5;
    // The two arrays are read in parallel, caption and column by the same index, and the loop
    // below counts five. A new column has to be added to both and to the loop, and the spacing of
    // 30 has to shrink, since the fifth column already ends at 150.
    const char* titulosVeiculo[] = {"TIPO", "RODADO", "PLACA", "UF", "RNTRC"};
    const char* camposVeiculo[] = {"TIPO_VEICULO", "DESCRICAO_RODADO", "PLACA", "UF", "PROPRIETARIO_RNTRC"};
    Band& v = veic->detail();
    v.height = 3.5;
    for (int i = 0; i < 5; ++i) {
        rotulo(veic->columnHeader, QStringLiteral("TituloVeiculo%1").arg(i), QRectF(1 + i * 30, 0, 29, 3.5),
               QString::fromLatin1(titulosVeiculo[i]), 6, true);
        campo(v, QString::fromLatin1(camposVeiculo[i]), QRectF(1 + i * 30, 0, 29, 3.5), QString::fromLatin1(camposVeiculo[i]), 6.5);
    }
    veiculos.subReport = veic;
    r.details.push_back(std::move(veiculos));

    // The boxes after the driver's name and CPF have no field behind them and print as captioned
    // empty frames. The driver is the first one by id and is always present, because a CT-e
    // without a driver does not reach the report.
    Band reservado;
    reservado.height = 30;
    caixa(reservado, QStringLiteral("MOTORISTA_NOME"), QRectF(0, 1, 95, 7), QStringLiteral("NOME DO MOTORISTA"),
          QStringLiteral("MOTORISTA_NOME"));
    caixa(reservado, QStringLiteral("MOTORISTA_CPF"), QRectF(95, 1, 95, 7), QStringLiteral("CPF DO MOTORISTA"),
          QStringLiteral("MOTORISTA_CPF"), mascara(QStringLiteral("999.999.999-99;0;")));
    caixa(reservado, QStringLiteral("Lacres"), QRectF(0, 8, 190, 6), QStringLiteral("IDENTIFICAÇÃO DOS LACRES EM TRÂNSITO"), QString());
    caixa(reservado, QStringLiteral("UsoEmissor"), QRectF(0, 15, 95, 14), QStringLiteral("USO EXCLUSIVO DO EMISSOR DO CTe"),
          QString());
    caixa(reservado, QStringLiteral("ReservadoFisco"), QRectF(95, 15, 95, 14), QStringLiteral("RESERVADO AO FISCO"), QString());
    r.details.push_back(std::move(reservado));
    // The caller receives the object as a MontagemConferencia; the virtual destructor of that base
    // lets it release the queries declared here. The sub-reports and events keep pointing into the
    // same object, which the change of owner does not move.
    return m;
}

} // namespace trelm::edoc
