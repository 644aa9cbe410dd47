/*
 * Prints the freight voucher of a CT-e and the fuel orders of a trip, and records each printing of
 * a voucher. SqlCartaFrete assembles one wide query from small text builders; relatorioCartaFrete
 * draws three copies of the voucher in one detail band, and a hook run before each row fills in
 * what depends on that row. Query, layout and hook are joined only by strings: column aliases on
 * one side, element names ending in the copy number on the other. The fuel order has its own query
 * and report, with two orders to a sheet.
 */
#include "edoc/CartaFrete.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "platform/db/Session.h"
#include "platform/format/Format.h"
#include "platform/report/CodigoBarras.h"

namespace trelm::edoc {

using report::BandContext;
using report::Element;
using report::FontSpec;

namespace {

// The paying party's column by the CT-e's taker role (0 sender, 1 dispatcher, 2 receiver,
// 3 recipient, 4 the taker's own).
QString tomador(const char* remetente, const char* expedidor, const char* recebedor, const char* destinatario,
                const char* proprio, const char* alias)
{
    // The "C." prefix reaches only the first word of each argument, so an expression must prefix
    // its later columns itself, as in "REMETENTE_ENDERECO || ' - ' || C.REMETENTE_NUMERO". A role
    // outside 0 to 4, or a null one, matches no branch and gives NULL. The line ends in a comma,
    // so another column has to follow it in the SELECT.
    return QStringLiteral("       CASE C.TOMADOR_PAPEL WHEN 0 THEN C.%1 WHEN 1 THEN C.%2 WHEN 2 THEN C.%3"
                          " WHEN 3 THEN C.%4 WHEN 4 THEN C.%5 END %6,")
        .arg(QLatin1String(remetente), QLatin1String(expedidor), QLatin1String(recebedor),
             QLatin1String(destinatario), QLatin1String(proprio), QLatin1String(alias));
}

// Builds the columns of vehicle n of the trip. The single arg(n) replaces each %1, so n = 2 reads
// from V2 and MV2 and yields PLACA2, MARCA_VEICULO2 and so on. Those aliases exist only if
// juntaVeiculo is added for the same n. Without a registered brand, the first 30 characters of the
// equipment's description stand in for it.
QString veiculo(int n)
{
    return QStringLiteral("       V%1.CODIGO_EQUIPAMENTO CODIGO_VEICULO%1,"
                          " NVL(MV%1.DESCRICAO, SUBSTR(V%1.DESCRICAO_EQUIPAMENTO, 1, 30)) MARCA_VEICULO%1,"
                          " V%1.NUMERO_PLACA PLACA%1, V%1.CIDADE_PLACA CIDADE_PLACA%1, V%1.UF_PLACA UF_PLACA%1,")
        .arg(n);
}

// Left joins, so a trip with fewer than four vehicles keeps its row and the missing ones come out
// empty. VG must already be joined earlier in the FROM clause.
QString juntaVeiculo(int n)
{
    return QStringLiteral("  LEFT JOIN TRELM_FRO.EQUIPAMENTO V%1 ON V%1.CODIGO_EQUIPAMENTO = VG.CODIGO_VEICULO%1"
                          " LEFT JOIN TRELM_FRO.MARCA MV%1 ON MV%1.CODIGO_MARCA = V%1.CODIGO_MARCA")
        .arg(n);
}

// The part after the semicolon formats negative amounts, which keep their minus sign: a balance
// can fall below zero. A null prints as zero.
QString dinheiro(const QVariant& v) { return format::formatFloat(QStringLiteral("#,0.00;-#,0.00"), v.toDouble()); }

const FontSpec kRotulo{QStringLiteral("Arial"), 5.5, true};
const FontSpec kValor{QStringLiteral("Arial"), 6.5};

// The elements of a copy whose header the carrier may take off.
const char* const kCabecalho[] = {"Logo",     "EmitenteNome", "LblCNPJ", "EmitenteCNPJ", "LblIE",
                                  "EmitenteIE", "LblEndereco", "EmitenteEndereco", "LblCEP", "EmitenteCEP",
                                  "Via"};

// Joins the base name and the copy number: "Via" and 3 give "Via3". The print hook finds the
// elements by these names, so a base name changed in the layout must be changed there and in
// kCabecalho as well.
QString nome(const char* base, int copia) { return QString::fromLatin1(base) + QString::number(copia); }

// Writes the elements of one voucher copy into the shared band. Positions are given from the
// copy's own top left corner; topo_ is added to y, and the copy number to each name, so the same
// drawing code serves three copies. It only refers to the band and must not outlive it.
class Copia {
public:
    Copia(report::Band& banda, int copia, double topo) : banda_(banda), copia_(copia), topo_(topo) {}

    void rotulo(const char* n, double x, double y, double w, const QString& texto, FontSpec f = kRotulo,
                int alinhamento = Qt::AlignLeft | Qt::AlignTop)
    {
        banda_.add(Element::label(nome(n, copia_), {x, topo_ + y, w, 3.2}, texto, f, alinhamento));
    }
    // All fixed captions of a copy share one name, such as "Txt2", so none of them can be
    // addressed alone at print time. A caption that the hook has to change or hide needs rotulo
    // with a name of its own.
    void fixo(double x, double y, double w, const QString& texto) { rotulo("Txt", x, y, w, texto); }
    // Here the element's name and its column are separate, since the same column appears in each
    // copy. With moeda set, the value is aligned right and goes through dinheiro.
    void campo(const char* n, double x, double y, double w, const char* coluna, bool moeda = false)
    {
        Element e = Element::dataField(nome(n, copia_), {x, topo_ + y, w, 3.2}, QString::fromLatin1(coluna), kValor,
                                       moeda ? int(Qt::AlignRight | Qt::AlignTop) : int(Qt::AlignLeft | Qt::AlignTop));
        if (moeda)
            e.format = dinheiro;
        e.clip = true;
        banda_.add(std::move(e));
    }
    // Caption and amount take 30 + 22 = 52 in width, which is why the value columns can stand at
    // 1, 56 and 110 without touching.
    void valor(double x, double y, const QString& legenda, const char* coluna)
    {
        fixo(x, y, 30, legenda);
        campo("Val", x + 30, y, 22, coluna, true);
    }
    void caixa(double x, double y, double w, double h) { banda_.add(Element::box({x, topo_ + y, w, h}, 0.2)); }
    double topo() const { return topo_; }

private:
    report::Band& banda_;
    int copia_;
    double topo_;
};

// Indexed by copy number less one. The texts are read as Latin-1, so keep them free of accents or
// change the conversion where they are used. The third one is only a start value, as the hook sets
// "Via3" for each row.
const char* const kVias[] = {"ADIANTAMENTO DE FRETE", "MOTORISTA", "RODOVIARIO DE BENS"};

// Draws copy 1, 2 or 3 with its top at topo. The upper part is the same for all of them; the
// values block near the bottom differs by copy. Elements added straight to the band, and not
// through Copia, must add topo and the copy number by hand.
void montaCopia(report::Band& banda, int copia, double topo)
{
    Copia c(banda, copia, topo);
    c.caixa(0, 0, 190, 90);
    // The picture is empty here and only reserves the place; the hook puts the logo in when there
    // is one.
    banda.add(Element::picture(nome("Logo", copia), {1, topo + 1, 26, 13}, {}, true));
    c.campo("EmitenteNome", 29, 1, 95, "EMITENTE_RAZAO_SOCIAL");
    c.rotulo("LblCNPJ", 29, 4.5, 10, QStringLiteral("CNPJ:"));
    c.campo("EmitenteCNPJ", 39, 4.5, 35, "EMITENTE_CNPJ");
    c.rotulo("LblIE", 76, 4.5, 20, QStringLiteral("Insc. Estadual:"));
    c.campo("EmitenteIE", 96, 4.5, 30, "EMITENTE_IE");
    c.rotulo("LblEndereco", 29, 8, 14, QStringLiteral("Endereço:"));
    c.campo("EmitenteEndereco", 43, 8, 83, "EMITENTE_LOGRADOURO_COMPLETO");
    c.rotulo("LblCEP", 29, 11.5, 10, QStringLiteral("CEP:"));
    c.campo("EmitenteCEP", 39, 11.5, 87, "EMITENTE_CEP_COMPLETO");
    c.rotulo("Via", 128, 1, 60, QString::fromLatin1(kVias[copia - 1]), {QStringLiteral("Arial"), 8, true},
             Qt::AlignRight | Qt::AlignTop);
    // This title is a default that the hook replaces with the contract text of the row. The name
    // begins with a small l, and the hook uses the same spelling.
    c.rotulo("lblContrato", 128, 5, 60, QStringLiteral("CARTA FRETE"), {QStringLiteral("Arial"), 8, true},
             Qt::AlignRight | Qt::AlignTop);
    c.rotulo("LblNumero", 128, 10, 6, QStringLiteral("Nº"), {QStringLiteral("Arial"), 7, true});
    c.campo("Numero", 134, 10, 24, "NUMERO_CARTA_FRETE");
    Element barras = Element::barcode(nome("Barras", copia), {160, topo + 9, 28, 6}, {});
    // Runs for each row at print time. The query pads the number with zeros to 13 digits, the
    // length an EAN-13 code needs. Only the bar code error is turned into an empty list; other
    // exceptions go on to the caller.
    barras.barsFrom = [](const BandContext& ctx) {
        try {
            return report::barrasEAN13(ctx.value(QStringLiteral("NUMERO_CARTA_FRETE")).toString());
        } catch (const report::ErroCodigoBarras&) {
            return std::vector<double>(); // a number beyond 13 digits keeps its text only
        }
    };
    banda.add(std::move(barras));

    c.fixo(1, 16, 25, QStringLiteral("Data de Emissão"));
    c.campo("DataEmissao", 1, 19, 25, "DATA_EMISSAO");
    c.fixo(28, 16, 15, QStringLiteral("Viagem"));
    c.campo("Viagem", 28, 19, 15, "ID_CTE_VIAGEM");
    c.fixo(45, 16, 20, QStringLiteral("Chave CT-e"));
    c.campo("Chave", 45, 19, 75, "CHAVE_ACESSO");

    c.fixo(1, 23, 25, QStringLiteral("Cliente Pagador"));
    c.campo("Tomador", 26, 23, 70, "TOMADOR_NOME");
    c.fixo(98, 23, 15, QStringLiteral("Endereço"));
    c.campo("TomadorEnd", 113, 23, 75, "TOMADOR_LOGRADOURO_COMPLETO");
    c.fixo(1, 26.5, 12, QStringLiteral("Cidade"));
    c.campo("TomadorCidade", 13, 26.5, 50, "TOMADOR_CIDADE");
    c.fixo(65, 26.5, 10, QStringLiteral("CEP"));
    c.campo("TomadorCEP", 75, 26.5, 25, "TOMADOR_CEP");
    c.fixo(102, 26.5, 8, QStringLiteral("UF"));
    c.campo("TomadorUF", 110, 26.5, 10, "TOMADOR_UF");

    c.fixo(1, 30.5, 20, QStringLiteral("Motorista"));
    c.campo("Motorista", 21, 30.5, 60, "MOTORISTA_NOME");
    c.fixo(83, 30.5, 8, QStringLiteral("CPF"));
    c.campo("MotoristaCPF", 91, 30.5, 28, "MOTORISTA_CPF");
    c.fixo(121, 30.5, 10, QStringLiteral("Fone"));
    c.campo("MotoristaFone", 131, 30.5, 25, "MOTORISTA_FONE");
    c.fixo(1, 34, 20, QStringLiteral("CNH"));
    c.campo("MotoristaCNH", 21, 34, 30, "MOTORISTA_CNH");
    c.fixo(53, 34, 12, QStringLiteral("Identidade"));
    c.campo("MotoristaRG", 65, 34, 25, "MOTORISTA_RG");
    c.fixo(92, 34, 10, QStringLiteral("Cidade"));
    c.campo("MotoristaCidade", 102, 34, 35, "MOTORISTA_CIDADE");
    c.fixo(139, 34, 16, QStringLiteral("Venc. CNH"));
    c.campo("MotoristaVencCNH", 155, 34, 18, "MOTORISTA_VALIDADE_CNH");
    c.fixo(175, 34, 5, QStringLiteral("UF"));
    c.campo("MotoristaUF", 180, 34, 8, "MOTORISTA_UF");
    c.fixo(1, 37.5, 20, QStringLiteral("PIS"));
    c.campo("MotoristaPIS", 21, 37.5, 30, "NUMERO_PIS");

    c.fixo(1, 41.5, 120, QStringLiteral("M E R C A D O R I A    T R A N S P O R T A D A "));
    c.campo("Produto", 1, 45, 50, "PRODUTO_PREDOMINANTE");
    c.campo("ValorCarga", 52, 45, 25, "VALOR_TOTAL_CARGA", true);
    c.fixo(80, 45, 22, QStringLiteral("Quant kg/ton/m³"));
    c.campo("Quantidade", 102, 45, 30, "QUANTIDADE");
    c.fixo(134, 45, 16, QStringLiteral("Nota Fiscal"));
    c.campo("NotaFiscal", 150, 45, 38, "NOTA_FISCAL");
    c.fixo(1, 48.5, 20, QStringLiteral("Local de Coleta"));
    c.campo("Coleta", 21, 48.5, 72, "EXPEDIDOR");
    c.fixo(95, 48.5, 20, QStringLiteral("Local de Entrega"));
    c.campo("Entrega", 115, 48.5, 73, "RECEBEDOR");

    c.fixo(1, 52.5, 20, QStringLiteral("Proprietário"));
    c.campo("Proprietario", 21, 52.5, 60, "SUBCONTRATADO_NOME");
    c.fixo(83, 52.5, 12, QStringLiteral("Endereço"));
    c.campo("ProprietarioEnd", 95, 52.5, 60, "SUBCONTRATADO_ENDERECO");
    c.fixo(157, 52.5, 8, QStringLiteral("Fone"));
    c.campo("ProprietarioFone", 165, 52.5, 23, "SUBCONTRATADO_FONE");
    c.fixo(1, 56, 20, QStringLiteral("CNPJ/CPF"));
    c.campo("ProprietarioDoc", 21, 56, 30, "SUBCONTRATADO_CPF_CNPJ");
    c.fixo(53, 56, 10, QStringLiteral("Cidade"));
    c.campo("ProprietarioCidade", 63, 56, 40, "SUBCONTRATADO_CIDADE");
    c.fixo(105, 56, 22, QStringLiteral("Insc. Est./RG"));
    c.campo("ProprietarioRG", 127, 56, 35, "SUBCONTRATADO_RG_INSCRICAO");
    c.fixo(164, 56, 6, QStringLiteral("UF"));
    c.campo("ProprietarioUF", 170, 56, 10, "SUBCONTRATADO_UF");

    // Four blocks of 45 stand side by side at x = 1, 48, 95 and 142, the last ending at 187 inside
    // the frame of 190. A name carries the vehicle and then the copy, so vehicle 1 of copy 2 is
    // "Placa12"; with single digits on both sides the names stay distinct.
    for (int v = 1; v <= 4; ++v) {
        const double x = 1 + (v - 1) * 47;
        // The byte arrays are named variables because campo takes plain character pointers, which
        // must remain valid during the calls below.
        const QByteArray placa = "PLACA" + QByteArray::number(v), marca = "MARCA_VEICULO" + QByteArray::number(v),
                         cidade = "CIDADE_PLACA" + QByteArray::number(v), uf = "UF_PLACA" + QByteArray::number(v);
        c.fixo(x, 60, 10, QStringLiteral("Placa"));
        c.campo(("Placa" + QByteArray::number(v)).constData(), x + 10, 60, 35, placa.constData());
        c.campo(("Marca" + QByteArray::number(v)).constData(), x, 63.5, 45, marca.constData());
        c.campo(("CidadePlaca" + QByteArray::number(v)).constData(), x, 67, 36, cidade.constData());
        c.campo(("UfPlaca" + QByteArray::number(v)).constData(), x + 37, 67, 8, uf.constData());
    }

    // The values block of the copy, beside its memo.
    const double vy = 70, p = 3.1;
    // Rows are 3.1 apart from 70 down; the lowest one used, vy + 5 * p, is at 85.5 and still ends
    // inside the frame of 90. Copy 1 needs only the advance and the other discounts, which leaves
    // room beside them for a wide memo.
    if (copia == 1) {
        c.valor(1, vy, QStringLiteral("Adiantamento de Frete"), "SUBCONTRATADO_ADIANTAMENTO");
        c.valor(1, vy + p, QStringLiteral("Outros"), "OUTROS_DESCONTOS");
    } else if (copia == 2) {
        c.valor(1, vy, QStringLiteral("Frete Combinando R$"), "VALOR_COMBINADO");
        c.valor(1, vy + p, QStringLiteral("Peso Chegada"), "QUANTIDADE_ENTREGUE");
        c.valor(1, vy + 2 * p, QStringLiteral("Tolerância %"), "PERCENTUAL_TOLERANCIA");
        // These three captions have no column behind them, so only the words are printed and the
        // space for the amount stays blank.
        c.fixo(1, vy + 3 * p, 30, QStringLiteral("Descontar Quebras"));
        c.fixo(1, vy + 4 * p, 30, QStringLiteral("Total"));
        c.fixo(1, vy + 5 * p, 30, QStringLiteral("Diferença"));
        c.valor(56, vy, QStringLiteral("(-) Seguro"), "VALOR_SEGURO");
        c.valor(56, vy + p, QStringLiteral("(-) INSS"), "VALOR_INSS");
        c.fixo(56, vy + 2 * p, 30, QStringLiteral("(-) Falta Mercadorias kg"));
        c.valor(56, vy + 3 * p, QStringLiteral("(-) SEST/SENAT"), "VALOR_SISTSENAT");
        c.valor(56, vy + 4 * p, QStringLiteral("(-) Pedagio"), "VALOR_PEDAGIO");
        c.valor(110, vy, QStringLiteral("(-) Outros"), "OUTROS_DESCONTOS");
        c.valor(110, vy + p, QStringLiteral("(-) Imp Renda na Fonte"), "VALOR_IRRF");
        c.valor(110, vy + 2 * p, QStringLiteral("Saldo a Receber"), "SALDO_RECEBER");
    } else {
        c.fixo(1, vy - 3.5, 95, QStringLiteral("C O M P O S I Ç Ã O   D O   D O   F R E T E   -   M O T O R I S T A"));
        c.fixo(97, vy - 3.5, 92,
               QStringLiteral("C O M P O S I Ç Ã O   D O   D O   F R E T E   -   P E S O   C H E G A D A "));
        c.valor(1, vy, QStringLiteral("Valor do Frete"), "TOTAL_SUBCONTRATACAO");
        c.valor(1, vy + p, QStringLiteral("( - ) Seguro"), "VALOR_SEGURO");
        c.valor(1, vy + 2 * p, QStringLiteral("( - ) Pedagio"), "VALOR_PEDAGIO");
        c.valor(1, vy + 3 * p, QStringLiteral("( - ) INSS"), "VALOR_INSS");
        c.valor(56, vy, QStringLiteral("( - ) SEST/SENAT"), "VALOR_SISTSENAT");
        c.valor(56, vy + p, QStringLiteral("( - ) Adiantamento"), "SUBCONTRATADO_ADIANTAMENTO");
        c.fixo(56, vy + 2 * p, 30, QStringLiteral("( - ) Falta Mercadorias Kg"));
        c.valor(56, vy + 3 * p, QStringLiteral("( - ) IRRF"), "VALOR_IRRF");
        c.valor(110, vy, QStringLiteral("( - ) Outros"), "OUTROS_DESCONTOS");
        c.valor(110, vy + p, QStringLiteral("Saldo a Receber"), "SALDO_RECEBER");
        c.fixo(110, vy + 2 * p, 52, QStringLiteral("ENDEREÇO PARA CORRESPONDÊNCIA"));
        // The two signature lines go directly into the band, hence topo + 86; their captions go
        // through fixo, which adds topo itself.
        banda.add(Element::hline(1, 50, topo + 86));
        banda.add(Element::hline(56, 110, topo + 86));
        c.fixo(1, 86.3, 40, QStringLiteral("Nome do Funcionário"));
        c.fixo(56, 86.3, 40, QStringLiteral("Assinatura"));
    }
    c.fixo(120, 86.3, 22, QStringLiteral("Reimpresso por:"));
    c.campo("Funcionario", 142, 86.3, 46, "FUNCINARIO");

    // The text is empty until the hook writes the memo of the copy. Copy 1 has the width from 56
    // to 116 free, while the others use three value columns and leave only 164 to 189. Wrapping is
    // needed because the memo lines are longer than 25.
    Element memo = Element::label(nome("Memo", copia), {copia == 1 ? 56.0 : 164.0, topo + 70, copia == 1 ? 60.0 : 25.0, 15},
                                  QString(), kRotulo);
    memo.wordWrap = true;
    banda.add(std::move(memo));
    // The large grey mark starts out hidden; the hook makes it visible when the report was
    // requested with semValor.
    Element marca = Element::label(nome("SemValor", copia), {20, topo + 25, 150, 30}, QStringLiteral("Sem Valor"),
                                   {QStringLiteral("Arial"), 60, true}, Qt::AlignCenter);
    marca.color = QColor(160, 160, 160);
    marca.visible = false;
    banda.add(std::move(marca));
}

} // namespace

// Returns the voucher query for the CT-e listed in CLAUSULA_IN under the given key. An id must
// also be listed under key 1, so both lists have to be filled before the query runs; a CT-e found
// in only one of them is not printed. A CT-e without a voucher row drops out through the inner
// join, while missing trip, subcontractor or driver data only leaves columns empty or zero.
QStringList SqlCartaFrete(int chave)
{
    // For series 1 and number 4567 the voucher number becomes 14567 and then 0000000014567. Series
    // and number that are all zeros are trimmed to nothing, which Oracle treats as NULL, and the
    // inner NVL turns that back into '0'. The alias FUNCINARIO is spelled the same way in the
    // layout, so change both or neither. MIN keeps the employee subquery to one value even if a
    // user name occurs twice.
    QStringList sql{
        "SELECT CF.SEQUENCIAL_CARTA_FRETE, C.ID_CTE, C.SERIE, C.NUMERO_DOCUMENTO, C.CHAVE_ACESSO, C.DATA_EMISSAO,",
        // Series and number read as one number, padded to the 13 digits of the bar code.
        "       LPAD(NVL(LTRIM(C.SERIE || C.NUMERO_DOCUMENTO, '0'), '0'), 13, '0') NUMERO_CARTA_FRETE,",
        "       VP.ID_CTE_VIAGEM, VP.REGISTRO_CIOT, NVL(CF.TOTAL_SUBCONTRATACAO, 0) TOTAL_SUBCONTRATACAO,",
        "       NVL(VP.VALOR_SEGURO_CARTA_FRETE, 0) VALOR_SEGURO, NVL(VP.VALOR_PEDAGIO_CARTA_FRETE, 0) VALOR_PEDAGIO,",
        "       NVL(VP.VALOR_INSS_SUBCONTRATADO, 0) VALOR_INSS, NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) VALOR_SISTSENAT,",
        "       NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0) VALOR_IRRF,",
        "       (SELECT MIN(FU.NOME) FROM TRELM_RH.FUNCIONARIO FU WHERE UPPER(FU.USERNAME) = TRIM(USER)) FUNCINARIO,",
        "       C.EMITENTE_ID_ENTIDADE, C.EMITENTE_RAZAO_SOCIAL, C.EMITENTE_NOME_FANTASIA, C.EMITENTE_CNPJ,",
        "       C.EMITENTE_INSCRICAO_ESTADUAL EMITENTE_IE, C.EMITENTE_ENDERECO EMITENTE_LOGRADOURO, C.EMITENTE_NUMERO,",
        "       C.EMITENTE_ENDERECO || ' - ' || C.EMITENTE_NUMERO EMITENTE_LOGRADOURO_COMPLETO,",
        // The postal line closes with the state: the street number is on the address line already.
        "       C.EMITENTE_CEP || ' - ' || C.EMITENTE_CIDADE || ' - ' || C.EMITENTE_UF EMITENTE_CEP_COMPLETO,",
    };
    // One column per detail of the paying party, each picked by the same role. For
    // TOMADOR_FANTASIA only the sender and the taker's own data use a trade name; the other three
    // roles use the company name.
    sql << tomador("REMETENTE_RAZAO_SOCIAL", "EXPEDIDOR_RAZAO_SOCIAL", "RECEBEDOR_RAZAO_SOCIAL",
                   "DESTINATARIO_RAZAO_SOCIAL", "TOMADOR_RAZAO_SOCIAL", "TOMADOR_NOME")
        << tomador("REMETENTE_NOME_FANTASIA", "EXPEDIDOR_RAZAO_SOCIAL", "RECEBEDOR_RAZAO_SOCIAL",
                   "DESTINATARIO_RAZAO_SOCIAL", "TOMADOR_NOME_FANTASIA", "TOMADOR_FANTASIA")
        << tomador("REMETENTE_CNPJ", "EXPEDIDOR_CNPJ", "RECEBEDOR_CNPJ", "DESTINATARIO_CNPJ", "TOMADOR_CNPJ",
                   "TOMADOR_CNPJ")
        << tomador("REMETENTE_INSCRICAO_ESTADUAL", "EXPEDIDOR_INSCRICAO_ESTADUAL", "RECEBEDOR_INSCRICAO_ESTADUAL",
                   "DESTINATARIO_INSCRI_ESTADUAL", "TOMADOR_INSCRICAO_ESTADUAL", "TOMADOR_IE")
        << tomador("REMETENTE_ENDERECO", "EXPEDIDOR_ENDERECO", "RECEBEDOR_ENDERECO", "DESTINATARIO_ENDERECO",
                   "TOMADOR_ENDERECO", "TOMADOR_ENDERECO")
        << tomador("REMETENTE_NUMERO", "EXPEDIDOR_NUMERO", "RECEBEDOR_NUMERO", "DESTINATARIO_NUMERO", "TOMADOR_NUMERO",
                   "TOMADOR_NUMERO")
        << tomador("REMETENTE_ENDERECO || ' - ' || C.REMETENTE_NUMERO", "EXPEDIDOR_ENDERECO || ' - ' || C.EXPEDIDOR_NUMERO",
                   "RECEBEDOR_ENDERECO || ' - ' || C.RECEBEDOR_NUMERO",
                   "DESTINATARIO_ENDERECO || ' - ' || C.DESTINATARIO_NUMERO",
                   "TOMADOR_ENDERECO || ' - ' || C.TOMADOR_NUMERO", "TOMADOR_LOGRADOURO_COMPLETO")
        << tomador("REMETENTE_CEP", "EXPEDIDOR_CEP", "RECEBEDOR_CEP", "DESTINATARIO_CEP", "TOMADOR_CEP", "TOMADOR_CEP")
        << tomador("REMETENTE_CIDADE", "EXPEDIDOR_CIDADE", "RECEBEDOR_CIDADE", "DESTINATARIO_CIDADE", "TOMADOR_CIDADE",
                   "TOMADOR_CIDADE")
        << tomador("REMETENTE_UF", "EXPEDIDOR_UF", "RECEBEDOR_UF", "DESTINATARIO_UF", "TOMADOR_UF", "TOMADOR_UF");
    // The note list takes the document's number or, when it has none, characters 26 to 34 of the
    // NF-e access key, where the nine-digit note number stands. Documents 12 and 345, the second
    // known only by its key, print as "12,000000345". NVL2 adds the comma and street number only
    // when there is a number, so an address without one does not end in a comma.
    sql << "       M.NOME MOTORISTA_NOME, M.CPF MOTORISTA_CPF, EM.RG_INSCRICAO MOTORISTA_RG, EM.FONE MOTORISTA_FONE,"
        << "       EM.CIDADE MOTORISTA_CIDADE, EM.UF MOTORISTA_UF, FM.NUMERO_CNH MOTORISTA_CNH,"
        << "       FM.VALIDADE_CNH MOTORISTA_VALIDADE_CNH, FM.NUMERO_PIS,"
        << "       ES.ID_ENTIDADE SUBCONTRATADO_ID_ENTIDADE, ES.NOME SUBCONTRATADO_NOME,"
        << "       ES.ENDERECO || NVL2(ES.NUMERO, ', ' || ES.NUMERO, '') SUBCONTRATADO_ENDERECO,"
        << "       ES.CIDADE SUBCONTRATADO_CIDADE, ES.UF SUBCONTRATADO_UF, ES.FONE SUBCONTRATADO_FONE,"
        << "       ES.CPF_CNPJ SUBCONTRATADO_CPF_CNPJ, ES.RG_INSCRICAO SUBCONTRATADO_RG_INSCRICAO,"
        << "       NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0) SUBCONTRATADO_ADIANTAMENTO,"
        << "       C.EXPEDIDOR_RAZAO_SOCIAL || ' - ' || C.EXPEDIDOR_ENDERECO EXPEDIDOR,"
        << "       C.RECEBEDOR_RAZAO_SOCIAL || ' - ' || C.RECEBEDOR_ENDERECO RECEBEDOR,"
        << "       C.PRODUTO_PREDOMINANTE, C.VALOR_TOTAL_CARGA,"
        // One row per voucher: a row per cargo line or driver would print the voucher, and record
        // its printing, once for each.
        << "       (SELECT CG.QUANTIDADE || ' ' || CG.TIPO_MEDIDA FROM TRELM_FIS.CTE_CARGA CG"
        << "         WHERE CG.ID_CTE = C.ID_CTE ORDER BY CG.ID_CTE_CARGA FETCH FIRST 1 ROWS ONLY) QUANTIDADE,"
        << "       (SELECT LISTAGG(NVL(D.NUMERO, SUBSTR(D.NFE_CHAVE_ACESSO, 26, 9)), ',')"
        << "               WITHIN GROUP (ORDER BY D.ID_CTE_DOCUMENTO)"
        << "          FROM TRELM_FIS.CTE_DOCUMENTO D WHERE D.ID_CTE = C.ID_CTE) NOTA_FISCAL,"
        << "       C.VALOR_PRESTACAO_SERVICO_TOTAL, CF.VALOR_COMBINADO, CF.QUANTIDADE_ENTREGUE,"
        << "       CF.PERCENTUAL_TOLERANCIA, CF.TIPO_TOLERANCIA, NVL(CF.OUTROS_DESCONTOS, 0) OUTROS_DESCONTOS,";
    // Adds the columns for vehicles 1 to 4. The loop that adds the joins further down has to cover
    // the same numbers, and so does the loop in montaCopia that prints them.
    for (int v = 1; v <= 4; ++v)
        sql << veiculo(v);
    // The balance is the subcontracted total less INSS, SEST/SENAT, advance, toll, IRRF and
    // insurance: 5000 - 100 - 50 - 1000 - 200 - 150 - 80 = 3420. Each term has its own NVL because
    // a single null would make the whole result null. MIN picks one parameter row when several
    // companies point to the same carrier, so the voucher is not repeated; with no such row the
    // header flag is 0 and the header stays.
    sql << "       NVL(PT.RETIRAR_CABECALHO_CARTA_FRETE, 0) RETIRAR_CABECALHO,"
        << "       NVL(CF.TOTAL_SUBCONTRATACAO, 0) - NVL(VP.VALOR_INSS_SUBCONTRATADO, 0)"
        << "         - NVL(VP.VALOR_SEST_SENAT_SUBCONTRATADO, 0) - NVL(C.SUBCONTRATADO_ADIANTAMENTO, 0)"
        << "         - NVL(VP.VALOR_PEDAGIO_CARTA_FRETE, 0) - NVL(VP.VALOR_IRRF_SUBCONTRATADO, 0)"
        << "         - NVL(VP.VALOR_SEGURO_CARTA_FRETE, 0) SALDO_RECEBER"
        << "  FROM TRELM_FIS.CTE C"
        << "  JOIN TRELM_FIS.CTE_CARTA_FRETE CF ON CF.ID_CTE = C.ID_CTE"
        << "  LEFT JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO"
        << "  LEFT JOIN TRELM_FIS.CTE_VIAGEM VG ON VG.ID_CTE_VIAGEM = VP.ID_CTE_VIAGEM"
        << "  LEFT JOIN TRELM_VEN.ENTIDADE ES ON ES.ID_ENTIDADE = C.SUBCONTRATADO_ID_ENTIDADE"
        // The CT-e's first driver.
        << "  LEFT JOIN TRELM_FIS.CTE_MOTORISTA M ON M.ID_CTE_MOTORISTA = (SELECT MIN(M2.ID_CTE_MOTORISTA)"
        << "              FROM TRELM_FIS.CTE_MOTORISTA M2 WHERE M2.ID_CTE = C.ID_CTE)"
        << "  LEFT JOIN TRELM_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = M.CODIGO_FUNCIONARIO"
        << "  LEFT JOIN TRELM_VEN.ENTIDADE EM ON EM.ID_ENTIDADE = FM.ID_ENTIDADE"
        << "  LEFT JOIN TRELM_VEN.PARAMETROS PT ON PT.CODIGO_EMPRESA = (SELECT MIN(P2.CODIGO_EMPRESA)"
        << "              FROM TRELM_VEN.PARAMETROS P2 WHERE P2.SEQUENCIAL_TRANSPORTADORA = C.EMITENTE_ID_ENTIDADE)";
    // The vehicle joins must come after the join of VG, whose vehicle codes they use, and before
    // WHERE.
    for (int v = 1; v <= 4; ++v)
        sql << juntaVeiculo(v);
    // TRANSLATE removes dots, slashes and hyphens, so '12.345.678/0001-95' and '12345678000195'
    // compare as equal. The '0' in the third argument is needed because Oracle returns NULL when
    // that argument is empty. A subcontractor without a document matches no company and is kept.
    // The sort begins with ID_CTE, the key of the report's group.
    sql << QStringLiteral(" WHERE C.ID_CTE IN (SELECT I.NUMERO FROM TRELM.CLAUSULA_IN I WHERE I.CHAVE = %1)").arg(chave)
        << "   AND C.ID_CTE IN (SELECT I.NUMERO FROM TRELM.CLAUSULA_IN I WHERE I.CHAVE = 1)"
        // Own fleet: a subcontractor with the CNPJ of one of the companies has no voucher to print.
        << "   AND NOT EXISTS (SELECT 1 FROM TRELM_FIS.EMPRESA EP"
        << "                    WHERE TRANSLATE(EP.CNPJ, '0./-', '0') = TRANSLATE(ES.CPF_CNPJ, '0./-', '0'))"
        << " ORDER BY C.ID_CTE, CF.SEQUENCIAL_CARTA_FRETE";
    return sql;
}

// Chooses the wording of the three copies by whether the trip has a CIOT registration. With one,
// all copies carry the same memo and the function returns early. Without one, each copy gets its
// own warning and terceiraVia is left as the struct creates it.
TextosCartaFrete textosCartaFrete(const QString& registroCiot)
{
    const QString atencao = QStringLiteral("A T E N Ç Ã O");
    TextosCartaFrete t;
    // Trimming applies only to this test, so a value of blanks counts as no registration; a real
    // one is printed just as it was received.
    if (!registroCiot.trimmed().isEmpty()) {
        const QStringList memo{atencao, QStringLiteral("NÃO NEGOGIAVEL EM POSTOS DE COMBUSTÍVEIS"),
                               QStringLiteral("REGISTRO NO CIOT: ") + registroCiot};
        for (QStringList& m : t.memos)
            m = memo;
        t.contrato = QStringLiteral("CONTRATO DE TRANSPORTES");
        t.terceiraVia = QStringLiteral("RODOVIÁRIO DE BENS");
        return t;
    }
    // Index 0 belongs to copy 1, the advance; index 1 to the driver's copy; index 2 to the third.
    t.memos[0] = {atencao, QStringLiteral("NO PAGAMENTO DE ADIANTAMENTO CHECAR NOTA FISCAL,"),
                  QStringLiteral("PLACA E DADOS DO MOTORISTA")};
    t.memos[1] = {atencao, QStringLiteral("NÃO VALE PARA RECEBIMENTO DE FRETE")};
    t.memos[2] = {atencao, QStringLiteral("VALIDO PARA TROCA EM POSTOS DE COMBUSTÍVEIS"),
                  QStringLiteral("EM ATÉ 10 DIAS DA EMISSÃO")};
    t.contrato = QStringLiteral("CARTA FRETE");
    return t;
}

// Builds the report without reading any row. Only the address of dados is stored, so the data
// source must live until printing is over.
report::BandReport relatorioCartaFrete(const report::DataSource& dados, const OpcoesCartaFrete& opcoes)
{
    report::BandReport r;
    r.title = QStringLiteral("Carta Frete");
    r.setup = report::PageSetup::a4();
    r.setup.marginTop = r.setup.marginBottom = 8;
    r.data = &dados;
    r.printIfEmpty = false;
    report::Group g;
    g.keyField = QStringLiteral("ID_CTE");
    g.newPage = true;
    r.groups.push_back(g);
    report::Band& d = r.detail();
    // The band fills a page: 297 less two margins of 8 is 281. Making it or the margins larger
    // would push the voucher past the sheet.
    d.height = 281;
    // The tops are 0, 93.5 and 187. With a frame of 90 the last copy ends at 277, inside the band
    // of 281, and 3.5 remains between copies.
    for (int copia = 1; copia <= 3; ++copia)
        montaCopia(d, copia, (copia - 1) * 93.5);
    // Logo and flag are copied into locals so that the lambda holds its own values; opcoes is a
    // reference and may be gone when the report prints.
    const QImage logo = opcoes.logo;
    const bool semValor = opcoes.semValor;
    // Runs before each voucher is printed and sets whatever depends on the row or on the options.
    // It reaches the elements through nome, with the same base names and copy numbers that
    // montaCopia used.
    d.beforePrint = [logo, semValor](BandContext& ctx) {
        const QString ciot = ctx.value(QStringLiteral("REGISTRO_CIOT")).toString();
        const TextosCartaFrete t = textosCartaFrete(ciot);
        const bool retirar = ctx.value(QStringLiteral("RETIRAR_CABECALHO")).toInt() == 1;
        for (int copia = 1; copia <= 3; ++copia) {
            ctx.setText(nome("Memo", copia), t.memos[copia - 1].join(QLatin1Char('\n')));
            ctx.setText(nome("lblContrato", copia), t.contrato);
            ctx.setVisible(nome("SemValor", copia), semValor);
            // Without a logo the picture stays empty, as it was built.
            if (!logo.isNull())
                ctx.setImage(nome("Logo", copia), logo);
            // When the carrier's parameter asks for it, the header elements are shown only for a
            // trip with a CIOT registration and hidden otherwise. The title goes in both cases,
            // even though its text was set just above.
            if (retirar) {
                for (const char* e : kCabecalho)
                    ctx.setVisible(nome(e, copia), !ciot.trimmed().isEmpty());
                ctx.setVisible(nome("lblContrato", copia), false);
            }
        }
        // Only the third copy changes its heading by row; the first two keep the fixed texts of
        // kVias.
        ctx.setText(QStringLiteral("Via3"), t.terceiraVia);
    };
    return r;
}

// Tells whether the current database user is listed in the second-copy table. COUNT(*) returns one
// row even when nothing matches, so the first cell can be read without checking for an empty
// result.
bool usuarioSegundaVia()
{
    return Database1()
               .execute(QStringLiteral("SELECT COUNT(*) FROM TRELM_FIS.PARAMETROS_USUARIO_2VIA WHERE USUARIO = TRIM(USER)"))
               .value(0, 0)
               .toInt()
           > 0;
}

// Adds one history row for a printing of the voucher whose SEQUENCIAL_CARTA_FRETE is passed in.
// Each call inserts a new row, so it must run once per voucher printed, reprints included. The id
// is drawn from the sequence before the insert; user and date come from the framework's helpers.
// There is no commit in this function.
void registrarEmissaoCartaFrete(const QVariant& sequencialCartaFrete)
{
    const double id = ProximoSequencial("TRELM_FIS.SQ_CTE_CARTA_FRETE_EMISSAO");
    db::Params p;
    p.set(QStringLiteral("ID"), id, db::FieldType::Float);
    p.set(QStringLiteral("CARTA"), sequencialCartaFrete, db::FieldType::Float);
    p.set(QStringLiteral("USUARIO"), UsuarioAtual(), db::FieldType::String);
    p.set(QStringLiteral("DATA"), DataServidor(), db::FieldType::DateTime);
    Database1().execute(QStringLiteral("INSERT INTO TRELM_FIS.CTE_CARTA_FRETE_EMISSAO"
                                       " (ID_CTE_CARTA_FRETE_EMISSAO, ID_CTE_CARTA_FRETE, USUARIO, DATA)"
                                       " VALUES (:ID, :CARTA, :USUARIO, :DATA)"),
                        p);
}

namespace {

// A CNPJ (14 digits) or CPF (11 digits) with its punctuation; any other text as it stands.
QString documentoFormatado(const QString& documento)
{
    // Punctuation is dropped first, so a value that is already formatted comes out the same.
    // 12345678000195 becomes 12.345.678/0001-95 and 12345678901 becomes 123.456.789-01. Only the
    // number of digits is tested, not the check digits.
    QString d;
    for (QChar c : documento)
        if (c.isDigit())
            d += c;
    if (d.size() == 14)
        return d.left(2) + '.' + d.mid(2, 3) + '.' + d.mid(5, 3) + '/' + d.mid(8, 4) + '-' + d.mid(12, 2);
    if (d.size() == 11)
        return d.left(3) + '.' + d.mid(3, 3) + '.' + d.mid(6, 3) + '-' + d.mid(9, 2);
    return documento;
}

} // namespace

// Selects the open fuel orders of the trips behind the CT-e listed under key 5, which must be
// filled beforehand. Trips are matched with IN, so a trip with several listed CT-e still gives
// each order once. CT-e of a manual category do not bring in their trip. Orders that were
// cancelled, or already have an entry invoice, are left out.
QStringList SqlAbastecimentoViagem()
{
    // The quantity is ready-made text: an order for a full tank reads 'COMPLETAR O TANQUE',
    // otherwise 150 gives '150 LITROS'. DATA is the day the query runs and not the day of the
    // order, so a reprint shows the new date. Plate and fuel are those of the trip's first vehicle
    // only.
    return {
        "SELECT A.ID_CTE_VIAGEM_ABASTECIMENTO, A.CODIGO_PEDIDO, A.OBSERVACAO,",
        "       E.NOME NOME_EMITENTE, E.CPF_CNPJ CNPJ_EMITENTE,",
        "       TRELM.FORMATA_RG_INSCRICAO(E.RG_INSCRICAO, E.TIPO_ENTIDADE, E.UF) INSCRICAO_EMITENTE,",
        "       E.ENDERECO || NVL2(E.NUMERO, ', ' || E.NUMERO, '') || ', ' || E.BAIRRO || ', ' || E.CIDADE",
        "         || ' - ' || E.UF || '.' P_ENDERECO_EMITENTE,",
        "       'Fone: ' || E.FONE P_FONE_EMITENTE,",
        "       F.RAZAO_SOCIAL NOME_FORNECEDOR, F.CIDADE || ' - ' || F.UF CIDADE_UF_FORNECEDOR,",
        "       VE.NUMERO_PLACA PLACA, MC.NOME COMBUSTIVEL, FU.NOME NOME_MOTORISTA, EF.CPF_CNPJ CPF_MOTORISTA,",
        "       CASE WHEN NVL(A.COMPLETAR_TANQUE, 0) = 1 THEN 'COMPLETAR O TANQUE'",
        "            ELSE A.QUANTIDADE || ' LITROS' END QUANTIDADE,",
        "       GE.NOME NOME_GERENTE, TRUNC(SYSDATE) DATA",
        "  FROM TRELM_FIS.CTE_VIAGEM_ABASTECIMENTO A",
        "  JOIN TRELM_FIS.CTE_VIAGEM VG ON VG.ID_CTE_VIAGEM = A.ID_CTE_VIAGEM",
        "  LEFT JOIN TRELM_VEN.ENTIDADE E ON E.ID_ENTIDADE = VG.ID_EMITENTE",
        "  LEFT JOIN TRELM_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = A.CODIGO_FORNECEDOR",
        "  LEFT JOIN TRELM_FRO.EQUIPAMENTO VE ON VE.CODIGO_EQUIPAMENTO = VG.CODIGO_VEICULO1",
        "  LEFT JOIN TRELM_MAT.MATERIAL MC ON MC.CODIGO_MATERIAL = VE.CODIGO_MATERIAL_COMBUSTIVEL",
        // The trip's first driver signs.
        "  LEFT JOIN TRELM_FIS.CTE_VIAGEM_MOTORISTA VM ON VM.ID_CTE_VIAGEM_MOTORISTA = (",
        "       SELECT MIN(VM2.ID_CTE_VIAGEM_MOTORISTA) FROM TRELM_FIS.CTE_VIAGEM_MOTORISTA VM2",
        "        WHERE VM2.ID_CTE_VIAGEM = VG.ID_CTE_VIAGEM)",
        "  LEFT JOIN TRELM_RH.FUNCIONARIO FU ON FU.CODIGO_FUNCIONARIO = VM.CODIGO_FUNCIONARIO",
        "  LEFT JOIN TRELM_VEN.ENTIDADE EF ON EF.ID_ENTIDADE = FU.ID_ENTIDADE",
        "  LEFT JOIN TRELM_RH.FUNCIONARIO GE ON GE.CODIGO_FUNCIONARIO = VG.CODIGO_GERENTE",
        " WHERE A.ID_CTE_VIAGEM IN (SELECT VP.ID_CTE_VIAGEM FROM TRELM.CLAUSULA_IN I",
        "                             JOIN TRELM_FIS.CTE C ON C.ID_CTE = I.NUMERO",
        "                             JOIN TRELM_FIS.CTE_VIAGEM_PEDIDO VP ON VP.ID_CTE_VIAGEM_PEDIDO = C.ID_CTE_VIAGEM_PEDIDO",
        "                             LEFT JOIN TRELM_FIS.CATEGORIA_CTE G ON G.ID_CATEGORIA_CTE = C.ID_CATEGORIA_CTE",
        "                            WHERE I.CHAVE = 5 AND NVL(G.DOCUMENTO_MANUAL, 0) = 0)",
        "   AND A.DATA_CANCELAMENTO IS NULL AND A.USUARIO_CANCELAMENTO IS NULL AND A.SEQUENCIAL_NOTA_ENTRADA IS NULL",
        " ORDER BY A.CODIGO_PEDIDO",
    };
}

// Lays out one fuel order per row, two to an A4 sheet. Most texts are computed from the row at
// print time, so the data source, of which only the address is kept, must outlive the report.
report::BandReport relatorioAbastecimentoViagem(const report::DataSource& dados, const QImage& logo)
{
    report::BandReport r;
    r.title = QStringLiteral("Ordem de Abastecimento");
    r.setup = report::PageSetup::a4();
    r.setup.marginTop = r.setup.marginBottom = 5;
    r.data = &dados;
    r.printIfEmpty = false;
    report::Band& d = r.detail();
    // Two orders take 271.598 of the 287 left between the margins, and a third does not fit. The
    // cutting line at the end relies on exactly two per page.
    d.height = 135.799;
    const FontSpec normal{QStringLiteral("Arial"), 9};
    const FontSpec negrito{QStringLiteral("Arial"), 9, true};
    const auto rotulo = [&](const QString& n, QRectF rect, const QString& texto, FontSpec f) {
        d.add(Element::label(n, rect, texto, f));
    };
    // Adds an element whose text is worked out for each row. The function is moved into the
    // element and called long after this one has returned, so what it captures must be held by
    // value.
    const auto texto = [&](const QString& n, QRectF rect, std::function<QString(const BandContext&)> f) {
        Element e = Element::label(n, rect, QString(), normal);
        e.compute = std::move(f);
        e.clip = true;
        d.add(std::move(e));
    };
    // Turns a column name into such a function. The name is copied into the inner lambda, which
    // therefore does not depend on the pointer passed here.
    const auto campo = [](const char* coluna) {
        return [c = QString::fromLatin1(coluna)](const BandContext& ctx) { return ctx.value(c).toString(); };
    };
    d.add(Element::box({0, 2, 190, 125}, 0.3));
    d.add(Element::picture(QStringLiteral("Logo"), {2, 4, 35, 18}, logo, true));
    texto(QStringLiteral("Emitente"), {40, 4, 100, 5}, campo("NOME_EMITENTE"));
    texto(QStringLiteral("EnderecoEmitente"), {40, 9, 100, 5}, campo("P_ENDERECO_EMITENTE"));
    texto(QStringLiteral("CnpjEmitente"), {40, 14, 100, 5}, [](const BandContext& ctx) {
        return QStringLiteral("CNPJ: ") + documentoFormatado(ctx.value(QStringLiteral("CNPJ_EMITENTE")).toString())
               + QLatin1Char(' ') + QStringLiteral("Insc. Estadual: ")
               + ctx.value(QStringLiteral("INSCRICAO_EMITENTE")).toString();
    });
    texto(QStringLiteral("FoneEmitente"), {40, 19, 100, 5}, campo("P_FONE_EMITENTE"));
    rotulo(QStringLiteral("Titulo"), {2, 27, 140, 7}, QStringLiteral("ORDEM DE ABASTECIMENTO"),
           {QStringLiteral("Arial"), 14, true});
    rotulo(QStringLiteral("LblNumero"), {150, 27, 10, 7}, QStringLiteral("Nº"), {QStringLiteral("Arial"), 14, true});
    Element numero = Element::label(QStringLiteral("Numero"), {160, 27, 28, 7}, QString(),
                                    {QStringLiteral("Arial"), 14, true});
    // A numeric code is padded to at least five digits, so 42 prints as 00042 and 123456 keeps its
    // six. A code that is not a number is printed as it stands.
    numero.compute = [](const BandContext& ctx) {
        const QString codigo = ctx.value(QStringLiteral("CODIGO_PEDIDO")).toString();
        bool ok = false;
        const double n = codigo.toDouble(&ok);
        return ok ? format::formatFloat(QStringLiteral("#00000"), n) : codigo;
    };
    d.add(std::move(numero));
    const struct {
        const char* legenda;
        const char* nome;
        const char* coluna;
        double x, y;
    } linhas[] = {
        {"DATA:", "Data", "DATA", 2, 38},
        {"POSTO:", "Posto", "NOME_FORNECEDOR", 2, 45},
        {"LOCAL:", "Local", "CIDADE_UF_FORNECEDOR", 110, 45},
        {"PLACAS:", "Placa", "PLACA", 2, 52},
        {"MOTORISTA:", "Motorista", "NOME_MOTORISTA", 2, 59},
        {"CPF:", "Cpf", "CPF_MOTORISTA", 110, 59},
        {"QUANTIDADE:", "Quantidade", "QUANTIDADE", 2, 66},
        {"COMBUSTÍVEL:", "Combustivel", "COMBUSTIVEL", 110, 66},
        {"Observação:", "Observacao", "OBSERVACAO", 2, 73},
    };
    // Most lines print the column as text; the date and the driver's CPF go through their own
    // formatting first. Left-hand values are 76 wide and end at 2 + 29 + 76 = 107, before the
    // right-hand captions at 110; those on the right are 49 wide and end at 188, inside the frame
    // of 190.
    for (const auto& l : linhas) {
        rotulo(QStringLiteral("Lbl") + QString::fromLatin1(l.nome), {l.x, l.y, 28, 5}, QString::fromUtf8(l.legenda),
               negrito);
        // The QByteArray is needed for a comparison of the text; == on two plain character
        // pointers would compare addresses.
        if (QByteArray(l.coluna) == "DATA")
            texto(QString::fromLatin1(l.nome), {l.x + 29, l.y, 60, 5}, [](const BandContext& ctx) {
                return format::dateToStr(ctx.value(QStringLiteral("DATA")).toDate());
            });
        else if (QByteArray(l.coluna) == "CPF_MOTORISTA")
            texto(QString::fromLatin1(l.nome), {l.x + 29, l.y, 60, 5}, [](const BandContext& ctx) {
                return documentoFormatado(ctx.value(QStringLiteral("CPF_MOTORISTA")).toString());
            });
        else
            texto(QString::fromLatin1(l.nome), {l.x + 29, l.y, l.x < 100 ? 76.0 : 49.0, 5}, campo(l.coluna));
    }
    // Signatures: the driver's and the emitter's, with the manager's name.
    d.add(Element::hline(10, 85, 105));
    d.add(Element::hline(105, 180, 105));
    texto(QStringLiteral("AssinaturaMotorista"), {10, 106, 75, 5}, [](const BandContext& ctx) {
        return QStringLiteral("Motorista: ") + ctx.value(QStringLiteral("NOME_MOTORISTA")).toString();
    });
    texto(QStringLiteral("AssinaturaEmitente"), {105, 106, 75, 5}, campo("NOME_EMITENTE"));
    texto(QStringLiteral("Gerente"), {105, 111, 75, 5}, campo("NOME_GERENTE"));
    // The cut between the two orders of a sheet, under the first of each.
    Element divisoria = Element::line({0, 132}, {190, 132}, 0.2);
    // The name is set by hand so that the hook below can find the line.
    divisoria.name = QStringLiteral("ppLinhaDivisoria");
    divisoria.penColor = Qt::darkGray;
    d.add(std::move(divisoria));
    d.beforePrint = [](BandContext& ctx) {
        // Row 0 gives 1 and shows the line, row 1 gives 2 and hides it, row 2 shows it again. This
        // matches the upper order of each sheet only while two orders fit on a page.
        ctx.setVisible(QStringLiteral("ppLinhaDivisoria"), (ctx.row() + 1) % 2 == 1);
    };
    return r;
}

} // namespace trelm::edoc
