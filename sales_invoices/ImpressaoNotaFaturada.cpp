#include "sales_invoices/ImpressaoNotaFaturada.h"

#include "sales_invoices/Auxiliares.h"
#include "sales_invoices/ConsultasFaturamentoNotaSaida.h"

#include "platform/db/Params.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QDate>
#include <QLocale>

#include <cmath>

namespace trelm::sales_invoices {

namespace {


QString dinheiro(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

// The notes under key 0 that make a document without fiscal validity, one row per item. The item
// total is the value the invoicing editor gave the item, rounded to the cent in decimal as the
// note's product total adds it (formatting the double would print a half cent such as 1,005 as
// 1,00), so that the lines add up to "Valor Total de Produtos".
QString sqlDocumento()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ N.SEQUENCIAL_NOTA_SAIDA, TO_CHAR(N.NOTA_SAIDA, 'FM00000000') NUMERO, N.SERIE, N.DATA_EMISSAO, N.DATA_SAIDA,\n"
        "       TO_CHAR(SYSDATE, 'HH24:MI') HORA_SAIDA,\n"
        "       E.RAZAO_SOCIAL NOME_EMPRESA, E.ENDERECO || ', ' || E.NUMERO || ' - ' || E.BAIRRO ENDERECO_EMPRESA,\n"
        "       'CEP ' || E.CEP || ' ' || E.CIDADE || ' - ' || E.UF CEP_EMPRESA,\n"
        "       'Fone ' || E.TELEFONE || '    Fax ' || E.FAX FONE_EMPRESA, 'Site ' || E.HOME_PAGE SITE_EMPRESA,\n"
        "       C.CODIGO_CLIENTE, C.RAZAO_SOCIAL NOME_CLIENTE, C.CGC CGC_CLIENTE, C.INSCRICAO INSCRICAO_CLIENTE,\n"
        "       C.ENDERECO ENDERECO_CLIENTE, C.NUMERO NUMERO_CLIENTE, C.CEP CEP_CLIENTE, C.BAIRRO BAIRRO_CLIENTE,\n"
        "       C.CIDADE CIDADE_CLIENTE, C.ESTADO UF_CLIENTE, EN.FONE FONE_CLIENTE,\n"
        "       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, T.CGC CGC_TRANSPORTADORA, T.ENDERECO ENDERECO_TRANSPORTADORA,\n"
        "       T.CIDADE CIDADE_TRANSPORTADORA, T.UF UF_TRANSPORTADORA, T.INSCRICAO_ESTADUAL IE_TRANSPORTADORA,\n"
        "       DECODE(N.TIPO_FRETE, 'C', 1, 'F', 2) FRETE_POR_CONTA, R.PLACA_VEICULO, R.UF_PLACA,\n"
        "       N.QUANTIDADE_VOLUMES, N.ESPECIE_VOLUMES, N.MARCA, N.PESO_BRUTO, N.PESO_LIQUIDO, N.VALOR_TOTAL, N.TOTAL_PRODUTOS,\n"
        "       P.CODIGO_PRODUTO, P.DESCRICAO DESCRICAO_PRODUTO, I.QUANTIDADE, I.CODIGO_UNIDADE_MEDIDA UNIDADE,\n"
        "       CASE WHEN LOWER(I.CODIGO_UNIDADE_MEDIDA) IN ('m2', 'lt') THEN I.QUANTIDADE ELSE I.PESO END PESO_ITEM,\n"
        "       I.VALOR_UNITARIO, I.ALIQUOTA_ICMS,\n"
        "       %1 TOTAL_ITEM\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_VEN.CATEGORIA_PEDIDO CP ON CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "  JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        "  LEFT JOIN TRELM_VEN.ENTIDADE EN ON EN.ID_ENTIDADE = C.ID_ENTIDADE\n"
        "  LEFT JOIN TRELM_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA\n"
        "  LEFT JOIN TRELM_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN TRELM_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN TRELM_VEN.PRODUTO P ON P.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 1\n"
        " ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA, I.ID_ITEM_SAIDA_PRODUTO")
        .arg(SqlValorItemSaida(QStringLiteral("I"), QStringLiteral("P")));
}

// Q_Tit: number, due date (the original one when the species prints it: the species stores "O",
// read in either case) and value in the national currency at the note's emission date.
QString sqlFaturas()
{
    return QStringLiteral(
        "SELECT /*PRG#4492*/ T.NUMERO_TITULO NDUP,\n"
        "       CASE WHEN UPPER(EC.IMPRESSAO_VENCIMENTO_FAT) = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END DVENC,\n"
        "       T.VALOR * NVL(TRELM_FIN.VALOR_INDICE(T.CODIGO_INDICE, N.DATA_EMISSAO), 1) VDUP\n"
        "  FROM TRELM_MAT.NOTA_SAIDA N\n"
        "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "  JOIN TRELM_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = RT.SEQUENCIAL_TITULO_RECEBER\n"
        "  LEFT JOIN TRELM_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA_SAIDA\n"
        " ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO");
}

} // namespace

double ProximoFormulario(db::Session& sessao, const QVariant& empresa, bool ramoFrigorifico, int utilizaNfe, int tipoAmbiente,
                         const QVariant& serie, const QVariant& especie)
{
    if (utilizaNfe == 0 || (utilizaNfe == 1 && tipoAmbiente == 2)) {
        const db::Result r = ramoFrigorifico
            ? sessao.execute(QStringLiteral("SELECT /*PRG#4492*/ NVL(MAX(NOTA_SAIDA), 0) + 1 FROM TRELM_MAT.NOTA_SAIDA\n"
                                            " WHERE CODIGO_EMPRESA = :EMPRESA AND SERIE = :SERIE AND ESPECIE = :ESPECIE"),
                             param({{"EMPRESA", empresa}, {"SERIE", serie}, {"ESPECIE", especie}}))
            : sessao.execute(QStringLiteral("SELECT /*PRG#4492*/ NVL(MAX(SEQUENCIA_NOTA), 0) + 1 FROM TRELM_MAT.NOTA_SAIDA_SEQUENCIA\n"
                                            " WHERE CODIGO_EMPRESA = :EMPRESA"),
                             param({{"EMPRESA", empresa}}));
        return r.value(0, 0).toDouble();
    }
    return sessao.execute(QStringLiteral("SELECT TRELM_MAT.GERAR_NUMERO_NFE(:EMPRESA, 'NS') FROM DUAL"), param({{"EMPRESA", empresa}}))
        .value(0, 0)
        .toDouble();
}

bool NumeroNotaExiste(db::Session& sessao, const QVariant& empresa, const QVariant& serie, const QVariant& especie, double numero)
{
    return sessao
               .execute(QStringLiteral("SELECT 1 FROM TRELM_MAT.NOTA_SAIDA WHERE CODIGO_EMPRESA = :EMPRESA AND NOTA_SAIDA = :NUMERO\n"
                                       "   AND SERIE = :SERIE AND ESPECIE = :ESPECIE"),
                        param({{"EMPRESA", empresa}, {"NUMERO", numero}, {"SERIE", serie}, {"ESPECIE", especie}}))
               .rowCount() > 0;
}

bool ConferenciaPedido::diverge() const { return std::llround(valorNota * 100) != std::llround(valorTitulos * 100); }

ConferenciaPedido ConferePedido(db::Session& sessao, const QVariant& pedido)
{
    const db::Params p = param({{"SEQUENCIAL_PEDIDO", pedido}});
    ConferenciaPedido c;
    c.valorNota = sessao
                      .execute(QStringLiteral("SELECT /*PRG#4492*/ VALOR_TOTAL VALOR_1 FROM TRELM_MAT.NOTA_SAIDA\n"
                                              " WHERE SEQUENCIAL_NOTA_SAIDA = (SELECT MIN(SEQUENCIAL_NOTA_SAIDA) FROM TRELM_MAT.NOTA_SAIDA\n"
                                              "                                 WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO)"),
                               p)
                      .value(0, 0)
                      .toDouble();
    c.valorTitulos = sessao
                         .execute(QStringLiteral("SELECT /*PRG#4492*/ NVL(SUM(T.VALOR), 0) VALOR_1 FROM TRELM_FIN.TITULO_RECEBER T\n"
                                                 "  JOIN TRELM_FIN.RELACIONAMENTO_TITULO_RECEBER RT ON RT.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER\n"
                                                 " WHERE RT.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO"),
                                  p)
                         .value(0, 0)
                         .toDouble();
    return c;
}

QStringList MensagemDivergencia(const QVariant& pedido, const ConferenciaPedido& c, bool trava)
{
    const QString primeira = QStringLiteral("O Valor do Pedido %1 (R$ %2) não confere ").arg(pedido.toString(), dinheiro(c.valorNota));
    const QString segunda = QStringLiteral("com o valor do Título (R$ %1)!").arg(dinheiro(c.valorTitulos)) +
                            (trava ? QString() : QStringLiteral(" Deseja continuar?"));
    return {primeira, segunda};
}

QString RetZero(const QString& texto, int largura) { return texto.rightJustified(largura, QLatin1Char('0')); }
QString RetRec(const QString& texto, int largura) { return texto.rightJustified(largura, QLatin1Char(' ')); }
QString RetSpace(const QString& texto, int largura) { return texto.leftJustified(largura, QLatin1Char(' '), true); }

std::unique_ptr<DocumentoSemValidade> RelatorioDocumentoSemValidade(db::Session& sessao)
{
    using report::Element;
    auto doc = std::make_unique<DocumentoSemValidade>();
    const db::Result r = sessao.execute(sqlDocumento());
    doc->linhas = Tabela(r);
    report::BandReport& rel = doc->relatorio;
    rel.title = QStringLiteral("Documento");
    rel.setup = report::PageSetup::a4();
    rel.data = &doc->linhas;
    report::FontSpec pequeno;
    pequeno.pointSize = 7;
    report::FontSpec negrito;
    negrito.bold = true;
    auto rotulo = [&](report::Band& b, const QString& nome, double x, double y, double w, const QString& texto) {
        b.add(Element::label(nome, QRectF(x, y, w, 4), texto, pequeno));
    };
    auto campo = [&](report::Band& b, const QString& f, double x, double y, double w) {
        b.add(Element::dataField(f, QRectF(x, y, w, 5), f));
    };
    report::Group grupo;
    grupo.keyField = QStringLiteral("SEQUENCIAL_NOTA_SAIDA");
    grupo.newPage = true;
    report::Band& h = grupo.header;
    h.height = 112;
    h.add(Element::picture(QStringLiteral("Logotipo"), QRectF(0, 0, 30, 18)));
    h.add(Element::dataField(QStringLiteral("NOME_EMPRESA"), QRectF(34, 0, 120, 6), QStringLiteral("NOME_EMPRESA"), negrito));
    campo(h, QStringLiteral("ENDERECO_EMPRESA"), 34, 6, 120);
    campo(h, QStringLiteral("CEP_EMPRESA"), 34, 11, 120);
    campo(h, QStringLiteral("FONE_EMPRESA"), 34, 16, 120);
    campo(h, QStringLiteral("SITE_EMPRESA"), 34, 21, 120);
    rotulo(h, QStringLiteral("L_No"), 160, 0, 12, QStringLiteral("No."));
    h.add(Element::dataField(QStringLiteral("NUMERO"), QRectF(160, 4, 30, 6), QStringLiteral("NUMERO"), negrito));
    rotulo(h, QStringLiteral("L_Serie"), 160, 11, 12, QString::fromUtf8("Série"));
    campo(h, QStringLiteral("SERIE"), 160, 15, 30);
    rotulo(h, QStringLiteral("L_Fatura"), 0, 28, 30, QStringLiteral("Fatura"));
    h.add(Element::label(QStringLiteral("Faturas"), QRectF(0, 32, 190, 10), QString(), pequeno));
    rotulo(h, QStringLiteral("L_Destinatario"), 0, 44, 60, QString::fromUtf8("Destinatário"));
    rotulo(h, QStringLiteral("L_Nome"), 0, 48, 60, QStringLiteral("Nome / Razão Social"));
    campo(h, QStringLiteral("NOME_CLIENTE"), 0, 52, 110);
    rotulo(h, QStringLiteral("L_CNPJ"), 112, 48, 40, QStringLiteral("C N P J / C P F"));
    campo(h, QStringLiteral("CGC_CLIENTE"), 112, 52, 40);
    rotulo(h, QStringLiteral("L_Emissao"), 154, 48, 36, QString::fromUtf8("Data da emissão"));
    campo(h, QStringLiteral("DATA_EMISSAO"), 154, 52, 36);
    rotulo(h, QStringLiteral("L_Endereco"), 0, 58, 60, QString::fromUtf8("Endereço"));
    h.add(Element::label(QStringLiteral("Endereco"), QRectF(0, 62, 90, 5), QString()));
    rotulo(h, QStringLiteral("L_Bairro"), 92, 58, 40, QStringLiteral("Bairro / Distrito"));
    campo(h, QStringLiteral("BAIRRO_CLIENTE"), 92, 62, 40);
    rotulo(h, QStringLiteral("L_CEP"), 134, 58, 18, QStringLiteral("CEP"));
    campo(h, QStringLiteral("CEP_CLIENTE"), 134, 62, 18);
    rotulo(h, QStringLiteral("L_Saida"), 154, 58, 36, QString::fromUtf8("Data saída"));
    campo(h, QStringLiteral("DATA_SAIDA"), 154, 62, 36);
    rotulo(h, QStringLiteral("L_Municipio"), 0, 68, 60, QString::fromUtf8("Município"));
    campo(h, QStringLiteral("CIDADE_CLIENTE"), 0, 72, 60);
    rotulo(h, QStringLiteral("L_Fone"), 62, 68, 36, QStringLiteral("Fone / Fax"));
    campo(h, QStringLiteral("FONE_CLIENTE"), 62, 72, 36);
    rotulo(h, QStringLiteral("L_UF"), 100, 68, 10, QStringLiteral("U. F."));
    campo(h, QStringLiteral("UF_CLIENTE"), 100, 72, 10);
    rotulo(h, QStringLiteral("L_IE"), 112, 68, 40, QString::fromUtf8("Inscrição Estadual"));
    campo(h, QStringLiteral("INSCRICAO_CLIENTE"), 112, 72, 40);
    rotulo(h, QStringLiteral("L_Hora"), 154, 68, 36, QString::fromUtf8("Hora da saída"));
    campo(h, QStringLiteral("HORA_SAIDA"), 154, 72, 36);
    rotulo(h, QStringLiteral("L_Produtos"), 0, 82, 60, QStringLiteral("Dados do Produto"));
    const std::pair<const char*, double> colunas[] = {{"Cód. Prod.", 0}, {"Descrição dos Produtos", 22}, {"Peso", 112},
                                                      {"Unid.", 132}, {"Valor Unitário", 144}, {"Valor Total", 170}};
    for (const auto& [t, x] : colunas)
        rotulo(h, QStringLiteral("T_") + QString::number(int(x)), x, 90, 26, QString::fromUtf8(t));
    h.beforePrint = [&sessao](report::BandContext& ctx) {
        const db::Result t = sessao.execute(sqlFaturas(), param({{"SEQUENCIAL_NOTA_SAIDA", ctx.value(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))}}));
        QStringList faturas;
        for (int i = 0; i < t.rowCount(); ++i)
            faturas << QStringLiteral("%1  %2  %3").arg(t.value(i, 0).toString(), t.value(i, 1).toDate().toString(QStringLiteral("dd/MM/yyyy")),
                                                       dinheiro(t.value(i, 2).toDouble()));
        ctx.setText(QStringLiteral("Faturas"), faturas.join(QStringLiteral("    ")));
        ctx.setText(QStringLiteral("Endereco"), ctx.text(QStringLiteral("ENDERECO_CLIENTE")) + QStringLiteral(", ") +
                                                    ctx.text(QStringLiteral("NUMERO_CLIENTE")));
    };
    report::Band& f = grupo.footer;
    f.height = 44;
    rotulo(f, QStringLiteral("L_TotalProdutos"), 120, 0, 40, QStringLiteral("Valor Total de Produtos"));
    f.add(Element::dataField(QStringLiteral("TOTAL_PRODUTOS"), QRectF(162, 0, 28, 5), QStringLiteral("TOTAL_PRODUTOS"), {}, 0x0002 | 0x0080));
    rotulo(f, QStringLiteral("L_Transportador"), 0, 8, 120, QStringLiteral("Transportador / Volumes Transportados"));
    rotulo(f, QStringLiteral("L_NomeTransp"), 0, 12, 60, QStringLiteral("Nome / Razão Social"));
    campo(f, QStringLiteral("NOME_TRANSPORTADORA"), 0, 16, 80);
    rotulo(f, QStringLiteral("L_FretePorConta"), 82, 12, 30, QStringLiteral("Frete por conta"));
    f.add(Element::label(QStringLiteral("FretePorConta"), QRectF(82, 16, 30, 5), QString()));
    rotulo(f, QStringLiteral("L_Placa"), 114, 12, 20, QStringLiteral("Placa"));
    campo(f, QStringLiteral("PLACA_VEICULO"), 114, 16, 20);
    rotulo(f, QStringLiteral("L_UFPlaca"), 136, 12, 10, QStringLiteral("UF"));
    campo(f, QStringLiteral("UF_PLACA"), 136, 16, 10);
    rotulo(f, QStringLiteral("L_CNPJTransp"), 148, 12, 42, QStringLiteral("C N P J / C P F"));
    campo(f, QStringLiteral("CGC_TRANSPORTADORA"), 148, 16, 42);
    rotulo(f, QStringLiteral("L_EndTransp"), 0, 22, 60, QString::fromUtf8("Endereço"));
    campo(f, QStringLiteral("ENDERECO_TRANSPORTADORA"), 0, 26, 80);
    rotulo(f, QStringLiteral("L_Municipio"), 82, 22, 40, QString::fromUtf8("Município"));
    campo(f, QStringLiteral("CIDADE_TRANSPORTADORA"), 82, 26, 50);
    rotulo(f, QStringLiteral("L_UFTransp"), 134, 22, 10, QStringLiteral("UF"));
    campo(f, QStringLiteral("UF_TRANSPORTADORA"), 134, 26, 10);
    rotulo(f, QStringLiteral("L_IETransp"), 148, 22, 42, QString::fromUtf8("Inscrição Estadual"));
    campo(f, QStringLiteral("IE_TRANSPORTADORA"), 148, 26, 42);
    const std::pair<const char*, const char*> volumes[] = {{"Quantidade", "QUANTIDADE_VOLUMES"}, {"Espécie", "ESPECIE_VOLUMES"},
                                                           {"Marca", "MARCA"}, {"Número", ""},
                                                           {"Peso Bruto", "PESO_BRUTO"}, {"Peso Líquido", "PESO_LIQUIDO"}};
    double x = 0;
    for (const auto& [t, c] : volumes) {
        rotulo(f, QStringLiteral("L_V") + QString::number(int(x)), x, 32, 30, QString::fromUtf8(t));
        if (*c)
            campo(f, QString::fromLatin1(c), x, 36, 30);
        x += 32;
    }
    f.beforePrint = [](report::BandContext& ctx) {
        const int frete = ctx.value(QStringLiteral("FRETE_POR_CONTA")).toInt();
        ctx.setText(QStringLiteral("FretePorConta"), frete == 1 ? QStringLiteral("1 - Emitente")
                                                     : frete == 2 ? QString::fromUtf8("2 - Destinatário")
                                                                  : QString());
    };
    rel.groups.push_back(std::move(grupo));
    report::Band& d = rel.detail();
    d.height = 5;
    campo(d, QStringLiteral("CODIGO_PRODUTO"), 0, 0, 20);
    campo(d, QStringLiteral("DESCRICAO_PRODUTO"), 22, 0, 88);
    d.add(Element::dataField(QStringLiteral("PESO_ITEM"), QRectF(112, 0, 18, 5), QStringLiteral("PESO_ITEM"), {}, 0x0002 | 0x0080));
    campo(d, QStringLiteral("UNIDADE"), 132, 0, 10);
    d.add(Element::dataField(QStringLiteral("VALOR_UNITARIO"), QRectF(144, 0, 24, 5), QStringLiteral("VALOR_UNITARIO"), {}, 0x0002 | 0x0080));
    d.add(Element::dataField(QStringLiteral("TOTAL_ITEM"), QRectF(170, 0, 20, 5), QStringLiteral("TOTAL_ITEM"), {}, 0x0002 | 0x0080));
    for (const char* dinheiroCampo : {"VALOR_UNITARIO", "TOTAL_ITEM", "TOTAL_PRODUTOS"})
        for (report::Band* b : {&d, &rel.groups.front().footer})
            if (Element* e = b->element(QString::fromLatin1(dinheiroCampo)))
                e->format = [](const QVariant& v) { return dinheiro(v.toDouble()); };
    return doc;
}

void MarcaDocumentosImpressos(db::Session& sessao)
{
    db::TransactionScope transacao(sessao);
    sessao.execute(QStringLiteral(
        "UPDATE /*PRG#4492*/ TRELM_MAT.NOTA_SAIDA N SET SITUACAO = 'I'\n"
        " WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 0)\n"
        "   AND EXISTS (SELECT 1 FROM TRELM_VEN.CATEGORIA_PEDIDO CP WHERE CP.SEQUENCIAL_CATEGORIA_PEDIDO = N.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "                  AND NVL(CP.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 1)"));
    transacao.commit();
}

} // namespace trelm::sales_invoices
