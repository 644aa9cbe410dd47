#include "sales_invoices/ImpressaoFretes.h"

#include "framework/trelm/TextoSQL.h"
#include "framework/utils/Utils.h"
#include "platform/db/Result.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "sales_invoices/Auxiliares.h"

namespace trelm::sales_invoices {

using report::MatrixStyle;

namespace {

QString texto(const Registro& r, const char* campo) { return r.value(QString::fromLatin1(campo)).toString(); }
bool vazio(const Registro& r, const char* campo) { return texto(r, campo).trimmed().isEmpty(); }
double numero(const Registro& r, const char* campo) { return r.value(QString::fromLatin1(campo)).toDouble(); }
QString formato(const char* padrao, double valor) { return format::formatFloat(QString::fromLatin1(padrao), valor).trimmed(); }

const MatrixStyle kComp17 = MatrixStyle::pitch(17);
const MatrixStyle kComp20 = MatrixStyle::pitch(20);
const MatrixStyle kComp12 = MatrixStyle::pitch(12);

QString responsavelSeguro(const QVariant& v)
{
    switch (v.isNull() || v.toString().trimmed().isEmpty() ? 0 : v.toInt()) {
    case 1:
        return QStringLiteral("EXPEDIDOR");
    case 2:
        return QStringLiteral("RECEBEDOR");
    case 3:
        return QStringLiteral("DESTINATARIO");
    case 4:
        return QStringLiteral("EMITENTE CTE");
    case 5:
        return QStringLiteral("TOMADOR DO SERVICO");
    default:
        return QStringLiteral("REMETENTE");
    }
}

} // namespace

QString RemoveChar(const QString& linha)
{
    QString r = linha;
    const int n = std::min<int>(int(linha.trimmed().size()), int(r.size()));
    for (int i = 0; i < n; ++i)
        if (r[i] == QLatin1Char('\r') || r[i] == QLatin1Char('\n'))
            r[i] = QLatin1Char(' ');
    return r;
}

QString ObservacaoFormularioFrete(const Registro& frete)
{
    QString obs = RemoveChar(texto(frete, "OBSERVACAO"));
    const std::pair<const char*, const char*> partes[] = {
        {" RNTRC ", "NUMERO_RNTRC"}, {" SEGURADORA ", "SEGURADORA"}, {" APOLICE ", "NUMERO_APOLICE"}, {" AVERBACAO ", "AVERBACAO"}};
    for (const auto& [rotulo, campo] : partes)
        if (!vazio(frete, campo))
            obs += QString::fromLatin1(rotulo) + RemoveChar(texto(frete, campo));
    if (!vazio(frete, "SEGURADORA"))
        obs += QStringLiteral(" RESPONSAVEL SEGURO ") + responsavelSeguro(frete.value(QStringLiteral("RESPONSAVEL_SEGURO")));
    return JuntaLinhas(obs).trimmed();
}

std::optional<Registro> PropriedadeRuralFrete(db::Session& sessao, const QVariant& id)
{
    if (id.isNull() || id.toString().trimmed().isEmpty())
        return std::nullopt;
    const db::Result r = sessao.execute(
        QStringLiteral("SELECT P.DESCRICAO PROPRIEDADE, C.DESCRICAO CIDADE, C.UF, P.ENDERECO, P.INSCRICAO_PRODUTOR INSCRICAO,\n"
                       "       NVL(P.CNPJ_PROPRIEDADE, E.CPF_CNPJ) CPF\n"
                       "  FROM TRELM_PEC.PROPRIEDADE_RURAL P\n"
                       "  LEFT JOIN TRELM_FIN.CEP CE ON CE.CEP = P.CEP\n"
                       "  LEFT JOIN TRELM_FIN.CIDADE C ON C.ID_CIDADE = CE.CODIGO_CIDADE\n"
                       "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.ID_ENTIDADE\n"
                       " WHERE P.ID_PROPRIEDADE_RURAL = :ID"),
        param({{"ID", id}}));
    const auto linhas = Registros(r);
    if (linhas.empty())
        return std::nullopt;
    return linhas.front();
}

void ConfiguraFormularioFrete(report::MatrixPrinter& rd)
{
    rd.lines = 48;
    rd.columns = 100;
    rd.linesPerInch = 6;
    rd.pitch = report::MatrixPitch::Cpi10;
    rd.firstLine = 1;
    rd.title = QString::fromUtf8("Emissão dos Fretes");
}

void ImprimeFormularioFrete(report::MatrixPrinter& rd, const Registro& f, const QString& cidadeEmpresa,
                            const std::optional<Registro>& propriedadeRemetente, const std::optional<Registro>& propriedadeDestinatario)
{
    const Registro nenhum;
    auto p = [&rd](int linha, int coluna, const QString& t, MatrixStyle s = {}) { rd.print(linha, coluna, t, s); };
    p(3, 77, formato("000000", numero(f, "NUMERO_CTRC")));
    p(6, 79, texto(f, "CODIGO_FRETE"));
    p(7, 57, cidadeEmpresa);
    const QDate emissao = f.value(QStringLiteral("DATA_EMISSAO")).toDate();
    if (emissao.isValid()) {
        const QString d = emissao.toString(QStringLiteral("dd/MM/yyyy"));
        p(7, 74, d.mid(0, 2));
        p(7, 78, d.mid(3, 2));
        p(7, 81, d.mid(6, 4));
    }
    p(9, 13, texto(f, "NOME_REMETENTE"));
    if (numero(f, "PROPRIEDADE_RURAL_REMETENTE") == 1) {
        const Registro& pr = propriedadeRemetente ? *propriedadeRemetente : nenhum;
        p(10, 13, texto(pr, "PROPRIEDADE"));
        p(11, 13, texto(pr, "CIDADE"));
        p(11, 65, texto(pr, "UF"));
        p(12, 13, texto(pr, "CPF"));
        p(12, 61, texto(pr, "INSCRICAO"));
    } else {
        p(10, 13, texto(f, "END_REMETENTE"));
        p(11, 13, texto(f, "CID_REMETENTE"));
        p(11, 65, texto(f, "UF_REMETENTE"));
        p(12, 13, texto(f, "CPF_CNPJ_REMETENTE"));
        p(12, 61, texto(f, "RG_INSC_REMETENTE"));
    }
    p(14, 13, texto(f, "NOME_DESTINATARIO"));
    const bool rural = numero(f, "PROPRIEDADE_RURAL_DESTINATARIO") == 1;
    const Registro& pd = rural && propriedadeDestinatario ? *propriedadeDestinatario : nenhum;
    auto ou = [&](const char* proprio, const QString& alternativa) { return vazio(f, proprio) ? alternativa : texto(f, proprio); };
    p(15, 13, ou("ENDERECO_DESTINATARIO", rural ? texto(pd, "PROPRIEDADE") : texto(f, "END_DESTIN")));
    p(16, 13, ou("CIDADE_DESTINATARIO", rural ? texto(pd, "CIDADE") : texto(f, "CID_DESTIN")));
    p(16, 65, ou("UF_DESTINATARIO", rural ? texto(pd, "UF") : texto(f, "UF_DESTIN")));
    p(17, 13, rural ? texto(pd, "CPF") : texto(f, "CPF_CNPJ_DESTINATARIO"));
    p(17, 61, rural ? texto(pd, "INSCRICAO") : texto(f, "RG_INSC_DESTINATARIO"));

    p(19, 8, texto(f, "NOME_CONSIGNATARIO").left(48), kComp17);
    p(20, 8, texto(f, "ENDERECO_CONSIGNATARIO").left(48), kComp17);
    p(21, 8, (texto(f, "CIDADE_CONSIGNATARIO") + QStringLiteral(" - ") + texto(f, "UF_CONSIGNATARIO")).left(48), kComp17);
    p(22, numero(f, "QUEMPAGA") == 0 ? 15 : 26, QStringLiteral("X"));
    QString consignatario;
    if (!vazio(f, "CPF_CNPJ_CONSIGNATARIO"))
        consignatario = QStringLiteral("CNPJ:") + texto(f, "CPF_CNPJ_CONSIGNATARIO");
    if (!vazio(f, "RG_INSC_CONSIGNATARIO"))
        consignatario += QStringLiteral(" I.E.:") + texto(f, "RG_INSC_CONSIGNATARIO");
    p(23, 18, consignatario, kComp17);
    p(23, 77, formato("000000", numero(f, "NUMERO_CTRC")));

    p(27, 5, texto(f, "DESCRICAO_NATUREZA"));
    p(27, 20, formato("0", numero(f, "QTDE_VOLUMES")));
    p(27, 29, texto(f, "ESPECIE"));
    p(27, 47, formato("0.00", numero(f, "PESO_FATURA")));
    // The volume as the module writes numbers: a decimal comma.
    p(27, 57, vazio(f, "M3_LITROS") ? QString() : QString::number(numero(f, "M3_LITROS"), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
    p(27, 62, formato("000000", numero(f, "NOTA_SAIDA_TRANSPORTADA")));
    rd.printRight(27, 83, formato("0.00", numero(f, "TOTAL_FATURA")));

    p(31, 5, texto(f, "MARCA_VEICULO"));
    p(31, 25, texto(f, "PLACA"));
    rd.printRight(31, 55, texto(f, "CIDADE_PLACA"));
    rd.printRight(31, 79, texto(f, "UF_PLACA"));

    p(35, 5, formato("0.00", numero(f, "PESO_FRETE")), kComp17);
    p(35, 16, formato("0.00", numero(f, "VALOR_SUBTOTAL")));
    p(35, 26, formato("0.00", numero(f, "VALOR_SEC_CAT")), kComp17);
    p(35, 29, formato("0.00", numero(f, "VALOR_DESPESAS")), kComp17);
    p(35, 32, formato("0.00", numero(f, "VALOR_PEDAGIO")), kComp17);
    p(35, 35, formato("0.00", numero(f, "VALOR_OUTROS")), kComp17);
    p(35, 44, formato("0.00", numero(f, "VALOR_TOTAL")));
    if (numero(f, "ALIQUOTA") > 0) {
        p(35, 59, formato("0.00", numero(f, "BASE_CALCULO")));
        p(35, 68, formato("0.0", numero(f, "ALIQUOTA")));
        p(35, 79, formato("0.00", numero(f, "VALOR_ICMS")));
    }
    p(38, 6, texto(f, "CIDADE_COLETA"));
    p(38, 46, texto(f, "CIDADE_ENTREGA"));

    const QString obs = ObservacaoFormularioFrete(f).left(kLimiteObservacaoFormulario);
    rd.setLinesPerInch(40, 46, 8);
    p(40, 59, obs.mid(0, 54), kComp20);
    for (int i = 0; i < 6; ++i)
        p(41 + i, 57, obs.mid(54 + 56 * i, 56), kComp20);
}

QString SqlRelatorioManifesto()
{
    return QStringLiteral(
        "SELECT F.NUMERO_CTRC, 'U' SERIE_CONHECIMENTO, N.NOTA_SAIDA, N.SERIE SERIE_NOTA, N.VALOR_TOTAL, F.PLACA,\n"
        "       M.NUMERO_MANIFESTO, M.ID_MANIFESTO_CARGA, C.RAZAO_SOCIAL CLIENTE, E.RAZAO_SOCIAL EMPRESA, M.OBSERVACAO,\n"
        "       E.CIDADE CIDADE_EMPRESA\n"
        "  FROM TRELM_PEC.MANIFESTO_CARGA M\n"
        "  JOIN TRELM_PEC.FRETE_CTRC F ON F.ID_FRETE_CTRC = M.ID_FRETE_CTRC\n"
        "  JOIN TRELM_PEC.ITEM_MANIFESTO_CARGA I ON I.ID_MANIFESTO_CARGA = M.ID_MANIFESTO_CARGA\n"
        "  JOIN TRELM_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA\n"
        "  LEFT JOIN TRELM_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA\n"
        "  LEFT JOIN TRELM_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE\n"
        " WHERE M.ID_FRETE_CTRC = :ID_FRETE_CTRC\n"
        " ORDER BY N.NOTA_SAIDA, M.NUMERO_MANIFESTO");
}

std::vector<Registro> Registros(const db::Result& r)
{
    std::vector<Registro> linhas;
    linhas.reserve(r.rowCount());
    for (int i = 0; i < r.rowCount(); ++i) {
        Registro reg;
        for (int c = 0; c < r.columnCount(); ++c)
            reg.insert(r.column(c).name.toUpper(), r.value(i, c));
        linhas.push_back(std::move(reg));
    }
    return linhas;
}

void ConfiguraRelatorioManifesto(report::MatrixPrinter& rd)
{
    rd.lines = 51;
    rd.columns = 170;
    rd.linesPerInch = 6;
    rd.pitch = report::MatrixPitch::Cpi20;
    rd.firstLine = 0;
}

int ImprimeRelatorioManifesto(report::MatrixPrinter& rd, const std::vector<Registro>& linhas, const QString& cidadeRodape,
                              const QDate& hoje)
{
    if (linhas.empty())
        return 0;
    const QString dia = hoje.toString(QStringLiteral("dd"));
    const QString mes = utils::NomeMesExtenso(hoje.month()).toUpper();
    const QString ano = hoje.toString(QStringLiteral("yyyy"));
    const MatrixStyle bold = MatrixStyle::boldText();
    auto cabecalho = [&](const Registro& r) {
        rd.print(0, 1, QStringLiteral(" "), bold);
        rd.print(1, 1, QStringLiteral(" "), kComp12);
        rd.print(3, 60, QStringLiteral("PLACA:"), kComp17);
        rd.print(3, 68, texto(r, "PLACA"), kComp17);
        rd.print(4, 123, texto(r, "CIDADE_EMPRESA"), kComp17);
        rd.print(4, 151, formato("000000", numero(r, "NUMERO_MANIFESTO")), kComp12);
        rd.print(5, 122, dia, kComp17);
        rd.print(5, 125, QStringLiteral("DE"), kComp17);
        rd.print(5, 128, mes, kComp17);
        rd.print(5, 141, QStringLiteral("DE"), kComp17);
        rd.print(5, 144, ano, kComp17);
    };
    auto rodape = [&](const Registro& r) {
        rd.print(45, 2, texto(r, "OBSERVACAO"), kComp17);
        rd.print(45, 114, cidadeRodape, kComp17);
        const std::pair<int, QString> partes[] = {{131, QStringLiteral(" / ")}, {134, dia},          {137, QStringLiteral("DE")},
                                                  {140, mes},                    {150, QStringLiteral("DE")}, {153, ano}};
        for (const auto& [coluna, t] : partes)
            rd.print(45, coluna, t, kComp17);
    };
    int linha = 9;
    bool paginaNova = true;
    bool primeira = true;
    for (std::size_t i = 0; i < linhas.size(); ++i) {
        const Registro& r = linhas[i];
        if (paginaNova) {
            if (!primeira)
                rd.newPage();
            cabecalho(r);
            linha = 9;
            paginaNova = primeira = false;
        }
        rd.print(linha, 2, texto(r, "NUMERO_CTRC"), kComp17);
        rd.print(linha, 17, texto(r, "SERIE_CONHECIMENTO"), kComp17);
        rd.print(linha, 25, texto(r, "NOTA_SAIDA"), kComp17);
        rd.print(linha, 39, texto(r, "SERIE_NOTA"), kComp17);
        rd.printRight(linha, 58, formato("0.00", numero(r, "VALOR_TOTAL")), kComp17);
        rd.print(linha, 65, texto(r, "EMPRESA"), kComp17);
        rd.print(linha, 115, texto(r, "CLIENTE"), kComp17);
        if (linha == 41 || i + 1 == linhas.size()) {
            rodape(r);
            paginaNova = true;
        }
        ++linha;
    }
    return int(linhas.size());
}

} // namespace trelm::sales_invoices
