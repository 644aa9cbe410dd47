/*
 * Fills in one payment line of a settlement: the amount from the percentage, the due date and the
 * proposed commitment. Its context comes from the detail window it is built with and from that
 * window's header form. Entering the percentage field records its text, and leaving it compares
 * the two texts and recalculates the amount if needed. The overrides for company, due date and
 * commitment answer the base form's questions from the same header.
 */
#include "invoicing/U_DetalheAcertoFormaPagamento.h"

#include "framework/trelm/Database1.h"
#include "framework/trelm/U_TRELM.h"
#include "invoicing/NotaAcertoSQL.h"
#include "invoicing/PagamentoAcertoSQL.h"
#include "invoicing/RegrasAcerto.h"
#include "invoicing/RegrasPagamentoAcerto.h"
#include "invoicing/U_FaturamentoDetalhe.h"
#include "invoicing/U_ItemFaturamentoDetalhe.h"
#include "platform/dataset/Query.h"
#include "platform/format/Format.h"

#include <QEvent>
#include <QLineEdit>

namespace trelm {

TF_DetalheAcertoFormaPagamento::TF_DetalheAcertoFormaPagamento(TF_ItemFaturamentoDetalhe* detalhe)
    : TCF_DetalheAcertoFormaPagamento(detalhe->Q_FormaPagamento, detalhe)
    , detalhe_(detalhe)
{
    DBEdit3->installEventFilter(this);
    DefineOnExit(DBEdit3, [this](QWidget*) { DBEdit3Exit(); });
}

bool TF_DetalheAcertoFormaPagamento::eventFilter(QObject* objeto, QEvent* evento)
{
    if (objeto == DBEdit3 && evento->type() == QEvent::FocusIn)
        DBEdit3Enter();
    return TCF_DetalheAcertoFormaPagamento::eventFilter(objeto, evento);
}

void TF_DetalheAcertoFormaPagamento::FormShow()
{
    TCF_DetalheAcertoFormaPagamento::FormShow();
    // Both texts start equal, so PorcentagemDigitada is false until the field is left with
    // something else.
    Old_Porcentagem = New_Porcentagem = DBEdit3->text();
    VvalorOcorrencia = ValorOcorrenciaAcerto();
}

QVariant TF_DetalheAcertoFormaPagamento::Empresa() const { return detalhe_->Cabecalho()->EmpresaOrdem(); }

double TF_DetalheAcertoFormaPagamento::ValorOcorrenciaAcerto() const
{
    db::Params p;
    p.set("ID_ACERTO", detalhe_->Cabecalho()->Q_Acerto->fieldByName(QStringLiteral("ID_ACERTO")).value(), db::FieldType::Float);
    // No row or a null sum counts as 0, so a settlement without occurrences leaves the base
    // unchanged.
    const db::Result r = Database1().execute(invoicing::nota_acerto_sql::ValorOcorrencia(), p);
    return r.rowCount() ? r.value(0, 0).toDouble() : 0;
}

double TF_DetalheAcertoFormaPagamento::BaseLinhas() const
{
    dataset::Query* acerto = detalhe_->Cabecalho()->Q_Acerto;
    if (acerto->fieldByName(QStringLiteral("ACERTO_PESSOA_JURIDICA")).asFloat() == 1) {
        dataset::Query* notas = detalhe_->Q_AcertoNotaFiscal;
        // Without a current invoice the base is 0, and DBEdit3Exit then calculates on the
        // occurrences alone.
        return notas->isActive() && !notas->isEmpty() ? notas->fieldByName(QStringLiteral("VALOR")).asFloat() : 0;
    }
    return acerto->fieldByName(QStringLiteral("VALOR_LIQUIDO")).asFloat();
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Enter() { Old_Porcentagem = DBEdit3->text(); }

bool TF_DetalheAcertoFormaPagamento::PorcentagemDigitada() const
{
    const auto antes = format::tryToFloat(Old_Porcentagem), depois = format::tryToFloat(New_Porcentagem);
    if (antes && depois)
        return *antes != *depois;
    // Reached when at least one text is not a number; any difference apart from outer spaces then
    // counts as a change.
    return New_Porcentagem.trimmed() != Old_Porcentagem.trimmed();
}

void TF_DetalheAcertoFormaPagamento::DBEdit3Exit()
{
    New_Porcentagem = DBEdit3->text();
    VvalorOcorrencia = ValorOcorrenciaAcerto();
    const double valor = campo("VALOR").toDouble();
    // An amount already present survives merely passing through the field. A zero or null amount
    // is filled even when the percentage is unchanged.
    if (valor != 0 && !PorcentagemDigitada())
        return;
    // With 50 %, a base of 1000 and occurrences of 20, the line gets 50 * 1020 / 100 = 510,
    // rounded to two decimals.
    poe("VALOR", invoicing::Redonda(2, campo("PERCENTAGEM").toDouble() * (BaseLinhas() + VvalorOcorrencia) / 100));
}

QDate TF_DetalheAcertoFormaPagamento::Vencimento(int dias)
{
    TF_FaturamentoDetalhe* h = detalhe_->Cabecalho();
    dataset::Query* p = h->Q_Parametros;
    auto parametro = [p](const char* nome) {
        // Closed or empty parameters and a missing column all give a null value. The due-date rule
        // then receives an empty text, and the working-day step below is skipped because null
        // reads as 0.
        dataset::Field* f = p->isActive() && !p->isEmpty() ? p->findField(QString::fromLatin1(nome)) : nullptr;
        return f ? f->value() : QVariant();
    };
    QDate data = invoicing::VencimentoForma(parametro("FORMA_CALCULO_VENCIMENTO").toString(),
                                            h->CampoOrdem(QStringLiteral("Data Abate")).toDate(),
                                            h->Q_Acerto->fieldByName(QStringLiteral("DATA")).asDateTime().date(), dias);
    if (parametro("ATIVA_ALCADA_COMPRA").toDouble() == 1) {
        db::Params d;
        d.set("codigo_empresa", Empresa(), db::FieldType::Float);
        d.set("data", QDateTime(data, QTime()), db::FieldType::DateTime);
        // The calculated date is the input here, so this step has to follow VencimentoForma.
        // Without an answer from the database the calculated date stands.
        const db::Result r = Database1().execute(invoicing::pagamento_acerto_sql::DiaUtil(), d);
        if (r.rowCount() && !r.value(0, 0).isNull())
            data = r.value(0, 0).toDate();
    }
    return data;
}

std::optional<double> TF_DetalheAcertoFormaPagamento::EmpenhoProposto(std::optional<double> dias)
{
    TF_FaturamentoDetalhe* h = detalhe_->Cabecalho();
    dataset::Query* p = h->Q_Parametros;
    dataset::Field* transferencia = p->isActive() && !p->isEmpty() ? p->findField(QStringLiteral("EMPENHO_TRANSFERENCIA")) : nullptr;
    // The days are handed on as an optional, so a line without days stays distinct from one with 0
    // days. A missing transfer commitment is passed as 0.
    return invoicing::EmpenhoPadrao(h->CampoOrdem(QStringLiteral("COMPRA_TRANSFERENCIA")).toDouble() != 0, dias,
                                    transferencia ? transferencia->asFloat() : 0, BuscaConfig("EMPENHO_A_PRAZO").toDouble(),
                                    BuscaConfig("EMPENHO_A_VISTA").toDouble());
}

} // namespace trelm
