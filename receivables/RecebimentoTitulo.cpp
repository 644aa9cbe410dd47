#include "receivables/RecebimentoTitulo.h"

#include "platform/dataset/Query.h"
#include "platform/db/Session.h"
#include "platform/db/TransactionScope.h"

#include <QLocale>

#include <cmath>
#include <stdexcept>

namespace trelm::receivables {

const char* const kTipoBaixaInvalida = "Tipo de baixa inválida !";
const char* const kTiposBaixaPermitidos =
    "Só serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', 'Desconto Folha', "
    "'Conversão' e 'A Vista'.";
const char* const kFaltaParametros = "Atenção! É preciso configurar a tabela de parâmetros financeiros!";
const char* const kContaCorrenteInvalida = "Número de Conta Corrente Inválido !";
const char* const kDocumentoRepetido =
    "ATENÇÃO: Já existe este nº de documento para esta espécie e conta bancária !";

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// The account's company is the given one or one of its branches.
const char* const kEmpresaOuFilial =
    "(C.CODIGO_EMPRESA = :EMPRESA OR C.CODIGO_EMPRESA IN (SELECT F.CODIGO_EMPRESA FROM TRELM_FIS.FILIAL F "
    "WHERE F.CODIGO_EMPRESA_FILIAL = :EMPRESA))";

QVariant nuloSeVazio(const QVariant& v) { return v.isNull() || v.toString().trimmed().isEmpty() ? QVariant() : v; }

} // namespace

QString NomeTipoBaixa(const QString& tipo)
{
    if (tipo == QLatin1String("B")) return QStringLiteral("Banco");
    if (tipo == QLatin1String("C")) return u("Cheque Pré-Datado");
    if (tipo == QLatin1String("V")) return u("Conversão");
    if (tipo == QLatin1String("D")) return QStringLiteral("A Vista");
    if (tipo == QLatin1String("F")) return QStringLiteral("Desconto Folha");
    if (tipo == QLatin1String("N")) return QStringLiteral("Cancelamento");
    return {};
}

bool TipoBaixaTituloUnico(const QString& tipo)
{
    return tipo == QLatin1String("D") || tipo == QLatin1String("F") || tipo == QLatin1String("N");
}

std::optional<TipoBaixa> LeTipoBaixa(db::Session& s, const QVariant& codigo)
{
    db::Params p;
    p.set(QStringLiteral("CODIGO"), codigo);
    const auto r = s.execute(QStringLiteral(
        "SELECT DESCRICAO, TIPO FROM TRELM_FIN.TIPO_BAIXA WHERE CODIGO_TIPO_BAIXA = :CODIGO AND RECEBER = 1 "
        "AND TRELM_FIN.PKG_TIPO_BAIXA.PERMISSAO_USUARIO(CODIGO_TIPO_BAIXA) = 1"), p);
    if (r.rowCount() == 0 || r.value(0, 1).toString().isEmpty())
        return std::nullopt;
    return TipoBaixa{r.value(0, 0).toString(), r.value(0, 1).toString().trimmed()};
}

std::optional<ParametrosRecebimento> LeParametrosRecebimento(db::Session& s, const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), empresa);
    const auto r = s.execute(QStringLiteral(
        "SELECT (SELECT C.CONTA FROM TRELM_FIS.CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO1) CA1, "
        "(SELECT C.CONTA FROM TRELM_FIS.CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = P.REC_ACRESCIMO2) CA2, "
        "(SELECT C.CONTA FROM TRELM_FIS.CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO1) CD1, "
        "(SELECT C.CONTA FROM TRELM_FIS.CONTA_CONTABIL C WHERE C.CODIGO_CONTA_CONTABIL = P.REC_DESCONTO2) CD2, "
        "NVL(P.REC_ACRESCIMO1_MULTA, 0), NVL(P.REC_ACRESCIMO1_MORA, 0), NVL(P.REC_ACRESCIMO2_MULTA, 0), "
        "NVL(P.REC_ACRESCIMO2_MORA, 0), NVL(P.REC_DESCONTO1_DESCONTO_ATE, 0), NVL(P.REC_DESCONTO1_ABATIMENTO, 0), "
        "NVL(P.REC_DESCONTO2_DESCONTO_ATE, 0), NVL(P.REC_DESCONTO2_ABATIMENTO, 0) "
        "FROM TRELM_FIN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :EMPRESA"), p);
    if (r.rowCount() == 0)
        return std::nullopt;
    ParametrosRecebimento x;
    x.contaCA1 = r.value(0, 0);
    x.contaCA2 = r.value(0, 1);
    x.contaCD1 = r.value(0, 2);
    x.contaCD2 = r.value(0, 3);
    bool* chaves[] = {&x.acrescimo1Multa, &x.acrescimo1Mora, &x.acrescimo2Multa, &x.acrescimo2Mora,
                      &x.desconto1DescontoAte, &x.desconto1Abatimento, &x.desconto2DescontoAte, &x.desconto2Abatimento};
    for (int i = 0; i < 8; ++i)
        *chaves[i] = r.value(0, 4 + i).toInt() == 1;
    return x;
}

PermissoesLinha LePermissoesLinha(db::Session& s, const QVariant& empresa)
{
    db::Params p;
    p.set(QStringLiteral("EMPRESA"), empresa);
    const auto r = s.execute(QStringLiteral(
        "SELECT REC_ACRESCIMO1_PERMITE_CONTA, REC_ACRESCIMO2_PERMITE_CONTA, REC_DESCONTO1_PERMITE_CONTA, "
        "REC_DESCONTO2_PERMITE_CONTA, REC_ACRESCIMO1_PERMITE_VALOR, REC_ACRESCIMO2_PERMITE_VALOR, "
        "REC_DESCONTO1_PERMITE_VALOR, REC_DESCONTO2_PERMITE_VALOR FROM TRELM_FIN.PARAMETROS WHERE CODIGO_EMPRESA = :EMPRESA"), p);
    PermissoesLinha x;
    if (r.rowCount() == 0)
        return x;
    for (int i = 0; i < 4; ++i) {
        x.conta[i] = r.value(0, i).toInt() == 1;
        x.valor[i] = r.value(0, 4 + i).toInt() == 1;
    }
    return x;
}

namespace {

// The store keeps cents (half away from zero, as its columns round); the net is worked out from
// the amounts as they will be stored, so that it always equals gross + surcharges - discounts.
double centavos(double v) { return std::round(v * 100.0) / 100.0; }

} // namespace

LinhaRecebimento PropoeLinha(const TituloAberto& t, const ParametrosRecebimento& p, const QVariant& tipoBaixa,
                             const QDate& dataBase, bool integralTituloUnico)
{
    LinhaRecebimento l;
    l.titulo = t.chave;
    l.tipoBaixa = tipoBaixa;
    l.data = dataBase;
    if (integralTituloUnico)
        return l; // a full return settles with nothing received and no accounts
    l.bruto = t.valorAberto;
    l.numeroCA1 = p.contaCA1;
    l.numeroCA2 = p.contaCA2;
    l.numeroCD1 = p.contaCD1;
    l.numeroCD2 = p.contaCD2;
    if (t.diasAtraso > 0) {
        l.acrescimo1 += (p.acrescimo1Multa ? t.valorMulta : 0) + (p.acrescimo1Mora ? t.valorMora : 0);
        l.acrescimo2 += (p.acrescimo2Multa ? t.valorMulta : 0) + (p.acrescimo2Mora ? t.valorMora : 0);
    }
    if (t.dataDesconto.isValid() && dataBase <= t.dataDesconto) {
        const double d = l.bruto * t.desconto / 100;
        if (p.desconto1DescontoAte)
            l.desconto1 += d;
        if (p.desconto2DescontoAte)
            l.desconto2 += d;
    }
    // The open value is already net of the abatement. Booked as a discount, the abatement goes
    // back into the gross, so the title is settled for its whole value and the client pays the
    // abatement once; with both switches on it is booked in discount 1 only.
    if (t.abatimento != 0 && (p.desconto1Abatimento || p.desconto2Abatimento)) {
        (p.desconto1Abatimento ? l.desconto1 : l.desconto2) += t.abatimento;
        l.bruto += t.abatimento;
    }
    for (double* v : {&l.bruto, &l.acrescimo1, &l.acrescimo2, &l.desconto1, &l.desconto2})
        *v = centavos(*v);
    l.liquido = centavos(LiquidoDoBruto(l));
    return l;
}

QVariant ContaContabilPorNumero(db::Session& s, const QVariant& numero, const QVariant& empresa)
{
    if (numero.isNull() || numero.toString().trimmed().isEmpty() || numero.toDouble() == 0)
        return {};
    db::Params p;
    p.set(QStringLiteral("CONTA"), numero.toString().trimmed());
    p.set(QStringLiteral("EMPRESA"), empresa);
    const auto r = s.execute(QStringLiteral("SELECT MIN(C.CODIGO_CONTA_CONTABIL) FROM TRELM_FIS.CONTA_CONTABIL C "
                                            "WHERE TO_CHAR(C.CONTA) = :CONTA AND ") + u(kEmpresaOuFilial), p);
    return r.rowCount() ? r.value(0, 0) : QVariant();
}

QString DescricaoContaContabil(db::Session& s, const QVariant& numero, const QVariant& empresa)
{
    if (nuloSeVazio(numero).isNull())
        return {};
    db::Params p;
    p.set(QStringLiteral("CONTA"), numero.toString().trimmed());
    p.set(QStringLiteral("EMPRESA"), empresa);
    const auto r = s.execute(QStringLiteral("SELECT MIN(C.DESCRICAO) FROM TRELM_FIS.CONTA_CONTABIL C "
                                            "WHERE TO_CHAR(C.CONTA) = :CONTA AND ") + u(kEmpresaOuFilial), p);
    return r.rowCount() ? r.value(0, 0).toString() : QString();
}

void ResolveContas(db::Session& s, LinhaRecebimento& l, const QVariant& empresa)
{
    l.contaAcrescimo1 = ContaContabilPorNumero(s, l.numeroCA1, empresa);
    l.contaAcrescimo2 = ContaContabilPorNumero(s, l.numeroCA2, empresa);
    l.contaDesconto1 = ContaContabilPorNumero(s, l.numeroCD1, empresa);
    l.contaDesconto2 = ContaContabilPorNumero(s, l.numeroCD2, empresa);
}

void GravaPropostas(db::Session& s, const std::vector<TituloAberto>& titulos, const ParametrosRecebimento& p,
                    const QVariant& tipoBaixa, const QDate& dataBase, bool integralTituloUnico, const QVariant& empresa)
{
    LinhaRecebimento contas;
    contas.numeroCA1 = p.contaCA1;
    contas.numeroCA2 = p.contaCA2;
    contas.numeroCD1 = p.contaCD1;
    contas.numeroCD2 = p.contaCD2;
    ResolveContas(s, contas, empresa);
    for (const auto& t : titulos) {
        LinhaRecebimento l = PropoeLinha(t, p, tipoBaixa, dataBase, integralTituloUnico);
        if (!integralTituloUnico) {
            l.contaAcrescimo1 = contas.contaAcrescimo1;
            l.contaAcrescimo2 = contas.contaAcrescimo2;
            l.contaDesconto1 = contas.contaDesconto1;
            l.contaDesconto2 = contas.contaDesconto2;
        }
        InsereLinha(s, l);
    }
}

QString FormataValor(double valor) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(valor, 'f', 2); }

double LiquidoDoBruto(const LinhaRecebimento& l)
{
    return l.bruto + l.acrescimo1 + l.acrescimo2 - l.desconto1 - l.desconto2;
}

double BrutoDoLiquido(const LinhaRecebimento& l)
{
    return l.liquido - l.acrescimo1 - l.acrescimo2 + l.desconto1 + l.desconto2;
}

QString FaltaConta(const LinhaRecebimento& l, bool porId)
{
    struct Caso {
        double valor;
        const QVariant& numero;
        const QVariant& id;
        const char* mensagem;
    };
    const Caso casos[] = {{l.acrescimo1, l.numeroCA1, l.contaAcrescimo1, "Falta Conta Acréscimo 1 !"},
                          {l.acrescimo2, l.numeroCA2, l.contaAcrescimo2, "Falta Conta Acréscimo 2 !"},
                          {l.desconto1, l.numeroCD1, l.contaDesconto1, "Falta Conta Desconto 1 !"},
                          {l.desconto2, l.numeroCD2, l.contaDesconto2, "Falta Conta Desconto 2 !"}};
    for (const auto& c : casos) {
        const bool falta = porId ? (c.valor != 0 && c.id.isNull()) : (c.valor > 0 && nuloSeVazio(c.numero).isNull());
        if (falta)
            return u(c.mensagem);
    }
    return {};
}

// --- scratch store --------------------------------------------------------------------------

void PreparaLinhas(db::Session& s)
{
    s.execute(QStringLiteral("SELECT TRELM_FIN.PREPARA_WORK_RECEBIMENTO() FROM DUAL"));
}

namespace {

void ligaLinha(db::Params& p, const LinhaRecebimento& l)
{
    p.set(QStringLiteral("MOVIMENTO"), l.movimento);
    p.set(QStringLiteral("CHEQUE"), l.cheque);
    p.set(QStringLiteral("TITULO"), l.titulo);
    p.set(QStringLiteral("TIPO"), l.tipoBaixa, db::FieldType::Float);
    p.set(QStringLiteral("DATA"), l.data.isValid() ? QVariant(l.data) : QVariant(), db::FieldType::DateTime);
    p.set(QStringLiteral("BRUTO"), l.bruto);
    p.set(QStringLiteral("LIQUIDO"), l.liquido);
    p.set(QStringLiteral("A1"), l.acrescimo1);
    p.set(QStringLiteral("A2"), l.acrescimo2);
    p.set(QStringLiteral("D1"), l.desconto1);
    p.set(QStringLiteral("D2"), l.desconto2);
    p.set(QStringLiteral("CA1"), l.contaAcrescimo1, db::FieldType::Float);
    p.set(QStringLiteral("CA2"), l.contaAcrescimo2, db::FieldType::Float);
    p.set(QStringLiteral("CD1"), l.contaDesconto1, db::FieldType::Float);
    p.set(QStringLiteral("CD2"), l.contaDesconto2, db::FieldType::Float);
    p.set(QStringLiteral("OBS"), l.observacao.isEmpty() ? QVariant() : QVariant(l.observacao), db::FieldType::String);
}

} // namespace

void InsereLinha(db::Session& s, const LinhaRecebimento& l)
{
    db::Params p;
    ligaLinha(p, l);
    s.execute(QStringLiteral(
        "INSERT INTO TRELM_FIN.WORK_RECEBIMENTO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CHEQUE_PRE, "
        "SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, "
        "ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO) "
        "VALUES (:MOVIMENTO, :CHEQUE, :TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, :A1, :A2, :D1, :D2, TRUNC(:DATA), "
        ":CA2, :CD1, :CD2, :OBS)"), p);
}

void AtualizaLinha(db::Session& s, const LinhaRecebimento& anterior, const LinhaRecebimento& l)
{
    db::Params p;
    ligaLinha(p, l);
    p.set(QStringLiteral("OLD_MOVIMENTO"), anterior.movimento);
    p.set(QStringLiteral("OLD_CHEQUE"), anterior.cheque);
    p.set(QStringLiteral("OLD_TITULO"), anterior.titulo);
    s.execute(QStringLiteral(
        "UPDATE TRELM_FIN.WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO, SEQUENCIAL_CHEQUE_PRE = :CHEQUE, "
        "SEQUENCIAL_TITULO_RECEBER = :TITULO, CONTA_ACRESCIMO1 = :CA1, CODIGO_TIPO_BAIXA = :TIPO, VALOR_BRUTO = :BRUTO, "
        "VALOR_LIQUIDO = :LIQUIDO, ACRESCIMO1 = :A1, ACRESCIMO2 = :A2, DESCONTO1 = :D1, DESCONTO2 = :D2, "
        "DATA = TRUNC(:DATA), CONTA_ACRESCIMO2 = :CA2, CONTA_DESCONTO1 = :CD1, CONTA_DESCONTO2 = :CD2, OBSERVACAO = :OBS "
        "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :OLD_MOVIMENTO AND SEQUENCIAL_CHEQUE_PRE = :OLD_CHEQUE "
        "AND SEQUENCIAL_TITULO_RECEBER = :OLD_TITULO"), p);
}

void ExcluiLinha(db::Session& s, const LinhaRecebimento& l)
{
    db::Params p;
    p.set(QStringLiteral("MOVIMENTO"), l.movimento);
    p.set(QStringLiteral("CHEQUE"), l.cheque);
    p.set(QStringLiteral("TITULO"), l.titulo);
    s.execute(QStringLiteral("DELETE FROM TRELM_FIN.WORK_RECEBIMENTO WHERE SEQUENCIAL_MOVIMENTO_BANCARIO = :MOVIMENTO "
                             "AND SEQUENCIAL_CHEQUE_PRE = :CHEQUE AND SEQUENCIAL_TITULO_RECEBER = :TITULO"), p);
}

std::vector<LinhaRecebimento> LeLinhas(db::Session& s, const QList<qlonglong>& titulos)
{
    const auto r = s.execute(QStringLiteral(
        "SELECT W.SEQUENCIAL_MOVIMENTO_BANCARIO, W.SEQUENCIAL_CHEQUE_PRE, W.SEQUENCIAL_TITULO_RECEBER, W.CODIGO_TIPO_BAIXA, "
        "W.DATA, W.VALOR_BRUTO, W.VALOR_LIQUIDO, W.ACRESCIMO1, W.ACRESCIMO2, W.DESCONTO1, W.DESCONTO2, "
        "W.CONTA_ACRESCIMO1, W.CONTA_ACRESCIMO2, W.CONTA_DESCONTO1, W.CONTA_DESCONTO2, W.OBSERVACAO, "
        "CA1.CONTA, CA2.CONTA, CD1.CONTA, CD2.CONTA "
        "FROM TRELM_FIN.WORK_RECEBIMENTO W "
        "LEFT JOIN TRELM_FIS.CONTA_CONTABIL CA1 ON CA1.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO1 "
        "LEFT JOIN TRELM_FIS.CONTA_CONTABIL CA2 ON CA2.CODIGO_CONTA_CONTABIL = W.CONTA_ACRESCIMO2 "
        "LEFT JOIN TRELM_FIS.CONTA_CONTABIL CD1 ON CD1.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO1 "
        "LEFT JOIN TRELM_FIS.CONTA_CONTABIL CD2 ON CD2.CODIGO_CONTA_CONTABIL = W.CONTA_DESCONTO2 "
        "WHERE W.SEQUENCIAL_MOVIMENTO_BANCARIO > 0 AND W.SEQUENCIAL_CHEQUE_PRE > 0 AND W.SEQUENCIAL_TITULO_RECEBER > 0 "
        "ORDER BY W.SEQUENCIAL_TITULO_RECEBER"));
    std::vector<LinhaRecebimento> todas;
    for (int i = 0; i < r.rowCount(); ++i) {
        LinhaRecebimento l;
        l.movimento = r.value(i, 0).toLongLong();
        l.cheque = r.value(i, 1).toLongLong();
        l.titulo = r.value(i, 2).toLongLong();
        l.tipoBaixa = r.value(i, 3);
        l.data = r.value(i, 4).toDate();
        l.bruto = r.value(i, 5).toDouble();
        l.liquido = r.value(i, 6).toDouble();
        l.acrescimo1 = r.value(i, 7).toDouble();
        l.acrescimo2 = r.value(i, 8).toDouble();
        l.desconto1 = r.value(i, 9).toDouble();
        l.desconto2 = r.value(i, 10).toDouble();
        l.contaAcrescimo1 = r.value(i, 11);
        l.contaAcrescimo2 = r.value(i, 12);
        l.contaDesconto1 = r.value(i, 13);
        l.contaDesconto2 = r.value(i, 14);
        l.observacao = r.value(i, 15).toString();
        l.numeroCA1 = r.value(i, 16);
        l.numeroCA2 = r.value(i, 17);
        l.numeroCD1 = r.value(i, 18);
        l.numeroCD2 = r.value(i, 19);
        todas.push_back(l);
    }
    if (titulos.isEmpty())
        return todas;
    std::vector<LinhaRecebimento> ordem;
    for (qlonglong t : titulos)
        for (const auto& l : todas)
            if (l.titulo == t)
                ordem.push_back(l);
    return ordem;
}

QStringList TitulosEspecieProibida(db::Session& s, const QVariant& tipoBaixa)
{
    db::Params p;
    p.set(QStringLiteral("TIPO"), tipoBaixa);
    const auto r = s.execute(QStringLiteral(
        "SELECT T.NUMERO_TITULO FROM TRELM_FIN.TITULO_RECEBER T, TRELM_FIN.TIPO_BAIXA_ESPECIE_COBRANCA E "
        "WHERE T.SEQUENCIAL_TITULO_RECEBER IN (SELECT NUMERO FROM TRELM.CLAUSULA_IN WHERE CHAVE = 1) "
        "AND E.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA AND E.CODIGO_TIPO_BAIXA = :TIPO "
        "ORDER BY T.NUMERO_TITULO"), p);
    QStringList numeros;
    for (int i = 0; i < r.rowCount(); ++i)
        numeros << r.value(i, 0).toString();
    return numeros;
}

QString MensagemEspecieProibida(const QStringList& numeros)
{
    return u("O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): ")
           + numeros.join(QStringLiteral(", ")) + QStringLiteral("!");
}

std::optional<CampoFaltante> PrimeiroCampoFaltante(const dataset::Query& q, const std::vector<CampoObrigatorio>& campos)
{
    for (const CampoObrigatorio& c : campos) {
        const dataset::Field* f = q.findField(QString::fromLatin1(c.campo));
        const bool falta = !f || f->isNull() || f->asString().trimmed().isEmpty() || (c.positivo && f->asFloat() <= 0);
        if (falta)
            return CampoFaltante{QString::fromLatin1(c.campo), u(c.mensagem)};
    }
    return std::nullopt;
}

const char* const kEspecieTituloT =
    "NVL((SELECT E.CODIGO_ESPECIE FROM TRELM_FIN.ESPECIE_TITULO E WHERE E.SEQUENCIAL_ESPECIE_TITULO = T.SEQUENCIAL_ESPECIE_TITULO), "
    "T.CODIGO_ESPECIE)";

QString IdentificaTitulo(db::Session& s, qlonglong titulo)
{
    db::Params p;
    p.set(QStringLiteral("TITULO"), titulo);
    const auto r = s.execute(QStringLiteral("SELECT ") + QString::fromLatin1(kEspecieTituloT)
                                 + QStringLiteral(", T.NUMERO_TITULO FROM TRELM_FIN.TITULO_RECEBER T WHERE T.SEQUENCIAL_TITULO_RECEBER = :TITULO"), p);
    if (r.rowCount() == 0)
        return QString::number(titulo);
    return (r.value(0, 0).toString() + QLatin1Char(' ') + r.value(0, 1).toString()).trimmed();
}

namespace {

// A surcharge or discount must reach its receipt with its ledger account.
void exigeContas(db::Session& s, const LinhaRecebimento& l)
{
    const QString falta = FaltaConta(l, true);
    if (!falta.isEmpty())
        throw std::runtime_error((falta + u("\nTítulo: ") + IdentificaTitulo(s, l.titulo)).toStdString());
}

} // namespace

void GravaRecebimentoFatura(db::Session& s, const LinhaRecebimento& l, const QVariant& conversao)
{
    exigeContas(s, l);
    db::Params p;
    ligaLinha(p, l);
    p.set(QStringLiteral("CONVERSAO"), conversao, db::FieldType::Float);
    s.execute(QStringLiteral(
        "INSERT INTO TRELM_FIN.RECEBIMENTO_FATURA (SEQUENCIAL_TITULO_RECEBER, CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, "
        "VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, CONTA_ACRESCIMO2, "
        "CONTA_DESCONTO1, CONTA_DESCONTO2, OBSERVACAO, SEQUENCIAL_CONVERSAO) VALUES (:TITULO, :CA1, :TIPO, :BRUTO, :LIQUIDO, "
        ":A1, :A2, :D1, :D2, TRUNC(:DATA), :CA2, :CD1, :CD2, :OBS, :CONVERSAO)"), p);
}

qlonglong GravaRecebimentoCheque(db::Session& s, const LinhaRecebimento& l)
{
    exigeContas(s, l);
    const qlonglong chave =
        s.execute(QStringLiteral("SELECT TRELM_FIN.SQ_RECEBIMENTO_TITULO_CHEQUE.NEXTVAL FROM DUAL")).value(0, 0).toLongLong();
    db::Params p;
    ligaLinha(p, l);
    p.set(QStringLiteral("CHAVE"), chave);
    s.execute(QStringLiteral(
        "INSERT INTO TRELM_FIN.RECEBIMENTO_TITULO_CHEQUE (ID_RECEBIMENTO_TITULO_CHEQUE, SEQUENCIAL_TITULO_RECEBER, "
        "CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, DATA, "
        "CONTA_ACRESCIMO1, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2) VALUES (:CHAVE, :TITULO, :TIPO, :BRUTO, "
        ":LIQUIDO, :A1, :A2, :D1, :D2, TRUNC(:DATA), :CA1, :CA2, :CD1, :CD2)"), p);
    return chave;
}

// --- bank settlement ------------------------------------------------------------------------

std::optional<ContaCorrenteEncontrada> ProcuraContaCorrente(db::Session& s, const QString& numero,
                                                            const QVariant& tipoBaixa, const QVariant& empresaLocal)
{
    if (numero.trimmed().isEmpty())
        return std::nullopt;
    db::Params p;
    p.set(QStringLiteral("NUMERO"), numero.trimmed());
    p.set(QStringLiteral("TIPO"), tipoBaixa);
    QString sql = QStringLiteral(
        "SELECT C.SEQUENCIAL_CONTA_CORRENTE, C.NOME, B.CODIGO_BANCO, B.NOME, A.CODIGO_AGENCIA, A.NOME "
        "FROM TRELM_FIN.CONTA_CORRENTE C LEFT JOIN TRELM_FIN.AGENCIA A ON A.SEQUENCIAL_AGENCIA = C.SEQUENCIAL_AGENCIA "
        "LEFT JOIN TRELM_FIN.BANCO B ON B.CODIGO_BANCO = C.CODIGO_BANCO "
        "WHERE C.NUMERO_CONTA = :NUMERO AND C.ATIVA = 'S' "
        "AND TRELM_FIN.PKG_TIPO_BAIXA.PERMISSAO_CONTA_CORRENTE(:TIPO, C.SEQUENCIAL_CONTA_CORRENTE) = 1");
    if (!empresaLocal.isNull()) {
        p.set(QStringLiteral("EMPRESA"), empresaLocal);
        sql += QStringLiteral(" AND ") + u(kEmpresaOuFilial);
    }
    const auto r = s.execute(sql + QStringLiteral(" ORDER BY C.SEQUENCIAL_CONTA_CORRENTE"), p);
    if (r.rowCount() == 0)
        return std::nullopt;
    ContaCorrenteEncontrada c;
    c.id = r.value(0, 0).toLongLong();
    c.nome = r.value(0, 1).toString();
    c.codigoBanco = r.value(0, 2).toString();
    c.nomeBanco = r.value(0, 3).toString();
    c.codigoAgencia = r.value(0, 4).toString();
    c.nomeAgencia = r.value(0, 5).toString();
    return c;
}

bool DocumentoRepetido(db::Session& s, qlonglong conta, const QString& documento, const QString& especie)
{
    db::Params p;
    p.set(QStringLiteral("CONTA"), conta);
    p.set(QStringLiteral("DOCUMENTO"), documento.trimmed());
    p.set(QStringLiteral("ESPECIE"), especie.trimmed());
    const auto r = s.execute(QStringLiteral(
        "SELECT COUNT(*) FROM TRELM_FIN.MOVIMENTO_BANCARIO WHERE SEQUENCIAL_CONTA_CORRENTE = :CONTA "
        "AND TRIM(DOCUMENTO) = :DOCUMENTO AND TRIM(CODIGO_ESPECIE_MOVIMENTO) = :ESPECIE"), p);
    return r.value(0, 0).toInt() > 0;
}

qlonglong GravaBaixaBanco(db::Session& s, const BaixaBanco& b, const QVariant& empresaMovimento)
{
    const auto linhas = LeLinhas(s);
    if (linhas.empty())
        throw std::runtime_error("Falta Dados !");
    double total = 0;
    for (const auto& l : linhas) {
        exigeContas(s, l);
        total += l.liquido;
    }
    db::TransactionScope tx(s);
    qlonglong movimento = b.movimento;
    if (movimento == 0)
        movimento = s.execute(QStringLiteral("SELECT TRELM_FIN.SQ_MOVIMENTO_BANCARIO.NEXTVAL FROM DUAL")).value(0, 0).toLongLong();
    db::Params m;
    m.set(QStringLiteral("CHAVE"), movimento);
    m.set(QStringLiteral("CONTA"), b.conta);
    m.set(QStringLiteral("DATA"), b.data, db::FieldType::DateTime);
    m.set(QStringLiteral("HISTORICO"), b.historico.toString().trimmed().toLongLong());
    m.set(QStringLiteral("ESPECIE"), b.especie);
    m.set(QStringLiteral("DOCUMENTO"), b.documento);
    m.set(QStringLiteral("VALOR"), total);
    m.set(QStringLiteral("EMPRESA"), empresaMovimento, db::FieldType::Float);
    s.execute(QStringLiteral(
        "INSERT INTO TRELM_FIN.MOVIMENTO_BANCARIO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_CONTA_CORRENTE, DATA, "
        "CODIGO_HISTORICO, CODIGO_ESPECIE_MOVIMENTO, DOCUMENTO, ORIGEM, VALOR, CODIGO_EMPRESA) "
        "VALUES (:CHAVE, :CONTA, TRUNC(:DATA), :HISTORICO, :ESPECIE, :DOCUMENTO, 'R', ROUND(:VALOR, 2), :EMPRESA)"), m);
    db::Params w;
    w.set(QStringLiteral("CHAVE"), movimento);
    w.set(QStringLiteral("DATA"), b.data, db::FieldType::DateTime);
    s.execute(QStringLiteral("UPDATE TRELM_FIN.WORK_RECEBIMENTO SET SEQUENCIAL_MOVIMENTO_BANCARIO = :CHAVE, DATA = TRUNC(:DATA) "
                             "WHERE SEQUENCIAL_MOVIMENTO_BANCARIO > 0 AND SEQUENCIAL_CHEQUE_PRE > 0 AND SEQUENCIAL_TITULO_RECEBER > 0"), w);
    for (auto l : linhas) {
        l.movimento = movimento;
        l.data = b.data;
        db::Params p;
        ligaLinha(p, l);
        s.execute(QStringLiteral(
            "INSERT INTO TRELM_FIN.RECEBIMENTO_TITULO (SEQUENCIAL_MOVIMENTO_BANCARIO, SEQUENCIAL_TITULO_RECEBER, "
            "CONTA_ACRESCIMO1, CODIGO_TIPO_BAIXA, VALOR_BRUTO, VALOR_LIQUIDO, ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2, "
            "DATA, CONTA_ACRESCIMO2, CONTA_DESCONTO1, CONTA_DESCONTO2) VALUES (:MOVIMENTO, :TITULO, :CA1, :TIPO, :BRUTO, "
            ":LIQUIDO, :A1, :A2, :D1, :D2, TRUNC(:DATA), :CA2, :CD1, :CD2)"), p);
    }
    tx.commit();
    return movimento;
}

} // namespace trelm::receivables
